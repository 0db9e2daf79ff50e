/// The lines of Psi4 output that the Psi4 readers read, matched by hand on
/// the line without its final CR and trailing blanks. A number written N
/// below is "-?\d+\.\d+"; a blank of the patterns (\s) is a space, tab,
/// vertical tab, form feed or CR, as in an ECMAScript expression.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace nodara {

/// Whether the line holds "Psi4: An Open-Source Ab Initio Electronic
/// Structure Package", compared without case (old versions print "PSI4:").
bool isPsi4BannerLine(std::string_view line);

/// Whether the line, trimmed, is "TDSCF excitation energies": the title
/// of a TDSCF run.
bool isPsi4TdscfMarker(std::string_view line);

/// A row of the summary table of a TDSCF run, from the line's start:
/// `^\s*(\d+)\s+\S+->\S+\s+\(\d+\s+\S+\)\s+(N)\s+(N)\s+(N)\s+(N)\s+(N)`,
/// "     1        A->A (1 A)       0.24719         6.72642        -76.12652
///   0.0121          0.0794   ...": the number, the excitation energy in
/// hartree and in eV, the total energy, and the strengths in the length
/// and velocity gauges (the last only the number that starts its field).
struct Psi4SummaryRow {
  std::string_view number;
  std::string_view energyHartree;
  std::string_view energyEv;
  std::string_view totalEnergy;
  std::string_view strength;  ///< au (length)
};
std::optional<Psi4SummaryRow> matchPsi4SummaryRow(std::string_view line);

/// "Excited State    1 (1 A):   0.24719 au ...", from the line's start
/// `^Excited State\s+(\d+)\s+\(`: the state whose contributions follow.
std::optional<std::string_view> matchPsi4StateHeader(std::string_view line);

/// An orbital of a contribution: "3a1", or "3a1 (b)" with its spin.
struct Psi4OrbitalLabel {
  std::string_view number;    ///< within its symmetry
  std::string_view symmetry;  ///< "a1", "A", "ap" ...
  std::string_view spin;      ///< "a", "b" or empty
};

/// `^\s*(\d+)(L)\s+(\(([ab])\)\s+)?(->|<-)\s+(\d+)(L)\s+(\(([ab])\)\s+)?
/// (N)\s+\(\s*N%\)$` with L = `[A-Za-z][A-Za-z0-9'"]*`:
/// "      5a  ->   6a     0.999040 (99.808%)",
/// "      3a1 (b) ->   1b1 (b)    0.989812 (97.973%)".
struct Psi4Contribution {
  Psi4OrbitalLabel from;
  Psi4OrbitalLabel to;
  std::string_view arrow;  ///< "->" or "<-"
  std::string_view coefficient;
};
std::optional<Psi4Contribution> matchPsi4Contribution(std::string_view line);

/// Whether the line, trimmed, is "Orbital Energies [Eh]": a block of
/// orbital energies follows.
bool isPsi4OrbitalTitle(std::string_view line);

/// Which orbitals a list of an orbital block holds, from its header, the
/// trimmed line "Doubly Occupied:", "Singly Occupied:" or "Virtual:" (both
/// spins), "Alpha Occupied:", "Alpha Virtual:", "Beta Occupied:" or "Beta
/// Virtual:".
struct Psi4ListHeader {
  bool occupied = false;
  bool alpha = false;
  bool beta = false;
};
std::optional<Psi4ListHeader> matchPsi4ListHeader(std::string_view line);

/// One entry of a list: "1A    -19.211011", its number within its
/// symmetry, the symmetry and the energy in hartree.
struct Psi4OrbitalEntry {
  std::string_view number;
  std::string_view symmetry;
  std::string_view energy;
};

/// A line of entries, `^\s*E(\s+E)*$` with E = `(\d+)(L)\s+(N)` and L as
/// above: "         1A    -19.211011     2A     -1.068660"; nothing when
/// the line holds anything else.
std::optional<std::vector<Psi4OrbitalEntry>> matchPsi4OrbitalEntries(
    std::string_view line);

}  // namespace nodara
