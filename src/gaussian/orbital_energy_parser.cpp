/*
 * Finds the last orbital block of a Gaussian log: the last run of consecutive occupied-eigenvalue
 * lines, plus the virtual lines after it up to the next "Condensed" line. It reads the block's
 * energies into a list numbered from 1, together with the HOMO index. The constructor parses once
 * and stores the list, and selectOrbitals then answers specs such as "all", "5", "3-7", "h-1" or
 * comma lists of these. The static read, lastBlockStart and blockLength run the same search on
 * plain text. frontierEnergies searches the log text again instead of using the stored list.
 */
#include "gaussian/orbital_energy_parser.h"

#include <algorithm>
#include <utility>

#include "log/library_logger.h"
#include "logtext/number_conversion.h"
#include "logtext/number_line.h"
#include "logtext/substring_finder.h"
#include "logtext/text_lines.h"

namespace nodara {
namespace {

constexpr std::string_view kOccupiedHeading =
    OrbitalEnergyParser::kOccupiedHeading;
constexpr std::string_view kVirtualHeading =
    OrbitalEnergyParser::kVirtualHeading;
constexpr std::string_view kVirtualBlockEnd =
    OrbitalEnergyParser::kVirtualBlockEnd;

bool contains(std::string_view line, std::string_view text) {
  return line.find(text) != std::string_view::npos;
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// Only ASCII letters change, so "H-1" and "L" match the lowercase letters that selectRelative
// tests.
std::string toLowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// An all-blank piece becomes empty, which selectList skips; " h " becomes "h".
std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

// Keeps a pointer to the log, so the log must outlive the parser, since frontierEnergies reads its
// text later.
OrbitalEnergyParser::OrbitalEnergyParser(GaussianLogFile& log) : log_(&log) {
  parse();
}

std::vector<double> OrbitalEnergyParser::parseEigenvalueLine(
    std::string_view line) {
  // Only the text after the first "--" is read, so heading words are never taken as values; a line
  // without "--" gives no values.
  const std::size_t dashes = line.find("--");
  if (dashes == std::string_view::npos) return {};
  // An energy too wide for its ten-character field is printed as
  // asterisks, and such fields may stand side by side.
  constexpr std::size_t kFieldWidth = 10;
  return readNumberLine(line.substr(dashes + 2), NumberLayout::Stream,
                        kFieldWidth)
      .values;
}

void OrbitalEnergyParser::parse() {
  orbitals_.clear();
  hasOccupied_ = false;
  const std::string_view text = log_->text();
  // Without an occupied line, or without a virtual line after the last one, nothing is stored, and
  // every selection then returns empty.
  const BlockLines block = lastBlockLines(text);
  if (!block.lastOccupied) {
    quor::libraryWarning("未找到轨道能量信息");
    return;
  }
  if (!block.firstVirtual) {
    quor::libraryWarning("未找到虚轨道能量信息");
    return;
  }
  storeOrbitals(readOccupiedBlock(text, *block.lastOccupied),
                readVirtualBlock(text, *block.firstVirtual));
}

OrbitalEnergyList OrbitalEnergyParser::read(std::string_view text) {
  const BlockLines block = lastBlockLines(text);
  // lastOccupied is always set when firstVirtual is, because lastBlockLines looks for a virtual
  // line only after an occupied one.
  if (!block.firstVirtual) return {};
  return numberedOrbitals(readOccupiedBlock(text, *block.lastOccupied),
                          readVirtualBlock(text, *block.firstVirtual));
}

std::optional<std::size_t> OrbitalEnergyParser::lastBlockStart(
    std::string_view text) {
  const std::optional<LineSpan> last = lastOccupiedLine(text);
  if (!last) return std::nullopt;
  // The block starts at the first line of the run that ends at the last occupied line.
  return firstOfRun(text, *last).start;
}

std::optional<std::size_t> OrbitalEnergyParser::blockLength(
    std::string_view block) {
  const BlockLines lines = lastBlockLines(block);
  if (!lines.firstVirtual) return std::nullopt;
  // The block's end is found from the start of the first "Condensed" line at or after the first
  // virtual line; without such a line, no length is given.
  const std::size_t end = virtualBlockEnd(block, *lines.firstVirtual);
  if (end == std::string_view::npos) return std::nullopt;
  return nextLine(block, end);
}

OrbitalEnergyParser::BlockLines OrbitalEnergyParser::lastBlockLines(
    std::string_view text) {
  BlockLines lines;
  lines.lastOccupied = lastOccupiedLine(text);
  if (lines.lastOccupied) {
    lines.firstVirtual = firstVirtualAfter(text, *lines.lastOccupied);
  }
  return lines;
}

OrbitalEnergyParser::LineSpan OrbitalEnergyParser::firstOfRun(
    std::string_view text, LineSpan last) {
  LineSpan first = last;
  // Steps back one line at a time while the line before also holds the occupied heading. With
  // 40-byte occupied lines at offsets 0, 40 and 80 and the last one at 80, it moves to 40, then to
  // 0, and stops.
  while (first.start > 0) {
    const std::size_t previousEnd = first.start - 1;
    const LineSpan previous{lineStartAt(text, previousEnd), previousEnd};
    if (!contains(lineBetween(text, previous.start, previous.end),
                  kOccupiedHeading))
      break;
    first = previous;
  }
  return first;
}

std::size_t OrbitalEnergyParser::virtualBlockEnd(std::string_view text,
                                                 LineSpan firstVirtual) {
  // Returns the start of the "Condensed" line found from the first virtual line on, or npos when
  // there is none.
  const std::size_t condensed =
      SubstringFinder(text, kVirtualBlockEnd).find(firstVirtual.start);
  if (condensed == std::string_view::npos) return condensed;
  return lineStartAt(text, condensed, firstVirtual.start);
}

std::vector<double> OrbitalEnergyParser::readOccupiedBlock(
    std::string_view text, LineSpan last) {
  // The last run of consecutive occupied lines is the last block; it is
  // found backwards from its last line and read forwards.
  const LineSpan first = firstOfRun(text, last);
  std::vector<double> values;
  // Reads every line from the run's first line through the last occupied line; each step moves
  // past the '\n' that lineEndAt found.
  for (std::size_t start = first.start; start <= last.start;) {
    const std::size_t end = lineEndAt(text, start);
    appendValues(values, lineBetween(text, start, end));
    start = end + 1;
  }
  return values;
}

std::vector<double> OrbitalEnergyParser::readVirtualBlock(
    std::string_view text, LineSpan firstVirtual) {
  // The virtual block ends at the next line holding "Condensed", or at the
  // end; lines in between without the heading (Beta lines) are skipped.
  const std::size_t stop =
      std::min(virtualBlockEnd(text, firstVirtual), text.size());
  const std::string_view block = text.substr(0, stop);
  const SubstringFinder headings(block, kVirtualHeading);
  std::vector<double> values;
  for (std::size_t hit = headings.find(firstVirtual.start);
       hit != std::string_view::npos;) {
    const std::size_t end = lineEndAt(block, hit);
    appendValues(values, lineBetween(block, lineStartAt(block, hit), end));
    // Searching resumes after each heading line's newline, so every heading line is read once; a
    // line that reaches the block's end stops the loop.
    hit = end < block.size() ? headings.find(end + 1) : std::string_view::npos;
  }
  return values;
}

void OrbitalEnergyParser::appendValues(std::vector<double>& values,
                                       std::string_view line) {
  const std::vector<double> read = parseEigenvalueLine(line);
  values.insert(values.end(), read.begin(), read.end());
}

std::optional<OrbitalEnergyParser::LineSpan>
OrbitalEnergyParser::lastOccupiedLine(std::string_view text) {
  const std::size_t hit =
      SubstringFinder(text, kOccupiedHeading).findLast(text.size());
  if (hit == std::string_view::npos) return std::nullopt;
  return LineSpan{lineStartAt(text, hit), lineEndAt(text, hit)};
}

std::optional<OrbitalEnergyParser::LineSpan>
OrbitalEnergyParser::firstVirtualAfter(std::string_view text,
                                       LineSpan lastOccupied) {
  const std::size_t from = lastOccupied.end + 1;
  // An occupied line at the very end leaves nothing to search, so there is no virtual line.
  if (from >= text.size()) return std::nullopt;
  const std::size_t hit = SubstringFinder(text, kVirtualHeading).find(from);
  if (hit == std::string_view::npos) return std::nullopt;
  return LineSpan{lineStartAt(text, hit, from), lineEndAt(text, hit)};
}

void OrbitalEnergyParser::storeOrbitals(const std::vector<double>& occupied,
                                        const std::vector<double>& virtuals) {
  OrbitalEnergyList list = numberedOrbitals(occupied, virtuals);
  orbitals_ = std::move(list.orbitals);
  // homoIndex_ is set, and read, only when numberedOrbitals gave a HOMO index.
  hasOccupied_ = list.homoIndex.has_value();
  if (hasOccupied_) homoIndex_ = *list.homoIndex;
  if (orbitals_.empty()) {
    quor::libraryWarning("未解析到轨道能量数据");
  } else {
    quor::libraryInfo("成功解析 " + std::to_string(orbitals_.size()) +
                      " 个轨道能量");
  }
}

std::vector<OrbitalEnergy> OrbitalEnergyParser::selectOrbitals(
    const std::string& spec) const {
  if (orbitals_.empty()) return {};
  const std::string lower = toLowerAscii(spec);
  // Any comma makes the spec a list; "H,L" reaches selectList as "h,l".
  if (lower.find(',') != std::string::npos) return selectList(lower);
  return selectSingle(lower);
}

std::vector<OrbitalEnergy> OrbitalEnergyParser::selectList(
    const std::string& spec) const {
  std::vector<OrbitalEnergy> selected;
  // Orbitals are numbered 1..n, so a flag per number marks those taken.
  std::vector<bool> taken(orbitals_.size() + 1, false);
  std::size_t start = 0;
  // The loop stops once every orbital is taken. Because of `<=`, an empty piece after a trailing
  // comma is reached and then skipped: for "1,2," start reaches 4 and then 5.
  while (start <= spec.size() && selected.size() < orbitals_.size()) {
    std::size_t end = spec.find(',', start);
    if (end == std::string::npos) end = spec.size();
    const std::string_view piece =
        trimBlanks(std::string_view(spec).substr(start, end - start));
    start = end + 1;
    if (piece.empty()) continue;
    // Overlapping pieces add only new orbitals: "1-3,2-5" gives 1 through 5, each once.
    for (const OrbitalEnergy& orbital : selectSingle(std::string(piece))) {
      if (taken[static_cast<std::size_t>(orbital.index)]) continue;
      taken[static_cast<std::size_t>(orbital.index)] = true;
      selected.push_back(orbital);
    }
  }
  return selected;
}

std::vector<OrbitalEnergy> OrbitalEnergyParser::selectSingle(
    const std::string& spec) const {
  if (spec == "all") return orbitals_;
  // A plain number selects that one orbital; 0, numbers past the list and numbers tryToInt rejects
  // give empty.
  if (allDigits(spec)) {
    const std::optional<std::int32_t> number = tryToInt(spec);
    return number && *number > 0 ? orbitalList(*number)
                                 : std::vector<OrbitalEnergy>{};
  }
  const std::size_t dash = spec.find('-');
  // The dash needs digits on both sides, so "h-1" and "-3" fall through to selectRelative.
  if (dash != std::string::npos && dash != 0 && dash + 1 != spec.size() &&
      allDigits(std::string_view(spec).substr(0, dash)) &&
      allDigits(std::string_view(spec).substr(dash + 1))) {
    const std::optional<std::int32_t> a = tryToInt(spec.substr(0, dash));
    const std::optional<std::int32_t> b = tryToInt(spec.substr(dash + 1));
    if (!a || !b || *a < 1 || *b < 1) return {};
    // Orbitals are numbered 1..n without gaps, so the range is a slice.
    const std::int64_t low = std::min(*a, *b);
    const std::int64_t high =
        std::min<std::int64_t>(std::max(*a, *b), orbitals_.size());
    if (low > high) return {};
    return std::vector<OrbitalEnergy>(orbitals_.begin() + (low - 1),
                                      orbitals_.begin() + high);
  }
  return selectRelative(spec);
}

std::vector<OrbitalEnergy> OrbitalEnergyParser::selectRelative(
    const std::string& spec) const {
  if (!hasOccupied_ || spec.empty()) return {};
  std::int64_t base;
  if (spec[0] == 'h') {
    base = homoIndex_;
  } else if (spec[0] == 'l') {
    // Widened to 64 bits, so base plus or minus a 32-bit offset cannot overflow; a result outside
    // the list just finds no orbital.
    base = std::int64_t{homoIndex_} + 1;
  } else {
    return {};
  }
  if (spec.size() == 1) return orbitalList(base);
  // A sign must follow the letter, with at least one character after it: "h1" and "h+" give empty.
  if ((spec[1] != '+' && spec[1] != '-') || spec.size() < 3) return {};
  const std::optional<std::int32_t> offset = tryToInt(spec.substr(2));
  if (!offset) return {};
  return orbitalList(spec[1] == '+' ? base + *offset : base - *offset);
}

std::vector<OrbitalEnergy> OrbitalEnergyParser::orbitalList(
    std::int64_t index) const {
  const OrbitalEnergy* orbital = findOrbital(index);
  if (orbital == nullptr) return {};
  return {*orbital};
}

const OrbitalEnergy* OrbitalEnergyParser::findOrbital(
    std::int64_t index) const {
  // Numbers run from 1, so orbital n sits at position n-1; 0, negatives and indexes past the end
  // give null.
  if (index < 1 || index > static_cast<std::int64_t>(orbitals_.size())) {
    return nullptr;
  }
  return &orbitals_[static_cast<std::size_t>(index - 1)];
}

std::optional<OrbitalEnergy> OrbitalEnergyParser::orbitalByIndex(
    std::int32_t index) const {
  if (const OrbitalEnergy* orbital = findOrbital(index)) return *orbital;
  quor::libraryWarning("未找到指定轨道: " + std::to_string(index));
  return std::nullopt;
}

std::optional<std::int32_t> OrbitalEnergyParser::homoOrbitalIndex() const {
  if (!hasOccupied_) return std::nullopt;
  return homoIndex_;
}

FrontierEnergies OrbitalEnergyParser::frontierEnergies() const {
  FrontierEnergies result;
  const std::string_view text = log_->text();
  // HOMO is the last value on the last occupied line, and LUMO is the first value on the first
  // virtual line after it.
  const std::optional<LineSpan> lastOccupied = lastOccupiedLine(text);
  if (!lastOccupied) {
    quor::libraryWarning("未找到占据轨道能量");
    return result;
  }
  const std::vector<double> homoLine = parseEigenvalueLine(
      lineBetween(text, lastOccupied->start, lastOccupied->end));
  if (homoLine.empty()) {
    quor::libraryWarning("无法解析占据轨道能量");
    return result;
  }
  const std::optional<LineSpan> firstVirtual =
      firstVirtualAfter(text, *lastOccupied);
  if (!firstVirtual) {
    quor::libraryWarning("未找到虚轨道能量");
    return result;
  }
  const std::vector<double> lumoLine = parseEigenvalueLine(
      lineBetween(text, firstVirtual->start, firstVirtual->end));
  if (lumoLine.empty()) {
    quor::libraryWarning("无法解析虚轨道能量");
    return result;
  }
  // With HOMO -0.25 and LUMO -0.05, the gap is 0.20. Only this path marks the result valid, and
  // every early return gives the default result.
  result = {homoLine.back(), lumoLine.front(),
            lumoLine.front() - homoLine.back(), true};
  return result;
}

std::optional<double> OrbitalEnergyParser::homoEnergy() const {
  const FrontierEnergies energies = frontierEnergies();
  // Each of the three getters calls frontierEnergies, so each one searches the log text again.
  return energies.valid ? std::optional<double>(energies.homo) : std::nullopt;
}

std::optional<double> OrbitalEnergyParser::lumoEnergy() const {
  const FrontierEnergies energies = frontierEnergies();
  return energies.valid ? std::optional<double>(energies.lumo) : std::nullopt;
}

std::optional<double> OrbitalEnergyParser::homoLumoGap() const {
  const FrontierEnergies energies = frontierEnergies();
  return energies.valid ? std::optional<double>(energies.gap) : std::nullopt;
}

}  // namespace nodara
