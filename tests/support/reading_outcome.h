/// What the readers read, as text that compares with a readable
/// difference.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// Every field of `block`, as text, so that two readings compare with a
/// readable difference; "none" for nothing.
std::string describe(const std::optional<ExcitationBlock>& block);
std::string describe(const OrbitalEnergyList& list);

/// The text of the conversion error (std::out_of_range) that `read`
/// throws; "no error" when it throws none.
template <typename Read>
std::string conversionErrorOf(Read read) {
  try {
    static_cast<void>(read());
  } catch (const std::out_of_range& error) {
    return error.what();
  }
  return "no error";
}

/// What `read` gives, described, or the text of the conversion error
/// (std::out_of_range) it throws.
template <typename Read>
std::string outcomeOf(Read read) {
  try {
    return describe(read());
  } catch (const std::out_of_range& error) {
    return std::string("error ") + error.what();
  }
}

}  // namespace nodara
