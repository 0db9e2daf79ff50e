#include "kept_text_checks.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz_checks.h"

namespace nodara::fuzz {
namespace {

/// How many prefixes of an input are checked besides the whole of it.
constexpr std::size_t kPrefixes = 7;

/// The prefixes checked: up to line ends spread over the text, shortest
/// first, and the text itself.
std::vector<std::string_view> prefixesOf(std::string_view text) {
  std::vector<std::string_view> prefixes;
  for (std::size_t k = 1; k <= kPrefixes; ++k) {
    const std::size_t newline =
        text.find('\n', text.size() * k / (kPrefixes + 1));
    if (newline == std::string_view::npos) break;
    prefixes.push_back(text.substr(0, newline + 1));
  }
  prefixes.push_back(text);
  return prefixes;
}

/// The states `read` finds, or the text of its conversion error.
struct StatesOutcome {
  std::optional<ExcitationBlock> block;
  std::optional<std::string> error;
};

StatesOutcome statesOf(
    const std::function<std::optional<ExcitationBlock>(std::string_view)>& read,
    std::string_view text) {
  StatesOutcome outcome;
  try {
    outcome.block = read(text);
  } catch (const std::out_of_range& error) {
    check(isConversionError(error), "only conversion errors are thrown");
    outcome.error = error.what();
  }
  return outcome;
}

/// Checks that the last block never starts earlier in a longer prefix and
/// keeps its length once known.
class BlockTrack {
 public:
  void next(const BlockKeeping& keeping, std::string_view prefix) {
    const std::optional<std::size_t> start = keeping.lastBlockStart(prefix);
    check(!start_ || (start && *start >= *start_),
          "the last block never starts earlier in a longer log");
    if (start != start_) length_.reset();
    start_ = start;
    if (!start) return;
    const auto length = keeping.blockLength(prefix.substr(*start));
    check(!length_ || length == length_, "a block's known length stays");
    length_ = length;
  }

 private:
  std::optional<std::size_t> start_;
  std::optional<std::size_t> length_;
};

}  // namespace

void checkKeptStates(
    std::string_view text, const BlockKeeping& keeping,
    const std::function<std::optional<ExcitationBlock>(std::string_view)>&
        read) {
  BlockTrack track;
  for (const std::string_view prefix : prefixesOf(text)) {
    track.next(keeping, prefix);
    const StatesOutcome whole = statesOf(read, prefix);
    const std::string kept = keptText(keeping, prefix);
    const StatesOutcome fromKept = statesOf(read, kept);
    check(whole.error == fromKept.error &&
              (whole.error || sameBlock(whole.block, fromKept.block)),
          "the states of the kept text are those of the log");
  }
}

void checkKeptOrbitals(
    std::string_view text, const BlockKeeping& keeping,
    const std::function<OrbitalEnergyList(std::string_view)>& read) {
  BlockTrack track;
  for (const std::string_view prefix : prefixesOf(text)) {
    track.next(keeping, prefix);
    check(sameOrbitals(read(prefix), read(keptText(keeping, prefix))),
          "the orbitals of the kept text are those of the log");
  }
}

}  // namespace nodara::fuzz
