/*
 * Checks the script parser and the file reader through their public functions, ParseScript and
 * ReadScriptFile. Tables pair source text with the expected command or the expected error, and a
 * loop runs each entry. Most parse errors are matched by line number and a fragment of the
 * message, so the wording around the fragment may change; the tests of escaping and of the size
 * limit compare whole messages. The file tests write their input into a temporary folder first.
 */
#include "script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace kitplay {
namespace {

// One source line and the fields its single command must have. A field the command does not use is
// given as empty and compared too, so stray values are noticed.
struct GoodLine {
  const char* source;
  Op op;
  std::vector<int64_t> numbers;
  std::string text;
};

TEST(ScriptParse, EveryCommandReadsItsArguments) {
  const GoodLine cases[] = {
      {"clock 1234", Op::Clock, {1234}, ""},
      {"clock 4294967295", Op::Clock, {4294967295LL}, ""},
      {"key 27", Op::Key, {27}, ""},
      {"key 0 72 13 255", Op::Key, {0, 72, 13, 255}, ""},
      {R"(text "a\"b\\c")", Op::Text, {}, "a\"b\\c"},
      {R"(text "# stays text")", Op::Text, {}, "# stays text"},
      {R"(text "")", Op::Text, {}, ""},
      {"mouse 10 -20 31", Op::Mouse, {10, -20, 31}, ""},
      {"mouse -32768 32767 0", Op::Mouse, {-32768, 32767, 0}, ""},
      {"down 16 17", Op::Down, {16, 17}, ""},
      {"up 0", Op::Up, {0}, ""},
      {"close", Op::Close, {}, ""},
      {"snap shots/first.png", Op::Snap, {}, "shots/first.png"},
      {R"(snap "with space.png")", Op::Snap, {}, "with space.png"},
      {"snap v1..2.png", Op::Snap, {}, "v1..2.png"},  // two dots inside a name are no folder up
      {"snap ..a/b...png", Op::Snap, {}, "..a/b...png"},
      {"idle", Op::Idle, {}, ""},
      {"polls 3", Op::Polls, {3}, ""},
      {"polls 0", Op::Polls, {0}, ""},
      {"frames 1", Op::Frames, {1}, ""},
      {"end", Op::End, {}, ""},
      {"film run/a.gif 3", Op::Film, {3}, "run/a.gif"},
      {"film a.gif 1 20", Op::Film, {1, 20}, "a.gif"},
      {"hold 1500", Op::Hold, {1500}, ""},
      {R"(console " 12 \"x\"")", Op::Console, {}, " 12 \"x\""},
      {" \t key 5\t  # a comment after it", Op::Key, {5}, ""},
      {"key 7#touching comment", Op::Key, {7}, ""},
  };
  for (const GoodLine& c : cases) {
    // Adds the source text to any failure below; without it the loop would not show which entry
    // failed.
    SCOPED_TRACE(c.source);
    const Script s = ParseScript(c.source);
    ASSERT_EQ(s.errorLine, 0) << s.error;
    // ASSERT and not EXPECT, because the checks after it index commands[0].
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].op, c.op);
    EXPECT_EQ(s.commands[0].line, 1);
    EXPECT_EQ(s.commands[0].numbers, c.numbers);
    EXPECT_EQ(s.commands[0].text, c.text);
  }
}

TEST(ScriptParse, CommentsAndBlankLinesKeepLineNumbers) {
  const Script s = ParseScript("# heading\n\n   \nclock 5   # seed\r\n#key 1\nidle\r\nkey 32\n");
  ASSERT_EQ(s.errorLine, 0) << s.error;
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[0].op, Op::Clock);
  EXPECT_EQ(s.commands[0].line, 4);
  EXPECT_EQ(s.commands[1].op, Op::Idle);
  EXPECT_EQ(s.commands[1].line, 6);
  EXPECT_EQ(s.commands[2].op, Op::Key);
  EXPECT_EQ(s.commands[2].line, 7);
  // An empty source counts as one blank line: no commands and no error.
  EXPECT_TRUE(ParseScript("").commands.empty());
  EXPECT_EQ(ParseScript("").errorLine, 0);
}

// source is a std::string because some cases hold a NUL byte, at which a C string would end.
struct BadLine {
  std::string source;
  int line;
  const char* says;  // a part of the message
};

