/// Decoding the independent parts of an archive on several threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "logtext/large_buffer.h"
#include "logtext/packed_input.h"
#include "logtext/unpackers.h"

namespace nodara {

/// Decodes units of an archive that decode alone (a bzip2 block made a
/// stream of its own, a zstd frame) on a few threads of its own, and gives
/// them back in the order they were added. The caller bounds the memory:
/// it adds a unit only while fewer than mostPending() are waiting. Units
/// handed back are given out again with the memory of their bytes and
/// text, so that a long archive does not have the system clear fresh pages
/// for every unit. The threads block SIGINT, SIGTERM and SIGHUP. Not
/// copyable.
class UnitDecoding {
 public:
  enum class Outcome {
    Decoded,   ///< the whole unit, checked where its format has checksums
    Failed,    ///< damaged, cut short, or not a unit of its own
    TooLarge,  ///< its text would be larger than the decoder's limit
  };
  /// A unit's bytes and, once decoded, its text: the first textSize bytes
  /// of `text`, which keeps its memory from unit to unit.
  struct Unit {
    std::string packed;
    LargeBuffer text;
    std::size_t textSize = 0;
    /// The most text the bytes can hold, where the format tells it; or 0.
    std::size_t textBound = 0;
    Outcome outcome = Outcome::Failed;
    std::string_view decoded() const { return {text.data(), textSize}; }
  };
  /// Decodes a unit's bytes into its text; run on several threads at
  /// once. Throws std::bad_alloc only.
  using Decoder = std::function<Outcome(Unit& unit)>;

  /// Decodes a unit's bytes into its text, up to `limit` bytes, with
  /// `unpack`, which must take all of them as one whole part: the shape of
  /// every format's decoder.
  static Outcome decodeWhole(
      Unit& unit, std::size_t limit,
      const std::function<bool(PackedInput& in, TextSink& out)>& unpack);

  /// Starts `threads` threads that decode with `decode`.
  UnitDecoding(unsigned threads, Decoder decode);
  /// Waits for the units being decoded; the rest are dropped.
  ~UnitDecoding();
  UnitDecoding(const UnitDecoding&) = delete;
  UnitDecoding& operator=(const UnitDecoding&) = delete;

  /// How many units may wait at once: enough to keep every thread busy
  /// while the oldest is handed on.
  std::size_t mostPending() const { return 2 * threads_.size(); }
  std::size_t pending() const { return pending_.size(); }
  /// A unit to fill with bytes and add(): one handed back, emptied, or a
  /// new one.
  std::unique_ptr<Unit> spareUnit();
  /// Queues `unit`, its bytes filled in, to be decoded.
  void add(std::unique_ptr<Unit> unit);
  /// Waits until the oldest unit is decoded, and takes it out. Throws
  /// std::bad_alloc when a decoder ran out of memory. At least one unit
  /// must be pending.
  std::unique_ptr<Unit> takeOldest();
  /// Gives back a unit taken, to be given out again by spareUnit().
  void handBack(std::unique_ptr<Unit> unit);

 private:
  struct Job {
    std::unique_ptr<Unit> unit;
    bool done = false;
    bool outOfMemory = false;
  };
  void work();
  /// Stops the threads once they are done with their units.
  void stop();

  Decoder decode_;
  std::mutex mutex_;
  std::condition_variable added_;
  std::condition_variable finished_;
  /// Every unit added and not yet taken, oldest first.
  std::deque<std::unique_ptr<Job>> pending_;
  /// How many of pending_, from the oldest, a thread has started on.
  std::size_t started_ = 0;
  std::vector<std::unique_ptr<Unit>> spare_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace nodara
