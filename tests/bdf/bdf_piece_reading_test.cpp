// BDF output whose readings depend on lines far before the last block,
// read as the tool keeps it while the output arrives in pieces.
#include <gtest/gtest.h>

#include <string>

#include "bdf/bdf_reader.h"
#include "bdf_output_text.h"
#include "support/same_readings.h"

namespace nodara {
namespace {

using namespace bdf_text;

// Texts whose readings depend on lines far before the last block.
TEST(BdfPieceReadingTest, HostileTextsReadInPiecesAsWhole) {
  const std::string orbitals = orbitalTitle() +
                               orbitalHeader("occ", "", "A", {-0.5, -0.4}) +
                               orbitalHeader("vir", "", "A", {0.1});
  const std::string results =
      jrep("A") + root("5.0000") + item("0", "A", 2, "A", 3, "0.9");
  const std::string list = listStart() + row("1", "A", "5.0000", "1.0", "0.1");
  const std::string rowLine = row("7", "A", "5.0000", "1.0", "0.1");
  const std::string cases[] = {
      // A row before the first list, lists without rows.
      rowLine + orbitals + listStart() + orbitals + results,
      rowLine + listStart() + results + listStart() + "\n" + results,
      rowLine + orbitals + results + list + orbitals + results,
      // Lists whose rows come late, or after other lists.
      orbitals + results + list + listStart() + "\n" + orbitals + results,
      listStart() + orbitals + rowLine + listStart() + orbitals,
      // Without orbital blocks, and with symmetry lines after the list.
      results + list + results + list + results,
      results + list + listStart() + "\n" + rowLine,
      " Irep: 1 Nocc: 2\n" + list + irep("A") + list + jrep("A"),
      // Orbital blocks cut by lists, blank lines and more values.
      orbitals + list + "   0.3\n" + orbitals + "\n   0.2\n" + list,
      orbitals + "\r\n   0.2\r\n  text\r\n" + results + list,
      "",
      "\n\n",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    expectSameReadings(BdfReader(), text);
  }
}

}  // namespace
}  // namespace nodara
