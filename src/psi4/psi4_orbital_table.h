/// The orbitals of one "Orbital Energies [Eh]" block of Psi4 output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "logtext/orbital_energy.h"

namespace nodara {

/// The orbitals of an "Orbital Energies [Eh]" block, for each spin. Psi4
/// names an orbital by its number within its symmetry ("3A1"); the tool
/// numbers it by its place in the lists of its spin, the occupied lists
/// first, each list being in energy order.
///
/// The block is read from its title line on. Blank lines and rules of
/// dashes are skipped. A
/// list header (Psi4ListHeader) starts a list; after one, a line of
/// entries adds its entries to it. Any other non-blank line ends the block,
/// as does a line of entries before any header. "Doubly Occupied:",
/// "Singly Occupied:" and "Virtual:" serve both spins.
class Psi4OrbitalTable {
 public:
  enum class Spin { Alpha, Beta };

  /// Reads the block whose title line starts `block`. Never throws for bad
  /// numbers: an energy beyond a double is unknown (NaN).
  explicit Psi4OrbitalTable(std::string_view block);

  /// The alpha orbitals numbered from 1; the HOMO is the number of
  /// occupied ones, when there is one.
  OrbitalEnergyList alphaOrbitals() const;

  /// The number of orbital `local` of `symmetry` (compared without case)
  /// in `spin`; the first entry of that name counts. Nothing when the
  /// block does not list it.
  std::optional<std::int32_t> absoluteNumber(Spin spin,
                                             std::string_view symmetry,
                                             std::int32_t local) const;

  /// Bytes of the block through the line that ends it; nothing when the
  /// text ends first (then more text could add to it).
  std::optional<std::size_t> length() const { return length_; }

 private:
  struct Entry {
    std::optional<std::int32_t> local;  ///< none beyond 32 bits
    std::string_view symmetry;
    double energy = 0.0;
  };
  /// The lists of one spin in printed order, and the numbers of its
  /// orbitals by local number and lower-case symmetry.
  struct SpinOrbitals {
    std::vector<Entry> occupied;
    std::vector<Entry> virtuals;
    std::map<std::pair<std::int32_t, std::string>, std::int32_t> numbers;
  };

  void read(std::string_view block);
  static void number(SpinOrbitals& orbitals);

  SpinOrbitals alpha_;
  SpinOrbitals beta_;
  std::optional<std::size_t> length_;
};

}  // namespace nodara
