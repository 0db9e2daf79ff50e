#include "gaussian/td_section_reader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "gaussian/byte_runs.h"
#include "gaussian/td_line_patterns.h"
#include "logtext/number_conversion.h"
#include "logtext/quiet_thread.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kSectionMarker =
    "Excitation energies and oscillator strengths:";
constexpr std::string_view kStateMark = "Excited State";
/// What the marker and the state lines begin with.
constexpr std::string_view kExcitationPrefix = "Excit";
constexpr std::string_view kTotalEnergyMark = "Total Energy, E(TD-HF/TD-DFT)";
constexpr std::size_t kNone = std::string_view::npos;

bool isLabelSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// Orbital number and upper-cased spin letter of a label such as 45A.
/// Numbers beyond 32 bits throw std::out_of_range ("stoi").
void parseOrbitalLabel(std::string_view label, std::int32_t& number,
                       std::string& spin) {
  number = -1;
  spin.clear();
  std::size_t pos = 0;
  while (pos < label.size() && isLabelSpace(label[pos])) ++pos;
  const std::size_t digitsStart = pos;
  while (pos < label.size() && label[pos] >= '0' && label[pos] <= '9') ++pos;
  if (pos > digitsStart) {
    number = toInt(label.substr(digitsStart, pos - digitsStart));
  }
  while (pos < label.size() && isLabelSpace(label[pos])) ++pos;
  if (pos < label.size() && isAsciiLetter(label[pos])) {
    const char letter = label[pos];
    spin.assign(1,
                letter >= 'a' ? static_cast<char>(letter - 'a' + 'A') : letter);
  }
}

ExcitedState makeState(const StateLineMatch& match) {
  ExcitedState state;
  state.index = toInt(match.index);
  state.multiplicity = std::string(match.multiplicity);
  state.symmetry = std::string(match.symmetry);
  state.energyEv = toDouble(match.energyEv);
  state.wavelengthNm = toDouble(match.wavelengthNm);
  state.oscillatorStrength = toDouble(match.oscillatorStrength);
  // Lines without the S**2 item leave it at 0.
  if (!match.spinSquared.empty()) {
    state.spinSquared = toDouble(match.spinSquared);
  }
  return state;
}

TransitionContribution makeContribution(const ContributionLineMatch& match) {
  TransitionContribution contribution;
  parseOrbitalLabel(match.fromLabel, contribution.fromOrbital,
                    contribution.fromSpin);
  parseOrbitalLabel(match.toLabel, contribution.toOrbital, contribution.toSpin);
  contribution.deexcitation = match.arrow.find("->") == kNone;
  contribution.coefficient = toDouble(match.coefficient);
  return contribution;
}

/// The number after the first '=' of a total-energy line, with Fortran's
/// D exponents read as E; nothing when there is none.
std::optional<double> totalEnergyOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == kNone) return std::nullopt;
  const std::size_t start = line.find_first_of("+-0123456789", equals + 1);
  if (start == kNone) return std::nullopt;
  std::size_t end = line.find_first_not_of("+-.0123456789EeDd", start);
  if (end == kNone) end = line.size();
  std::string number(line.substr(start, end - start));
  std::replace_if(
      number.begin(), number.end(), [](char c) { return c == 'D' || c == 'd'; },
      'E');
  return leadingDouble(number);
}

/// Numbers this short are within the range of a double whatever their
/// digits, so only longer ones need the real conversion to be checked.
constexpr std::size_t kAlwaysInDoubleRange = 300;
/// Digit runs this short always fit a 32-bit int.
constexpr std::size_t kAlwaysInIntRange = 9;
/// A contribution line can only fail a conversion when it holds a run of
/// this many digits: a label beyond kAlwaysInIntRange digits, or a
/// coefficient of kAlwaysInDoubleRange characters, most of them digits.
constexpr std::size_t kShortestRiskyRun = kAlwaysInIntRange + 1;
static_assert((kAlwaysInDoubleRange - 2) / 2 >= kShortestRiskyRun);
/// Contribution lines up to the next "Excit" line are screened in one go
/// only when they are this close; a state's list is rarely longer.
constexpr std::size_t kScreenLimit = 8192;

void checkDouble(std::string_view number) {
  if (number.size() >= kAlwaysInDoubleRange)
    static_cast<void>(toDouble(number));
}

