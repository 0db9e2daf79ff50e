#include "logtext/unpack_job.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "logtext/compression.h"
#include "logtext/log_buffer.h"
#include "support/archives.h"

namespace nodara {
namespace {

std::shared_ptr<UnpackJob> startJob(const std::string& packed) {
  return std::make_shared<UnpackJob>(std::make_shared<LogBuffer>(packed),
                                     compressionOf(packed));
}

// While the archive unpacks, what a reader sees grows and is always a
// prefix of the whole text; at the end it is the whole text, in every
// format, and the archive is not damaged.
TEST(UnpackJobTest, ReadersSeeTheTextGrowAsItUnpacks) {
  const std::string text = logLikeText(6 << 20);
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::shared_ptr<UnpackJob> job =
        startJob(compressedText(format, text));
    std::string_view seen = job->textSoFar();
    while (!job->ended()) {
      ASSERT_LE(seen.size(), text.size());
      ASSERT_EQ(seen, std::string_view(text).substr(0, seen.size()));
      const std::string_view more = job->waitBeyond(seen.size());
      ASSERT_GE(more.size(), seen.size());
      seen = more;
    }
    EXPECT_EQ(job->text(), text);
    EXPECT_EQ(job->textSoFar(), text);
    EXPECT_FALSE(job->damaged());
    EXPECT_FALSE(job->sourceTruncated());
  }
}

// A damaged archive ends its job marked as damaged, whatever it unpacked
// before the damage.
TEST(UnpackJobTest, DamagedArchiveIsMarked) {
  const std::string text = logLikeText(1 << 20);
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::string packed = compressedText(format, text);
    const std::shared_ptr<UnpackJob> job =
        startJob(packed.substr(0, packed.size() * 3 / 4));
    EXPECT_TRUE(job->damaged());
    EXPECT_LT(job->text().size(), text.size());
    EXPECT_EQ(job->waitBeyond(job->text().size()), job->text());
  }
}

// A job dropped while it still unpacks stops and leaves nothing running:
// no reader waits for it.
TEST(UnpackJobTest, DroppingARunningJobStopsIt) {
  const std::string text = logLikeText(4 << 20);
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::string packed = compressedText(format, text);
    for (const std::size_t waitFor : {std::size_t{0}, std::size_t{1} << 20}) {
      auto job = startJob(packed);
      if (waitFor > 0) job->waitBeyond(waitFor);
      job.reset();
    }
  }
}

// A LogBuffer over a running job reads the same: text() waits for the
// whole, complete() tells when it is there.
TEST(UnpackJobTest, LogBufferWaitsForTheWholeText) {
  if (!unpackedByTheTool(ArchiveFormat::Zstd)) GTEST_SKIP() << "no zstd";
  const std::string text = logLikeText(4 << 20);
  const LogBuffer log(startJob(compressedText(ArchiveFormat::Zstd, text)));
  EXPECT_EQ(log.text(), text);
  EXPECT_TRUE(log.complete());
  EXPECT_FALSE(log.damaged());
  EXPECT_FALSE(log.truncatedWhileRead());
}

}  // namespace
}  // namespace nodara
