#include "seen_input_record.h"

#include <gtest/gtest.h>

#include "graphkit/backend.h"

namespace gk {
namespace {

// What a reading took is written at that reading's count, whenever it is noticed (at the next
// reading, a clock reading, or a flush); lines before the first reading act before the start;
// the run ends in a wait one reading past the last.
TEST(SeenInputRecord, EachReadingsInputAtItsCountAndTheRunEndsPastTheLastReading) {
  ResetInput();
  SeenInputRecord r("# run\n");
  EXPECT_EQ(r.Script(), "# run\npolls 0\npolls 0\n");
  r.Clock(5);
  r.Console("a \"b\" \\");
  r.AtReading();  // 1: keys queued for it, and the mouse it took
  r.Key(32);
  r.ExtendedKey(72);
  r.ExtendedKey(107);
  SetMouseState(10, 20, 1);
  r.AtReading();  // 2
  r.AtReading();  // 3 took a held key, and the clock was read after it
  SetKeyDown(38, true);
  r.Clock(7);
  r.AtReading();
  r.AtReading();  // 5 took the release and the button's
  SetKeyDown(38, false);
  SetMouseState(10, 20, 0);
  r.Flush();
  r.Flush();  // nothing new
  EXPECT_EQ(r.Script(),
            "# run\nclock 5\nconsole \"a \\\"b\\\" \\\\\"\npolls 0\nkey 32\nkey 0 72\nclose\n"
            "mouse 10 20 1\npolls 2\ndown 38\nclock 7\npolls 2\nup 38\nmouse 10 20 0\npolls 1\n");
  EXPECT_EQ(r.Readings(), 5u);
  ResetInput();
}

}  // namespace
}  // namespace gk
