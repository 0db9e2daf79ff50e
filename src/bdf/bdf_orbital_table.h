/// The orbitals of one block of orbital energies of BDF output.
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

/// The orbitals of a "[Orbital energies:]" block, for each spin: BDF
/// numbers them within their symmetry (the occupied ones, then the
/// virtual ones), the tool by their rank in energy among all orbitals of
/// that spin, ties in printed order.
///
/// The block is read from its title line on. Blank lines are skipped. A
/// header "Energy of occ-orbs: A1 3" owes that many values; a line of
/// numbers (fields of `-?\d+\.\d+`) pays them while some are owed, extra
/// values of the line are dropped, and a new header drops what the last
/// one still owed. Any other non-blank line ends the block, as does a line
/// of numbers when nothing is owed. A header without a spin letter serves
/// both spins.
class BdfOrbitalTable {
 public:
  enum class Spin { Alpha, Beta };

  /// Reads the block whose title line starts `block`. Never throws for bad
  /// numbers.
  explicit BdfOrbitalTable(std::string_view block);

  /// The alpha orbitals ranked in energy, numbered from 1; the HOMO is the
  /// highest-ranked occupied one.
  OrbitalEnergyList alphaOrbitals() const;

  /// The rank of orbital `local` (from 1) of `symmetry` in `spin`; nothing
  /// when the block does not list it.
  std::optional<std::int32_t> absoluteNumber(Spin spin,
                                             std::string_view symmetry,
                                             std::int64_t local) const;

  /// Bytes of the block through the line that ends it; nothing when the
  /// text ends first (then more text could add to it).
  std::optional<std::size_t> length() const { return length_; }

 private:
  struct Orbital {
    std::string_view symmetry;
    bool occupied = false;
    double energy = 0.0;
    std::int32_t rank = 0;
  };
  /// The orbitals of one spin in printed order, and the ranks of each
  /// symmetry's orbitals by local number (from 0).
  struct SpinOrbitals {
    std::vector<Orbital> printed;
    std::map<std::string, std::vector<std::int32_t>, std::less<>> bySymmetry;
  };
  /// The header whose values the next lines pay.
  struct OpenHeader {
    std::string_view symmetry;
    bool occupied = false;
    bool alpha = false;
    bool beta = false;
    std::int64_t owed = 0;
  };

  void read(std::string_view block);
  /// Takes the line's values for `header`; false when it is no line of
  /// numbers.
  bool payValues(std::string_view line, OpenHeader& header);
  void add(const OpenHeader& header, double energy);
  static void rank(SpinOrbitals& orbitals);

  SpinOrbitals alpha_;
  SpinOrbitals beta_;
  std::optional<std::size_t> length_;
};

}  // namespace nodara
