/// Reading a mapped file that another process shrinks meanwhile.
#pragma once

#include <cstddef>

namespace nodara {

/// Watches one read-only file mapping while it lives. Reading a mapped page
/// that the file no longer has (it was truncated after mapping) raises
/// SIGBUS. For a watched mapping the handler puts zero pages in place of
/// the whole mapping and marks it, so that the reading goes on, through
/// zeros, and the reader asks afterwards whether that happened. SIGBUS
/// anywhere else keeps its usual effect. Movable, not copyable.
class MappingGuard {
 public:
  MappingGuard() = default;
  /// `start` is the page-aligned start of the mapping.
  MappingGuard(const char* start, std::size_t size);
  ~MappingGuard();
  MappingGuard(MappingGuard&& other) noexcept;
  MappingGuard& operator=(MappingGuard&& other) noexcept;
  MappingGuard(const MappingGuard&) = delete;
  MappingGuard& operator=(const MappingGuard&) = delete;

  /// Whether a read of the mapping found a page the file no longer had.
  bool faulted() const;

 private:
  void release();

  int slot_ = -1;  ///< -1: nothing watched
};

}  // namespace nodara