TEST(ScriptParse, BadLinesAreReportedWithTheirNumber) {
  using namespace std::string_literals;
  const BadLine cases[] = {
      {"jump 3", 1, "unknown command \"jump\""},
      {R"("key" 1)", 1, "unknown command"},
      {"Key 1", 1, "unknown command"},
      {"key", 1, "key needs numbers 0..255"},
      {"key 256", 1, "0..255"},
      {"key -1", 1, "0..255"},
      {"key 0x10", 1, "0..255"},
      {"key 1.5", 1, "0..255"},
      {"key +3", 1, "0..255"},
      {R"(key "1")", 1, "0..255"},
      {"down", 1, "down needs numbers"},
      {"up 300", 1, "up needs numbers"},
      {"clock", 1, "clock needs"},
      {"clock 4294967296", 1, "clock needs"},
      {"clock -1", 1, "clock needs"},
      {"clock 1 2", 1, "clock needs"},
      {"text abc", 1, "double quotes"},
      {R"(text "a" "b")", 1, "double quotes"},
      {R"(text "abc)", 1, "no closing quote"},
      {R"(text "a\n")", 1, "backslash"},
      {R"(text "a"b)", 1, "closing quote"},
      {"mouse 1 2", 1, "mouse needs X Y BUTTONS"},
      {"mouse 1 2 3 4", 1, "mouse needs X Y BUTTONS"},
      {"mouse 40000 0 0", 1, "X and Y"},
      {"mouse 0 0 32", 1, "BUTTONS"},
      {"snap", 1, "snap needs one file name"},
      {"snap /tmp/x.png", 1, "absolute"},
      {"snap ../x.png", 1, "\"..\""},
      {"snap a/../b.png", 1, "\"..\""},
      {"snap a/..", 1, "\"..\""},
      {"snap ..", 1, "\"..\""},
      {"snap dir/", 1, "not a folder"},
      {"snap a.png b.png", 1, "one file name"},
      {"film a.gif", 1, "film needs a file name, EVERY"},
      {"film a.gif 0", 1, "EVERY must be 1..1000000"},
      {"film a.gif 2 19", 1, "MS must be 20..655350"},
      {"film ../a.gif 2", 1, "film file names may not have \"..\" as a part"},
      {"film /a.gif 2", 1, "absolute"},
      {"film a.gif 1\nfilm b.gif 1", 2, "cut it first"},
      {"film a.gif 1\ncut\ncut", 3, "cut without a film"},
      {"cut 1", 1, "cut takes no arguments"},
      {"hold 0", 1, "hold needs"},
      {"console 12", 1, "console needs one string"},
      {"pace 2", 1, "pace without a film"},
      {"film a.gif 1\npace 0", 2, "pace EVERY must be"},
      {"snap a.png\0.txt"s, 1, "NUL byte"},
      {"snap \"a\0b.png\""s, 1, "NUL byte"},
      {"polls -1", 1, "polls needs one count"},
      {"frames", 1, "frames needs one count"},
      {"frames -2", 1, "frames needs one count"},
      {"close 1", 1, "close takes no arguments"},
      {"idle now", 1, "idle takes no arguments"},
      {"end 2", 1, "end takes no arguments"},
      {"# fine\nkey 1\n\nidle\nbogus 1\nkey 2", 5, "unknown command \"bogus\""},
      {"key 1\r\nkey 999\r\n", 2, "0..255"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.source);
    const Script s = ParseScript(c.source);
    // The line number shows where the parse stopped and the fragment shows which rule refused it;
    // `snap a/..` and `snap dir/` differ only in the latter.
    EXPECT_EQ(s.errorLine, c.line);
    EXPECT_NE(s.error.find(c.says), std::string::npos) << s.error;
  }
}

