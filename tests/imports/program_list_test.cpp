#include "imports/program_list.h"

#include <gtest/gtest.h>

#include <string>

#include "cp2k/cp2k_reader.h"
#include "gamess/firefly_reader.h"
#include "gamess/gamess_reader.h"
#include "gaussian/gaussian_reader.h"
#include "nwchem/nwchem_reader.h"
#include "orca/orca_reader.h"
#include "qchem/qchem_reader.h"

namespace nodara {
namespace {

/// `count` lines of a batch system's output.
std::string batchLines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i)
    lines += "export VAR" + std::to_string(i) + "=1\n";
  return lines;
}

enum class Program {
  None,
  Orca,
  QChem,
  Firefly,
  Gamess,
  Cp2k,
  Nwchem,
  Gaussian
};

Program programNamed(const ProgramReader* reader) {
  if (reader == nullptr) return Program::None;
  if (dynamic_cast<const OrcaReader*>(reader)) return Program::Orca;
  if (dynamic_cast<const QChemReader*>(reader)) return Program::QChem;
  if (dynamic_cast<const FireflyReader*>(reader)) return Program::Firefly;
  if (dynamic_cast<const GamessReader*>(reader)) return Program::Gamess;
  if (dynamic_cast<const Cp2kReader*>(reader)) return Program::Cp2k;
  if (dynamic_cast<const NwchemReader*>(reader)) return Program::Nwchem;
  return Program::Gaussian;
}

// The first program of the list whose test the log's start passes: the
// banners within their lines, Firefly and PC GAMESS before GAMESS-US
// (whose banner they also print), CP2K and NWChem, whose outputs speak of
// Gaussian basis functions, before Gaussian's word anywhere.
TEST(ProgramListTest, FirstProgramThatRecognisesTheStart) {
  const std::pair<std::string, Program> cases[] = {
      {batchLines(99) + "  * O   R   C   A *\n", Program::Orca},
      {batchLines(100) + "  * O   R   C   A *\n", Program::None},
      {batchLines(99) + "     Welcome to Q-Chem\n", Program::QChem},
      {batchLines(100) + "     Welcome to Q-Chem\n Gaussian\n",
       Program::Gaussian},
      {" PC GAMESS version 7.1 (Tornado)\n GAMESS VERSION = 11 APR 2008\n",
       Program::Firefly},
      {" *Firefly (PC GAMESS) version 7.1.G, build number 5618\n",
       Program::Firefly},
      {" Firefly\n version\n GAMESS VERSION = 2018\n", Program::Gamess},
      {batchLines(999) + " * GAMESS VERSION = 30 SEP 2018 (R3) *\n",
       Program::Gamess},
      {batchLines(1000) + " * GAMESS VERSION = 30 SEP 2018 (R3) *\n",
       Program::None},
      {" Entering Gaussian System\n  * O   R   C   A *\n", Program::Orca},
      {batchLines(3100) + "  CP2K| version string:   CP2K version 9.1\n"
                          " Gaussian basis set\n",
       Program::Cp2k},
      {batchLines(4999) + " Northwest Computational Chemistry Package\n",
       Program::Nwchem},
      {batchLines(5000) + " Northwest Computational Chemistry Package\n",
       Program::None},
      {" argument  1 = tddft.nw\n Gaussian basis\n", Program::Nwchem},
      {batchLines(2000) + " Normal termination of Gaussian 16\n",
       Program::Gaussian},
      {batchLines(6000) + " Normal termination of Gaussian 16\n",
       Program::Gaussian},
      {"", Program::None},
  };
  for (const auto& [start, program] : cases) {
    SCOPED_TRACE(start.substr(start.size() > 80 ? start.size() - 80 : 0));
    EXPECT_EQ(programNamed(programOfLog(programReaders(), start)), program);
  }
  EXPECT_EQ(bannerLinesOf(programReaders()), 5000u);
  EXPECT_EQ(programNamed(programReaders().back()), Program::Gaussian);
}

}  // namespace
}  // namespace nodara
