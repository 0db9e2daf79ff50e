// Runs with compressed logs: a gzip, bzip2, xz or zstd archive of a log
// gives what the log gives unpacked; a damaged one is reported, and one
// too large for memory fails as memory exhaustion does. The archives are
// made here from the fixture logs.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_fixture.h"
#include "e2e/expected_output.h"
#include "support/archives.h"
#include "support/text_files.h"

namespace nodara {
namespace {

const std::vector<std::string> kCubes = {
    "mol_S1_hole.cub", "mol_S1_ele.cub", "mol_S2_hole.cub", "mol_S2_ele.cub",
    "mol_oH1.cub",     "mol_oH.cub",     "mol_oL.cub",      "mol_oL1.cub"};

/// What a run printed and wrote, with the log's path written as LOG.
struct RunOutcome {
  std::string out;
  std::string err;
  int status;
  std::string document;
};

class CompressedLogE2eTest : public E2eFixture {
 protected:
  void SetUp() override {
    E2eFixture::SetUp();
    makeFiles("cubes", kCubes);
  }

  /// Runs the tool on the cubes with the log `log`, writing out.json.
  RunOutcome runWith(const std::string& log) {
    return outcomeOf(tool({"-d", "cubes", "-l", log, "-o", "out.json"}).run(),
                     log);
  }

  /// Runs the tool on the cubes with the log `bytes` piped to -l
  /// /dev/stdin, writing out.json.
  RunOutcome runPiped(const std::string& bytes) {
    return outcomeOf(tool({"-d", "cubes", "-l", "/dev/stdin", "-o", "out.json"})
                         .withStandardInput(bytes)
                         .run(),
                     "/dev/stdin");
  }

  /// What `result`, a run on the log `log`, printed and wrote; out.json is
  /// removed.
  RunOutcome outcomeOf(const ToolResult& result, const std::string& log) {
    RunOutcome outcome{replaced(result.out, log, "LOG"),
                       replaced(result.err, log, "LOG"),
                       result.exited ? result.exitStatus : -result.signal, ""};
    if (result.exited && result.exitStatus == 0) {
      outcome.document = maskTimestamp(readFile("out.json"), result);
      EXPECT_EQ(unlink(path("out.json").c_str()), 0);
    }
    return outcome;
  }

  /// Expects `text` to give, gzip-packed, what it gives plain, and the
  /// notes of HOMO-1, HOMO, LUMO and LUMO+1 to be `orbitalNotes`.
  void expectOrbitalNotesPackedAsPlain(
      const std::string& text, const std::vector<std::string>& orbitalNotes);

