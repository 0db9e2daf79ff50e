/// The orbitals of one list of orbital energies of DALTON output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/orbital_energy.h"

namespace nodara {

/// The orbitals of a "Sym Hartree-Fock orbital energies" (or "Kohn-Sham")
/// list: DALTON prints them symmetry by symmetry, every occupied orbital
/// and the lowest virtual ones of each, and numbers them within their
/// symmetry; the tool numbers them by their rank in energy among all
/// orbitals printed, ties in printed order.
///
/// The list is read from its title line on. Blank lines are skipped. A row
/// "1 Ag  -10.01616538 ..." starts a symmetry's energies, in hartree, and
/// lines of numbers under it continue them. The first other line ends the
/// list; then lines E(LUMO), E(HOMO) and E(SOMO), blank lines, rules of
/// dashes and the gap line follow, and the first other line ends the
/// block. The HOMO is the orbital that the last E(SOMO) line names, or
/// else the last E(HOMO) line: of the orbitals of its symmetry, the one
/// whose energy is nearest its energy (the later one of two as near).
class DaltonOrbitalList {
 public:
  /// Reads the list whose title line starts `block`. Never throws for bad
  /// numbers: a row with a number beyond a double is no row.
  explicit DaltonOrbitalList(std::string_view block);

  /// The orbitals ranked in energy, numbered from 1, and the HOMO.
  OrbitalEnergyList orbitals() const;

  /// The rank of orbital `local` (from 1) of symmetry `symmetry`; nothing
  /// when the list does not print it.
  std::optional<std::int32_t> absoluteNumber(std::int64_t symmetry,
                                             std::int64_t local) const;

  /// Bytes of the block through the whole line that ends it; nothing when
  /// the text ends first (then more text could add to it).
  std::optional<std::size_t> length() const { return length_; }

 private:
  struct Orbital {
    double energy = 0.0;
    std::int32_t rank = 0;
  };
  /// A frontier line's orbital: its symmetry and energy.
  struct Named {
    std::int32_t symmetry = 0;
    double energy = 0.0;
  };

  void read(std::string_view block);
  /// Takes a line of the list; false when it is none.
  bool takeListLine(std::string_view line,
                    std::optional<std::int32_t>& symmetry);
  /// Takes a line after the list; false when it ends the block.
  bool takeFrontierLine(std::string_view line);
  void add(std::int32_t symmetry, double energy);
  void rank();
  std::optional<std::int32_t> rankOf(const Named& named) const;

  std::vector<Orbital> printed_;
  /// The indices in printed_ of each symmetry's orbitals, in order.
  std::map<std::int32_t, std::vector<std::size_t>> bySymmetry_;
  std::optional<Named> homo_;
  std::optional<Named> somo_;
  std::optional<std::size_t> length_;
};

}  // namespace nodara
