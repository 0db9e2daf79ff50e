/// Reader of the excited states of Turbomole's ricc2 (CC2, ADC(2)).
#pragma once

#include <optional>
#include <string_view>

#include "logtext/block_rule.h"
#include "logtext/excited_state.h"
#include "logtext/last_block.h"

namespace nodara {

/// Reads the states of the last ricc2 run of Turbomole output.
///
/// A run starts at its first table of excitation energies ("| sym | multi
/// | state | ... excitation energies") after a ricc2 banner, and ends at
/// the module's closing line ("****  ricc2 : all done  ****"). ricc2
/// prints three such tables: the last one of the run counts. Its rows, the
/// table's lines up to the first line that starts with neither '|' nor
/// '+', give each state's symmetry, multiplicity, number within them and
/// energy in eV (the wavelength's source). A state's f is the first
/// "oscillator strength (length gauge)" line within the 20 lines after the
/// first "number, symmetry, multiplicity:" key of an absorption box that
/// names it and has one, before a line holding "excited state"; 0 without
/// one. A box of contributions ("| type: RE0  symmetry: a1  state: 1 |",
/// after an "Energy: ... H ... eV" line) belongs to the first row not yet
/// taken of the same symmetry, number and eV text; its rows give the items
/// with the coefficient as printed. States and orbitals are numbered as
/// turbomoleStatesByEnergy() says.
class TurbomoleRicc2Reader {
 public:
  /// The run read, with the log's first table and the last table row
  /// before it, which tell whether an earlier run has states. It is kept
  /// whole until it ends: an f line counts within 20 lines of its key.
  static BlockRule rule();

  /// The states of `run`, the last block of rule(), their orbitals
  /// numbered by `orbitals`, the last printout; empty when its last table
  /// has no row. Throws std::out_of_range ("stoi", "stod") at the first
  /// number that its conversion cannot hold: the rows' energies in order,
  /// then each state's f and items.
  static ExcitationBlock read(const LastBlock& run, const LastBlock& orbitals);

  /// Whether the last table of `run` has a row.
  static bool hasStates(const LastBlock& run);
  /// Whether a table row stands between the log's first table and the
  /// last table of `run`.
  static bool earlierTableHasStates(const LastBlock& run);
};

}  // namespace nodara
