/// The orbitals of one printout of orbital energies of a dscf or ridft
/// part of Turbomole output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logtext/orbital_energy.h"

namespace nodara {

/// The orbitals of a printout that starts at an "orbitals $scfmo will be
/// written to file" title, for each spin. Turbomole numbers orbitals
/// within their symmetry ("3a1"), the tool by their rank in energy among
/// all orbitals of that spin.
///
/// After the title come blank lines, "alpha:" and "beta:" lines (the spin
/// of the groups after them; groups before either serve both spins) and
/// groups of rows: an "irrep" row names the orbitals, the next
/// "eigenvalues H" row gives their energies in hartree, place by place,
/// and the "occupation" row after it the occupations of the first of them
/// (an orbital is occupied above 0); "eV" rows are skipped. Any other line
/// ends the printout.
///
/// Only a window is printed. The orbitals below each symmetry's first
/// printed one count as lower than every printed one: a printed orbital's
/// number is their count plus its rank among the printed ones (ties in
/// printed order). A printout of one symmetry numbers its orbitals as
/// printed.
class TurbomoleOrbitalTable {
 public:
  enum class Spin { Alpha, Beta };

  /// Reads the printout whose title line starts `block`. Never throws for
  /// bad numbers.
  explicit TurbomoleOrbitalTable(std::string_view block);

  /// The printed alpha orbitals by number; the HOMO is the highest
  /// occupied one.
  OrbitalEnergyList alphaOrbitals() const;

  /// The number of the orbital `local` (from 1) of `symmetry` in `spin`;
  /// nothing when the printout does not list it.
  std::optional<std::int32_t> absoluteNumber(Spin spin,
                                             std::string_view symmetry,
                                             std::int64_t local) const;

  /// The symmetries the printout names, of either spin.
  std::vector<std::string> symmetries() const;

  /// Bytes of the printout through the line that ends it; nothing when
  /// the text ends first (then more text could add to it).
  std::optional<std::size_t> length() const { return length_; }

 private:
  struct Orbital {
    std::string symmetry;
    std::int64_t local = 0;
    double energy = 0.0;
    bool occupied = false;
    std::int64_t number = 0;
  };
  struct SpinOrbitals {
    std::vector<Orbital> printed;
    /// Numbers by symmetry and local number; the first printed counts.
    std::map<std::pair<std::string, std::int64_t>, std::int64_t, std::less<>>
        numbers;
  };

  void read(std::string_view block);
  static void number(SpinOrbitals& orbitals);

  SpinOrbitals alpha_;
  SpinOrbitals beta_;
  std::optional<std::size_t> length_;
};

}  // namespace nodara
