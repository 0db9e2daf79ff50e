/// Molecular orbitals read from a log.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace nodara {

/// An orbital's 1-based number (occupied orbitals first, then virtual ones)
/// and its energy in hartree as printed in the log.
struct OrbitalEnergy {
  std::int32_t index = 0;
  double energy = 0.0;
};

/// The orbitals of a log in its order, numbered from 1, and the number of
/// the HOMO when the log names occupied orbitals.
struct OrbitalEnergyList {
  std::vector<OrbitalEnergy> orbitals;
  std::optional<std::int32_t> homoIndex;
};

/// `occupied` and then `virtuals` numbered from 1; the HOMO is the last
/// occupied orbital, when there is one. Numbers stop at the largest 32-bit
/// one.
OrbitalEnergyList numberedOrbitals(const std::vector<double>& occupied,
                                   const std::vector<double>& virtuals);

}  // namespace nodara
