// A log reads the same whichever way it comes: a plain file, which the tool
// maps, or through a pipe, packed, or under an address-space limit that
// leaves no room to map it, which the tool reads in pieces.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_fixture.h"
#include "e2e/program_fixtures.h"
#include "support/archives.h"
#include "support/text_files.h"

namespace nodara {
namespace {

namespace fs = std::filesystem;

const std::string kMarker = " Excitation energies and oscillator strengths:\n";
const std::string kState =
    " Excited State   1:      Singlet-A      3.5013 eV  354.11 nm  "
    "f=0.0123  <S**2>=0.000\n";
const std::string kContribution = "      11 -> 20         0.70000\n";

/// The fixture logs of every program.
std::vector<std::string> fixturePaths() {
  std::vector<std::string> paths;
  for (const std::string& program : programNames()) {
    const std::vector<std::string> logs = fixtureLogsOf(program);
    paths.insert(paths.end(), logs.begin(), logs.end());
  }
  return paths;
}

/// `text` `times` times.
std::string repeated(const std::string& text, std::size_t times) {
  std::string all;
  all.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) all += text;
  return all;
}

/// Texts no program meant to write, each named.
std::vector<std::pair<std::string, std::string>> hostileTexts() {
  const std::string twentyDigits = "      12345678901234567890 -> 20    0.7\n";
  std::string lines;
  for (int i = 0; lines.size() < (std::size_t{3} << 20); ++i) {
    lines += " line " + std::to_string(i) + " of other output\n";
  }
  return {
      // No program's output, whose first section holds a number beyond
      // the range of an int.
      {"two sections, no Gaussian",
       kMarker + kState + twentyDigits + kMarker + kState + kContribution},
      // A line of 3 MiB inside the last section.
      {"overlong line", " Gaussian\n" + kMarker + kState + kContribution +
                            std::string(std::size_t{3} << 20, 'x') + "\n" +
                            kState + kContribution},
      // A GAMESS-US block of states and an orbital block that never end.
      {"blocks without their end",
       " GAMESS VERSION = 2018\n SINGLET EXCITATIONS\n"
       " STATE #   1  ENERGY =    3.000000 EV\n"
       " OSCILLATOR STRENGTH =    0.500000\n"
       "     35      36    0.971166      -0.109449\n" +
           lines + "          EIGENVECTORS\n  1  2\n -0.5 0.1\n" + lines},
      // The word "Gaussian" only after 3 MiB of other lines.
      {"Gaussian late",
       lines + kMarker + kState + kContribution + " Gaussian\n"},
      // A section's marker after 1 MiB of blanks, on a line of its own.
      {"marker after a MiB of blanks",
       " Gaussian\n" + kMarker + kState +
           std::string(std::size_t{1} << 20, ' ') + kMarker + kState +
           kContribution},
      // A restricted NWChem run, whose last orbital block and module of
      // states never end, followed by 50 MiB of other output.
      {"NWChem and 50 MiB of other output",
       fileText(NODARA_TEST_DATA_DIR "/nwchem/nwchem72_tddft.out") +
           repeated(lines, 50 / 3 + 1)},
  };
}

/// What a run gave: its console text with the log's name replaced, its
/// status, and its document with the timestamp masked (empty for none).
struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
  std::string document;
};

class ReadingWaysE2eTest : public E2eFixture {
 protected:
  void SetUp() override {
    E2eFixture::SetUp();
    makeFiles("cubes", {"mol_S1_hole.cub", "mol_S1_ele.cub", "mol_oH.cub",
                        "mol_oL.cub"});
  }

  /// Runs `run` (on the log named `given`) and tells what it gave, with
  /// `given` written as `shownAs`.
  Outcome outcomeOf(const ToolRun& run, const std::string& given,
                    const std::string& shownAs) const {
    fs::remove(path("out.json"));
    const ToolResult result = run.run();
    Outcome outcome;
    outcome.out = replaced(result.out, given, shownAs);
    outcome.err = replaced(result.err, given, shownAs);
    outcome.status = result.exited ? result.exitStatus : -result.signal;
    if (fs::exists(path("out.json"))) {
      outcome.document = maskTimestamp(readFile("out.json"), result);
    }
    return outcome;
  }

  ToolRun runOn(const std::string& log) const {
    return tool({"-d", "cubes", "-o", "out.json", "-l", log});
  }

  /// Expects the same console text, status and document from the log
  /// `text` mapped from a file, piped, and packed in a file and piped.
  void expectTheSameEveryWay(const std::string& text) const {
    writeFile("log", text);
    const std::string log = path("log");
    const Outcome mapped = outcomeOf(runOn(log), log, log);
    std::vector<std::pair<std::string, Outcome>> others = {
        {"piped", outcomeOf(runOn("/dev/stdin").withStandardInput(text),
                            "/dev/stdin", log)}};
    if (unpackedByTheTool(ArchiveFormat::Zstd)) {
      const std::string packed = compressedText(ArchiveFormat::Zstd, text);
      writeFile("log.zst", packed);
      others.emplace_back(
          "packed", outcomeOf(runOn(path("log.zst")), path("log.zst"), log));
      others.emplace_back(
          "packed and piped",
          outcomeOf(runOn("/dev/stdin").withStandardInput(packed), "/dev/stdin",
                    log));
    }
    for (const auto& [way, outcome] : others) {
      SCOPED_TRACE(way);
      EXPECT_EQ(outcome.out, mapped.out);
      EXPECT_EQ(outcome.err, mapped.err);
      EXPECT_EQ(outcome.status, mapped.status);
      EXPECT_EQ(outcome.document, mapped.document);
    }
  }
};

