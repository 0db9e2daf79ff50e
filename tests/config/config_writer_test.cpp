// ConfigGenerator: generateJson, writeConfigFile and generateConfig (the run
// without a log file).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "config/config_generator.h"
#include "config/json_document.h"
#include "support/child_process.h"
#include "support/temp_directory.h"
#include "support/text_files.h"
#include "support/timestamp_shape.h"

namespace nodara {
namespace {
namespace fs = std::filesystem;

/// The timestamp text of a document, or an empty text.
std::string timestampOf(const std::string& document) {
  // The key includes the newline and two-space indent before it, so only the top-level timestamp
  // line matches. The 26 bytes after the key are kept only if hasTimestampShape accepts them.
  const std::string key = "\n  \"timestamp\": \"";
  const std::size_t start = document.find(key);
  if (start == std::string::npos) return "";
  const std::string text = document.substr(start + key.size(), 26);
  return hasTimestampShape(text) ? text : "";
}

/// A generator on string streams and a unique temporary directory.
class ConfigWriterTest : public ::testing::Test {
 protected:
  // Appends a viewer whose id is the list's current size, so entries are numbered 0, 1, 2 in
  // insertion order. Its first file name is the title plus .cub.
  void addEntry(const std::string& title) {
    ViewerEntry entry;
    entry.id = static_cast<std::int32_t>(generator_.viewers.size());
    entry.title = title;
    entry.color1 = "#0000FF";
    entry.color2 = "#FF0000";
    entry.isoValue = "0.025";
    entry.fileName1 = title + ".cub";
    generator_.viewers.push_back(entry);
  }

