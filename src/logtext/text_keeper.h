/// What a reading of a log in pieces keeps of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logtext/block_rule.h"
#include "logtext/large_buffer.h"

namespace nodara {

/// The two results a program's readers give.
enum class Result { States, Orbitals };

/// Holds a log that arrives in pieces in one buffer, filled at its end,
/// and keeps of it only what the readers need: once the program's block
/// rules are given, the text of each rule's last block (from its start to
/// its end, or to the end of the log while it has none) and the context
/// lines before it, in log order. Text no rule needs is dropped whenever
/// the buffer runs full, and the kept text moves to its front; the buffer
/// grows only while the kept text fills most of it, so memory stays that
/// of the kept text plus a few MiB, and each byte is searched a bounded
/// number of times. A line longer than kLongestLine is kept only up to
/// that length. Not copyable.
class TextKeeper {
 public:
  /// No reader needs more of one line.
  static constexpr std::size_t kLongestLine = std::size_t{1} << 20;

  /// A buffer of `capacity` bytes at first; room() gives at least
  /// `leastRoom` bytes.
  explicit TextKeeper(std::size_t capacity = kFirstCapacity,
                      std::size_t leastRoom = kLeastRoom);
  ~TextKeeper();
  TextKeeper(const TextKeeper&) = delete;
  TextKeeper& operator=(const TextKeeper&) = delete;

  /// Room for the log's next bytes at the end of the buffer: at least
  /// the least room (and kLongestLine at most), `size` of them.
  char* room(std::size_t& size);
  /// Takes `bytes` more bytes of the log, written at room().
  void wrote(std::size_t bytes);
  /// Copies the log's next bytes.
  void append(std::string_view bytes);
  /// After the log's last byte: its last line counts even without '\n'.
  void finish();

  /// The buffer: until keepFor(), the log from its start.
  std::string_view text() const;

  /// From now on, keeps only what the blocks of `states` and `orbitals`
  /// need.
  void keepFor(std::vector<BlockRule> states, std::vector<BlockRule> orbitals);
  /// Calls `watcher` with every run of whole lines once, in log order, the
  /// lines so far first, until it is replaced.
  void watch(std::function<void(std::string_view lines)> watcher);

  /// After finish(): the text for the reader of `result`: the blocks its
  /// rules kept, with their context lines; valid until the next call.
  /// Rethrows what one of its rules threw.
  std::string_view textFor(Result result);

  /// The buffer's first size, and the least room() gives.
  static constexpr std::size_t kFirstCapacity = std::size_t{8} << 20;
  static constexpr std::size_t kLeastRoom = std::size_t{1} << 20;

 private:
  struct KeptLine;
  struct Rule;

  void reserve(std::size_t size);
  /// Drops [from, to) of the `bytes` bytes written at `from`.
  void dropBytes(char* from, const char* to, std::size_t& bytes);
  /// Cuts the line that runs on into the bytes written at `from` to
  /// kLongestLine bytes, dropping the rest of it up to its '\n'.
  void cutLineRunningOn(char* from, std::size_t& bytes);
  void compact();
  void followRules(std::string_view whole);
  void followRule(Rule& rule, std::string_view whole);
  void findFirstLines(std::string_view whole);
  std::string contextBefore(const Rule& rule, std::string_view whole,
                            std::size_t end) const;
  std::vector<KeptLine> contextLines(const Rule& rule, std::string_view whole,
                                     std::size_t end) const;
  std::uint64_t logOffset(std::size_t position) const;
  void keepFrom(std::size_t start, std::vector<KeptLine> prefix);
  void watchLines(std::size_t end);

  LargeBuffer data_;
  std::size_t capacity_ = 0;
  std::size_t leastRoom_;
  std::size_t used_ = 0;
  /// Where the last line, not yet ended by '\n', starts.
  std::size_t lineStart_ = 0;
  /// Dropping the rest of an overlong line, up to its '\n'.
  bool skipping_ = false;
  /// The context lines kept before the text: [0, prefixEnd_).
  std::size_t prefixEnd_ = 0;
  std::vector<KeptLine> prefix_;
  /// Offset in the log of data_[prefixEnd_].
  std::uint64_t base_ = 0;
  std::vector<Rule> rules_;
  /// Whether keepFor() was called: text is dropped from then on.
  bool keeping_ = false;
  std::function<void(std::string_view)> watcher_;
  std::size_t watched_ = 0;
  std::string joined_;
};

}  // namespace nodara
