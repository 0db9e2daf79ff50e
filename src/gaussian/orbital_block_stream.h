/// The last orbital block of a Gaussian log that arrives in pieces.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/orbital_energy.h"
#include "logtext/substring_finder.h"

namespace nodara {

/// Follows the eigenvalue lines of a log fed in pieces of whole lines, and
/// keeps the energies of the last run of "Alpha  occ. eigenvalues" lines
/// and of the "Alpha virt. eigenvalues" lines after it, up to the next line
/// holding "Condensed". The result is that of OrbitalEnergyParser on the
/// whole text.
class OrbitalBlockStream {
 public:
  void feed(std::string_view lines);
  /// After the last piece: the orbitals of the last block, numbered.
  OrbitalEnergyList orbitals() const;

 private:
  enum class Stage {
    None,      ///< no occupied line yet
    Occupied,  ///< after an occupied line, before a virtual one
    Virtual,   ///< in the virtual lines
    Closed,    ///< the virtual lines ended at "Condensed"
  };

  /// Handles a line that holds "eigenvalues" or, in the virtual lines,
  /// "Condensed"; `adjacent`: it follows an occupied line directly.
  void handleLine(std::string_view line, bool adjacent);

  Stage stage_ = Stage::None;
  std::vector<double> occupied_;
  std::vector<double> virtuals_;
  /// Whether the last line of the pieces so far was an occupied line.
  bool endsWithOccupied_ = false;
  /// The finders of the first piece, whose choice of byte the later ones
  /// reuse.
  std::optional<SubstringFinder> eigenvalues_;
  std::optional<SubstringFinder> condensed_;
};

}  // namespace nodara
