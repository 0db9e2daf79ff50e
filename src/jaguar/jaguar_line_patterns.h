/// The lines of Jaguar output that the Jaguar readers read, matched by
/// hand on the line without its final CR and trailing blanks. A number
/// written N below is "-?\d+\.\d+"; a blank of the patterns (`\s`) is a
/// space, tab, vertical tab, form feed or CR.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace nodara {

/// Whether the line holds "Jaguar version".
bool isJaguarBannerLine(std::string_view line);

/// Whether the line, trimmed, is "start of program cis": a TDDFT or CIS
/// calculation begins.
bool isJaguarCisMarker(std::string_view line);

/// "^\s*Excited State\s+(\d+):\s+(N)\s+eV\s+(N)\s+nm$":
/// "  Excited State   1:     5.3925 eV       229.92 nm".
struct JaguarStateLine {
  std::string_view number;
  std::string_view energyEv;
  std::string_view wavelengthNm;
};
std::optional<JaguarStateLine> matchJaguarStateLine(std::string_view line);

/// "^\s*Oscillator strength, f=\s*(N)$": the strength.
std::optional<std::string_view> matchJaguarStrength(std::string_view line);

/// "^\s*(\d+)\s+=>\s+(\d+)\s+(N)$": "    34 =>  36    -0.75154".
struct JaguarContribution {
  std::string_view occupied;
  std::string_view virtualOrbital;
  std::string_view coefficient;
};
std::optional<JaguarContribution> matchJaguarContribution(
    std::string_view line);

/// The title of a list of orbital energies,
/// "^\s*(Alpha )?Orbital energies( \(hartrees\))?(/symmetry label)?:$".
struct JaguarOrbitalTitle {
  /// Whether the title holds "/symmetry label": a label follows each
  /// value of its rows.
  bool labelled = false;
};
std::optional<JaguarOrbitalTitle> matchJaguarOrbitalTitle(
    std::string_view line);

/// The values of a row of orbital energies: "^\s*N(\s+N)*$", or, in a
/// labelled list, "^\s*N\s+\S+(\s+N\s+\S+)*$" ("  -20.5578 A1   -1.3412
/// A1"). Nothing when the line is no such row.
std::optional<std::vector<std::string_view>> matchJaguarOrbitalRow(
    std::string_view line, bool labelled);

/// "^\s*number of occupied orbitals\.\.\s+(\d+)$":
/// " number of occupied orbitals..         35".
std::optional<std::string_view> matchJaguarOccupiedCount(std::string_view line);

}  // namespace nodara
