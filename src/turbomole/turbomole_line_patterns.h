/// The lines of Turbomole output that the Turbomole readers read, matched
/// by hand on the line without its final CR and trailing blanks. Blanks
/// are spaces and tabs; N below is "-?\d+\.\d+" and F is
/// "-?\d*\.\d+([EeDd][+-]?\d+)?", a number that may carry an exponent.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace nodara {

/// "^\s*\S+\s*\([^)]*\)\s*:\s*TURBOMOLE\b", a module's banner:
/// " escf (host) : TURBOMOLE rev. V7.4.1 ...".
bool isTurbomoleBannerLine(std::string_view line);

/// "^\s*[A-Z]+\s+(SINGLET|TRIPLET|UHF)-EXCITATION-CALCULATION\b": escf's
/// title of a calculation, " RPA SINGLET-EXCITATION-CALCULATION".
bool isEscfMarker(std::string_view line);

/// "^\s*\*+\s*\S+\s*:\s*all done\s*\*+$": a module's closing line,
/// "       ****  escf : all done  ****".
bool isTurbomoleClosingLine(std::string_view line);

/// "^\s*(\d+)\s+((singlet|triplet)\s+)?(\S+)\s+excitation$": "1 singlet a
/// excitation", unrestricted "1 a excitation" (no multiplicity).
struct EscfStateLine {
  std::string_view number;
  std::string_view multiplicity;
  std::string_view symmetry;
};
std::optional<EscfStateLine> matchEscfStateLine(std::string_view line);

/// "^\s*Excitation energy / nm:\s+(F)$": the wavelength.
std::optional<std::string_view> matchEscfWavelength(std::string_view line);
/// "^\s*Excitation energy / eV:\s+(F)$": the energy in eV.
std::optional<std::string_view> matchEscfEnergyEv(std::string_view line);
/// "^\s*length representation:\s+(F)$": a strength in the length gauge.
std::optional<std::string_view> matchEscfLengthLine(std::string_view line);

/// Whether the line, trimmed, is "Oscillator strength:".
bool isEscfOscillatorTitle(std::string_view line);
/// Whether the line, trimmed, is "Dominant contributions:".
bool isEscfContributionsTitle(std::string_view line);

/// "^\s*(\d+)\s+(\S+)\s+((alpha|beta)\s+)?(N)\s+(\d+)\s+(\S+)\s+
/// ((alpha|beta)\s+)?(N)\s+(N)$": "  7 a   alpha  -15.12   12 a   alpha
/// 4.74   24.5", the occupied and virtual orbitals (number within their
/// symmetry, symmetry, spin or empty) and |c|^2*100.
struct EscfContribution {
  std::string_view occupied;
  std::string_view occupiedSymmetry;
  std::string_view occupiedSpin;
  std::string_view virtualOrbital;
  std::string_view virtualSymmetry;
  std::string_view virtualSpin;
  std::string_view percent;
};
std::optional<EscfContribution> matchEscfContribution(std::string_view line);

/// "^\s*orbitals \$(scfmo|uhfmo_alpha|uhfmo_beta)\s+will be written to
/// file": the title of a dscf or ridft printout of orbital energies.
bool isTurbomoleOrbitalTitle(std::string_view line);

/// "^\s*(alpha|beta):$": the spin of the printout's groups after it.
std::optional<std::string_view> matchTurbomoleSpinPart(std::string_view line);

/// An orbital of an "irrep" row: "3a" is the third orbital of symmetry
/// "a".
struct TurbomoleOrbitalLabel {
  std::string_view number;
  std::string_view symmetry;
};

/// "^\s*irrep(\s+(\d+)(\S+))+$", the labels of a group of orbitals.
std::optional<std::vector<TurbomoleOrbitalLabel>> matchTurbomoleIrrepRow(
    std::string_view line);

