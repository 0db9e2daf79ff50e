/*
 * Finds the last TD-DFT calculation of Firefly or PC GAMESS output and turns it into states.
 * rule() lets the block search find the last first-state line and asks calculationOf() for the
 * block's length; read() then parses the same text again with calculationOf(). calculationOf()
 * finds the table title, gathers each state line with its SAP table through statesBetween() and
 * tableAfter(), and has readTable() pair the final table's rows with those states in order. Fields
 * stay views into the text until read() converts them.
 */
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
  // Leading zeros are skipped, so "001" counts as state 1, while an all-zero number leaves npos
  // and is refused.
  const std::size_t first = number->find_first_not_of('0');
  return first != std::string_view::npos && number->substr(first) == "1";
}

/// Whether the (trimmed) line is made of dashes and blanks only, as the
/// rules under the tables' headings are.
bool isUnderline(std::string_view line) {
  // An empty line is not a rule.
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
  // A field counts only when the number the cursor reads reaches its end.
  return !cursor.number().empty() && cursor.atEnd();
}

bool isTableTitle(std::string_view line) { return isFireflyTableTitle(line); }

TransitionContribution contributionOf(const SapRow& row) {
  TransitionContribution item;
  const std::int32_t first = toInt(row.first);
  const std::int32_t second = toInt(row.second);
  // A row from the higher orbital to the lower one is the de-excitation of
  // the pair the other way round.
  item.deexcitation = first > second;
  // A row "12 9 0.3" gives a de-excitation from 9 to 12.
  item.fromOrbital = item.deexcitation ? second : first;
  item.toOrbital = item.deexcitation ? first : second;
  item.coefficient = toDouble(row.coefficient);
  return item;
}

}  // namespace

BlockRule FireflyExcitedStateReader::rule() {
  BlockRule rule;
  rule.lastStart = [](std::string_view text) {
    return lastLineWith(text, kStateWords, isFirstStateLine);
  };
  rule.length = [](std::string_view text) {
    // The length stays empty until readTable() reaches a line that ends the reading, so the block
    // can still grow while text arrives.
    return calculationOf(text).length;
  };
  // A calculation cut short counts when one before it has its table.
  rule.context = {{kTableTitle, isTableTitle}};
  return rule;
}

std::optional<ExcitationBlock> FireflyExcitedStateReader::read(
    const LastBlock& calculation) {
  if (!calculation.found()) return std::nullopt;
  const Calculation read = calculationOf(calculation.text());
  if (!read.tableTitle) {
    // A block without its table gives an empty calculation only when the context rule found a
    // table title before it.
    if (!calculation.context(0)) return std::nullopt;
    return ExcitationBlock{0, {}, 0.0};
  }
  ExcitationBlock block;
  block.index = 0;
  NotedStates noted;
  for (const StateLines& lines : read.states) {
    ExcitedState state;
    for (const std::string_view row : lines.rows) {
      // Each row already matched in tableAfter(), so the dereference holds.
      state.transitions.push_back(contributionOf(*matchSapRow(row)));
    }
    state.index = toInt(lines.number);
    // States that noted does not take keep their wavelength and strength but lose their
    // contributions.
    if (!noted.takes(state.index)) state.transitions.clear();
    block.states.push_back(std::move(state));
  }
  // readTable() stops at one row per state, so read.rows never outnumbers the states and the index
  // holds.
  for (std::size_t i = 0; i < read.rows.size(); ++i) {
    block.states[i].wavelengthNm = toDouble(read.rows[i].nanometres);
    block.states[i].oscillatorStrength = toDouble(read.rows[i].strength);
  }
  // Once the heading came, states without a row are cut: 5 states with 3 rows leave the first 3;
  // with no heading read yet every state stays.
  if (read.headed) block.states.resize(read.rows.size());
  return block;
}