  /// Expects the run on `log` to fail as an archive that cannot be unpacked
  /// fails, leaving no output file.
  void expectUnpackFailure(const std::string& log) {
    const RunOutcome outcome = runWith(log);
    EXPECT_EQ(outcome.err, libraryError("无法解压文件: LOG") +
                               "Failed to generate config file!\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(entryNames(""),
              (std::vector<std::string>{"cubes", log, "plain.log"}));
  }
};

void expectSameOutcome(const RunOutcome& got, const RunOutcome& expected) {
  EXPECT_EQ(got.out, expected.out);
  EXPECT_EQ(got.err, expected.err);
  EXPECT_EQ(got.status, expected.status);
  EXPECT_EQ(got.document, expected.document);
}

// Each format of a Gaussian log and of an ORCA output, in one piece and in
// two concatenated pieces, gives the document and the console text of the
// log unpacked; a format the build does not read is reported.
TEST_F(CompressedLogE2eTest, ArchivesReadAsTheLogUnpacked) {
  for (const std::string fixture :
       {"gaussian/td_single_point.log", "orca/orca6_tda_triplets.out"}) {
    const std::string text = testDataText(fixture);
    writeFile("plain.log", text);
    const RunOutcome plain = runWith("plain.log");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::size_t middle = text.find('\n', text.size() / 2) + 1;
    for (const ArchiveFormat format : kArchiveFormats) {
      SCOPED_TRACE(fixture + " as " + formatName(format));
      const std::string log = "mol" + formatSuffix(format);
      if (!unpackedByTheTool(format)) {
        GTEST_LOG_(INFO) << formatName(format) << " is not built in";
        continue;
      }
      writeFile(log, compressedText(format, text));
      expectSameOutcome(runWith(log), plain);
      writeFile(log, compressedText(format, text.substr(0, middle)) +
                         compressedText(format, text.substr(middle)));
      expectSameOutcome(runWith(log), plain);
      ASSERT_EQ(unlink(path(log).c_str()), 0);
    }
  }
}

// Archives as the common tools write them read as the log unpacked, from
// the file and from a pipe, their parts unpacked side by side: pzstd's
// frames each after a skippable frame, pbzip2's stream per block, the
// blocks of bzip2 and lbzip2 in one stream, xz -T's blocks with their
// sizes, bgzip's members with their extra field and its empty last member.
// The log is long enough for several frames, streams, blocks and members.
TEST_F(CompressedLogE2eTest, ArchivesOfTheCommonToolsReadAsTheLogUnpacked) {
  std::string padding;
  while (padding.size() < (3u << 20)) padding += " Leave Link  502\n";
  writeFile("plain.log",
            testDataText("gaussian/td_single_point.log") + padding);
  const RunOutcome plain = runWith("plain.log");
  ASSERT_EQ(plain.status, 0) << plain.err;
  struct Case {
    ArchiveFormat format;
    const char* package;  ///< the Debian package of the tool
    std::vector<std::string> command;
    const char* archive;  ///< what the tool writes
  };
  const Case cases[] = {
      {ArchiveFormat::Zstd,
       "zstd",
       {"/usr/bin/pzstd", "-q", "-f", "-1", "-p", "2", "plain.log", "-o",
        "mol.zst"},
       "mol.zst"},
      {ArchiveFormat::Bzip2,
       "pbzip2",
       {"/usr/bin/pbzip2", "-f", "-k", "-1", "-p2", "plain.log"},
       "plain.log.bz2"},
      {ArchiveFormat::Bzip2,
       "lbzip2",
       {"/usr/bin/lbzip2", "-f", "-k", "-1", "-n", "2", "plain.log"},
       "plain.log.bz2"},
      {ArchiveFormat::Bzip2,
       "bzip2",
       {"/usr/bin/bzip2", "-f", "-k", "-1", "plain.log"},
       "plain.log.bz2"},
      {ArchiveFormat::Xz,
       "xz-utils",
       {"/usr/bin/xz", "-f", "-k", "-1", "-T2", "--block-size=1MiB",
        "plain.log"},
       "plain.log.xz"},
      {ArchiveFormat::Gzip,
       "tabix",
       {"/usr/bin/bgzip", "-f", "-k", "plain.log"},
       "plain.log.gz"},
  };
  for (const Case& c : cases) {
    if (!unpackedByTheTool(c.format)) continue;
    SCOPED_TRACE(c.command.front());
    const std::vector<std::string> arguments(c.command.begin() + 1,
                                             c.command.end());
    const ToolResult packing =
        tool(arguments).withBinary(c.command.front()).run();
    ASSERT_TRUE(exitedWith(packing, 0))
        << "the tests need the Debian package " << c.package;
    expectSameOutcome(runWith(c.archive), plain);
    expectSameOutcome(runPiped(readFile(c.archive)), plain);
    ASSERT_EQ(unlink(path(c.archive).c_str()), 0);
  }
}

// Hand-made archives in the forms the formats allow and their tools read:
// zstd skippable frames before, between and after frames, and xz streams
// followed by stream padding, four zero bytes or a multiple of four.
TEST_F(CompressedLogE2eTest, SkippableFramesAndStreamPaddingAreSkipped) {
  const std::string text = testDataText("gaussian/td_single_point.log");
  writeFile("plain.log", text);
  const RunOutcome plain = runWith("plain.log");
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::size_t middle = text.find('\n', text.size() / 2) + 1;
  const std::string head = text.substr(0, middle);
  const std::string tail = text.substr(middle);
  const std::string padding(4, '\0');
  struct Case {
    ArchiveFormat format;
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {ArchiveFormat::Zstd, "a leading skippable frame",
       zstdSkippableFrame(std::string("\x40\x01\0\0", 4)) +
           compressedText(ArchiveFormat::Zstd, text)},
      {ArchiveFormat::Zstd, "skippable frames everywhere",
       zstdSkippableFrame("", 15) + compressedText(ArchiveFormat::Zstd, head) +
           zstdSkippableFrame("between", 3) +
           compressedText(ArchiveFormat::Zstd, tail) +
           zstdSkippableFrame("end", 9)},
      {ArchiveFormat::Xz, "stream padding",
       compressedText(ArchiveFormat::Xz, text) + padding},
      {ArchiveFormat::Xz, "concatenated streams with padding",
       compressedText(ArchiveFormat::Xz, head) + padding + padding +
           compressedText(ArchiveFormat::Xz, tail) + padding},
  };
  for (const Case& c : cases) {
    if (!unpackedByTheTool(c.format)) continue;
    SCOPED_TRACE(c.what);
    const std::string log = "mol" + formatSuffix(c.format);
    writeFile(log, c.bytes);
    expectSameOutcome(runWith(log), plain);
    expectSameOutcome(runPiped(c.bytes), plain);
    ASSERT_EQ(unlink(path(log).c_str()), 0);
  }
}

// A text that starts with some of an archive's header bytes, "BZh" and
// a blank or gzip's 1F 8B and text, is a log like any other, from a file
// or a pipe.
TEST_F(CompressedLogE2eTest, TextsStartingLikeAnArchiveReadAsText) {
  const std::string text = testDataText("gaussian/td_single_point.log");
  writeFile("plain.log", text);
  const RunOutcome plain = runWith("plain.log");
  ASSERT_EQ(plain.status, 0) << plain.err;
  for (const std::string start : {"BZh ", "\x1f\x8b"}) {
    SCOPED_TRACE(::testing::PrintToString(start));
    writeFile("mol.log", start + text);
    expectSameOutcome(runWith("mol.log"), plain);
    expectSameOutcome(runPiped(start + text), plain);
  }
}

// A long optimisation log, whose sections are read while it still unpacks,
// gives what it gives unpacked.
TEST_F(CompressedLogE2eTest, LongLogReadWhileUnpackingReadsAsUnpacked) {
  const std::string steps = testDataText("gaussian/opt_td.log");
  const std::size_t first = steps.find("Excitation energies");
  const std::size_t last = steps.rfind("Excitation energies");
  ASSERT_LT(first, last);
  const std::size_t from = steps.rfind('\n', first) + 1;
  const std::size_t to = steps.rfind('\n', last) + 1;
  std::string text = steps.substr(0, to);
  while (text.size() < (24u << 20)) text += steps.substr(from, to - from);
  text += steps.substr(to);
  writeFile("plain.log", text);
  const RunOutcome plain = runWith("plain.log");
  ASSERT_EQ(plain.status, 0) << plain.err;
  for (const ArchiveFormat format :
       {ArchiveFormat::Gzip, ArchiveFormat::Zstd}) {
    if (!unpackedByTheTool(format)) continue;
    SCOPED_TRACE(formatName(format));
    const std::string log = "mol" + formatSuffix(format);
    writeFile(log, compressedText(format, text));
    expectSameOutcome(runWith(log), plain);
    ASSERT_EQ(unlink(path(log).c_str()), 0);
  }
}

// A damaged archive fails the log as a file that cannot be read; nothing
// of it is read, no file is written and an earlier one stays as it was.
// An archive of nothing is an empty log.
TEST_F(CompressedLogE2eTest, BrokenArchivesWriteNoFile) {
  const std::string text = testDataText("gaussian/td_single_point.log");
  writeFile("plain.log", text);
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    SCOPED_TRACE(formatName(format));
    const std::string packed = compressedText(format, text);
    std::string corrupted = packed;
    corrupted[corrupted.size() / 2] ^= 0x55;
    const std::string log = "mol" + formatSuffix(format);
    const std::pair<std::string, std::string> damaged[] = {
        {"cut short", packed.substr(0, packed.size() * 2 / 3)},
        {"a byte changed", corrupted},
        {"only the header", packed.substr(0, kLongestMagic)},
    };
    for (const auto& [what, bytes] : damaged) {
      SCOPED_TRACE(what);
      writeFile(log, bytes);
      expectUnpackFailure(log);
    }
    writeFile(log, compressedText(format, ""));
    const RunOutcome empty = runWith(log);
    EXPECT_EQ(empty.err,
              "无效的Gaussian文件\nFailed to generate config file!\n");
    EXPECT_EQ(empty.status, 1);
    ASSERT_EQ(unlink(path(log).c_str()), 0);
  }
  writeFile("earlier.json", "{}\n");
  writeFile("mol.gz", "\x1f\x8b");
  const ToolResult result =
      tool({"-d", "cubes", "-l", "mol.gz", "-o", "earlier.json"}).run();
  EXPECT_TRUE(exitedWith(result, 1));
  EXPECT_EQ(readFile("earlier.json"), "{}\n");
}

// A compressed log is read in little memory, however large its text: one
// that unpacks to four times the address space the tool may use reads as
// one of its parts read plain; so does a small archive in every format.
TEST_F(CompressedLogE2eTest, ArchivesReadUnderAnAddressSpaceLimit) {
#ifdef NODARA_TOOL_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
  constexpr rlim_t kLimit = 256 << 20;
  std::string padding;
  while (padding.size() < (4u << 20)) padding += " Leave Link  502\n";
  const std::string part =
      testDataText("gaussian/td_single_point.log") + padding;
  writeFile("plain.log", part);
  const RunOutcome plain = runWith("plain.log");
  ASSERT_EQ(plain.status, 0) << plain.err;
  struct Case {
    ArchiveFormat format;
    int parts;
  };
  std::vector<Case> cases = {{ArchiveFormat::Zstd, 256}};
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    cases.push_back({format, 1});
  }
  for (const Case& c : cases) {
    if (!unpackedByTheTool(c.format)) continue;
    SCOPED_TRACE(formatName(c.format) + " of " + std::to_string(c.parts) +
                 " parts");
    const std::string packedPart = compressedText(c.format, part);
    std::string packed;
    for (int i = 0; i < c.parts; ++i) packed += packedPart;
    const std::string log = "mol" + formatSuffix(c.format);
    writeFile(log, packed);
    const ToolResult result = tool({"-d", "cubes", "-l", log, "-o", "out.json"})
                                  .withAddressSpaceLimit(kLimit)
                                  .run();
    ASSERT_TRUE(exitedWith(result, 0)) << result.err;
    EXPECT_EQ(replaced(result.out, log, "LOG"), plain.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(maskTimestamp(readFile("out.json"), result), plain.document);
    ASSERT_EQ(unlink(path(log).c_str()), 0);
  }
}

// Memory that runs out while an archive unpacks ends the import as memory
// exhaustion, not as a damaged archive: a zstd frame whose window of 2 GiB
// cannot be had under the address-space limit, though it unpacks without.
TEST_F(CompressedLogE2eTest, MemoryExhaustionWhileUnpackingIsNoDamage) {
#ifdef NODARA_TOOL_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
  if (!unpackedByTheTool(ArchiveFormat::Zstd)) GTEST_SKIP() << "no zstd";
  const std::string text = testDataText("gaussian/td_single_point.log");
  writeFile("plain.log", text);
  const RunOutcome plain = runWith("plain.log");
  writeFile("mol.zst", zstdFrameWithWindow(text, 31));
  expectSameOutcome(runWith("mol.zst"), plain);
  const ToolResult result =
      tool({"-d", "cubes", "-l", "mol.zst", "-o", "out.json"})
          .withAddressSpaceLimit(256 << 20)
          .run();
  EXPECT_EQ(result.err,
            "提取激发态数据失败: std::bad_alloc\nFailed to generate config "
            "file!\n");
  EXPECT_TRUE(exitedWith(result, 1));
  EXPECT_EQ(entryNames(""),
            (std::vector<std::string>{"cubes", "mol.zst", "plain.log"}));
}

/// `count` filler lines of `length` bytes each, line feed included.
std::string fillerLines(std::size_t count, std::size_t length) {
  std::string line(length - 1, '#');
  line += '\n';
  std::string lines;
  for (std::size_t i = 0; i < count; ++i) lines += line;
  return lines;
}

/// `count` filler lines before `text`, as long as it takes for the first
/// `word` of `text` to start at `offset` of the whole.
std::string withWordAt(const std::string& text, const std::string& word,
                       std::size_t offset, std::size_t count) {
  const std::size_t length = (offset - text.find(word)) / count;
  std::string filler = fillerLines(count - 1, length);
  const std::size_t last = offset - text.find(word) - filler.size();
  return filler + std::string(last - 1, '#') + "\n" + text;
}

// What decides the program, ORCA's banner in the first 100 lines or the
// word "Gaussian" anywhere, is found where the unpacked text is handed on
// in pieces: on a line that a piece's end cuts, and on line 100 after
// lines that span several pieces; on line 101 it is not ORCA's banner.
TEST_F(CompressedLogE2eTest, ProgramIsRecognisedAcrossPieces) {
  if (!unpackedByTheTool(ArchiveFormat::Zstd)) GTEST_SKIP() << "no zstd";
  const std::string orca = testDataText("orca/orca6_tda_triplets.out");
  const std::string banner = "O   R   C   A";
  const std::size_t bannerLine = static_cast<std::size_t>(
      std::count(orca.begin(), orca.begin() + orca.find(banner), '\n'));
  std::string gaussian = replaced(testDataText("gaussian/td_single_point.log"),
                                  "Gaussian", "Gauss");
  gaussian =
      replaced(gaussian, "Entering Gauss System", "Entering Gaussian System");
  const std::size_t cut = std::size_t{1} << 20;  // where a piece ends
  const std::pair<std::string, std::string> cases[] = {
      {"banner cut by a piece's end",
       withWordAt(orca, banner, cut - 5, 90 - bannerLine)},
      {"banner on line 100", fillerLines(99 - bannerLine, 30000) + orca},
      {"banner on line 101", fillerLines(100 - bannerLine, 30000) + orca},
      {"the only \"Gaussian\" cut by a piece's end",
       withWordAt(gaussian, "Gaussian", cut - 3, 50)},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    writeFile("plain.log", text);
    const RunOutcome plain = runWith("plain.log");
    writeFile("mol.zst", compressedText(ArchiveFormat::Zstd, text));
    expectSameOutcome(runWith("mol.zst"), plain);
    // Past line 100 the banner does not count: the text is read as
    // Gaussian output (it names the program once), without a TD section.
    EXPECT_EQ(plain.err, what == "banner on line 101"
                             ? "未在log中找到TDDFT段落（Excitation energies "
                               "and oscillator strengths:），退出。\nFailed "
                               "to generate config file!\n"
                             : "");
  }
}

/// The notes of the entry of `fileName` in `document`; "missing" when it
/// has none.
std::string notesOf(const std::string& document, const std::string& fileName) {
  const std::string key = "\"notes\": \"";
  const std::size_t entry =
      document.find("\"fileName1\": \"" + fileName + "\"");
  const std::size_t notes = document.find(key, entry);
  if (entry == std::string::npos || notes == std::string::npos) {
    return "missing";
  }
  const std::size_t start = notes + key.size();
  return document.substr(start, document.find("\"\n", start) - start);
}

void CompressedLogE2eTest::expectOrbitalNotesPackedAsPlain(
    const std::string& text, const std::vector<std::string>& orbitalNotes) {
  writeFile("plain.log", text);
  const RunOutcome plain = runWith("plain.log");
  ASSERT_EQ(plain.status, 0) << plain.err;
  writeFile("mol.gz", compressedText(ArchiveFormat::Gzip, text));
  expectSameOutcome(runWith("mol.gz"), plain);
  std::vector<std::string> notes;
  for (const char* file :
       {"mol_oH1.cub", "mol_oH.cub", "mol_oL.cub", "mol_oL1.cub"}) {
    notes.push_back(notesOf(plain.document, file));
  }
  EXPECT_EQ(notes, orbitalNotes);
}

// Occupied-eigenvalue lines that another line breaks count from the last
// unbroken run before the virtual lines, in a compressed log as in the
// plain one: with a line after its first three occupied lines, the HOMO of
// td_single_point.log is the sixth orbital of the last run, not the 21st.
TEST_F(CompressedLogE2eTest, BrokenOccupiedLinesCountFromTheirLastRun) {
  if (!unpackedByTheTool(ArchiveFormat::Gzip)) GTEST_SKIP() << "no gzip";
  std::string text = testDataText("gaussian/td_single_point.log");
  const std::string fourth = " Alpha  occ. eigenvalues --   -0.42876";
  const std::size_t at = text.find(fourth);
  ASSERT_NE(at, std::string::npos);
  text.insert(at, " Population analysis using the SCF density.\n");
  expectOrbitalNotesPackedAsPlain(text, {"5 = -7.3482 eV", "6 = -7.1389 eV",
                                         "7 = -0.8743 eV", "8 = -0.6501 eV"});
}

// A GAMESS-US output's HOMO is the count of the last "NUMBER OF OCCUPIED
// ORBITALS (ALPHA)" line, also when the packed output unpacks that line in
// a later piece than an earlier count: here 16, after a first count of 14
// and 12 MiB of other lines, more than the reading holds before it first
// drops what no reader needs.
TEST_F(CompressedLogE2eTest, LastOccupiedCountOfAPackedGamessOutputCounts) {
  if (!unpackedByTheTool(ArchiveFormat::Gzip)) GTEST_SKIP() << "no gzip";
  const std::string output = testDataText("gamess/gamess2018_tddft.out");
  const std::string count =
      " NUMBER OF OCCUPIED ORBITALS (ALPHA)          =   16\n";
  const std::size_t at = output.find(count);
  ASSERT_NE(at, std::string::npos);
  std::string text = output.substr(0, at) + replaced(count, "16", "14");
  for (int i = 0; text.size() < at + (std::size_t{12} << 20); ++i) {
    text += " ITER:" + std::to_string(i % 30 + 1) + "  ENERGY= -382.51" +
            std::to_string(100000 + i) +
            "  DEL(E)= -0.000001  DEM= 0.0000012  DIIS ERROR= 0.000034\n";
  }
  text += output.substr(at);
  expectOrbitalNotesPackedAsPlain(text, {"15 = -8.4410 eV", "16 = -6.2994 eV",
                                         "17 = -0.8490 eV", "18 = 2.2395 eV"});
}

// Both imports read one load of the log: once it is loaded, removing or
// replacing the file changes nothing, plain or compressed.
TEST_F(CompressedLogE2eTest, BothImportsReadOneLoad) {
  const std::string text = testDataText("gaussian/td_single_point.log");
  writeFile("plain.log", text);
  const RunOutcome plain = runWith("plain.log");
  std::vector<std::string> logs = {"plain.log"};
  for (const ArchiveFormat format : formatsTheToolUnpacks()) {
    logs.push_back("mol" + formatSuffix(format));
    writeFile(logs.back(), compressedText(format, text));
  }
  for (const std::string& log : logs) {
    SCOPED_TRACE(log);
    const std::string copy = log + ".copy";
    ASSERT_EQ(link(path(log).c_str(), path(copy).c_str()), 0);
    for (const bool remove : {true, false}) {
      const ToolResult result =
          tool({"-d", "cubes", "-l", log, "-o", "out.json"})
              .stoppingAt("orbital-energy-import")
              .onStop([&](pid_t pid) {
                if (remove) {
                  unlink(path(log).c_str());
                } else {
                  writeFile("other.log", "not a log any more\n");
                  rename(path("other.log").c_str(), path(log).c_str());
                }
                kill(pid, SIGCONT);
              })
              .run();
      ASSERT_TRUE(exitedWith(result, 0));
      EXPECT_EQ(replaced(result.out, log, "LOG"),
                replaced(plain.out, "plain.log", "LOG"));
      EXPECT_EQ(maskTimestamp(readFile("out.json"), result), plain.document);
      ASSERT_EQ(rename(path(copy).c_str(), path(log).c_str()), 0);
      ASSERT_EQ(link(path(log).c_str(), path(copy).c_str()), 0);
    }
    ASSERT_EQ(unlink(path(copy).c_str()), 0);
  }
}

// An archive cut short while it is read fails the import as a log
// truncated while read does, and only so, not also as damaged; one that
// grows is read as it was.
TEST_F(CompressedLogE2eTest, ArchiveTruncatedWhileReadFailsTheRun) {
  if (!unpackedByTheTool(ArchiveFormat::Zstd)) GTEST_SKIP() << "no zstd";
  const std::string text =
      testDataText("gaussian/td_single_point.log") + logLikeText(8 << 20);
  writeFile("plain.log", text);
  const RunOutcome plain = runWith("plain.log");
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string packed = compressedText(ArchiveFormat::Zstd, text);
  struct Case {
    const char* what;
    off_t newSize;  ///< -1: the file grows instead
  };
  const Case cases[] = {
      {"halved", static_cast<off_t>(packed.size() / 2)},
      {"emptied", 0},
      {"one byte shorter", static_cast<off_t>(packed.size() - 1)},
      {"grown", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile("mol.zst", packed);
    const ToolResult result =
        tool({"-d", "cubes", "-l", "mol.zst", "-o", "out.json"})
            .stoppingAt("excited-state-import")
            .onStop([&](pid_t pid) {
              if (c.newSize >= 0) {
                EXPECT_EQ(truncate(path("mol.zst").c_str(), c.newSize), 0);
              } else {
                std::ofstream(path("mol.zst"), std::ios::app) << "more";
              }
              kill(pid, SIGCONT);
            })
            .run();
    if (c.newSize < 0) {
      EXPECT_TRUE(exitedWith(result, 0)) << result.err;
      EXPECT_EQ(replaced(result.out, "mol.zst", "LOG"), plain.out);
      ASSERT_EQ(unlink(path("out.json").c_str()), 0);
      continue;
    }
    EXPECT_TRUE(exitedWith(result, 1));
    EXPECT_EQ(result.err,
              "提取激发态数据失败: 文件在读取时被截断\nFailed to generate "
              "config file!\n");
    EXPECT_EQ(entryNames(""),
              (std::vector<std::string>{"cubes", "mol.zst", "plain.log"}));
  }
}

/// Whether `line` is a progress line drawn in place: "\r读取log文件: 37%
/// (已读 1.20 GiB)" and the rest of the terminal's line cleared.
bool isProgressLine(const std::string& line) {
  const std::string start = "\r读取log文件: ";
  const std::string clear = "\x1b[K";
  if (line.rfind(start, 0) != 0 || line.size() < start.size() + clear.size() ||
      line.compare(line.size() - clear.size(), clear.size(), clear) != 0) {
    return false;
  }
  std::istringstream rest(
      line.substr(start.size(), line.size() - start.size() - clear.size()));
  int percent = -1;
  char sign = 0;
  std::string read;
  double amount = -1;
  std::string unit;
  return static_cast<bool>(rest >> percent >> sign >> read >> amount >> unit) &&
         percent >= 0 && percent <= 100 && sign == '%' && read == "(已读" &&
         amount >= 0 && (unit == "MiB)" || unit == "GiB)") && rest.eof();
}

/// Whether `err` is one or more progress lines, then the line erased.
bool isProgressThenErased(const std::string& err) {
  const std::string erase = "\r\x1b[K";
  if (err.size() <= erase.size() ||
      err.compare(err.size() - erase.size(), erase.size(), erase) != 0) {
    return false;
  }
  const std::string lines = err.substr(0, err.size() - erase.size());
  for (std::size_t start = 0; start < lines.size();) {
    const std::size_t next = lines.find('\r', start + 1);
    const std::size_t end = next == std::string::npos ? lines.size() : next;
    if (!isProgressLine(lines.substr(start, end - start))) return false;
    start = end;
  }
  return lines.rfind('\r', 0) == 0;
}

// On a terminal, a reading that takes more than a second shows its
// progress on one line of standard error, redrawn in place, and erases it
// before the next output; standard output and the document stay as they
// are. A quick reading shows nothing.
TEST_F(CompressedLogE2eTest, ProgressIsShownOnATerminal) {
  if (!unpackedByTheTool(ArchiveFormat::Zstd)) GTEST_SKIP() << "no zstd";
  const std::string noTerminal = pseudoTerminalProblem();
  if (!noTerminal.empty()) {
    GTEST_SKIP() << "no pseudo-terminal can be opened: " << noTerminal;
  }
  std::string padding;
  while (padding.size() < (32u << 20)) padding += " Leave Link  502\n";
  const std::string text =
      testDataText("gaussian/td_single_point.log") + padding;
  writeFile("plain.log", text);
  const RunOutcome plain = runWith("plain.log");
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string packed = compressedText(ArchiveFormat::Zstd, text);
  writeFile("mol.zst", packed);
  // Held still for more than a second once the reading has started.
  const auto slowRun = [&] {
    return tool({"-d", "cubes", "-l", "mol.zst", "-o", "out.json"})
        .withStandardError(ToolRun::Sink::Terminal)
        .stoppingAt("excited-state-import")
        .onStop([](pid_t pid) {
          usleep(1100 * 1000);
          kill(pid, SIGCONT);
        })
        .run();
  };
  ToolResult result = slowRun();
  ASSERT_TRUE(exitedWith(result, 0)) << result.err;
  EXPECT_TRUE(isProgressThenErased(result.err))
      << ::testing::PrintToString(result.err);
  EXPECT_EQ(replaced(result.out, "mol.zst", "LOG"), plain.out);
  EXPECT_EQ(maskTimestamp(readFile("out.json"), result), plain.document);

  writeFile("mol.zst", packed.substr(0, packed.size() - 1));
  result = slowRun();
  EXPECT_TRUE(exitedWith(result, 1));
  const std::string failure = libraryError("无法解压文件: mol.zst") +
                              "Failed to generate config file!\n";
  ASSERT_GT(result.err.size(), failure.size());
  EXPECT_EQ(result.err.substr(result.err.size() - failure.size()), failure);
  EXPECT_TRUE(isProgressThenErased(
      result.err.substr(0, result.err.size() - failure.size())))
      << ::testing::PrintToString(result.err);

  writeFile("mol.zst",
            compressedText(ArchiveFormat::Zstd,
                           testDataText("gaussian/td_single_point.log")));
  result = tool({"-d", "cubes", "-l", "mol.zst", "-o", "out.json"})
               .withStandardError(ToolRun::Sink::Terminal)
               .run();
  EXPECT_TRUE(exitedWith(result, 0));
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace nodara
