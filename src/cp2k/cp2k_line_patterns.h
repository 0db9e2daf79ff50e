/// The lines of CP2K output that the CP2K readers read, matched by hand on
/// the line without its final CR and trailing blanks. A number written N
/// below is "-?\d+\.\d+"; blanks are spaces and tabs.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace nodara {

/// Whether the line, trimmed, starts with "CP2K| version string:".
bool isCp2kVersionLine(std::string_view line);

/// "^\s*[RU]-TDDFPT states of multiplicity\s+\d+$": a block of states.
bool isCp2kTddfptMarker(std::string_view line);

/// "^\s*TDDFPT\|\s+(\d+)\s+(N)\s+\S+\s+\S+\s+\S+\s+(NE[+-]\d+)$": a row of
/// the table of states, "TDDFPT|      1       8.36721   1.4912E-01
/// -9.5971E-02  1.1008E-01   8.93079E-03".
struct Cp2kStateRow {
  std::string_view number;
  std::string_view energyEv;
  std::string_view strength;
};
std::optional<Cp2kStateRow> matchCp2kStateRow(std::string_view line);

/// Whether the line reads "Excitation analysis" once blanks and dashes are
/// stripped from both ends (9.0 boxes it in dashes).
bool isCp2kExcitationAnalysisTitle(std::string_view line);

/// "^\s*(\d+)(\s+N\s+eV)?$": a state of the excitation analysis, "1"
/// (7.1) or "1   8.36721 eV" (9.0). The energy is the N of the optional
/// group, empty when the line has none.
struct Cp2kAnalysisState {
  std::string_view number;
  std::string_view energyEv;
};
std::optional<Cp2kAnalysisState> matchCp2kAnalysisState(std::string_view line);

/// "^\s*(\d+)(\s+\((alp|bet)\))?\s+(\d+)(\s+\((alp|bet)\))?\s+(N)$": an
/// amplitude of the excitation analysis, "28 (alp)   29 (alp)   0.995358".
/// The spins are "alp", "bet" or empty.
struct Cp2kAnalysisItem {
  std::string_view occupied;
  std::string_view occupiedSpin;
  std::string_view virtualOrbital;
  std::string_view virtualSpin;
  std::string_view amplitude;
};
std::optional<Cp2kAnalysisItem> matchCp2kAnalysisItem(std::string_view line);

/// "^\s*Eigenvalues of the occupied subspace spin\s+1$".
bool isCp2kOccupiedEigenvalueTitle(std::string_view line);
/// "^\s*Lowest eigenvalues of the unoccupied subspace spin\s+1$".
bool isCp2kUnoccupiedEigenvalueTitle(std::string_view line);

/// "^\s*N(\s+N)*$": a row of an eigenvalue listing; its values.
std::optional<std::vector<std::string_view>> matchCp2kEigenvalueRow(
    std::string_view line);

/// "^\s*MO\|\s+((ALPHA|BETA)\s+)?(EIGENVALUES|ENERGIES) AND OCCUPATION
/// NUMBERS(\s+AFTER SCF STEP\s+\d+)?$": the title of a table of orbitals
/// (2023 on). The spin is "ALPHA", "BETA" or empty (a restricted run); the
/// step is empty when the title names none.
struct Cp2kMoTitle {
  std::string_view spin;
  std::string_view kind;
  std::string_view scfStep;
};
std::optional<Cp2kMoTitle> matchCp2kMoTitle(std::string_view line);

/// "^\s*MO\|\s+(\d+)\s+(N)\s+N\s+(N)$": index, energy in hartree (then in
/// eV, not kept) and occupation.
struct Cp2kMoRow {
  std::string_view index;
  std::string_view energy;
  std::string_view occupation;
};
std::optional<Cp2kMoRow> matchCp2kMoRow(std::string_view line);

/// "^\s*MO\|\s+Sum:": the line after a table's rows.
bool isCp2kMoSumLine(std::string_view line);

}  // namespace nodara
