/// The lines of Q-Chem output that the Q-Chem reader reads, matched by hand
/// on the line trimmed of blanks and of a CR.
#pragma once

#include <optional>
#include <string_view>

namespace nodara {

/// Whether the line, trimmed, is the title of a block of excited states:
/// "TDDFT/TDA Excitation Energies", "TDDFT Excitation Energies", "CIS
/// Excitation Energies", "RPA Excitation Energies" or "SOS-CIS(D0)
/// Excitation Energies".
bool isExcitationTitle(std::string_view line);

/// "Excited state   1: excitation energy (eV) =    3.6052".
struct QChemStateLine {
  std::string_view number;
  std::string_view energyEv;
};
std::optional<QChemStateLine> matchQChemStateLine(std::string_view line);

/// "Strength   :     0.0023322338": the oscillator strength.
std::optional<std::string_view> matchStrengthLine(std::string_view line);

/// "D(   35) --> V(    1) amplitude =  0.9266", optionally after "X: " or
/// "Y: " and before " alpha" or " beta". The spaces are 'D' (occupied),
/// 'S' (singly occupied) and 'V' (virtual).
struct QChemAmplitudeLine {
  char fromSpace;
  std::string_view fromNumber;
  char toSpace;
  std::string_view toNumber;
  std::string_view amplitude;
  bool deexcitation;  ///< a "Y: " line
};
std::optional<QChemAmplitudeLine> matchAmplitudeLine(std::string_view line);

/// "There are  35 alpha and  35 beta electrons".
struct ElectronCounts {
  std::string_view alpha;
  std::string_view beta;
};
std::optional<ElectronCounts> matchElectronLine(std::string_view line);

/// Whether the line, trimmed, starts with "Orbital Energies (a.u.)" (runs
/// with symmetry add " and Symmetries").
bool isOrbitalEnergiesTitle(std::string_view line);

/// Whether the line, trimmed, is "Alpha MOs", "Alpha MOs, Restricted" or
/// "Alpha MOs, Unrestricted".
bool isAlphaHeading(std::string_view line);

}  // namespace nodara
