#include "imports/program_list.h"

#include <gtest/gtest.h>

#include <string>

#include "support/recognition.h"

namespace nodara {
namespace {

/// `count` lines of a batch system's output.
std::string batchLines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i)
    lines += "export VAR" + std::to_string(i) + "=1\n";
  return lines;
}

/// The name of the program `reader` reads, "none" for nullptr.
std::string nameOf(const ProgramReader* reader) {
  return reader == nullptr ? "none" : std::string(reader->name());
}

// The first program of the list whose test the log's start passes: the
// banners within their lines, Firefly and PC GAMESS before GAMESS-US
// (whose banner they also print), CP2K, NWChem, Psi4, DALTON and Jaguar,
// whose outputs may speak of Gaussian basis functions, before Gaussian's
// word anywhere.
TEST(ProgramListTest, FirstProgramThatRecognisesTheStart) {
  const std::pair<std::string, std::string> cases[] = {
      {batchLines(99) + "  * O   R   C   A *\n", "orca"},
      {batchLines(100) + "  * O   R   C   A *\n", "none"},
      {batchLines(99) + "     Welcome to Q-Chem\n", "qchem"},
      {batchLines(100) + "     Welcome to Q-Chem\n Gaussian\n", "gaussian"},
      {" PC GAMESS version 7.1 (Tornado)\n GAMESS VERSION = 11 APR 2008\n",
       "firefly"},
      {" *Firefly (PC GAMESS) version 7.1.G, build number 5618\n", "firefly"},
      {" Firefly\n version\n GAMESS VERSION = 2018\n", "gamess"},
      {batchLines(999) + " * GAMESS VERSION = 30 SEP 2018 (R3) *\n", "gamess"},
      {batchLines(1000) + " * GAMESS VERSION = 30 SEP 2018 (R3) *\n", "none"},
      {" Entering Gaussian System\n  * O   R   C   A *\n", "orca"},
      {batchLines(3100) + "  CP2K| version string:   CP2K version 9.1\n"
                          " Gaussian basis set\n",
       "cp2k"},
      {batchLines(4999) + " Northwest Computational Chemistry Package\n",
       "nwchem"},
      {batchLines(5000) + " Northwest Computational Chemistry Package\n",
       "none"},
      {" argument  1 = tddft.nw\n Gaussian basis\n", "nwchem"},
      {batchLines(4999) +
           "   Psi4: An Open-Source Ab Initio Electronic Structure Package\n"
           " Gaussian basis\n",
       "psi4"},
      {batchLines(5000) +
           "   PSI4: An Open-Source Ab Initio Electronic Structure Package\n",
       "none"},
      {batchLines(4999) + "  Jaguar version 11.8, release 21\n"
                          " Gaussian basis set information\n",
       "jaguar"},
      {batchLines(5000) + "  Jaguar version 11.8, release 21\n", "none"},
      {batchLines(4999) + "    This is output from DALTON release 2018\n"
                          " Gaussian basis\n",
       "dalton"},
      {batchLines(4999) + " *  Amsterdam Density Functional  (ADF)\n"
                          " Gaussian\n",
       "adf"},
      {batchLines(2000) + " Normal termination of Gaussian 16\n", "gaussian"},
      {batchLines(6000) + " Normal termination of Gaussian 16\n", "gaussian"},
      // The word in the very piece that ends the last window.
      {batchLines(5000) + " Gaussian\n", "gaussian"},
      {"", "none"},
  };
  for (const auto& [start, program] : cases) {
    // Whole, and in pieces of lines such as a reading hands on.
    for (const std::size_t piece :
         {start.size(), std::size_t{1000}, std::size_t{100000}}) {
      SCOPED_TRACE(start.substr(start.size() > 80 ? start.size() - 80 : 0) +
                   " in pieces of " + std::to_string(piece));
      EXPECT_EQ(nameOf(recognisedProgram(programReaders(), start, piece)),
                program);
    }
  }
  EXPECT_EQ(programReaders().back()->name(), "gaussian");
}

}  // namespace
}  // namespace nodara