// std::string can repeat a single character by itself; this repeats a longer piece, such as the
// four characters that stand for one escaped byte.
std::string Repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ScriptParse, AnUnknownCommandIsShownEscapedAndCut) {
  using namespace std::string_literals;
  // The lengths 40 and 41 lie on either side of the cut at kShownBytes, where the note on the byte
  // count first appears. In the second case the quote is inside a bare word and opens no string,
  // and the word ends at the blank before 1.
  const struct {
    std::string source;
    std::string error;
  } cases[] = {
      {"\x1b[2J\x1b]0;title\x07", R"(unknown command "\x1B[2J\x1B]0;title\x07")"},
      {"a\"b\\c\xff\x7f 1", R"(unknown command "a\"b\\c\xFF\x7F")"},
      {"k\0ey 1"s, R"(unknown command "k\x00ey")"},
      {std::string(40, 'x'), "unknown command \"" + std::string(40, 'x') + "\""},
      {std::string(41, 'x'), "unknown command \"" + std::string(40, 'x') + "\" (the first 40 of 41 bytes)"},
      {std::string(1000000, '\x1b'), "unknown command \"" + Repeated("\\x1B", 40) + "\" (the first 40 of 1000000 bytes)"},
  };
  for (const auto& c : cases) {
    const Script s = ParseScript(c.source);
    EXPECT_EQ(s.errorLine, 1);
    EXPECT_EQ(s.error, c.error);
  }
}

TEST(ScriptParse, StopsAtTheFirstBadLineKeepingTheLinesBefore) {
  const Script s = ParseScript("key 1\nkey 2\nframes 0\nkey 3\nbogus\n");
  EXPECT_EQ(s.errorLine, 3);
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[1].numbers, std::vector<int64_t>{2});
}

TEST(ScriptParse, OnlyIdlePollsAndFramesHoldTheScript) {
  // The list is written by hand: a new Op is tested only once it is added here.
  const Op all[] = {Op::Clock, Op::Key,   Op::Text, Op::Mouse,  Op::Down, Op::Up,  Op::Close, Op::Snap,
                    Op::Idle,  Op::Polls, Op::Frames, Op::End, Op::Film, Op::Cut, Op::Hold, Op::Pace, Op::Console};
  for (Op op : all)
    EXPECT_EQ(IsSync(op), op == Op::Idle || op == Op::Polls || op == Op::Frames) << int(op);
}

TEST(ScriptFile, ReadsEveryByteAndRefusesWhatIsNoFile) {
  const TempFolder temp("script_test");
  ASSERT_TRUE(temp.Made());
  const std::string& folder = temp.Path();
  const std::string path = temp.Path("s.txt");
  using namespace std::string_literals;
  // CR LF, a byte outside ASCII and a NUL would each reveal a text conversion or a C string copy.
  // The 10000 extra characters make the file longer than one 4096-byte block, so the reader has to
  // join several.
  const std::string bytes = "key 65\r\nidle\n# \xE9\0end"s + std::string(10000, '#');
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before it is read back.
  std::ofstream(path, std::ios::binary) << bytes;
  std::string source, error;
  EXPECT_TRUE(ReadScriptFile(path, source, error)) << error;
  EXPECT_EQ(source, bytes);
  // On Linux the folder fails at reading and the missing file at opening; either message must name
  // the path.
  for (const std::string& bad : {folder, folder + "/missing.txt"}) {
    error.clear();
    EXPECT_FALSE(ReadScriptFile(bad, source, error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
}

TEST(ScriptFile, ASourceOfMoreThanTheMostAScriptMayHoldIsRefused) {
  const TempFolder folder("script_test");
  ASSERT_TRUE(folder.Made());
  const std::string fits = folder.Path("fits.txt"), over = folder.Path("over.txt");
  // The newline and `end` add four bytes, which brings this file to exactly the limit; the next
  // one is a single byte over it.
  std::ofstream(fits, std::ios::binary) << std::string(kMaxScriptBytes - 4, '#') << "\nend";
  std::ofstream(over, std::ios::binary) << std::string(kMaxScriptBytes, '#') << "\n";
  std::string source, error;
  EXPECT_TRUE(ReadScriptFile(fits, source, error)) << error;
  EXPECT_EQ(source.size(), kMaxScriptBytes);
  // /dev/zero has no end, so the call returns only because the reader stops once it is past the
  // limit.
  for (const std::string& path : {over, std::string("/dev/zero")}) {
    error.clear();
    EXPECT_FALSE(ReadScriptFile(path, source, error)) << path;
    EXPECT_EQ(error, path + ": more than 1048576 bytes, the most a script may hold");
    // source held the accepted script before the loop, so this shows that neither that text nor
    // the refused bytes remain.
    EXPECT_TRUE(source.empty());
  }
}

}  // namespace
}  // namespace kitplay
