// The BDF readers on every fixture: the notes the tool would store from
// what they read are those the fixture's generator printed in
// NAME.expected.json; and each fixture kept in pieces reads as whole.
#include <gtest/gtest.h>

#include <string>

#include "bdf/bdf_excited_state_reader.h"
#include "bdf/bdf_orbital_reader.h"
#include "bdf/bdf_reader.h"
#include "bdf_fixture_text.h"
#include "support/fixture_notes.h"
#include "support/recognition.h"
#include "support/same_readings.h"

namespace nodara {
namespace {

TEST(BdfFixturesTest, NotesOfEachFixtureAreThoseItsGeneratorPrinted) {
  for (const std::string& name : bdfFixtureNames()) {
    SCOPED_TRACE(name);
    const std::string text = bdfFixtureFile(name + ".out");
    EXPECT_TRUE(recognises(BdfReader(), text));
    EXPECT_EQ(
        fixtureNotesOf(BdfReader().lastCalculation(text),
                       BdfReader().orbitals(text), kBdfNoCalculationMessage)
            .dump(1),
        nlohmann::json::parse(bdfFixtureFile(name + ".expected.json")).dump(1));
  }
}

TEST(BdfFixturesTest, FixturesReadInPiecesAsWhole) {
  for (const std::string& name : bdfFixtureNames()) {
    SCOPED_TRACE(name);
    expectSameReadings(BdfReader(), bdfFixtureFile(name + ".out"));
  }
}

}  // namespace
}  // namespace nodara