/// The rows of a group under its labels: "^\s*eigenvalues H(\s+(F))+$",
/// "^\s*eV(\s+(F))+$" and "^\s*occupation(\s+(F))+$", with their values.
enum class TurbomoleRowKind { EigenvaluesH, Ev, Occupation };
struct TurbomoleValueRow {
  TurbomoleRowKind kind;
  std::vector<std::string_view> values;
};
std::optional<TurbomoleValueRow> matchTurbomoleValueRow(std::string_view line);

/// Whether the line is a module's banner (isTurbomoleBannerLine) whose
/// module, its first word, starts with "ricc2".
bool isRicc2BannerLine(std::string_view line);

/// In the ricc2 patterns below, a field between bars holds no bar.

/// "^\s*\|\s*sym\s*\|\s*multi\s*\|\s*state\s*\|.*excitation energies":
/// the head of a table of excitation energies.
bool isRicc2Marker(std::string_view line);

/// Whether the line, without its leading blanks, starts with '|' or '+':
/// a line of a ricc2 table or box.
bool isRicc2TableLine(std::string_view line);

/// "^\s*\|\s*(\S+)\s*\|\s*(\d+|-)\s*\|\s*(\d+)\s*\|\s*(N)\s*\|\s*(N)\s*\|":
/// "| a   |   1   |   1   |    0.3257471 |    8.86403 |  71493.234 |...",
/// a state of a table: symmetry, multiplicity ("-" unrestricted), number
/// within them, hartree, eV.
struct Ricc2StateRow {
  std::string_view symmetry;
  std::string_view multiplicity;
  std::string_view number;
  std::string_view energyHartree;
  std::string_view energyEv;
};
std::optional<Ricc2StateRow> matchRicc2StateRow(std::string_view line);

/// "^\s*\|\s*number, symmetry, multiplicity:\s*(\d+)\s+(\S+)\s+(\d+|-)\s*\|$":
/// the state of an absorption box.
struct Ricc2StateKey {
  std::string_view number;
  std::string_view symmetry;
  std::string_view multiplicity;
};
std::optional<Ricc2StateKey> matchRicc2StateKey(std::string_view line);

/// "^\s*oscillator strength \(length gauge\)\s*:\s*(F)$".
std::optional<std::string_view> matchRicc2Strength(std::string_view line);

/// Whether the line holds "excited state".
bool holdsExcitedState(std::string_view line);

/// "^\s*Energy:\s+(N)\s+H\s+(N)\s+eV(\s.*)?$": "Energy:  0.1669593 H
/// 4.54319 eV  36643.330 cm-1", the energy text in eV.
std::optional<std::string_view> matchRicc2Energy(std::string_view line);

/// "^\s*\|\s*type:\s*\S+\s+symmetry:\s*(\S+)\s+state:\s*(\d+)\s*\|$":
/// the head of a box of contributions.
struct Ricc2ItemsHead {
  std::string_view symmetry;
  std::string_view number;
};
std::optional<Ricc2ItemsHead> matchRicc2ItemsHead(std::string_view line);

/// "^\s*\|\s*(\d+)\s+(\S+)\s+(\d+)\s*(\(([ab])\))?\s*\|\s*(\d+)\s+(\S+)\s+
/// (\d+)\s*(\(([ab])\))?\s*\|\s*(N)\s+N\s*\|$": "|    1 a2      14       |
/// 2 a2      56       |   0.79146      62.6   |": each orbital's number
/// within its symmetry, symmetry and spin letter (empty, "a", "b"), and
/// the coefficient.
struct Ricc2Item {
  std::string_view occupied;
  std::string_view occupiedSymmetry;
  std::string_view occupiedSpin;
  std::string_view virtualOrbital;
  std::string_view virtualSymmetry;
  std::string_view virtualSpin;
  std::string_view coefficient;
};
std::optional<Ricc2Item> matchRicc2Item(std::string_view line);

/// Whether the whole of `text` is F.
bool isTurbomoleNumber(std::string_view text);

/// F as a double, D or d read as E; throws as std::stod ("stod").
double turbomoleNumber(std::string_view text);

}  // namespace nodara
