/*
 * Gives the Gaussian entry among the program readers: one static GaussianReader that recognizes a
 * log by the Gaussian mark anywhere in it. It describes where the last TD section and the last
 * orbital block start, and which lines each of them needs. It then reads states and orbitals from
 * the block texts the caller cuts out. Each rule list holds a single rule, so readStates and
 * readOrbitals both take element 0 of the blocks they are given.
 */
#include "gaussian/gaussian_reader.h"

#include "gaussian/gaussian_log_file.h"
#include "gaussian/orbital_energy_parser.h"
#include "gaussian/td_section_reader.h"
#include "logtext/substring_finder.h"

namespace nodara {

const ProgramReader& gaussianProgram() {
  // A function-local static is built on the first call, and every later call returns that same
  // object.
  static const GaussianReader reader;
  return reader;
}

bool GaussianReader::holdsBanner(std::string_view lines) const {
  return findIn(lines, GaussianLogFile::kGaussianMark, 0) !=
         std::string_view::npos;
}

std::vector<BlockRule> GaussianReader::stateBlocks() const {
  // A section runs to the next marker line: it never ends before. Its
  // reader reads the marker, state, contribution and total-energy lines,
  // which hold these words.
  BlockRule section;
  section.lastStart = TdSectionReader::lastSectionStart;
  section.reads =
      LinesOfKind{{"Excit", "->", "<-", "Total Energy, E(TD-HF/TD-DFT)"}, {}};
  return {section};
}

std::vector<BlockRule> GaussianReader::orbitalBlocks() const {
  BlockRule block;
  block.lastStart = OrbitalEnergyParser::lastBlockStart;
  block.length = OrbitalEnergyParser::blockLength;
  block.reads = LinesOfKind{{"eigenvalues", "Condensed"}, {}};
  return {block};
}

std::optional<ExcitationBlock> GaussianReader::readStates(
    const std::vector<LastBlock>& blocks) const {
  const LastBlock& section = blocks.at(0);
  if (!section.found()) return std::nullopt;
  const TdSectionIndex index = TdSectionReader::indexOf(section.text());
  ExcitationBlock block = TdSectionReader::readBlock(
      section.text(), index, index.sections.back(), true);
  block.index = 0;
  return block;
}

OrbitalEnergyList GaussianReader::readOrbitals(
    const std::vector<LastBlock>& blocks) const {
  return OrbitalEnergyParser::read(blocks.at(0).text());
}

std::string_view GaussianReader::noCalculationMessage() const {
  return "未在log中找到TDDFT段落（Excitation energies and oscillator "
         "strengths:），退出。";
}

}  // namespace nodara