/// `label` starts with its digits (\d+[AB]?).
void checkOrbitalLabel(std::string_view label) {
  std::size_t digits = 0;
  while (digits < label.size() && label[digits] >= '0' &&
         label[digits] <= '9') {
    ++digits;
  }
  if (digits > kAlwaysInIntRange)
    static_cast<void>(toInt(label.substr(0, digits)));
}

/// Checks the numbers of a state line the way makeState converts them.
void checkState(const StateLineMatch& match) {
  if (match.index.size() > kAlwaysInIntRange)
    static_cast<void>(toInt(match.index));
  checkDouble(match.energyEv);
  checkDouble(match.wavelengthNm);
  checkDouble(match.oscillatorStrength);
  checkDouble(match.spinSquared);
}

void checkContribution(const ContributionLineMatch& match) {
  checkOrbitalLabel(match.fromLabel);
  checkOrbitalLabel(match.toLabel);
  checkDouble(match.coefficient);
}

/// Hands each contribution line from `start` on to `onLine` as a match;
/// returns the offset of the first line that is not one.
template <typename OnLine>
std::size_t walkContributions(std::string_view text, std::size_t start,
                              OnLine onLine) {
  std::size_t pos = start;
  while (pos < text.size()) {
    const std::size_t end = lineEndAt(text, pos);
    const auto match = matchContributionLine(lineBetween(text, pos, end));
    if (!match) break;
    onLine(*match);
    pos = lineAfter(text, end);
  }
  return pos;
}

/// Whether the line starting at `start` was read as a state or one of its
/// contribution lines, among the states of `section`.
bool readAsState(std::string_view text, const TdSectionIndex& index,
                 const TdSectionIndex::Section& section, std::size_t start) {
  const auto first = index.stateLines.begin() +
                     static_cast<std::ptrdiff_t>(section.firstState);
  const auto last = first + static_cast<std::ptrdiff_t>(section.stateCount);
  const auto after = std::upper_bound(first, last, start);
  if (after == first) return false;
  const std::size_t stateLine = *(after - 1);
  const std::size_t contributions = lineAfter(text, lineEndAt(text, stateLine));
  return start == stateLine ||
         start < walkContributions(
                     text, contributions, [](const ContributionLineMatch&) {});
}

}  // namespace

TdSectionReader::TdSectionReader(std::string_view text)
    : text_(text), excitations_(text, kExcitationPrefix) {}

TdSectionIndex TdSectionReader::indexSections() {
  std::size_t pos = 0;  // always the start of a line
  while (pos < text_.size()) {
    const std::size_t hit = excitations_.next(pos);
    if (hit == kNone) break;
    pos = handleLine(lineStartAt(text_, hit, pos), lineEndAt(text_, hit));
  }
  closeLastSection(text_.size());
  return std::move(index_);
}

