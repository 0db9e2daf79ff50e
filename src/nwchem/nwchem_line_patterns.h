/// The lines of NWChem output that the NWChem readers read, matched by
/// hand on the line without its final CR and trailing blanks. A number
/// written N below is "-?\d+\.\d+"; blanks are spaces and tabs.
#pragma once

#include <optional>
#include <string_view>

namespace nodara {

/// Whether the line holds "Northwest Computational Chemistry Package", or,
/// trimmed, starts with "argument  1 = ".
bool isNwchemBannerLine(std::string_view line);

/// Whether the line, trimmed, is "NWChem TDDFT Module".
bool isNwchemTddftMarker(std::string_view line);

/// "^\s*Root\s+(\d+)\s+((singlet|triplet)\s+)?\S+\s+(N)\s+a\.u\.\s+(N)\s+eV$":
/// "Root   1 singlet b2   0.273881421 a.u.   7.4527 eV", or NWChem 6.0's
/// "^\s*Root\s+(\d+)\s+((singlet|triplet)\s+)?\S+\s+(N)\s+a\.u\.\s+
/// \(\s*(N)\s+eV\)$": "Root  1 singlet b2    0.294221372 a.u. (  8.0061743
/// eV)". The multiplicity is empty in unrestricted runs.
struct NwchemRootLine {
  std::string_view number;
  std::string_view multiplicity;
  std::string_view symmetry;
  std::string_view energyHartree;
  std::string_view energyEv;
};
std::optional<NwchemRootLine> matchNwchemRootLine(std::string_view line);

/// "^\s*Dipole Oscillator Strength\s+(N)$": the strength.
std::optional<std::string_view> matchNwchemDipoleStrength(
    std::string_view line);

/// "^\s*Occ\.\s+(\d+)\s+((alpha|beta)\s+)?\S+\s+---\s+Virt\.\s+(\d+)\s+
/// ((alpha|beta)\s+)?\S+\s+(N)(\s+([XY]))?$": "Occ.    5  b2  ---  Virt.
/// 6  a1  -1.00003 X". The spins are "alpha", "beta" or empty; the part
/// is "X", "Y" or empty.
struct NwchemContribution {
  std::string_view occupied;
  std::string_view occupiedSpin;
  std::string_view virtualOrbital;
  std::string_view virtualSpin;
  std::string_view coefficient;
  std::string_view part;
};
std::optional<NwchemContribution> matchNwchemContribution(
    std::string_view line);

/// Whether the line ends with "Final Molecular Orbital Analysis" or "Final
/// Alpha Molecular Orbital Analysis": an alpha orbital block begins.
bool isNwchemOrbitalTitle(std::string_view line);
/// Whether the line ends with "Final Beta Molecular Orbital Analysis".
bool isNwchemBetaOrbitalTitle(std::string_view line);

/// "^\s*Vector\s*(\d+)\s+Occ=\s*(\S+)\s+E=\s*(\S+)" at the start of the
/// line: " Vector    5  Occ=2.000000D+00  E=-2.919627D-01  Symmetry=b2".
struct NwchemVectorLine {
  std::string_view number;
  std::string_view occupation;
  std::string_view energy;
};
std::optional<NwchemVectorLine> matchNwchemVectorLine(std::string_view line);

}  // namespace nodara
