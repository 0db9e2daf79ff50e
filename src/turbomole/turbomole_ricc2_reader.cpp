/*
 * Finds the last ricc2 run and reads the rows of its last excitation-energy table. Each row gets
 * its oscillator strength and printed contributions, and turbomoleStatesByEnergy then ranks the
 * rows and numbers their orbitals. rule() places the run's start at the first table after the last
 * ricc2 banner before the last table, and its end at the closing line. It keeps three context
 * lines, so an earlier run's states can still be seen when the text is read in pieces. Strengths
 * match rows by number, symmetry and multiplicity. Contribution boxes match by symmetry, number
 * and eV text and are used up in log order.
 */
#include "turbomole/turbomole_ricc2_reader.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "logtext/last_lines.h"
#include "logtext/number_conversion.h"
#include "logtext/text_lines.h"
#include "turbomole/turbomole_line_patterns.h"
#include "turbomole/turbomole_state_numbering.h"

namespace nodara {
namespace {

// These are indices into rule().context, in the order its entries are listed there, and
// run.context() is asked by these positions.
enum Context { kFirstMarker, kLastRow, kLastBanner };

constexpr std::string_view kMarkerWords = "excitation energies";
constexpr std::string_view kBannerWords = "TURBOMOLE";
constexpr std::string_view kRowWords = "|";
constexpr std::string_view kKeyWords = "number, symmetry, multiplicity:";
constexpr std::string_view kHeadWords = "type:";
constexpr std::string_view kEnergyWords = "Energy:";
constexpr std::string_view kClosingWords = "all done";
/// How many lines after its key an f line may stand.
constexpr int kStrengthLines = 20;

using Spin = TurbomoleOrbitalTable::Spin;

bool isRow(std::string_view line) {
  return matchRicc2StateRow(line).has_value();
}

std::optional<std::size_t> lastMarker(std::string_view text) {
  return lastLineWith(text, kMarkerWords, isRicc2Marker);
}

/// The rows of the table whose head starts at `marker`.
std::vector<Ricc2StateRow> tableRows(std::string_view text,
                                     std::size_t marker) {
  std::vector<Ricc2StateRow> rows;
  // The loop starts on the line after the marker, so the marker is never a row. Table lines that
  // are not state rows, such as borders and headers, are skipped without ending the table.
  for (std::size_t pos = nextLine(text, marker); pos < text.size();
       pos = nextLine(text, pos)) {
    const std::string_view line = lineFrom(text, pos);
    if (!isRicc2TableLine(line)) break;
    if (const auto row = matchRicc2StateRow(line)) rows.push_back(*row);
  }
  return rows;
}

/// The first f line within kStrengthLines lines after the key at `key`,
/// before a line holding "excited state".
std::optional<std::string_view> strengthAfter(std::string_view text,
                                              std::size_t key) {
  std::size_t pos = nextLine(text, key);
  // k counts the lines looked at, so at most kStrengthLines lines after the key are checked. The
  // test for "excited state" comes first, so a line holding both that and an f yields nothing.
  for (int k = 0; k < kStrengthLines && pos < text.size();
       ++k, pos = nextLine(text, pos)) {
    const std::string_view line = lineFrom(text, pos);
    if (holdsExcitedState(line)) return std::nullopt;
    if (const auto f = matchRicc2Strength(line)) return f;
  }
  return std::nullopt;
}

using StateName =
    std::tuple<std::string_view, std::string_view, std::string_view>;

/// Each state's f text: that of the first key naming it that has one.
std::map<StateName, std::string_view> strengths(std::string_view text) {
  std::map<StateName, std::string_view> found;
  const LineTest isKey = [](std::string_view line) {
    return matchRicc2StateKey(line).has_value();
  };
  // Each search resumes on the line after the previous key, so each key line is visited once, in
  // log order.
  for (auto key = firstLineWith(text, kKeyWords, isKey); key;
       key = firstLineWith(text, kKeyWords, isKey, nextLine(text, *key))) {
    const auto name = *matchRicc2StateKey(lineFrom(text, *key));
    if (const auto f = strengthAfter(text, *key)) {
      // emplace leaves an existing entry alone, so the first key with an f line wins. A key with
      // no f line in reach adds nothing, and a later key may still supply one. The views point
      // into text, which must outlive the map.
      found.emplace(StateName(name.number, name.symmetry, name.multiplicity),
                    *f);
    }
  }
  return found;
}

/// The boxes of contributions of a run by symmetry, number and eV text,
/// in log order, and how many of each were taken.
class ItemBoxes {
 public:
  explicit ItemBoxes(std::string_view text) {
    const LineTest isHead = [](std::string_view line) {
      return matchRicc2ItemsHead(line).has_value();
    };
    const LineTest isEnergy = [](std::string_view line) {
      return matchRicc2Energy(line).has_value();
    };
    for (auto head = firstLineWith(text, kHeadWords, isHead); head;
         head =
             firstLineWith(text, kHeadWords, isHead, nextLine(text, *head))) {
      // The energy is the last energy line before the head. A head with no energy line above it is
      // dropped.
      const auto energy = lastLineWith(text, kEnergyWords, isEnergy, *head);
      if (!energy) continue;
      const auto found = *matchRicc2ItemsHead(lineFrom(text, *head));
      const Key key(found.symmetry, found.number,
                    *matchRicc2Energy(lineFrom(text, *energy)));
      // Boxes with the same key pile up in log order, and take() hands them out in that order.
      boxes_[key].items.push_back(itemsAfter(text, *head));
    }
  }