TdSectionIndex TdSectionReader::indexOf(std::string_view text,
                                        std::size_t splitAbove) {
  const std::optional<std::size_t> split =
      text.size() > splitAbove ? splitPoint(text) : std::nullopt;
  if (!split) return TdSectionReader(text).indexSections();
  TdSectionIndex second;
  std::exception_ptr secondError;
  std::thread worker;
  try {
    worker = startQuietThread([&] {
      try {
        second = TdSectionReader(text.substr(*split)).indexSections();
      } catch (...) {
        secondError = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    return TdSectionReader(text).indexSections();
  }
  TdSectionIndex first;
  try {
    first = TdSectionReader(text.substr(0, *split)).indexSections();
  } catch (...) {
    // The first part's error comes first in the text.
    worker.join();
    throw;
  }
  worker.join();
  if (secondError) std::rethrow_exception(secondError);
  append(first, second, *split);
  return first;
}

std::optional<std::size_t> TdSectionReader::splitPoint(std::string_view text) {
  const SubstringFinder markers(text, kSectionMarker);
  for (std::size_t hit = markers.find(text.size() / 2); hit != kNone;
       hit = markers.find(lineEndAt(text, hit))) {
    const std::size_t start = lineStartAt(text, hit);
    if (!matchContributionLine(lineFrom(text, start))) return start;
  }
  return std::nullopt;
}

void TdSectionReader::append(TdSectionIndex& index, const TdSectionIndex& later,
                             std::size_t at) {
  const auto sections = static_cast<std::int32_t>(index.sections.size());
  const std::size_t states = index.stateLines.size();
  for (TdSectionIndex::Section section : later.sections) {
    section.index += sections;
    section.bodyStart += at;
    section.end += at;
    section.firstState += states;
    index.sections.push_back(section);
  }
  for (const std::size_t line : later.stateLines) {
    index.stateLines.push_back(line + at);
  }
}

std::optional<std::size_t> TdSectionReader::lastSectionStart(
    std::string_view text) {
  const TdSectionIndex index = indexOf(text);
  if (index.sections.empty()) return std::nullopt;
  return lineStartAt(text, index.sections.back().bodyStart - 1);
}

void TdSectionReader::closeLastSection(std::size_t end) {
  if (!index_.sections.empty()) index_.sections.back().end = end;
}

std::size_t TdSectionReader::handleLine(std::size_t start, std::size_t end) {
  const std::string_view line = lineBetween(text_, start, end);
  if (line.find(kSectionMarker) != kNone) {
    closeLastSection(start);
    TdSectionIndex::Section section;
    section.index = static_cast<std::int32_t>(index_.sections.size());
    section.bodyStart = lineAfter(text_, end);
    section.firstState = index_.stateLines.size();
    index_.sections.push_back(section);
    return lineAfter(text_, end);
  }
  if (index_.sections.empty() || line.find(kStateMark) == kNone) {
    return lineAfter(text_, end);
  }
  const auto match = matchStateLine(line);
  if (!match) return lineAfter(text_, end);
  checkState(*match);
  const std::size_t after = passContributions(lineAfter(text_, end));
  index_.stateLines.push_back(start);
  ++index_.sections.back().stateCount;
  return after;
}

std::size_t TdSectionReader::passContributions(std::size_t start) {
  const std::size_t hit = excitations_.next(start);
  if (hit != kNone) {
    const std::size_t next = lineStartAt(text_, hit, start);
    if (next - start <= kScreenLimit && contributionsEndQuietly(start, next)) {
      return next;
    }
  }
  return checkContributions(start);
}

bool TdSectionReader::contributionsEndQuietly(std::size_t start,
                                              std::size_t next) const {
  if (next == start ||
      hasDigitRun(lineBetween(text_, start, next), kShortestRiskyRun)) {
    return false;
  }
  // The list ends at its first other line; when the last line before
  // `next` is no contribution line, the list ended there or before.
  const std::size_t lastEnd = next - 1;
  const std::size_t lastStart = lineStartAt(text_, lastEnd, start);
  return !matchContributionLine(lineBetween(text_, lastStart, lastEnd));
}

std::size_t TdSectionReader::checkContributions(std::size_t start) const {
  return walkContributions(text_, start, checkContribution);
}

ExcitedState TdSectionReader::readState(std::string_view text,
                                        std::size_t offset,
                                        NotedStates* noted) {
  const std::size_t end = lineEndAt(text, offset);
  const auto stateMatch = matchStateLine(lineBetween(text, offset, end));
  // The line matched when it was indexed; only a file truncated since (and
  // read as zeros) can make it fail now. Its reader reports that.
  if (!stateMatch) return ExcitedState{};
  ExcitedState state = makeState(*stateMatch);
  if (noted != nullptr && !noted->takes(state.index)) return state;
  walkContributions(text, lineAfter(text, end),
                    [&state](const ContributionLineMatch& match) {
                      state.transitions.push_back(makeContribution(match));
                    });
  return state;
}

ExcitationBlock TdSectionReader::readBlock(
    std::string_view text, const TdSectionIndex& index,
    const TdSectionIndex::Section& section, bool notedOnly) {
  ExcitationBlock block;
  block.index = section.index;
  block.totalEnergy = totalEnergy(text, index, section);
  block.states.reserve(section.stateCount);
  NotedStates noted;
  for (std::size_t i = 0; i < section.stateCount; ++i) {
    block.states.push_back(readState(text,
                                     index.stateLines[section.firstState + i],
                                     notedOnly ? &noted : nullptr));
  }
  return block;
}

double TdSectionReader::totalEnergy(std::string_view text,
                                    const TdSectionIndex& index,
                                    const TdSectionIndex::Section& section) {
  const std::string_view body = text.substr(0, section.end);
  const SubstringFinder finder(body, kTotalEnergyMark);
  double energy = 0.0;
  for (std::size_t hit = finder.find(section.bodyStart); hit != kNone;) {
    const std::size_t start = lineStartAt(body, hit, section.bodyStart);
    const std::size_t end = lineEndAt(body, hit);
    if (!readAsState(text, index, section, start)) {
      if (const auto value = totalEnergyOf(lineBetween(body, start, end))) {
        energy = *value;
      }
    }
    hit = end < body.size() ? finder.find(end + 1) : kNone;
  }
  return energy;
}

}  // namespace nodara
