#include "nwchem/nwchem_orbital_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "nwchem/nwchem_reader.h"
#include "support/compact_description.h"

namespace nodara {
namespace {

std::string title(const std::string& kind) {
  return "                       DFT Final " + kind +
         "Molecular Orbital Analysis\n                       " +
         std::string(36, '-') + "\n\n";
}

std::string vector(int number, const std::string& occupation,
                   const std::string& energy) {
  return " Vector" + std::string(number < 10 ? "    " : "   ") +
         std::to_string(number) + "  Occ=" + occupation + "  E=" + energy +
         "  Symmetry=b2\n              MO Center= -2.2D-13,  1.2D-16,  "
         "1.2D-01, r^2= 1.5D-02\n   Bfn.  Coefficient  Atom+Function\n"
         "     1      0.992881   1 O  s\n\n";
}

// The vectors of the last alpha block, up to a Final Beta title; numbers as
// printed (a window), D read as E, the HOMO the highest vector occupied.
TEST(NwchemOrbitalReaderTest, VectorsOfTheLastAlphaBlock) {
  const std::string restricted = vector(3, "2.000000D+00", "-5.000000D-01") +
                                 vector(4, "2.000000D+00", "-2.919627D-01") +
                                 vector(5, "0.000000D+00", "1.000000D-01") +
                                 vector(6, "0.000000D+00", "2.000000D-01");
  const std::pair<std::string, std::string> cases[] = {
      {title("") + restricted, "3:-0.5 4:-0.291963 5:0.1 6:0.2 homo 4"},
      {title("") + vector(1, "2.0D+00", "-9.0D+00") + title("Alpha ") +
           vector(7, "1.000000D+00", "-3.0D-01") +
           vector(8, "0.000000D+00", "1.0D-01") + title("Beta ") +
           vector(7, "1.000000D+00", "-9.9D-01"),
       "7:-0.3 8:0.1 homo 7"},
      // Vectors out of order: the highest occupied one is the HOMO.
      {title("") + vector(9, "0.0D+00", "0.3D+00") +
           vector(8, "2.0D+00", "-0.3D+00") + vector(7, "2.0D+00", "-0.4D+00"),
       "9:0.3 8:-0.3 7:-0.4 homo 8"},
      // Unreadable numbers: an unknown energy, an occupation not above 0,
      // a number beyond 32 bits.
      {title("") + vector(1, "2.0D+00", "-0.4D+00") +
           vector(2, "2.0D+00", "*********") + vector(3, "abc", "0.1D+00") +
           " Vector 99999999999  Occ=2.0D+00  E=-0.1D+00\n",
       "1:-0.4 2:? 3:0.1 homo 2"},
      {restricted, "homo 0"},
      {title("Beta ") + restricted, "homo 0"},
      {title("") + "\n", "homo 0"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(orbitalsOf(NwchemReader().orbitals(text)), expected);
  }
}

// A block ends at its Final Beta title once that line is whole; a
// restricted block has no end of its own.
TEST(NwchemOrbitalReaderTest, BlockLength) {
  const std::string alpha = title("Alpha ") + vector(1, "1.0D+00", "-0.5D+00");
  const std::string beta =
      "                    DFT Final Beta Molecular "
      "Orbital Analysis\n";
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {alpha, std::nullopt},
      {alpha + beta + vector(1, "1.0D+00", "-0.9D+00"), (alpha + beta).size()},
      {alpha + beta.substr(0, beta.size() - 1), std::nullopt},
      {title("") + vector(1, "2.0D+00", "-0.5D+00") + " Total times\n",
       std::nullopt},
  };
  for (const auto& [block, length] : cases) {
    SCOPED_TRACE(block);
    EXPECT_EQ(NwchemOrbitalReader::rule().length(block), length);
  }
}

}  // namespace
}  // namespace nodara
