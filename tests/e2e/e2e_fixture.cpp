/*
 * Gives each end-to-end test its own empty temporary directory, root_, which every relative path
 * helper resolves against, and removes it after the test. Tests write inputs and read outputs
 * there; readDocument validates each document it reads. tool builds a ToolRun that runs in a
 * subdirectory of root_ with a fixed non-UTC time zone. maskTimestamp then checks that the
 * document's timestamp falls between the run's start and finish and swaps it for kTimestampMask,
 * so output can be compared with golden files.
 */
#include "e2e/e2e_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>

#include "e2e/document_check.h"
#include "support/temp_directory.h"
#include "support/timestamp_shape.h"

namespace nodara {
namespace fs = std::filesystem;
namespace {

// The exact bytes a document must begin with; the timestamp starts right after them.
constexpr const char* kDocumentStart =
    "{\n  \"version\": \"1.0\",\n  \"timestamp\": \"";
// The length of "YYYY-MM-DDTHH:MM:SS.ffffff": 19 characters up to the seconds plus 7 for the dot
// and six fractional digits.
constexpr std::size_t kTimestampLength = 26;
// Allowed error, in seconds, on either side of the run's start and finish times.
constexpr std::time_t kClockSlackSeconds = 3;

/// Seconds since the epoch of "YYYY-MM-DDTHH:MM:SS" read as UTC; -1 when
/// the text does not have that form.
std::time_t utcSeconds(const std::string& text) {
  std::tm calendar{};
  std::istringstream stream(text);
  stream >> std::get_time(&calendar, "%Y-%m-%dT%H:%M:%S");
  // get_time sets failbit when the text does not match the format.
  if (stream.fail()) return -1;
  // timegm reads the fields as UTC, whereas mktime would apply the test process's own time zone.
  return timegm(&calendar);
}

std::time_t toSeconds(std::chrono::system_clock::time_point time) {
  return std::chrono::system_clock::to_time_t(time);
}

}  // namespace

void E2eFixture::SetUp() {
  std::string pattern =
      (fs::temp_directory_path() / "nodara-e2e-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place and creates a uniquely named directory; on failure the
  // ASSERT leaves SetUp, so root_ stays empty and TearDown skips cleanup.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "mkdtemp " << pattern;
  root_ = pattern;
}

void E2eFixture::TearDown() {
  if (root_.empty()) return;
  unlockDirectories(root_);
  // This overload of remove_all reports failure through error instead of throwing, so a failed
  // cleanup is recorded as a test failure.
  std::error_code error;
  fs::remove_all(root_, error);
  EXPECT_FALSE(error) << "cannot remove " << root_ << ": " << error.message();
}

std::string E2eFixture::path(const std::string& relative) const {
  // An empty relative path gives root_ itself; "a/b" gives root_ + "/a/b".
  return relative.empty() ? root_ : root_ + "/" + relative;
}

void E2eFixture::makeDirectory(const std::string& relative) const {
  fs::create_directories(path(relative));
}

void E2eFixture::writeFile(const std::string& relative,
                           const std::string& content) const {
  // Binary mode writes content byte for byte, and trunc replaces any earlier file.
  std::ofstream file(path(relative), std::ios::binary | std::ios::trunc);
  file << content;
  ASSERT_TRUE(file.good()) << "cannot write " << path(relative);
}

void E2eFixture::makeFiles(const std::string& relative,
                           const std::vector<std::string>& names) const {
  makeDirectory(relative);
  // With an empty relative path the files land directly in root_.
  const std::string prefix = relative.empty() ? "" : relative + "/";
  for (const std::string& name : names) writeFile(prefix + name, "");
}

std::string E2eFixture::readFile(const std::string& relative) const {
  std::ifstream file(path(relative), std::ios::binary);
  // EXPECT rather than ASSERT, so a missing file yields an empty string and the test continues.
  EXPECT_TRUE(file.is_open()) << "cannot read " << path(relative);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string E2eFixture::readDocument(const std::string& relative) const {
  const std::string document = readFile(relative);
  EXPECT_TRUE(isValidDocument(document)) << relative;
  return document;
}

std::string E2eFixture::golden(const std::string& name) {
  const std::string file = std::string(NODARA_E2E_GOLDEN_DIR) + "/" + name;
  std::ifstream stream(file, std::ios::binary);
  EXPECT_TRUE(stream.is_open()) << "cannot read " << file;
  return std::string(std::istreambuf_iterator<char>(stream), {});
}

std::vector<std::string> E2eFixture::entryNames(
    const std::string& relative) const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(path(relative))) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no fixed order, so the names are sorted to make them comparable.
  std::sort(names.begin(), names.end());
  return names;
}

ToolRun E2eFixture::tool(const std::vector<std::string>& arguments,
                         const std::string& relative) const {
  ToolRun run(arguments);
  // POSIX "CST-8" is eight hours ahead of UTC, so a timestamp written in local time would miss the
  // UTC window maskTimestamp checks.
  run.inDirectory(path(relative)).withEnvironment("TZ", "CST-8");
  return run;
}

std::string E2eFixture::maskTimestamp(const std::string& document,
                                      const ToolResult& run) {
  EXPECT_TRUE(isValidDocument(document));
  const std::string start = kDocumentStart;
  const std::size_t end = start.size() + kTimestampLength;
  // Requires the exact prefix, a 26-character timestamp, then the closing quote, comma and
  // newline.
  if (document.size() < end + 3 ||
      document.compare(0, start.size(), start) != 0 ||
      document.compare(end, 3, "\",\n") != 0) {
    ADD_FAILURE() << "no version and timestamp lines at the start of:\n"
                  << document;
    // The unmasked document is returned, so any later comparison with a golden file fails as well.
    return document;
  }
  const std::string timestamp = document.substr(start.size(), kTimestampLength);
  EXPECT_TRUE(hasTimestampShape(timestamp)) << timestamp;
  // Only the first 19 characters are parsed: "2024-02-29T23:59:59.000001" becomes
  // "2024-02-29T23:59:59".
  const std::time_t seconds = utcSeconds(timestamp.substr(0, 19));
  EXPECT_GE(seconds, toSeconds(run.started) - kClockSlackSeconds) << timestamp;
  EXPECT_LE(seconds, toSeconds(run.finished) + kClockSlackSeconds) << timestamp;
  std::string masked = document;
  masked.replace(start.size(), kTimestampLength, kTimestampMask);
  return masked;
}

::testing::AssertionResult exitedWith(const ToolResult& result, int status) {
  if (result.exited && result.exitStatus == status) {
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  // When the tool did not exit normally, the signal that ended it is reported instead of a status.
  if (result.exited) {
    failure << "exit status " << result.exitStatus;
  } else {
    failure << "ended by signal " << result.signal;
  }
  return failure << ", expected status " << status << "; stderr:\n"
                 << result.err;
}

}  // namespace nodara