  /// The items of the first box not taken of that symmetry, number and
  /// eV text, which is then taken; nothing when there is none.
  const std::vector<Ricc2Item>* take(const Ricc2StateRow& row) {
    const auto found = boxes_.find(Key(row.symmetry, row.number, row.energyEv));
    // taken reaches items.size() once every box of the key has been handed out. For example, the
    // third row of a key that has two boxes gets none.
    if (found == boxes_.end() ||
        found->second.taken == found->second.items.size()) {
      return nullptr;
    }
    // Post-increment returns the box at the old count and marks it taken. The pointer refers into
    // boxes_, so it lives as long as this ItemBoxes.
    return &found->second.items[found->second.taken++];
  }

 private:
  using Key = std::tuple<std::string_view, std::string_view, std::string_view>;
  struct Boxes {
    std::vector<std::vector<Ricc2Item>> items;
    std::size_t taken = 0;
  };

  static std::vector<Ricc2Item> itemsAfter(std::string_view text,
                                           std::size_t head) {
    std::vector<Ricc2Item> items;
    for (std::size_t pos = nextLine(text, head); pos < text.size();
         pos = nextLine(text, pos)) {
      const std::string_view line = lineFrom(text, pos);
      if (!isRicc2TableLine(line)) break;
      if (const auto item = matchRicc2Item(line)) items.push_back(*item);
    }
    return items;
  }

