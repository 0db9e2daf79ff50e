/// Finds the TD sections of a log's text and reads their states.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "logtext/excited_state.h"
#include "logtext/substring_finder.h"

namespace nodara {

/// Where the TD sections and their state lines are in a log's text.
struct TdSectionIndex {
  struct Section {
    std::int32_t index = 0;
    std::size_t bodyStart = 0;   ///< the line after the marker line
    std::size_t end = 0;         ///< the next marker line, or the text's end
    std::size_t firstState = 0;  ///< position in stateLines
    std::size_t stateCount = 0;
  };

  std::vector<Section> sections;
  std::vector<std::size_t> stateLines;  ///< offsets of the state lines
};

/// One pass over a log's text. A section runs from its marker line to the
/// next marker or the end; inside it, "Excited State" lines and the
/// contribution lines right after them count. The marker and the state
/// lines share the prefix "Excit", so one substring search finds both. The
/// pass records where the sections and states are; readState and
/// totalEnergy read them later.
class TdSectionReader {
 public:
  explicit TdSectionReader(std::string_view text);

  /// Throws std::out_of_range ("stoi", "stod") at the first number of a
  /// state or contribution line that its conversion could not hold.
  /// Nothing read before a marker line looks beyond it, so a log can be
  /// indexed in parts that end where marker lines start.
  TdSectionIndex indexSections();

  /// The index of `text`, as indexSections() makes it (and throwing as
  /// it). A text of more than `splitAbove` bytes is indexed in two parts
  /// side by side, split at a marker line near its middle that no state
  /// can take for one of its contribution lines: nothing read before a
  /// marker line looks beyond it.
  static TdSectionIndex indexOf(std::string_view text,
                                std::size_t splitAbove = kSplitAbove);
  /// Texts this large are worth a second thread.
  static constexpr std::size_t kSplitAbove = std::size_t{32} << 20;

  /// The start of the marker line of the last section of `text`, as
  /// indexSections() finds it (and throwing as it); nothing when it has
  /// none.
  static std::optional<std::size_t> lastSectionStart(std::string_view text);

  /// The state whose line starts at `offset`, with its contributions when
  /// `noted` (if given) takes it; an empty state when that line no longer
  /// reads as one.
  static ExcitedState readState(std::string_view text, std::size_t offset,
                                NotedStates* noted = nullptr);

  /// The section as a block: its states, with their contributions (those
  /// of the states the notes use only, when `notedOnly`), and its total
  /// energy. The index has converted every number already.
  static ExcitationBlock readBlock(std::string_view text,
                                   const TdSectionIndex& index,
                                   const TdSectionIndex::Section& section,
                                   bool notedOnly = false);

  /// The number of the section's last "Total Energy, E(TD-HF/TD-DFT)" line
  /// that holds one; 0 when there is none. Lines read as states or
  /// contributions do not count. Never throws for bad numbers.
  static double totalEnergy(std::string_view text, const TdSectionIndex& index,
                            const TdSectionIndex::Section& section);

 private:
  /// A marker line at or after the middle of `text` that no state can take
  /// for a contribution line; nothing when there is none.
  static std::optional<std::size_t> splitPoint(std::string_view text);
  /// Appends `later`, the index of the text from `at` on, to `index`.
  static void append(TdSectionIndex& index, const TdSectionIndex& later,
                     std::size_t at);
  /// Handles the line [start, end); returns where the walk goes on.
  std::size_t handleLine(std::size_t start, std::size_t end);
  /// Where the walk goes on after the contribution lines from `start`.
  std::size_t passContributions(std::size_t start);
  /// Whether the contribution lines from `start` end before `next`, the
  /// next line holding "Excit", and none of them can hold a number out of
  /// range; when so, the lines before `next` need no reading.
  bool contributionsEndQuietly(std::size_t start, std::size_t next) const;
  /// Checks the contribution lines from `start`; returns the first offset
  /// that is not one.
  std::size_t checkContributions(std::size_t start) const;
  void closeLastSection(std::size_t end);

  std::string_view text_;
  SubstringFinder excitations_;
  TdSectionIndex index_;
};

}  // namespace nodara
