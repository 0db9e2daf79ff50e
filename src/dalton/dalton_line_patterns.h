/// The lines of DALTON output that the DALTON readers read, matched by
/// hand on the line without its final CR and trailing blanks. A number
/// written N below is "-?\d+\.\d+", F is "-?\d*\.\d+([EeDd][+-]?\d+)?";
/// blanks are spaces and tabs.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace nodara {

/// Whether the line holds "This is output from DALTON".
bool isDaltonBannerLine(std::string_view line);

/// Whether the line, trimmed, is "Linear Response single residue
/// calculation": a linear response calculation of excited states begins.
bool isDaltonResponseMarker(std::string_view line);

/// "^\s*@\s*Excited state no:\s*(\d+)\s+in symmetry\s+(\d+)":
/// " @ Excited state no:    1 in symmetry 3  ( Bu )", the state's number
/// within its symmetry. A triplet's line holds "triplet excitation" after
/// the symmetry (" - triplet excitation" from DALTON 2018 on).
struct DaltonStateLine {
  std::string_view number;
  std::string_view symmetry;
  bool triplet = false;
};
std::optional<DaltonStateLine> matchDaltonStateLine(std::string_view line);

/// "^@\s+(N)\s+eV;": "@   5.3359879     eV;   43037.648     cm-1; ...",
/// the state's energy in eV.
std::optional<std::string_view> matchDaltonEnergyLine(std::string_view line);

/// "^@\s*Oscillator strength \(LENGTH\)\s*:\s*(F)": one dipole
/// component's strength, such as "8.93857023E-03".
std::optional<std::string_view> matchDaltonStrengthLine(std::string_view line);

/// "^\s*Eigenvector for state no\.": the state's eigenvector table
/// follows.
bool isDaltonEigenvectorTitle(std::string_view line);

/// "^\s*\d+\s+(\d+)\((\d+)\)\s+(\d+)\((\d+)\)\s+(N)\s+(N)": "308  57(4)
/// 28(2)  0.4829453951  -0.0024873544 ...", orbital r and its symmetry,
/// orbital s and its symmetry, the (r s) and (s r) operator values.
struct DaltonEigenvectorRow {
  std::string_view r;
  std::string_view rSymmetry;
  std::string_view s;
  std::string_view sSymmetry;
  std::string_view rs;
  std::string_view sr;
};
std::optional<DaltonEigenvectorRow> matchDaltonEigenvectorRow(
    std::string_view line);

/// "^@\s+Total number of orbitals\s+\d+\s+\|((\s+\d+)+)$":
/// "@    Total number of orbitals           60 |   25    5   25    5",
/// the orbitals of each symmetry in order.
std::optional<std::vector<std::string_view>> matchDaltonOrbitalCounts(
    std::string_view line);

/// Whether the line is "^\s*Sym\s+(Hartree-Fock|Kohn-Sham) orbital
/// energies$", the title of the list of orbital energies.
bool isDaltonOrbitalTitle(std::string_view line);

/// "^\s*(\d+)\s+([A-Za-z]\S*)((\s+N)+)$": "1 Ag    -10.01616538
/// -10.00394273 ...", a symmetry's number, its name and its first
/// energies.
struct DaltonSymmetryRow {
  std::string_view number;
  std::string_view name;
  std::vector<std::string_view> energies;
};
std::optional<DaltonSymmetryRow> matchDaltonSymmetryRow(std::string_view line);

/// "^\s*N(\s+N)*$": the energies of a row's continuation line.
std::optional<std::vector<std::string_view>> matchDaltonEnergyRow(
    std::string_view line);

/// "^\s*(-\s*|and\s+)?E\((HOMO|LUMO|SOMO)\)\s*:\s*(N)\s+au\s+\(symmetry\s+
/// (\d+)\)$": "  - E(HOMO) :    -0.14937783 au (symmetry 4)", the orbital
/// named, its energy in hartree and its symmetry.
struct DaltonFrontierLine {
  std::string_view orbital;  ///< "HOMO", "LUMO" or "SOMO"
  std::string_view energy;
  std::string_view symmetry;
};
std::optional<DaltonFrontierLine> matchDaltonFrontierLine(
    std::string_view line);

/// Whether the line is "^\s*gap\s*:", the gap under the frontier lines.
bool isDaltonGapLine(std::string_view line);

}  // namespace nodara
