/// The lines of GAMESS-US, Firefly and PC GAMESS output that their readers
/// read, matched by hand on the line trimmed of blanks and of a CR.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace nodara {

/// Whether the line, trimmed, is "SINGLET EXCITATIONS" or "TRIPLET
/// EXCITATIONS": a GAMESS-US block of TD-DFT states begins.
bool isTdBlockTitle(std::string_view line);
/// Whether the line, trimmed, ends a GAMESS-US block of TD-DFT states:
/// "SUMMARY OF TDDFT RESULTS", another block's title, or the title of a
/// calculation not read ("SPIN-FLIP EXCITATIONS", "CI-SINGLES EXCITATION
/// ENERGIES").
bool endsTdBlock(std::string_view line);

/// "STATE #   1  ENERGY =    4.487681 EV".
struct GamessStateLine {
  std::string_view number;
  std::string_view energyEv;
};
std::optional<GamessStateLine> matchGamessStateLine(std::string_view line);

/// "OSCILLATOR STRENGTH =    0.672234": the strength.
std::optional<std::string_view> matchOscillatorLine(std::string_view line);

/// A row of a state's amplitudes: "     35      36    0.971166
/// -0.109449" (occupied, virtual, X, Y; since 2010) or "   35  0.860572
/// 35  ->   36" (2007: DRF, coefficient, occupied, virtual; no Y).
struct GamessAmplitudeRow {
  std::string_view occupied;
  std::string_view virtualOrbital;
  std::string_view x;
  std::string_view y;  ///< empty in the 2007 layout
};
std::optional<GamessAmplitudeRow> matchAmplitudeRow(std::string_view line);

/// Whether the line, trimmed, is "EIGENVECTORS" or "MOLECULAR ORBITALS".
bool isOrbitalTitle(std::string_view line);

/// Which set of orbitals a line "----- ALPHA SET -----" or "----- BETA
/// SET -----" announces.
enum class OrbitalSet { None, Alpha, Beta };
OrbitalSet orbitalSetOf(std::string_view line);

/// "NUMBER OF OCCUPIED ORBITALS (ALPHA)          =   35": the number.
std::optional<std::string_view> matchOccupiedCountLine(std::string_view line);

/// The fields of a line of orbital numbers only ("  1   2   3").
std::optional<std::vector<std::string_view>> matchOrbitalNumbers(
    std::string_view line);

/// "EXCITED STATE   1  ENERGY=   -382.0940575497  S = 0.0  SPACE SYM =
/// BU": the state's number (Firefly, PC GAMESS).
std::optional<std::string_view> matchFireflyStateLine(std::string_view line);

/// Whether the line, trimmed, is "EXCITATIONS & DEEXCITATIONS     SAP
/// COEFFICENT", the title of a Firefly state's table.
bool isSapTitle(std::string_view line);

/// Whether the line, trimmed, is "FROM MO     TO MO", the heading of the
/// columns of that table.
bool isSapHeading(std::string_view line);

/// A row "  34         36         0.73069058" of that table.
struct SapRow {
  std::string_view first;
  std::string_view second;
  std::string_view coefficient;
};
std::optional<SapRow> matchSapRow(std::string_view line);

/// Whether the line, trimmed, is "TDDFT EXCITATION ENERGIES".
bool isFireflyTableTitle(std::string_view line);

/// The columns of NANOMETERS and OSC. STR. in a heading of the table
/// "TDDFT EXCITATION ENERGIES", whose column names stand two or more
/// blanks apart.
struct TableColumns {
  std::size_t nanometres;
  std::size_t strength;
  std::size_t count;
};
std::optional<TableColumns> matchTableHeading(std::string_view line);

/// The blank-separated fields of `line`, trimmed.
std::vector<std::string_view> fieldsOf(std::string_view line);

}  // namespace nodara
