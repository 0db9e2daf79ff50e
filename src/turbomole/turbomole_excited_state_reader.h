/// Reader of the excited states of Turbomole's escf.
#pragma once

#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"

namespace nodara {

/// What the run prints when Turbomole output holds no excited states.
inline constexpr std::string_view kTurbomoleNoCalculationMessage =
    "未在log中找到TDDFT段落（EXCITATION-CALCULATION / excitation energies），"
    "退出。";

/// Reads the states of the last escf calculation of Turbomole output.
///
/// A calculation starts at its "RPA SINGLET-EXCITATION-CALCULATION" title
/// (TRIPLET, UHF) and runs to the next one or through the module's closing
/// line ("****  escf : all done  ****"). Each "1 singlet a excitation"
/// line starts a state: its first "Excitation energy / nm:" is its
/// wavelength (0 without one), its first "Excitation energy / eV:" its
/// energy, the first "length representation:" after its "Oscillator
/// strength:" title its strength (0 for a triplet, whose strength is
/// spin-forbidden), and the rows after its "Dominant contributions:" title
/// its contributions, C = +sqrt(|c|^2*100 / 100), always "->".
///
/// escf prints states symmetry by symmetry; they are numbered by energy,
/// singlets and unrestricted states first, then triplets, ties (and states
/// without an energy, last) in log order. The orbitals of a contribution
/// are numbered within their symmetry: a run of one symmetry (all the
/// symmetries the calculation and the orbital printout name are one)
/// keeps those numbers; otherwise the orbital printout numbers them, and a
/// contribution it cannot number, or any without a printout, is left out
/// (turbomoleStatesByEnergy()).
class TurbomoleExcitedStateReader {
 public:
  /// The calculation read, with the log's first title and the last state
  /// line before it, which tell whether an earlier calculation has states.
  static BlockRule rule();

  /// The states of `calculation`, the last block of rule(), their orbitals
  /// numbered by `orbitals`, the last printout; empty when it has none.
  /// Throws std::out_of_range ("stoi", "stod") at the first number of the
  /// calculation, in line order, that its conversion cannot hold.
  static ExcitationBlock read(const LastBlock& calculation,
                              const LastBlock& orbitals);

  /// Whether `calculation` holds a state line.
  static bool hasStates(const LastBlock& calculation);
  /// Whether a state line stands between the log's first title and
  /// `calculation`.
  static bool earlierCalculationHasStates(const LastBlock& calculation);
};

}  // namespace nodara
