/// One list of orbital energies of ADF output.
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

/// The alpha orbitals of an "Orbital Energies, all Irreps" list or of an
/// "Orbital Energies, per Irrep and Spin:" list, read from its title line
/// on.
///
/// The list of all irreps numbers each orbital within its symmetry; the
/// tool numbers it by its rank in energy among the list's alpha rows, ties
/// in printed order. The list per irrep, printed for a molecule of one
/// symmetry, numbers its orbitals from 1 even where it starts later: its
/// numbers are used as printed. Rows with spin "B" are beta orbitals; rows
/// whose number is beyond 32 bits or whose energy is beyond a double are
/// left out. The HOMO is the highest-numbered orbital occupied above 0.
///
/// The rows begin within the six lines after the title, and the first
/// line after a row that is no row ends the list; without a row in those
/// six lines, the sixth ends it.
class AdfOrbitalList {
 public:
  explicit AdfOrbitalList(std::string_view block);

  /// Whether it is a list of all irreps, whose numbers are converted.
  bool ofAllIrreps() const { return allIrreps_; }
  /// The alpha orbitals, numbered as the tool numbers them, in that order
  /// for a list of all irreps and in printed order for one per irrep.
  const OrbitalEnergyList& alphaOrbitals() const { return orbitals_; }
  /// The tool's number of orbital `local` of `symmetry` (compared without
  /// case) in a list of all irreps; nothing when the list lacks it. Of two
  /// rows of the same symmetry and number, the lower in energy counts.
  std::optional<std::int32_t> absoluteNumber(std::string_view symmetry,
                                             std::int32_t local) const;
  /// Bytes of the list through the line that ends it; nothing when the
  /// text ends first.
  std::optional<std::size_t> length() const { return length_; }

 private:
  /// An alpha row of a list of all irreps.
  struct Row {
    std::string symmetry;  ///< lower case
    std::int32_t number = 0;
    double energy = 0.0;
    bool occupied = false;
  };

  void read(std::string_view block);
  void rank();

  bool allIrreps_ = false;
  std::vector<Row> rows_;
  OrbitalEnergyList orbitals_;
  std::map<std::pair<std::string, std::int32_t>, std::int32_t> ranks_;
  std::optional<std::size_t> length_;
};

}  // namespace nodara
