/*
 * Builds the JSON that the fixture tests compare with each NAME.expected.json. fixtureNotesOf
 * turns a reader's last calculation into one text note per state up to S10, and the orbital list
 * into eV notes for the four orbitals around the HOMO, with a count for each.
 * expectNotesOfFixtures reads each fixture's log, checks that it is recognised, runs the program's
 * two readers on it and compares the dumped notes with the parsed expected file.
 */
#include "support/fixture_notes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "support/recognition.h"
#include "support/text_files.h"

namespace nodara {
namespace {

constexpr double kThreshold = 0.1;
constexpr std::int32_t kHighestStoredState = 10;
constexpr double kHartreeToElectronVolt = 27.211386245988;

// Uses printf's "%.*f", so `decimals` sets the digits after the point and printf does the
// rounding; fixed(413.0, 2) gives "413.00".
std::string fixed(double value, int decimals) {
  char text[512];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Gives e.g. "λ = 413.00 nm\nf = 0.3000\nTransOrbit:\n1->3=0.80000". Contributions are joined by
// '\n' with none after the last, and a state with no contribution above the threshold ends in
// "TransOrbit:\n".
std::string stateNote(const ExcitedState& state) {
  std::string note = "λ = " + fixed(state.wavelengthNm, 2) +
                     " nm\nf = " + fixed(state.oscillatorStrength, 4) +
                     "\nTransOrbit:\n";
  std::string items;
  for (const TransitionContribution& c : state.transitions) {
    // The negated comparison also drops a NaN coefficient, and a magnitude of exactly 0.1 is
    // dropped too.
    if (!(std::fabs(c.coefficient) > kThreshold)) continue;
    if (!items.empty()) items += '\n';
    items += std::to_string(c.fromOrbital) + (c.deexcitation ? "<-" : "->") +
             std::to_string(c.toOrbital) + "=" + fixed(c.coefficient, 5);
  }
  return note + items;
}

nlohmann::json orbitalNotes(const OrbitalEnergyList& list) {
  nlohmann::json notes = nlohmann::json::object();
  // Without a HOMO index no orbital can be placed, so the notes stay an empty object and
  // orbitalsImported is 0.
  if (!list.homoIndex) return notes;
  // Offsets are counted from the HOMO, so "l" is HOMO+1 and "l+1" is HOMO+2.
  const std::pair<const char*, std::int64_t> frontier[] = {
      {"h-1", -1}, {"h", 0}, {"l", 1}, {"l+1", 2}};
  for (const auto& [spec, offset] : frontier) {
    for (const OrbitalEnergy& orbital : list.orbitals) {
      // The first orbital with the wanted index wins; a NaN energy leaves its key out but still
      // ends the search.
      if (orbital.index != *list.homoIndex + offset) continue;
      if (!std::isnan(orbital.energy)) {
        // Converted from hartree: orbital 5 at -0.3 gives "5 = -8.1634 eV".
        notes[spec] = std::to_string(orbital.index) + " = " +
                      fixed(orbital.energy * kHartreeToElectronVolt, 4) + " eV";
      }
      break;
    }
  }
  return notes;
}

}  // namespace

nlohmann::json fixtureNotesOf(const std::optional<ExcitationBlock>& states,
                              const OrbitalEnergyList& orbitals,
                              std::string_view noCalculationMessage) {
  if (!states) return {{"failure", std::string(noCalculationMessage)}};
  nlohmann::json stateNotes = nlohmann::json::object();
  for (const ExcitedState& state : states->states) {
    // Stops at the first state numbered above 10, so a lower index that comes after it is not
    // noted.
    if (state.index > kHighestStoredState) break;
    stateNotes["S" + std::to_string(state.index)] = stateNote(state);
  }
  const nlohmann::json frontier = orbitalNotes(orbitals);
  return {{"statesImported", stateNotes.size()},
          {"orbitalsImported", frontier.size()},
          {"stateNotes", stateNotes},
          {"orbitalNotes", frontier}};
}

nlohmann::json jsonFile(const std::string& path) {
  return nlohmann::json::parse(fileText(path));
}

void expectNotesOfFixtures(const ProgramReader& program,
                           const std::string& directory,
                           const std::vector<std::string>& fixtures) {
  for (const std::string& name : fixtures) {
    SCOPED_TRACE(name);
    const std::string text = fileText(directory + name + ".out");
    // fileText gives an empty text for an unreadable file, and the ASSERT then leaves the
    // function, so the fixtures after a missing one are not checked.
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(recognises(program, text));
    // Both sides are dumped the same way, and nlohmann::json keeps object keys sorted, so the
    // expected file's layout and key order don't matter.
    EXPECT_EQ(
        fixtureNotesOf(program.lastCalculation(text), program.orbitals(text),
                       program.noCalculationMessage())
            .dump(1),
        jsonFile(directory + name + ".expected.json").dump(1));
  }
}

}  // namespace nodara
