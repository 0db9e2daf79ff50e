#include "nwchem/nwchem_excited_state_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "nwchem/nwchem_reader.h"
#include "support/compact_description.h"
#include "support/reading_outcome.h"

namespace nodara {
namespace {

const std::string kMarker =
    "                           NWChem TDDFT Module\n"
    "                           -------------------\n";

std::string root(const std::string& number, const std::string& label,
                 const std::string& ev) {
  return "  Root " + number + " " + label + "   0.273881421 a.u.   " + ev +
         " eV\n  " + std::string(76, '-') + "\n";
}

std::string dipole(const std::string& f) {
  return "     Transition Moments    X  0.00000   Y -0.26491   Z -0.00000\n"
         "     Dipole Oscillator Strength                    " +
         f + "\n     Total Oscillator Strength                     0.5\n\n";
}

std::string occ(const std::string& from, const std::string& to,
                const std::string& c, const std::string& part = "") {
  return "     Occ.  " + from + "  b2  ---  Virt.  " + to + "  a1  " + c +
         (part.empty() ? "" : " " + part) + "\n";
}

std::optional<ExcitationBlock> read(const std::string& text) {
  return NwchemReader().lastCalculation(text);
}

// States numbered by their place in the last module (triplets after
// singlets, both printed from Root 1), λ from eV, the first dipole strength
// (0 without one), X or no letter "->", Y "<-", coefficients above 1.
TEST(NwchemExcitedStateReaderTest, RootsOfTheLastModule) {
  const std::string first =
      kMarker + root("1", "singlet b2", "9.0000") + dipole("0.9");
  const std::string text =
      first + "  Root   1\n" + kMarker + occ("9", "9", "0.9") + dipole("0.7") +
      root("1", "singlet b2", "7.4527") + dipole("0.0128137036") +
      occ("5", "6", "-1.00003", "X") + occ("4", "7", "0.12345", "Y") +
      root("2", "singlet a1", "8.0000") + occ("3", "6", "0.99001") +
      dipole("0.2") + dipole("0.3") + root("1", "triplet b2", "-0.5000") +
      "     Oscillator Strength                         Spin forbidden\n" +
      occ("5", "6", "1.20000") + "  Root   1\n" + occ("2", "8", "0.5", "X");
  EXPECT_EQ(statesOf(read(text)),
            "block 0|1:166.36:0.0128:5->6=-1.000030 4<-7=0.123450 |"
            "2:154.98:0.2000:3->6=0.990010 |"
            "3:-2479.68:0.0000:5->6=1.200000 2->8=0.500000 |");
}

// Unrestricted roots without a multiplicity, with quoted symmetries and
// spins on both orbitals.
TEST(NwchemExcitedStateReaderTest, UnrestrictedRoots) {
  const std::string text =
      kMarker + "  Root   1 a'   0.1 a.u.   2.7211 eV\n" +
      dipole("0.0100000000") +
      "     Occ.    9 alpha a'  ---  Virt.   10 alpha a\"  0.98 X\n"
      "     Occ.    8 beta  a\"  ---  Virt.   11 beta  a'  -0.31 Y\n"
      "  Root   2 a\"   0.2 a.u.   0.0000 eV\n";
  EXPECT_EQ(statesOf(read(text)),
            "block 0|1:455.64:0.0100:9->10=0.980000 8<-11=-0.310000 |"
            "2:0.00:0.0000:|");
}

// Which module counts: the last; one without roots after one with roots is
// empty; no module followed by a root is none; a bare "Root   1" is no
// state.
TEST(NwchemExcitedStateReaderTest, LastModuleCountsAndEmptyModules) {
  const std::string roots = root("1", "singlet b2", "4.0000");
  const std::pair<std::string, std::string> cases[] = {
      {"", "none"},
      {roots, "none"},
      {kMarker + "  Root   1\n  Root   2\n", "none"},
      {roots + kMarker, "none"},
      {kMarker + roots + kMarker + " killed\n", "block 0|"},
      {kMarker + kMarker + roots, "block 0|1:309.96:0.0000:|"},
      {kMarker + roots + "  Root   1\n" + kMarker + "  Root   1\n", "block 0|"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(statesOf(read(text)), expected);
  }
}

// A number of the last module beyond its conversion throws, the first in
// line order; the printed root number and later strengths are not read.
TEST(NwchemExcitedStateReaderTest, NumbersBeyondRangeThrowInLineOrder) {
  const std::string huge = "1" + std::string(400, '0') + ".0";
  const std::pair<std::string, std::string> cases[] = {
      {kMarker + root("1", "singlet b2", huge), "stod"},
      {kMarker + root("1", "singlet b2", "4.0") + dipole(huge), "stod"},
      {kMarker + root("1", "singlet b2", "4.0") +
           occ("2147483648", "6", "0.5") + dipole(huge),
       "stoi"},
      {kMarker + root("1", "singlet b2", "4.0") + occ("5", "6", huge), "stod"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(conversionErrorOf([&] { return read(text); }), error);
  }
  EXPECT_EQ(statesOf(read(kMarker + root("99999999999", "singlet b2", "4.0") +
                          dipole("0.5") + dipole(huge))),
            "block 0|1:309.96:0.5000:|");
  EXPECT_EQ(statesOf(read(kMarker + root("1", "singlet b2", huge) + kMarker +
                          root("1", "singlet b2", "4.0"))),
            "block 0|1:309.96:0.0000:|");
}

TEST(NwchemExcitedStateReaderTest, BlockStartAndLength) {
  const std::string text = kMarker + root("1", "singlet b2", "4.0") + kMarker;
  const BlockRule rule = NwchemExcitedStateReader::rule();
  EXPECT_EQ(rule.lastStart(text), text.size() - kMarker.size());
  EXPECT_EQ(rule.lastStart("  NWChem TDDFT Module follows\n"), std::nullopt);
  EXPECT_FALSE(rule.length);
}

}  // namespace
}  // namespace nodara
