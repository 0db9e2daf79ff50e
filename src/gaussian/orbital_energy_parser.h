/// Reader of the alpha orbital energies of a Gaussian log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gaussian/gaussian_log_file.h"
#include "logtext/orbital_energy.h"

namespace nodara {

/// HOMO and LUMO energies (hartree) and their gap; the numbers mean nothing
/// when `valid` is false.
struct FrontierEnergies {
  double homo = 0.0;
  double lumo = 0.0;
  double gap = 0.0;
  bool valid = false;
};

/// Reads the last block of "Alpha  occ. eigenvalues" lines and the
/// "Alpha virt. eigenvalues" lines after it, numbers the orbitals from 1
/// (occupied first) and resolves orbital specs such as h-1, l+1, 5-8, all.
/// The log must outlive the parser.
class OrbitalEnergyParser {
 public:
  /// The headings of the lines read, and the text that ends a virtual
  /// block.
  static constexpr std::string_view kOccupiedHeading =
      "Alpha  occ. eigenvalues";
  static constexpr std::string_view kVirtualHeading = "Alpha virt. eigenvalues";
  static constexpr std::string_view kVirtualBlockEnd = "Condensed";

  /// Parses `log` at once.
  explicit OrbitalEnergyParser(GaussianLogFile& log);

  void parse();

  /// The orbitals of the last block of `text`, numbered; an empty list
  /// when it has none (or no virtual lines after it).
  static OrbitalEnergyList read(std::string_view text);
  /// Start of the first line of the last run of occupied lines of `text`:
  /// where its last block starts; nothing when it has none.
  static std::optional<std::size_t> lastBlockStart(std::string_view text);
  /// The length of the block that starts `block`, through the line holding
  /// "Condensed" that ends its virtual lines; nothing before that line.
  static std::optional<std::size_t> blockLength(std::string_view block);

  /// The numbers after the first "--" of an eigenvalue line, up to the
  /// first field that is neither a number nor overflowed. A run of
  /// asterisks (an energy too wide for its field) stands for one orbital
  /// of unknown energy, a quiet NaN, per ten asterisks or part of ten.
  static std::vector<double> parseEigenvalueLine(std::string_view line);

  /// The orbitals a spec names; empty when it names none.
  std::vector<OrbitalEnergy> selectOrbitals(const std::string& spec) const;
  std::optional<OrbitalEnergy> orbitalByIndex(std::int32_t index) const;
  std::vector<OrbitalEnergy> allOrbitals() const { return orbitals_; }
  std::optional<std::int32_t> homoOrbitalIndex() const;

  FrontierEnergies frontierEnergies() const;
  std::optional<double> homoEnergy() const;
  std::optional<double> lumoEnergy() const;
  std::optional<double> homoLumoGap() const;

 private:
  /// A line of the log's text: [start, end), end at its '\n' or the end.
  struct LineSpan {
    std::size_t start;
    std::size_t end;
  };

  /// The lines of the last block: its last occupied line and its first
  /// virtual one, when it has them.
  struct BlockLines {
    std::optional<LineSpan> lastOccupied;
    std::optional<LineSpan> firstVirtual;
  };

  /// The last line holding the occupied heading. The search runs backwards
  /// from the end, so nothing before the last block is read.
  static std::optional<LineSpan> lastOccupiedLine(std::string_view text);
  static BlockLines lastBlockLines(std::string_view text);
  /// The first line of the run of occupied lines that ends with `last`.
  static LineSpan firstOfRun(std::string_view text, LineSpan last);
  /// Where the virtual lines from `firstVirtual` end: the start of the
  /// next line holding "Condensed", or npos.
  static std::size_t virtualBlockEnd(std::string_view text,
                                     LineSpan firstVirtual);
  /// The first line after `lastOccupied` holding the virtual heading.
  static std::optional<LineSpan> firstVirtualAfter(std::string_view text,
                                                   LineSpan lastOccupied);
  /// Energies of the run of occupied lines that ends with `last`.
  static std::vector<double> readOccupiedBlock(std::string_view text,
                                               LineSpan last);
  /// Energies of the virtual lines from `firstVirtual` to the block's end.
  static std::vector<double> readVirtualBlock(std::string_view text,
                                              LineSpan firstVirtual);
  static void appendValues(std::vector<double>& values, std::string_view line);
  void storeOrbitals(const std::vector<double>& occupied,
                     const std::vector<double>& virtuals);
  std::vector<OrbitalEnergy> selectList(const std::string& spec) const;
  std::vector<OrbitalEnergy> selectSingle(const std::string& spec) const;
  std::vector<OrbitalEnergy> selectRelative(const std::string& spec) const;
  std::vector<OrbitalEnergy> orbitalList(std::int64_t index) const;
  const OrbitalEnergy* findOrbital(std::int64_t index) const;

  GaussianLogFile* log_;
  std::vector<OrbitalEnergy> orbitals_;
  std::int32_t homoIndex_ = 0;
  bool hasOccupied_ = false;
};

}  // namespace nodara