  std::map<Key, Boxes> boxes_;
};

TurbomolePrintedItem printedItem(const Ricc2Item& item) {
  TurbomolePrintedItem printed;
  // Items convert in the order they were printed, after all row energies, which fixes which
  // conversion error surfaces first.
  printed.occupied = toInt(item.occupied);
  printed.occupiedSymmetry = item.occupiedSymmetry;
  // Any spin text other than "b", empty included, counts as alpha.
  printed.occupiedSpin = item.occupiedSpin == "b" ? Spin::Beta : Spin::Alpha;
  printed.virtualOrbital = toInt(item.virtualOrbital);
  printed.virtualSymmetry = item.virtualSymmetry;
  printed.virtualSpin = item.virtualSpin == "b" ? Spin::Beta : Spin::Alpha;
  printed.coefficient = toDouble(item.coefficient);
  return printed;
}

/// Start of the run that the table at `marker` belongs to: the first
/// table after the last ricc2 banner before it.
std::size_t runStart(std::string_view text, std::size_t marker) {
  const auto banner =
      lastLineWith(text, kBannerWords, isRicc2BannerLine, marker);
  // Example: with a banner followed by tables A, B and C, the marker is C, the search starts after
  // the banner and finds A, so the run starts at A. Without a banner, the search starts at offset
  // 0. Because the marker itself lies after from, value_or only guards the search.
  const std::size_t from = banner ? nextLine(text, *banner) : 0;
  return firstLineWith(text, kMarkerWords, isRicc2Marker, from)
      .value_or(marker);
}

}  // namespace

BlockRule TurbomoleRicc2Reader::rule() {
  BlockRule rule;
  // lastStart is the start of the run, not of its last table, so the block holds every table of
  // the run and the f lines and boxes between them.
  rule.lastStart = [](std::string_view text) -> std::optional<std::size_t> {
    const auto marker = lastMarker(text);
    if (!marker) return std::nullopt;
    return runStart(text, *marker);
  };
  rule.length = [](std::string_view block) -> std::optional<std::size_t> {
    const auto closing = firstLineWith(
        block, kClosingWords, isTurbomoleClosingLine, nextLine(block, 0));
    if (!closing) return std::nullopt;
    const std::size_t end = lineEndAt(block, *closing);
    // A closing line with no newline after it may still be growing, so the block stays unfinished.
    // Otherwise the length runs through that newline.
    if (end == block.size()) return std::nullopt;
    return end + 1;
  };
  // The entries must stay in the order of Context. FirstOfLog keeps the log's first table, which
  // earlierTableHasStates compares with the last row before the block.
  rule.context = {{kMarkerWords, isRicc2Marker, ContextLine::Pick::FirstOfLog},
                  {kRowWords, isRow},
                  // Where the run starts depends on the banner before its
                  // tables: a reading in pieces keeps it.
                  {kBannerWords, isRicc2BannerLine}};
  return rule;
}

ExcitationBlock TurbomoleRicc2Reader::read(const LastBlock& run,
                                           const LastBlock& orbitals) {
  const std::string_view text = run.text();
  // The marker is searched within the run's text, so it finds the run's last table even though the
  // block starts at the first.
  const auto marker = lastMarker(text);
  const std::vector<Ricc2StateRow> rows =
      marker ? tableRows(text, *marker) : std::vector<Ricc2StateRow>();
  std::vector<TurbomolePrintedState> states;
  std::vector<std::string_view> symmetries;
  for (const Ricc2StateRow& row : rows) {
    TurbomolePrintedState state;
    state.state.symmetry = std::string(row.symmetry);
    // Only the multiplicity text "3" marks a triplet. Any other text ranks with the singlets.
    state.triplet = row.multiplicity == "3";
    // All energies convert in row order before any f or item, which fixes which conversion error
    // is thrown first.
    state.energyEv = toDouble(row.energyEv);
    state.state.energyEv = *state.energyEv;
    state.state.wavelengthNm = wavelengthOfEnergy(*state.energyEv);
    // Row symmetries, together with each item's two symmetries added below, feed the one-symmetry
    // test of the orbital numbering.
    symmetries.push_back(row.symmetry);
    states.push_back(std::move(state));
  }
  // With no row, an empty block with index 0 is returned without reading any f line or box.
  if (states.empty()) {
    ExcitationBlock empty;
    empty.index = 0;
    return empty;
  }
  const auto f = strengths(text);
  ItemBoxes boxes(text);
  // rows and states share indices here; the reordering by energy happens only in
  // turbomoleStatesByEnergy.
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const auto found = f.find(
        StateName(rows[k].number, rows[k].symmetry, rows[k].multiplicity));
    if (found != f.end()) {
      states[k].state.oscillatorStrength = turbomoleNumber(found->second);
    }
    // take() runs for every row in table order, so the k-th row of a key gets the k-th box of that
    // key in the log.
    if (const auto* items = boxes.take(rows[k])) {
      for (const Ricc2Item& item : *items) {
        states[k].items.push_back(printedItem(item));
        symmetries.push_back(item.occupiedSymmetry);
        symmetries.push_back(item.virtualSymmetry);
      }
    }
  }
  return turbomoleStatesByEnergy(states, symmetries, orbitals);
}

bool TurbomoleRicc2Reader::hasStates(const LastBlock& run) {
  const std::string_view text = run.text();
  const auto marker = lastMarker(text);
  return marker && !tableRows(text, *marker).empty();
}

bool TurbomoleRicc2Reader::earlierTableHasStates(const LastBlock& run) {
  // A row before the run's last table, within the run.
  const std::string_view text = run.text();
  if (const auto marker = lastMarker(text)) {
    // lastLineWith bounded by the marker finds a row before the last table within the run, that
    // is, a row of an earlier table of this same run.
    if (lastLineWith(text, kRowWords, isRow, *marker)) return true;
  }
  const auto& first = run.context(kFirstMarker);
  const auto& row = run.context(kLastRow);
  // Otherwise, a row before the block counts only if it stands after the log's first table, which
  // means an earlier run printed states.
  return first && row && first->at < row->at;
}

}  // namespace nodara
