/// A log that arrives in pieces, held as whole lines.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "logtext/large_buffer.h"

namespace nodara {

/// Thrown when what a reading must keep of a log outgrows its budget.
class BudgetExceeded : public std::length_error {
 public:
  explicit BudgetExceeded(std::size_t budget);
  std::size_t budget() const { return budget_; }

 private:
  std::size_t budget_;
};

/// Holds a log that arrives in pieces in one buffer filled at its end: the
/// text kept of it so far, then the lines read since. Hands each run of
/// whole lines on once, in order. When the buffer runs full, its keeper
/// rewrites the whole lines to what it keeps of them and the line not yet
/// ended moves up behind them; the buffer grows only while the kept text
/// fills most of it, so that each kept byte is gone over a bounded number
/// of times. Lines are held whole however long they are, and the buffer
/// never grows past its budget. Not copyable.
class LineBuffer {
 public:
  /// Decides what is kept of the whole lines when the buffer runs full.
  class Keeper {
   public:
    virtual ~Keeper() = default;
    /// Rewrites the whole lines at `text`, `size` bytes, in place to what
    /// is kept of them; returns the length kept, at most `size`.
    virtual std::size_t keep(char* text, std::size_t size) = 0;
  };

  /// A buffer of `capacity` bytes at first, which room() leaves at least
  /// `leastRoom` bytes free, and which holds at most `budget` bytes of kept
  /// text besides.
  explicit LineBuffer(std::size_t capacity = kFirstCapacity,
                      std::size_t leastRoom = kLeastRoom,
                      std::size_t budget = kBudget);
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;

  /// Room for the log's next bytes, `size` of them, at least the least
  /// room. Throws BudgetExceeded when the kept text leaves none within the
  /// budget, and what the keeper throws.
  char* room(std::size_t& size);
  /// Takes `bytes` more bytes of the log, written at room().
  void wrote(std::size_t bytes);
  /// Copies the log's next bytes.
  void append(std::string_view bytes);
  /// After the log's last byte: its last line counts even without '\n',
  /// and the keeper, if there is one, keeps what it needs of all lines.
  void finish();

  /// All the buffer holds: the kept text, then the lines read since.
  std::string_view text() const { return {data_.data(), used_}; }

  /// Calls `watcher` with every run of whole lines read from now on, once
  /// and in order, until it is replaced.
  void watch(std::function<void(std::string_view lines)> watcher);
  /// From now on `keeper` (which must outlive the buffer's use) decides
  /// what is kept; until then everything is.
  void keepWith(Keeper& keeper) { keeper_ = &keeper; }

  static constexpr std::size_t kFirstCapacity = std::size_t{8} << 20;
  static constexpr std::size_t kLeastRoom = std::size_t{1} << 20;
  static constexpr std::size_t kBudget = std::size_t{256} << 20;

 private:
  void compact();
  void grow();
  void watchLines();

  LargeBuffer data_;
  std::size_t leastRoom_;
  std::size_t budget_;
  std::size_t used_ = 0;
  /// Where the line not yet ended by '\n' starts.
  std::size_t lineStart_ = 0;
  /// How far the watcher has seen.
  std::size_t watched_ = 0;
  Keeper* keeper_ = nullptr;
  std::function<void(std::string_view)> watcher_;
};

}  // namespace nodara
