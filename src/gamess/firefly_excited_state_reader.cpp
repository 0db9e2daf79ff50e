#include "gamess/firefly_excited_state_reader.h"

#include "gamess/gamess_line_patterns.h"
#include "logtext/last_lines.h"
#include "logtext/line_cursor.h"
#include "logtext/number_conversion.h"
#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kTableTitle = "TDDFT EXCITATION ENERGIES";
constexpr std::string_view kStateWords = "EXCITED STATE";

/// Whether the line is the state line of a calculation's first state.
bool isFirstStateLine(std::string_view line) {
  const std::optional<std::string_view> number = matchFireflyStateLine(line);
  if (!number) return false;
  const std::size_t first = number->find_first_not_of('0');
  return first != std::string_view::npos && number->substr(first) == "1";
}

/// Whether the (trimmed) line is made of dashes and blanks only, as the
/// rules under the tables' headings are.
bool isUnderline(std::string_view line) {
  return !line.empty() &&
         line.find_first_not_of("- \t") == std::string_view::npos;
}

/// Start of the first line from `pos` on that is neither blank nor a rule
/// of dashes; `end` when there is none before it.
std::size_t nextFilledLine(std::string_view text, std::size_t pos,
                           std::size_t end) {
  while (pos < end) {
    const std::string_view line = trimmed(lineFrom(text, pos));
    if (!line.empty() && !isUnderline(line)) return pos;
    pos = nextLine(text, pos);
  }
  return end;
}

bool isDecimalNumber(std::string_view field) {
  LineCursor cursor(field);
  return !cursor.number().empty() && cursor.atEnd();
}

TransitionContribution contributionOf(const SapRow& row) {
  TransitionContribution item;
  const std::int32_t first = toInt(row.first);
  const std::int32_t second = toInt(row.second);
  // A row from the higher orbital to the lower one is the de-excitation of
  // the pair the other way round.
  item.deexcitation = first > second;
  item.fromOrbital = item.deexcitation ? second : first;
  item.toOrbital = item.deexcitation ? first : second;
  item.coefficient = toDouble(row.coefficient);
  return item;
}

}  // namespace

std::vector<BlockRule> FireflyExcitedStateReader::blocks() {
  // A calculation cut short counts when one before it has its table.
  const ContextLine table{kTableTitle, isFireflyTableTitle};
  return {{lastCalculationStart, calculationLength, {table}}};
}

std::optional<std::size_t> FireflyExcitedStateReader::lastCalculationStart(
    std::string_view text) {
  return lastLineWith(text, kStateWords, isFirstStateLine);
}

std::optional<std::size_t> FireflyExcitedStateReader::calculationLength(
    std::string_view block) {
  std::optional<std::size_t> end;
  FireflyExcitedStateReader(block).readCalculation(0, end);
  return end;
}

std::optional<ExcitationBlock> FireflyExcitedStateReader::lastCalculation()
    const {
  const std::optional<std::size_t> start = lastCalculationStart(text_);
  if (!start) return std::nullopt;
  std::optional<std::size_t> end;
  return readCalculation(*start, end);
}

std::optional<ExcitationBlock> FireflyExcitedStateReader::readCalculation(
    std::size_t start, std::optional<std::size_t>& end) const {
  const std::optional<std::size_t> table =
      firstLineWith(text_, kTableTitle, isFireflyTableTitle, start);
  if (!table) {
    if (!lastLineWith(text_, kTableTitle, isFireflyTableTitle, start)) {
      return std::nullopt;
    }
    return ExcitationBlock{0, {}, 0.0};
  }
  std::vector<ExcitedState> states = statesBetween(start, *table);
  end = readTable(*table, states);
  ExcitationBlock block;
  block.index = 0;
  block.states = std::move(states);
  return block;
}

std::vector<ExcitedState> FireflyExcitedStateReader::statesBetween(
    std::size_t start, std::size_t end) const {
  std::vector<ExcitedState> states;
  const std::string_view range = text_.substr(0, end);
  for (std::size_t hit = findIn(range, kStateWords, start);
       hit != std::string_view::npos;
       hit = findIn(range, kStateWords, nextLine(range, hit))) {
    const std::size_t line = lineStartAt(range, hit, start);
    const std::optional<std::string_view> number =
        matchFireflyStateLine(lineFrom(range, line));
    if (!number) continue;
    std::optional<std::vector<TransitionContribution>> table =
        tableAfter(line, end);
    if (!table) continue;
    ExcitedState state;
    state.index = toInt(*number);
    state.transitions = std::move(*table);
    states.push_back(std::move(state));
  }
  return states;
}

std::optional<std::vector<TransitionContribution>>
FireflyExcitedStateReader::tableAfter(std::size_t state,
                                      std::size_t end) const {
  // The title stands after blank lines and a rule of dashes; the heading
  // of its columns and rules of dashes come before the rows.
  const std::size_t title = nextFilledLine(text_, nextLine(text_, state), end);
  if (title >= end || !isSapTitle(lineFrom(text_, title))) return std::nullopt;
  std::size_t pos = nextFilledLine(text_, nextLine(text_, title), end);
  if (pos < end && isSapHeading(lineFrom(text_, pos))) {
    pos = nextFilledLine(text_, nextLine(text_, pos), end);
  }
  std::vector<TransitionContribution> contributions;
  for (; pos < end; pos = nextLine(text_, pos)) {
    const std::optional<SapRow> row = matchSapRow(lineFrom(text_, pos));
    if (!row) break;
    contributions.push_back(contributionOf(*row));
  }
  return contributions;
}

std::optional<std::size_t> FireflyExcitedStateReader::readTable(
    std::size_t title, std::vector<ExcitedState>& states) const {
  std::size_t pos = nextFilledLine(text_, nextLine(text_, title), text_.size());
  if (pos >= text_.size()) return std::nullopt;
  const std::optional<TableColumns> columns =
      matchTableHeading(lineFrom(text_, pos));
  std::size_t rows = 0;
  std::optional<std::size_t> end = nextLine(text_, pos);
  if (columns) {
    end.reset();
    pos = nextFilledLine(text_, nextLine(text_, pos), text_.size());
    for (; pos < text_.size(); pos = nextLine(text_, pos), ++rows) {
      const std::vector<std::string_view> fields =
          fieldsOf(lineFrom(text_, pos));
      if (rows == states.size() || fields.size() != columns->count ||
          !isDecimalNumber(fields[columns->nanometres]) ||
          !isDecimalNumber(fields[columns->strength])) {
        end = nextLine(text_, pos);
        break;
      }
      states[rows].wavelengthNm = toDouble(fields[columns->nanometres]);
      states[rows].oscillatorStrength = toDouble(fields[columns->strength]);
    }
  }
  states.resize(rows);
  return end;
}

}  // namespace nodara