// Every fixture of every program, and texts no program wrote, give the
// same console text and document whichever way the log comes.
TEST_F(ReadingWaysE2eTest, EveryLogReadsTheSameWhicheverWayItComes) {
  for (const std::string& fixture : fixturePaths()) {
    SCOPED_TRACE(fixture);
    expectTheSameEveryWay(fileText(fixture));
  }
  for (const auto& [name, text] : hostileTexts()) {
    SCOPED_TRACE(name);
    expectTheSameEveryWay(text);
  }
}

// A plain log far larger than the address space the tool may use cannot
// be mapped; it is read in pieces, and gives what the mapped log gives.
TEST_F(ReadingWaysE2eTest, PlainLogsReadUnderAnAddressSpaceLimit) {
#ifdef NODARA_TOOL_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
  constexpr rlim_t kLimit = rlim_t{256} << 20;
  constexpr off_t kHole = off_t{768} << 20;
  // A fixture of each program: its first.
  for (const std::string& program : programNames()) {
    const std::string fixture = fixtureLogsOf(program).front();
    SCOPED_TRACE(fixture);
    // The fixture, then lines of a MiB of zeros that fill a hole of the
    // file, so that the file is large without being written.
    writeFile("log", fileText(fixture));
    const std::string log = path("log");
    const auto size = static_cast<off_t>(fs::file_size(log));
    ASSERT_EQ(truncate(log.c_str(), size + kHole), 0);
    const int fd = open(log.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    for (off_t at = size + (off_t{1} << 20); at <= size + kHole;
         at += off_t{1} << 20) {
      ASSERT_EQ(pwrite(fd, "\n", 1, at - 1), 1);
    }
    close(fd);
    const Outcome mapped = outcomeOf(runOn(log), log, log);
    const Outcome limited =
        outcomeOf(runOn(log).withAddressSpaceLimit(kLimit), log, log);
    EXPECT_EQ(mapped.status, 0) << mapped.err;
    EXPECT_EQ(limited.out, mapped.out);
    EXPECT_EQ(limited.err, mapped.err);
    EXPECT_EQ(limited.status, mapped.status);
    EXPECT_EQ(limited.document, mapped.document);
  }
}

// A log whose reading must keep more than the budget of kept text, or more
// than the memory the tool may use, fails once, with that reason: here a
// block of GAMESS-US states that never ends, read through a pipe.
TEST_F(ReadingWaysE2eTest, LogsNeedingMoreThanTheToolMayKeepFailWithTheReason) {
#ifdef NODARA_TOOL_SANITIZED
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
#endif
  const std::string state =
      " STATE #   1  ENERGY =    3.000000 EV\n"
      " OSCILLATOR STRENGTH =    0.500000\n"
      "     35      36    0.971166      -0.109449\n";
  const std::string head = " GAMESS VERSION = 2018\n SINGLET EXCITATIONS\n";
  struct Case {
    std::size_t blockMiB;
    rlim_t limit;  ///< 0: none
    std::string reason;
  };
  const Case cases[] = {
      {300, 0, "需保留的文本超过上限 256 MiB: /dev/stdin"},
      {200, rlim_t{160} << 20, "std::bad_alloc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::string log =
        head + repeated(state, (c.blockMiB << 20) / state.size());
    ToolRun run = runOn("/dev/stdin").withStandardInput(log);
    if (c.limit != 0) run.withAddressSpaceLimit(c.limit);
    const Outcome outcome = outcomeOf(run, "/dev/stdin", "/dev/stdin");
    EXPECT_EQ(outcome.err, "提取激发态数据失败: " + c.reason +
                               "\nFailed to generate config file!\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.document, "");
  }
}

// A read of the log that fails ends the run with the system's reason, not
// as a log truncated while it was read, plain or packed.
TEST_F(ReadingWaysE2eTest, FailedReadIsReportedWithItsReason) {
  const std::string text =
      fileText(NODARA_TEST_DATA_DIR "/gaussian/td_single_point.log");
  std::vector<std::string> ways = {text};
  if (unpackedByTheTool(ArchiveFormat::Zstd)) {
    ways.push_back(compressedText(ArchiveFormat::Zstd, text));
  }
  for (const std::string& bytes : ways) {
    ToolRun run = runOn("/dev/stdin").withStandardInput(bytes);
    // Reads of a MiB, those of a log's pieces, fail; the loader's do not.
    if (!run.withFailingSystemCall(SYS_read, EIO, 1 << 20)) {
      GTEST_SKIP() << "no seccomp filter for this architecture";
    }
    const Outcome outcome = outcomeOf(run, "/dev/stdin", "/dev/stdin");
    EXPECT_EQ(outcome.err,
              "提取激发态数据失败: Input/output error\n"
              "Failed to generate config file!\n");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.document, "");
  }
}

}  // namespace
}  // namespace nodara
