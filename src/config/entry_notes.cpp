// ConfigGenerator: the notes texts of the viewer entries.
#include <cstdio>
#include <string_view>

#include "config/config_generator.h"
#include "imports/number_format.h"

namespace nodara {
namespace {

// Electronvolts per hartree; the stored orbital energies are multiplied by it for display in eV.
constexpr double kHartreeToElectronVolt = 27.211386245988;

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr clamps to the text's length, so a text shorter than the prefix just compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

/// Orbital spec of an orbital file's last name part: oH gives h, oH1 h-1,
/// oL l, oL1 l+1; empty for anything else.
std::string orbitalSpecOf(const std::string& label) {
  if (label == "oH") return "h";
  if (label == "oL") return "l";
  // The rest of the label is copied unchecked: "oH2" gives "h-2" and "oL3" gives "l+3".
  if (label.size() > 2 && startsWith(label, "oH"))
    return "h-" + label.substr(2);
  if (label.size() > 2 && startsWith(label, "oL"))
    return "l+" + label.substr(2);
  return "";
}

}  // namespace

std::string ConfigGenerator::excitedStateNotes(
    const std::string& stateLabel) const {
  const auto found = excitedStates.find(stateLabel);
  // A state the log import did not provide gives empty notes rather than a partial text.
  if (found == excitedStates.end()) return "";
  const ExcitedStateText& state = found->second;
  return "λ = " + state.wavelengthText + " nm\n" +
         "f = " + state.oscillatorText + "\n" + "TransOrbit:\n" +
         state.transitionsText;
}

std::string ConfigGenerator::cubeFileNotes(const std::string& lastPart) const {
  // The bare and the O-prefixed form of each name give the same note.
  if (lastPart == "f+" || lastPart == "Of+") return "正值亲电";
  if (lastPart == "f-" || lastPart == "Of-") return "正值亲核";
  if (lastPart == "DD" || lastPart == "ODD") return "正值亲电";
  // Any part starting with oH or oL goes to the energy lookup; one whose spec has no energy gets
  // empty notes.
  if (startsWith(lastPart, "oH") || startsWith(lastPart, "oL")) {
    return orbitalEnergyNotes(lastPart);
  }
  return "";
}

std::string ConfigGenerator::orbitalEnergyNotes(
    const std::string& label) const {
  const auto found = orbitalEnergies.find(orbitalSpecOf(label));
  if (found == orbitalEnergies.end()) return "";
  const OrbitalEnergy& orbital = found->second;
  // e.g. an energy of -0.25 hartree becomes -6.802846… eV, shown to four places as "<index> =
  // -6.8028 eV".
  return std::to_string(orbital.index) + " = " +
         formatFixed(orbital.energy * kHartreeToElectronVolt, 4) + " eV";
}

}  // namespace nodara
