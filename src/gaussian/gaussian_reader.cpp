#include "gaussian/gaussian_reader.h"

#include "gaussian/gaussian_log_file.h"
#include "gaussian/orbital_energy_parser.h"
#include "gaussian/td_section_reader.h"
#include "logtext/substring_finder.h"

namespace nodara {

bool GaussianReader::recognises(std::string_view start) const {
  return findIn(start, GaussianLogFile::kGaussianMark, 0) !=
         std::string_view::npos;
}

std::optional<ExcitationBlock> GaussianReader::lastCalculation(
    std::string_view text) const {
  // Every section is indexed, and so checked for numbers out of range;
  // only the last one is turned into records.
  const TdSectionIndex index = TdSectionReader::indexOf(text);
  if (index.sections.empty()) return std::nullopt;
  ExcitationBlock block =
      TdSectionReader::readBlock(text, index, index.sections.back());
  block.index = 0;
  return block;
}

OrbitalEnergyList GaussianReader::orbitals(std::string_view text) const {
  return OrbitalEnergyParser::read(text);
}

std::vector<BlockRule> GaussianReader::stateBlocks() const {
  // A section runs to the next marker line: it never ends before.
  return {{TdSectionReader::lastSectionStart, {}, {}}};
}

std::vector<BlockRule> GaussianReader::orbitalBlocks() const {
  return {{OrbitalEnergyParser::lastBlockStart,
           OrbitalEnergyParser::blockLength,
           {}}};
}

std::string_view GaussianReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（Excitation energies and oscillator "
         "strengths:），退出。";
}

}  // namespace nodara
