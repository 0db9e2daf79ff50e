#include "logtext/program_recognition.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "logtext/text_lines.h"

namespace nodara {
namespace {

/// A program told by a banner word among its first lines (any line for 0).
class BannerProgram : public ProgramReader {
 public:
  BannerProgram(std::string_view name, std::string_view banner,
                std::size_t lines)
      : name_(name), banner_(banner), lines_(lines) {}

  std::string_view name() const override { return name_; }
  std::size_t bannerLines() const override { return lines_; }
  bool holdsBanner(std::string_view lines) const override {
    ++asked;
    return lines.find(banner_) != std::string_view::npos;
  }
  std::vector<BlockRule> stateBlocks() const override { return {}; }
  std::vector<BlockRule> orbitalBlocks() const override { return {}; }
  std::optional<ExcitationBlock> readStates(
      const std::vector<LastBlock>&) const override {
    return std::nullopt;
  }
  OrbitalEnergyList readOrbitals(const std::vector<LastBlock>&) const override {
    return {};
  }
  std::string_view noCalculationMessage() const override { return ""; }

  /// How often holdsBanner() was called.
  mutable int asked = 0;

 private:
  std::string_view name_;
  std::string_view banner_;
  std::size_t lines_;
};

const BannerProgram kShort("short", "SHORT", 3);
const BannerProgram kLong("long", "LONG", 6);
const BannerProgram kAnywhere("anywhere", "ANYWHERE", 0);
const ProgramList kPrograms = {&kShort, &kLong, &kAnywhere};

std::string lines(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += "line\n";
  return text;
}

std::string nameOf(const ProgramReader* program) {
  return program == nullptr ? "none" : std::string(program->name());
}

/// The program told from `text`, fed a line at a time or whole.
std::string programOf(std::string_view text, bool lineByLine) {
  ProgramRecognition recognition(kPrograms);
  if (lineByLine) {
    for (std::size_t pos = 0; pos < text.size(); pos = nextLine(text, pos)) {
      recognition.take(text.substr(pos, nextLine(text, pos) - pos));
    }
  } else {
    recognition.take(text);
  }
  recognition.finish();
  return nameOf(recognition.program());
}

// The first program whose banner stands within its own first lines; the
// program of any line only when all others are ruled out, its banner
// before or after theirs.
TEST(ProgramRecognitionTest, FirstProgramWhoseWindowHoldsItsBanner) {
  const std::pair<std::string, std::string> cases[] = {
      {lines(2) + "SHORT\n", "short"},
      {lines(3) + "SHORT\n", "none"},
      {"LONG\nSHORT\n", "short"},
      {lines(5) + "LONG\n", "long"},
      {lines(6) + "LONG\n", "none"},
      {"ANYWHERE\nLONG\n", "long"},
      {"ANYWHERE\n" + lines(10), "anywhere"},
      {lines(10) + "ANYWHERE", "anywhere"},
      {lines(5) + "ANYWHERE LONG\n", "long"},
      {lines(6) + "ANYWHERE LONG\n", "anywhere"},
      {"", "none"},
  };
  for (const auto& [text, name] : cases) {
    for (const bool lineByLine : {true, false}) {
      SCOPED_TRACE(text + (lineByLine ? " line by line" : " whole"));
      EXPECT_EQ(programOf(text, lineByLine), name);
    }
  }
}

// A program is taken as soon as those before it are ruled out, so a log is
// held back by the windows of those only; the program of any line is the
// candidate once all others are ruled out, and is recognised by its banner.
TEST(ProgramRecognitionTest, CandidateIsKnownAsSoonAsItCanBe) {
  ProgramRecognition shortFirst(kPrograms);
  shortFirst.take("SHORT\n");
  EXPECT_EQ(nameOf(shortFirst.candidate()), "short");
  EXPECT_TRUE(shortFirst.recognised());

  ProgramRecognition longSecond(kPrograms);
  longSecond.take("LONG\n" + lines(1));
  EXPECT_EQ(longSecond.candidate(), nullptr);
  longSecond.take(lines(1));
  EXPECT_EQ(nameOf(longSecond.candidate()), "long");

  ProgramRecognition anywhere(kPrograms);
  anywhere.take(lines(5));
  EXPECT_EQ(anywhere.candidate(), nullptr);
  anywhere.take(lines(1));
  EXPECT_EQ(nameOf(anywhere.candidate()), "anywhere");
  EXPECT_FALSE(anywhere.recognised());
  anywhere.take("ANYWHERE\n");
  EXPECT_TRUE(anywhere.recognised());
}

// Once a program is recognised, the programs after it are not asked: the
// program of any line would otherwise search all of a mapped log.
TEST(ProgramRecognitionTest, ProgramsAfterTheOneRecognisedAreNotAsked) {
  const BannerProgram first("first", "FIRST", 3);
  const BannerProgram anywhere("anywhere", "ANYWHERE", 0);
  ProgramRecognition recognition({&first, &anywhere});
  recognition.take("FIRST\n" + lines(10));
  recognition.finish();
  EXPECT_EQ(nameOf(recognition.program()), "first");
  EXPECT_EQ(anywhere.asked, 0);
}

// The windows end at kLongestLogStart bytes, however few lines that is.
TEST(ProgramRecognitionTest, WindowsEndAtTheLongestStart) {
  const std::string longLine(kLongestLogStart, 'x');
  for (const bool lineByLine : {true, false}) {
    EXPECT_EQ(programOf(longLine + "\nSHORT\n", lineByLine), "none");
    EXPECT_EQ(programOf(longLine.substr(6) + "\nSHORT\n", lineByLine), "short");
  }
}

}  // namespace
}  // namespace nodara