FireflyExcitedStateReader::Calculation FireflyExcitedStateReader::calculationOf(
    std::string_view text) {
  Calculation calculation;
  // Only the states before the block's first table title belong to the calculation.
  calculation.tableTitle = firstLineWith(text, kTableTitle, isTableTitle);
  if (!calculation.tableTitle) return calculation;
  calculation.states = statesBetween(text, 0, *calculation.tableTitle);
  readTable(text, *calculation.tableTitle, calculation);
  return calculation;
}

std::vector<FireflyExcitedStateReader::StateLines>
FireflyExcitedStateReader::statesBetween(std::string_view text,
                                         std::size_t start, std::size_t end) {
  std::vector<StateLines> states;
  // Searches run in the text cut at `end`, so no state line past the table title is found.
  const std::string_view range = text.substr(0, end);
  for (std::size_t hit = findIn(range, kStateWords, start);
       hit != std::string_view::npos;
       hit = findIn(range, kStateWords, nextLine(range, hit))) {
    const std::size_t line = lineStartAt(range, hit, start);
    const std::optional<std::string_view> number =
        matchFireflyStateLine(lineFrom(range, line));
    // Other mentions of the words, and states whose table does not follow, give no state.
    if (!number) continue;
    std::optional<std::vector<std::string_view>> rows =
        tableAfter(text, line, end);
    if (!rows) continue;
    states.push_back({*number, std::move(*rows)});
  }
  return states;
}

std::optional<std::vector<std::string_view>>
FireflyExcitedStateReader::tableAfter(std::string_view text, std::size_t state,
                                      std::size_t end) {
  // The title stands after blank lines and a rule of dashes; the heading
  // of its columns and rules of dashes come before the rows.
  const std::size_t title = nextFilledLine(text, nextLine(text, state), end);
  // Without the SAP title right after the state line, the state line gives no state.
  if (title >= end || !isSapTitle(lineFrom(text, title))) return std::nullopt;
  std::size_t pos = nextFilledLine(text, nextLine(text, title), end);
  // The column heading is optional.
  if (pos < end && isSapHeading(lineFrom(text, pos))) {
    pos = nextFilledLine(text, nextLine(text, pos), end);
  }
  std::vector<std::string_view> rows;
  for (; pos < end; pos = nextLine(text, pos)) {
    const std::string_view line = lineFrom(text, pos);
    // Rows end at the first line that is not a three-field row; a table with no rows still gives
    // its state, with no contributions.
    if (!matchSapRow(line)) break;
    rows.push_back(line);
  }
  return rows;
}

void FireflyExcitedStateReader::readTable(std::string_view text,
                                          std::size_t title,
                                          Calculation& calculation) {
  // Reaching the end of the text leaves headed false and the length unset.
  std::size_t pos = nextFilledLine(text, nextLine(text, title), text.size());
  if (pos >= text.size()) return;
  calculation.headed = true;
  const std::optional<TableColumns> columns =
      matchTableHeading(lineFrom(text, pos));
  // A line that is not the heading ends the reading with no rows, so read() drops every state.
  if (!columns) {
    calculation.length = nextLine(text, pos);
    return;
  }
  pos = nextFilledLine(text, nextLine(text, pos), text.size());
  for (; pos < text.size(); pos = nextLine(text, pos)) {
    const std::vector<std::string_view> fields = fieldsOf(lineFrom(text, pos));
    // For a heading "STATE  ENERGY  NANOMETERS  OSC. STR." a row needs 4 fields; the line that
    // stops the reading is the last one looked at, so the length runs through it.
    if (calculation.rows.size() == calculation.states.size() ||
        fields.size() != columns->count ||
        !isDecimalNumber(fields[columns->nanometres]) ||
        !isDecimalNumber(fields[columns->strength])) {
      calculation.length = nextLine(text, pos);
      return;
    }
    calculation.rows.push_back(
        {fields[columns->nanometres], fields[columns->strength]});
  }
}

}  // namespace nodara
