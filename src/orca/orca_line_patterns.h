/// The lines of ORCA output that the ORCA reader reads, matched by hand in
/// time linear in the line's length.
#pragma once

#include <optional>
#include <string_view>

#include "logtext/text_lines.h"

namespace nodara {

/// Whether the line starts a TD calculation: trimmed, it reads "ORCA
/// TD-DFT/TDA CALCULATION", "ORCA TD-DFT CALCULATION" or "ORCA CIS
/// CALCULATION".
bool isCalculationTitle(std::string_view line);

/// The kind of states a states header introduces.
enum class StatesHeader {
  None,          ///< the line is no states header
  Singlets,      ///< "... EXCITED STATES (SINGLETS)"
  Triplets,      ///< "... EXCITED STATES (TRIPLETS)"
  Unrestricted,  ///< "... EXCITED STATES" alone
};

/// Reads a states header: "TD-DFT/TDA EXCITED STATES", "TD-DFT EXCITED
/// STATES", "CIS-EXCITED STATES" or "CIS EXCITED STATES" from column 0,
/// optionally followed by " (SINGLETS)" or " (TRIPLETS)".
StatesHeader statesHeaderOf(std::string_view line);

/// Whether the line, from column 0, reads "TD-DFT/TDA-EXCITATION SPECTRA",
/// "TD-DFT-EXCITATION SPECTRA" or "CIS-EXCITATION SPECTRA".
bool isSpectraHeader(std::string_view line);

/// Whether the line, trimmed, is the title of the electric-dipole
/// absorption table: "ABSORPTION SPECTRUM VIA TRANSITION ELECTRIC DIPOLE
/// MOMENTS", or "ABSORPTION SPECTRUM" as ORCA 2.6 prints it.
bool isAbsorptionTitle(std::string_view line);

/// The texts of a state line:
/// "STATE  1:  E=   0.196688 au      5.352 eV    43168.0 cm**-1", from
/// column 0, optionally followed by " <S**2> =   0.000000" and by
/// " Sym: Bu Mult 1".
struct OrcaStateLine {
  std::string_view number;
  std::string_view energyHartree;
  std::string_view energyEv;
  std::string_view wavenumber;   ///< cm**-1
  std::string_view spinSquared;  ///< empty when not printed
  std::string_view symmetry;     ///< empty when not printed
};

std::optional<OrcaStateLine> matchOrcaStateLine(std::string_view line);

/// The texts of a contribution line:
/// "    33a ->  35a  :     0.562531 (c=  0.75002079)", or without the
/// "(c= ...)" part, as full TD-DFT prints it.
struct OrcaContributionLine {
  std::string_view fromOrbital;  ///< ORCA's number, counted from 0
  char fromSpin;                 ///< 'a' or 'b'
  bool deexcitation;             ///< the arrow is "<-"
  std::string_view toOrbital;
  char toSpin;
  std::string_view weight;
  std::string_view coefficient;  ///< empty when not printed
};

std::optional<OrcaContributionLine> matchOrcaContributionLine(
    std::string_view line);

/// One row of the electric-dipole absorption table. Versions before 6 give
/// the state's position ("   2   48696.9    205.4   0.943346391 ..." or
/// "   6   spin forbidden (mult=3)"); version 6 labels the state as the k-th
/// of multiplicity m ("  0-1Ag ->  2-1Bu    5.731321   46226.2   216.3
/// 1.170940055 ...").
struct AbsorptionRow {
  bool labelled = false;
  std::string_view stateNumber;   ///< labelled: k
  std::string_view multiplicity;  ///< labelled: m
  std::string_view strength;      ///< fosc; empty for a spin-forbidden row
};

std::optional<AbsorptionRow> matchAbsorptionRow(std::string_view line);

/// The texts of an orbital-energy row "  34   2.0000      -0.230513
/// -6.2726", optionally followed by an irrep column.
struct OrbitalRow {
  std::string_view number;  ///< counted from 0
  std::string_view occupation;
  std::string_view energyHartree;
};

std::optional<OrbitalRow> matchOrbitalRow(std::string_view line);

}  // namespace nodara
