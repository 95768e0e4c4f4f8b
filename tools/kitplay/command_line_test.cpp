#include "command_line.h"

#include <gtest/gtest.h>

namespace kitplay {
namespace {

TEST(CommandLine, ReadsEveryOptionInAnyOrder) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"--timeout", "1.5", "free_rect", "--script", "s.txt", "--trace",
                                "t.txt", "--trace-input", "--out", "shots", "--trace-random"},
                               o, error))
      << error;
  EXPECT_FALSE(o.list);
  EXPECT_EQ(o.program, "free_rect");
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.tracePath, "t.txt");
  EXPECT_TRUE(o.traceInput);
  EXPECT_TRUE(o.traceRandom);
  EXPECT_EQ(o.outDir, "shots");
  EXPECT_EQ(o.timeoutSeconds, 1.5);
}

TEST(CommandLine, DefaultsWithTheProgramAlone) {
  Options o;
  std::string error;
  ASSERT_TRUE(ParseCommandLine({"pipes_gl"}, o, error)) << error;
  EXPECT_EQ(o.program, "pipes_gl");
  EXPECT_TRUE(o.scriptPath.empty());
  EXPECT_TRUE(o.tracePath.empty());
  EXPECT_FALSE(o.traceInput);
  EXPECT_FALSE(o.traceRandom);
  EXPECT_EQ(o.outDir, ".");
  EXPECT_EQ(o.timeoutSeconds, 60);
  ASSERT_TRUE(ParseCommandLine({"--list"}, o, error));
  EXPECT_TRUE(o.list);
}

TEST(CommandLine, RefusesWhatIsNotOneOfTheTwoForms) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{}, "no program"},
      {{"--trace-input"}, "no program"},
      {{"--trace-random"}, "no program"},
      {{"free_rect", "free_box"}, "one program only"},
      {{"free_rect", "--script"}, "--script needs a value"},
      {{"free_rect", "--out", ""}, "--out needs a value"},
      {{"free_rect", "--timeout", "0"}, "--timeout needs"},
      {{"free_rect", "--timeout", "-3"}, "--timeout needs"},
      {{"free_rect", "--timeout", "5s"}, "--timeout needs"},
      {{"free_rect", "--timeout", "inf"}, "--timeout needs"},
      {{"free_rect", "--speed", "2"}, "unknown option --speed"},
      {{"free_rect", "--list"}, "unknown option --list"},
  };
  for (const auto& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, o, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace kitplay
