/// The lines of ADF output that the ADF readers read, matched by hand on
/// the line without its final CR and trailing blanks. A number written N
/// below is "-?\d+\.\d+", and F is "-?\d*\.\d+([EeDd][+-]?\d+)?", a number
/// that may carry an exponent.
#pragma once

#include <optional>
#include <string_view>

namespace nodara {

/// Whether the line holds "Amsterdam Density Functional".
bool isAdfBannerLine(std::string_view line);

/// Whether the line holds "EXCITATION ENERGY CALCULATION": an excitation
/// calculation begins.
bool isAdfExcitationMarker(std::string_view line);

/// "^\s*All (\S+) excitation energies$": the type of the table of states
/// that follows ("SINGLET-SINGLET", "SINGLET-TRIPLET").
std::optional<std::string_view> matchAdfStatesTitle(std::string_view line);

/// "^\s*(\d+):\s+(N)\s+(N)\s+(F)\s+(\S+)$": a row of a table of states,
/// "   1:     0.17084      4.64885   0.1646E-01  B.u".
struct AdfStateRow {
  std::string_view number;
  std::string_view energyHartree;
  std::string_view energyEv;
  std::string_view strength;
  std::string_view symmetry;
};
std::optional<AdfStateRow> matchAdfStateRow(std::string_view line);

/// "^\s*Type of excitations\s*=\s*(\S+)$": the type of the symmetries'
/// results that follow.
std::optional<std::string_view> matchAdfExcitationType(std::string_view line);

/// "^\s*Symmetry\s+(\S+)$": the symmetry of the results that follow.
std::optional<std::string_view> matchAdfSymmetryLine(std::string_view line);

/// Whether the line, trimmed, is "Major MO -> MO transitions for the above
/// excitations": the transitions of the symmetry's roots follow.
bool isAdfTransitionsTitle(std::string_view line);

/// "^\s*(\d+):\s+(\d+)([A-Za-z][\w.'\"]*)\s+->\s+(\d+)([A-Za-z][\w.'\"]*)
/// \s+(N)" at the start of the line: "     1:   2b.g     ->   3a.u
/// 0.5780 -0.6991 -0.9426  0.0000", the root within its symmetry, the
/// orbitals within theirs and the weight.
struct AdfTransitionRow {
  std::string_view root;
  std::string_view fromNumber;
  std::string_view fromSymmetry;
  std::string_view toNumber;
  std::string_view toSymmetry;
  std::string_view weight;
};
std::optional<AdfTransitionRow> matchAdfTransitionRow(std::string_view line);

/// Whether the line holds "Orbital Energies, all Irreps", or "Orbital
/// Energies, per Irrep and Spin:": a list of orbital energies begins.
bool isAdfAllIrrepsTitle(std::string_view line);
bool isAdfPerIrrepTitle(std::string_view line);

/// A row of a list of orbital energies: "^\s*(\S+)\s+(\d+)\s+((A|B)\s+)?
/// (F)\s+(F)\s+(F)$" in the list of all irreps (" B.u   1   2.00
/// -0.99079095689945E+01   -269.6079"), "^\s*(\d+)\s+((A|B)\s+)?(F)\s+(F)
/// \s+(F)$" in the list per irrep, which names no symmetry. The spin is
/// "A", "B" or empty.
struct AdfOrbitalRow {
  std::string_view symmetry;
  std::string_view number;
  std::string_view spin;
  std::string_view occupation;
  std::string_view energyHartree;
};
std::optional<AdfOrbitalRow> matchAdfAllIrrepsRow(std::string_view line);
std::optional<AdfOrbitalRow> matchAdfPerIrrepRow(std::string_view line);

/// Whether the whole of `text` is F.
bool isAdfFortranNumber(std::string_view text);

}  // namespace nodara
