#include "logtext/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace nodara {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Every size gives writable memory of that size; from 2 MiB on it starts
// on a 2 MiB boundary, where the system can give it huge pages.
TEST(LargeBufferTest, GivesAlignedWritableMemory) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, 2 * kMiB - 1,
                                 2 * kMiB, 3 * kMiB + 5, 16 * kMiB}) {
    SCOPED_TRACE(size);
    const LargeBuffer buffer(size);
    ASSERT_NE(buffer.data(), nullptr);
    EXPECT_EQ(buffer.size(), size);
    if (size >= 2 * kMiB) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % (2 * kMiB),
                0u);
    }
    std::memset(buffer.data(), 'x', size);
    if (size > 0) {
      EXPECT_EQ(buffer.data()[size - 1], 'x');
    }
  }
}

// A move hands the memory on and leaves the source empty, so that it is
// unmapped once.
TEST(LargeBufferTest, MoveHandsTheMemoryOn) {
  LargeBuffer first(3 * kMiB);
  first.data()[0] = 'a';
  char* const data = first.data();
  LargeBuffer second(std::move(first));
  EXPECT_EQ(first.data(), nullptr);
  EXPECT_EQ(second.data(), data);
  LargeBuffer third(kMiB);
  third = std::move(second);
  EXPECT_EQ(third.data(), data);
  EXPECT_EQ(third.size(), 3 * kMiB);
  EXPECT_EQ(third.data()[0], 'a');
}

}  // namespace
}  // namespace nodara
