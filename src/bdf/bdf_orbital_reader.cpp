#include "bdf/bdf_orbital_reader.h"

#include "bdf/bdf_line_patterns.h"
#include "bdf/bdf_orbital_table.h"
#include "logtext/last_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kTitleWords = "[Orbital energies:]";

}  // namespace

OrbitalEnergyList BdfOrbitalReader::read(std::string_view text) {
  const std::optional<std::size_t> title = lastBlockStart(text);
  if (!title) return {};
  return BdfOrbitalTable(text.substr(*title)).alphaOrbitals();
}

std::optional<std::size_t> BdfOrbitalReader::lastBlockStart(
    std::string_view text) {
  return lastLineWith(text, kTitleWords, isBdfOrbitalEnergiesTitle);
}

std::optional<std::size_t> BdfOrbitalReader::blockLength(
    std::string_view block) {
  return BdfOrbitalTable(block).length();
}

}  // namespace nodara
