// The BDF readers on every fixture: the notes the tool would store from
// what they read are those the fixture's generator printed in
// NAME.expected.json.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "bdf/bdf_excited_state_reader.h"
#include "bdf/bdf_orbital_reader.h"
#include "bdf/bdf_output.h"
#include "bdf_fixture_text.h"

namespace nodara {
namespace {

constexpr double kThreshold = 0.1;
constexpr double kHartreeToElectronVolt = 27.211386245988;

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

/// The notes of S1..S10, as the import writes them.
nlohmann::json stateNotes(const ExcitationBlock& block) {
  nlohmann::json notes = nlohmann::json::object();
  for (const ExcitedState& state : block.states) {
    if (state.index > 10) break;
    std::string items;
    for (const TransitionContribution& c : state.transitions) {
      if (!(std::fabs(c.coefficient) > kThreshold)) continue;
      if (!items.empty()) items += "\n";
      items += std::to_string(c.fromOrbital) + "->" +
               std::to_string(c.toOrbital) + "=" + fixed(c.coefficient, 5);
    }
    notes["S" + std::to_string(state.index)] =
        "λ = " + fixed(state.wavelengthNm, 2) +
        " nm\nf = " + fixed(state.oscillatorStrength, 4) + "\nTransOrbit:\n" +
        items;
  }
  return notes;
}

/// The notes of HOMO-1, HOMO, LUMO and LUMO+1 that the list holds.
nlohmann::json orbitalNotes(const OrbitalEnergyList& list) {
  nlohmann::json notes = nlohmann::json::object();
  if (!list.homoIndex) return notes;
  const std::pair<const char*, int> frontier[] = {
      {"h-1", -1}, {"h", 0}, {"l", 1}, {"l+1", 2}};
  for (const auto& [spec, offset] : frontier) {
    for (const OrbitalEnergy& orbital : list.orbitals) {
      if (orbital.index != *list.homoIndex + offset) continue;
      notes[spec] = std::to_string(orbital.index) + " = " +
                    fixed(orbital.energy * kHartreeToElectronVolt, 4) + " eV";
    }
  }
  return notes;
}

TEST(BdfFixturesTest, NotesOfEachFixtureAreThoseItsGeneratorPrinted) {
  for (const std::string& name : bdfFixtureNames()) {
    SCOPED_TRACE(name);
    const std::string text = bdfFixtureFile(name + ".out");
    const nlohmann::json expected =
        nlohmann::json::parse(bdfFixtureFile(name + ".expected.json"));
    EXPECT_TRUE(isBdfOutput(text));
    const std::optional<ExcitationBlock> block =
        BdfExcitedStateReader(text).lastCalculation();
    if (expected.contains("failure")) {
      EXPECT_FALSE(block);
      EXPECT_EQ(expected["failure"], std::string(kBdfNoCalculationMessage));
      continue;
    }
    ASSERT_TRUE(block);
    const nlohmann::json states = stateNotes(*block);
    const nlohmann::json orbitals = orbitalNotes(BdfOrbitalReader::read(text));
    EXPECT_EQ(states, expected["stateNotes"]);
    EXPECT_EQ(states.size(), expected["statesImported"].get<std::size_t>());
    EXPECT_EQ(orbitals, expected["orbitalNotes"]);
    EXPECT_EQ(orbitals.size(), expected["orbitalsImported"].get<std::size_t>());
  }
}

}  // namespace
}  // namespace nodara
