/// The bytes of a compressed log, read a piece at a time.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace nodara {

/// Reads an archive from its file in pieces of fixed size, or takes it from
/// memory, so that however large it is, little of it is held at a time.
/// The few bytes before the current position stay where they were, for a
/// decoder that gives back bytes it read ahead. Not copyable.
class PackedInput {
 public:
  /// Reads `head`, bytes of the archive already read, and then the file
  /// open at `fd` from its current offset, up to `size` bytes in all (less
  /// when it ends before; no limit for kUnknownSize), `readSize` bytes at
  /// a time: a file that grows is read as it was. The descriptor stays the
  /// caller's and must stay open while this reads.
  PackedInput(int fd, std::uint64_t size, std::size_t readSize = kReadSize,
              std::string_view head = {});
  /// Takes `bytes`, the whole archive, which must outlive this.
  explicit PackedInput(std::string_view bytes);
  PackedInput(const PackedInput&) = delete;
  PackedInput& operator=(const PackedInput&) = delete;

  /// The bytes read and not yet used; reads more when none are left. Empty
  /// once the input has ended (or a read failed).
  std::string_view available();
  /// At least `count` (up to kKeptBehind) bytes from the current position;
  /// fewer only when the input ends first.
  std::string_view peek(std::size_t count);
  /// Moves the position to `next`, a place in the last available() or
  /// peek(), or up to kKeptBehind bytes before it.
  void moveTo(const char* next);
  void consume(std::size_t count) { moveTo(available().data() + count); }

  /// Bytes read from the file so far; safe to ask from another thread.
  std::uint64_t bytesRead() const {
    return bytesRead_.load(std::memory_order_relaxed);
  }
  /// Whether the reading reached the end of the file (or failed); only
  /// for the thread that reads, or after it.
  bool ended() const { return ended_; }
  /// The errno of a read that failed, or 0; as ended().
  int readError() const { return readError_; }

  /// The size of an archive read to its end, whatever its size.
  static constexpr std::uint64_t kUnknownSize = ~std::uint64_t{0};

  /// Bytes before the position that a refill keeps in place.
  static constexpr std::size_t kKeptBehind = 64;
  /// How much of the file one read asks for.
  static constexpr std::size_t kReadSize = std::size_t{1} << 20;

 private:
  /// Reads more after what is held; returns false at the end.
  bool readMore();

  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::size_t readSize_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  const char* start_ = nullptr;  ///< the bytes held: [start_, end_)
  const char* position_ = nullptr;
  const char* end_ = nullptr;
  std::atomic<std::uint64_t> bytesRead_{0};
  bool ended_ = false;
  int readError_ = 0;
};

}  // namespace nodara