  TempDirectory temp_;
  fs::path dir_ = temp_.path();
  std::ostringstream out_;
  std::ostringstream err_;
  ConfigGenerator generator_{Console(out_, err_)};
};

TEST_F(ConfigWriterTest, GenerateJsonRendersViewersWithTheCurrentTime) {
  addEntry("a");
  addEntry("b");
  // Timestamps are taken just before and after generateJson. Their fixed-width form makes string
  // comparison follow time order, so the document's timestamp must lie between them.
  const std::string before =
      formatTimestamp(std::chrono::system_clock::now()).value();
  const std::string document = generator_.generateJson();
  const std::string after =
      formatTimestamp(std::chrono::system_clock::now()).value();
  const std::string timestamp = timestampOf(document);
  ASSERT_EQ(26u, timestamp.size()) << document;
  EXPECT_LE(before, timestamp);
  EXPECT_GE(after, timestamp);
  // Apart from the time it picks, generateJson must match renderConfigDocument on the same
  // viewers.
  EXPECT_EQ(renderConfigDocument(generator_.viewers, timestamp), document);
}

TEST_F(ConfigWriterTest, WritesTheDocument) {
  addEntry("a");
  const fs::path output = dir_ / "out.json";
  ASSERT_TRUE(generator_.writeConfigFile(output.string()));
  const std::string document = fileText(output);
  EXPECT_EQ(renderConfigDocument(generator_.viewers, timestampOf(document)),
            document);
  EXPECT_EQ("", out_.str());
  EXPECT_EQ("", err_.str());
}

TEST_F(ConfigWriterTest, ExistingFileIsReplacedCompletely) {
  const fs::path output = dir_ / "out.json";
  // The 5000-byte file is longer than the document written over it, so any leftover tail would
  // make the comparison fail.
  std::ofstream(output) << std::string(5000, 'o');
  ASSERT_TRUE(generator_.writeConfigFile(output.string()));
  const std::string document = fileText(output);
  EXPECT_EQ(renderConfigDocument({}, timestampOf(document)), document);
}

TEST_F(ConfigWriterTest, MissingDirectoryGivesOpenMessage) {
  addEntry("a");
  const std::string output = (dir_ / "missing" / "out.json").string();
  EXPECT_FALSE(generator_.writeConfigFile(output));
  EXPECT_EQ("", out_.str());
  EXPECT_EQ("无法打开输出文件: " + output + "\n", err_.str());
  // The writer must not create the missing directory, and the viewer list is left as it was.
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  EXPECT_EQ(1u, generator_.viewers.size());
}

TEST_F(ConfigWriterTest, DirectoryInTheFilesPlaceGivesOpenMessage) {
  fs::create_directory(dir_ / "out.json");
  const std::string output = (dir_ / "out.json").string();
  EXPECT_FALSE(generator_.writeConfigFile(output));
  EXPECT_EQ("无法打开输出文件: " + output + "\n", err_.str());
}

TEST_F(ConfigWriterTest, DevFullGivesWriteMessage) {
  // Opening /dev/full succeeds but writing to it fails, so this test reaches the write message
  // rather than the open message.
  EXPECT_FALSE(generator_.writeConfigFile("/dev/full"));
  EXPECT_EQ("", out_.str());
  EXPECT_EQ("写入输出文件失败: /dev/full\n", err_.str());
}

TEST_F(ConfigWriterTest, FailedWriteMidwayGivesWriteMessageAndKeepsFile) {
  const fs::path output = dir_ / "out.json";
  std::ofstream(output) << "earlier";
  // A 100000-byte title makes the document far larger than the 4096-byte file size limit set
  // below.
  addEntry(std::string(100000, 'n'));
  // The limit and the write both run inside inChild, whose status must be 0. The lambda returns 0
  // only when the write failed, err_ holds exactly the write message and out_ is empty.
  const int status = inChild([&] {
    limitFileSize(4096);
    const bool written = generator_.writeConfigFile(output.string());
    const bool messageRight =
        err_.str() == "写入输出文件失败: " + output.string() + "\n" &&
        out_.str().empty();
    return !written && messageRight ? 0 : 1;
  });
  EXPECT_EQ(0, status);
  // After the failure the earlier contents remain, and no file whose name starts with
  // .nodara-config- is left in the directory.
  EXPECT_EQ("earlier", fileText(output));
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_NE(0u, entry.path().filename().string().rfind(".nodara-config-", 0))
        << entry.path();
  }
}

TEST_F(ConfigWriterTest, GenerateConfigWithoutLog) {
  std::ofstream(dir_ / "a_S1_hole.cub") << "cube\n";
  std::ofstream(dir_ / "a_S1_ele.cub") << "cube\n";
  std::ofstream(dir_ / "mol_oH.cub") << "cube\n";
  std::ofstream(dir_ / "mol_f+.cub") << "cube\n";
  ASSERT_TRUE(generator_.scanDirectory(dir_.string()));
  out_.str("");
  const std::string output = (dir_ / "config.json").string();
  ASSERT_TRUE(generator_.generateConfig(output));
  EXPECT_EQ("配置文件已生成: " + output + "\n共 3 个配置项\n", out_.str());
  EXPECT_EQ("", err_.str());
  // Four files give three entries because the hole and electron files of S1 share one. With no log
  // read, only the third entry carries notes, the same text the notes tests expect for an f+ part.
  ASSERT_EQ(3u, generator_.viewers.size());
  EXPECT_EQ("", generator_.viewers[0].notes);
  EXPECT_EQ("", generator_.viewers[1].notes);
  EXPECT_EQ("正值亲电", generator_.viewers[2].notes);
  const std::string document = fileText(output);
  EXPECT_EQ(renderConfigDocument(generator_.viewers, timestampOf(document)),
            document);
}

TEST_F(ConfigWriterTest, GenerateConfigIntoMissingDirectory) {
  std::ofstream(dir_ / "a.cub") << "cube\n";
  ASSERT_TRUE(generator_.scanDirectory(dir_.string()));
  out_.str("");
  const std::string output = (dir_ / "missing" / "config.json").string();
  EXPECT_FALSE(generator_.generateConfig(output));
  EXPECT_EQ("", out_.str());
  EXPECT_EQ("无法打开输出文件: " + output + "\n", err_.str());
  // The entry is built before the write fails, so the viewer list keeps it.
  EXPECT_EQ(1u, generator_.viewers.size());
}

}  // namespace
}  // namespace nodara
