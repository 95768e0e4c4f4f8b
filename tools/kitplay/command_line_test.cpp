/*
 * Checks how argument lists become Options or an error message, and how paths that reach one file
 * by different spellings or links are recognised. The parsing cases work on strings alone. The
 * path cases run in a temporary folder made current by the fixture, where relative names meet real
 * files and links. The clash cases chain the steps: arguments and a script text are parsed, and
 * both results go to FileClash.
 */
#include "command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kitplay {
namespace {

TEST(CommandLine, ReadsEveryOptionInAnyOrder) {
  Options o;
  std::string error;
  // PROGRAM stands between options here, so its place in the list cannot be what identifies it.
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
  // Exact comparison works because 1.5 has an exact binary form.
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
  // The same Options is filled again and still held pipes_gl before this call, so only the flag is
  // checked.
  ASSERT_TRUE(ParseCommandLine({"--list"}, o, error));
  EXPECT_TRUE(o.list);
}

TEST(CommandLine, RefusesWhatIsNotOneOfTheTwoForms) {
  const struct {
    std::vector<std::string> args;
    // A part of the message is enough: "--timeout needs" serves for 0, -3, 5s and inf alike.
    const char* says;
  } cases[] = {
      {{}, "the PROGRAM to play is missing"},
      {{"--trace-input"}, "the PROGRAM to play is missing"},
      {{"--trace-random"}, "the PROGRAM to play is missing"},
      {{"free_rect", "free_box"}, "one program only"},
      {{"free_rect", "--script"}, "--script needs a value"},
      {{"free_rect", "--out", ""}, "--out needs a value"},
      {{"free_rect", "--timeout", "0"}, "--timeout needs"},
      {{"free_rect", "--timeout", "-3"}, "--timeout needs"},
      {{"free_rect", "--timeout", "5s"}, "--timeout needs"},
      {{"free_rect", "--timeout", "inf"}, "--timeout needs"},
      {{"free_rect", "--speed", "2"}, "unknown option --speed"},
      {{"free_rect", "--list"}, "unknown option --list"},
      {{"free_rect", "--script", "a.txt", "--script", "b.txt"}, "--script is given twice"},
      {{"--script", "a.txt", "free_rect", "--script", "a.txt"}, "--script is given twice"},
      {{"free_rect", "--trace", "a.txt", "--trace", "b.txt"}, "--trace is given twice"},
      {{"free_rect", "--out", "a", "--out", "b"}, "--out is given twice"},
      {{"free_rect", "--timeout", "1", "--timeout", "2"}, "--timeout is given twice"},
  };
  for (const auto& c : cases) {
    // New for each row, so that an option read in one row cannot count as given in the next.
    Options o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, o, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// A fresh folder as the current one for the test's relative paths.
class InFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    // mkdtemp writes the chosen name over the six X's, so it needs this writable string; folder_
    // is set only after that.
    std::string folder = (fs::temp_directory_path() / "command_line_test-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    folder_ = folder;
    // Saved before the move, since TearDown has to return there.
    old_ = fs::current_path();
    fs::current_path(folder_);
    fs::create_directory("out");
    std::ofstream("s.txt") << "idle\n";
    fs::create_directory_symlink("out", "link");
    // A second name for the same file, with no link to resolve: comparing resolved paths alone
    // would not match it to s.txt.
    fs::create_hard_link("s.txt", "hard.txt");
  }
  void TearDown() override {
    // Step out first, so the folder being removed is no longer the current one.
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_, old_;
};

TEST_F(InFolder, SameFileSeesThroughSpellingsAndLinks) {
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"out/t.png", "out/t.png", true},        {"out/t.png", "./out//t.png", true},
      {"out/t.png", "out/../out/t.png", true}, {"out/t.png", "link/t.png", true},   // t.png not there yet
      {"s.txt", "hard.txt", true},             {"s.txt", "link/../s.txt", true},
      {"out/t.png", "out/u.png", false},       {"s.txt", "out/s.txt", false},
      {"out", "out/", true},                   {"out/a/b.png", "link/a/b.png", true},
  };
  // The answer must not depend on the order of the paths, nor on one being absolute. In the last
  // row even the folder out/a does not exist, yet link/a/b.png must match through link.
  for (const auto& c : cases) {
    EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(SameFile(c.b, c.a), c.same) << c.b << " " << c.a;
    EXPECT_EQ(SameFile((folder_ / c.a).string(), c.b), c.same) << c.a << " absolute, " << c.b;
  }
}

TEST_F(InFolder, ARunMayNotOverwriteItsScriptOrItsTrace) {
  const struct {
    std::vector<std::string> args;
    const char* script;
    const char* says;  // "" when nothing clashes
  } cases[] = {
      {{"kit_demo", "--script", "s.txt", "--trace", "t.txt"}, "idle\nsnap a.png\n", ""},
      {{"kit_demo", "--script", "s.txt", "--trace", "./hard.txt"}, "", "--trace ./hard.txt is the script"},
      {{"kit_demo", "--script", "s.txt", "--trace", "out/t.png", "--out", "out"}, "idle\nsnap t.png\n",
       "script line 2: snap \"t.png\" would overwrite the trace out/t.png"},
      {{"kit_demo", "--trace", "out/t.png", "--out", "link"}, "# shots\nsnap x.png\nsnap ./t.png\n",
       "script line 3: snap \"./t.png\" would overwrite the trace out/t.png"},
      {{"kit_demo", "--trace", "t.png"}, "snap t.png\n", "script line 1: snap \"t.png\" would overwrite the trace t.png"},
      {{"kit_demo", "--script", "s.txt", "--out", "."}, "snap hard.txt\n",
       "script line 1: snap \"hard.txt\" would overwrite the script s.txt"},
  };
  for (const auto& c : cases) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(c.args, o, error)) << error;
    const Script s = ParseScript(c.script);
    // Stops at a script that does not parse, so an empty answer cannot come from missing commands.
    ASSERT_EQ(s.errorLine, 0) << s.error;
    EXPECT_EQ(FileClash(o, s.commands), c.says) << c.script;
  }
}

}  // namespace
}  // namespace kitplay
