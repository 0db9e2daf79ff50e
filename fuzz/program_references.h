/// The slow, line-by-line reference readers that the program harnesses
/// compare each program's readers with, by program name.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/orbital_energy.h"

namespace nodara::fuzz {

/// A program's reference readers; a null one has no reference.
struct ProgramReference {
  std::string_view program;
  bool (*recognises)(const std::vector<std::string_view>& lines);
  std::optional<ExcitationBlock> (*states)(
      const std::vector<std::string_view>& lines);
  OrbitalEnergyList (*orbitals)(const std::vector<std::string_view>& lines);
};

/// The references of the program named `program`; nullptr when it has
/// none.
const ProgramReference* referenceOf(std::string_view program);

}  // namespace nodara::fuzz
