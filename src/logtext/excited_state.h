/// Records of the excited-state readers: states, their orbital
/// contributions, and the sections that hold them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nodara {

/// One orbital-to-orbital contribution listed under an excited state.
struct TransitionContribution {
  std::int32_t fromOrbital = -1;  ///< -1 when the label has no digits
  std::int32_t toOrbital = -1;
  std::string fromSpin;  ///< "A", "B" or empty
  std::string toSpin;
  double coefficient = 0.0;
  bool deexcitation = false;  ///< the arrow is "<-"
};

/// One excited state with its contributions.
struct ExcitedState {
  std::int32_t index = 0;
  std::string multiplicity;  ///< "Singlet", "Triplet" or a number as printed
  std::string symmetry;
  double energyEv = 0.0;
  double wavelengthNm = 0.0;
  double oscillatorStrength = 0.0;
  double spinSquared = 0.0;
  std::vector<TransitionContribution> transitions;
};

/// The wavelength in nm of a photon of `energyEv`, for programs that print
/// only a state's energy; 0 for no energy.
inline double wavelengthOfEnergy(double energyEv) {
  constexpr double kElectronvoltNanometres = 1239.841984;
  return energyEv == 0.0 ? 0.0 : kElectronvoltNanometres / energyEv;
}

/// The highest state number of which the imports make notes: S1 to S10.
inline constexpr std::int32_t kHighestNotedState = 10;

/// Which states' contributions the notes use: those read before the first
/// state numbered above kHighestNotedState, where the notes stop. A reader
/// keeps only those; it still converts the numbers of the others, whose
/// errors count.
class NotedStates {
 public:
  /// Takes the number of the state read next; whether its contributions
  /// are kept.
  bool takes(std::int32_t index) {
    passed_ = passed_ || index > kHighestNotedState;
    return !passed_;
  }

 private:
  bool passed_ = false;
};

/// The states of one TD section (Gaussian) or TD calculation (ORCA).
struct ExcitationBlock {
  std::int32_t index = -1;  ///< order of the section's marker line, from 0
  std::vector<ExcitedState> states;
  double totalEnergy = 0.0;  ///< hartree; 0 when the section prints none
};

}  // namespace nodara
