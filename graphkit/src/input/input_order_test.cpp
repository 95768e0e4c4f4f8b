#include "input_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gk {
namespace {

// A program's loop that reads MouseX, MouseY, MouseButtons, as surface_split and the pipe
// programs do: what each round of readings finds, as "x,y,b".
using Reading = InputOrder::MouseReading;

std::vector<std::string> Rounds(InputOrder& in, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    in.TakeMouse(Reading::X);
    const int x = in.Mouse().x;
    in.TakeMouse(Reading::Y);
    const int y = in.Mouse().y;
    in.TakeMouse(Reading::Buttons);
    out.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(in.Mouse().buttons));
  }
  return out;
}

TEST(InputOrder, EveryPressAndReleaseIsSeenAtAReadingOfItsOwnWithItsPosition) {
  struct Case {
    const char* name;
    std::vector<MouseState> arrive;  // all before the first reading
    std::vector<std::string> rounds;
  };
  // Each press and release stays for two readings of the buttons.
  const Case cases[] = {
      {"click where the mouse is", {{5, 5, 0}, {5, 5, 1}, {5, 5, 0}},
       {"5,5,1", "5,5,1", "5,5,0", "5,5,0", "5,5,0"}},
      {"a tap elsewhere: the position comes before the press",
       {{30, 40, 1}, {30, 40, 0}}, {"30,40,1", "30,40,1", "30,40,0"}},
      {"two quick clicks", {{1, 1, 1}, {1, 1, 0}, {2, 2, 1}, {2, 2, 0}},
       {"1,1,1", "1,1,1", "1,1,0", "2,2,0", "2,2,1", "2,2,1", "2,2,0"}},
      {"motion folds: only the last position before a press, and motion goes on while it is held",
       {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {3, 3, 2}, {9, 9, 2}, {9, 9, 0}},
       {"3,3,2", "9,9,2", "9,9,0"}},
      {"right and left together, then both up", {{4, 4, 2}, {4, 4, 3}, {4, 4, 0}},
       {"4,4,2", "4,4,2", "4,4,3", "4,4,3", "4,4,0"}},
  };
  for (const Case& c : cases) {
    InputOrder in;
    for (const MouseState& s : c.arrive) in.QueueMouse(s);
    EXPECT_EQ(Rounds(in, int(c.rounds.size())), c.rounds) << c.name;
    EXPECT_FALSE(in.Pending()) << c.name;
  }
}

TEST(InputOrder, PositionReadingsNeverTakeAPressOrRelease) {
  InputOrder in;
  in.QueueMouse({7, 8, 1});
  in.QueueMouse({7, 8, 0});
  for (int i = 0; i < 5; ++i) {
    in.TakeMouse(Reading::X);
    in.TakeMouse(Reading::Y);
    EXPECT_EQ(in.Mouse(), (MouseState{7, 8, 0}));
  }
  const int want[] = {1, 1, 0, 0};
  for (int b : want) {
    in.TakeMouse(Reading::Buttons);
    EXPECT_EQ(in.Mouse().buttons, b);
  }
}

TEST(InputOrder, XAndYOfOneRoundBelongTogetherWhenATapArrivesBetweenThem) {
  InputOrder in;
  in.SetMouse({10, 10, 0});
  in.TakeMouse(Reading::X);  // the round's x is read, then the tap arrives
  in.QueueMouse({300, 200, 1});
  in.QueueMouse({300, 200, 0});
  in.TakeMouse(Reading::Y);
  EXPECT_EQ(in.Mouse().y, 10);
  in.TakeMouse(Reading::Buttons);
  EXPECT_EQ(in.Mouse().buttons, 0);  // the press waits for its position to be read first
  EXPECT_EQ(Rounds(in, 3), (std::vector<std::string>{"300,200,1", "300,200,1", "300,200,0"}));
}

TEST(InputOrder, AProgramThatReadsOnlyTheButtonsStillGetsEveryChange) {
  InputOrder in;
  in.QueueMouse({50, 60, 1});
  in.QueueMouse({50, 60, 0});
  std::string seen;
  for (int i = 0; i < 5; ++i) {
    in.TakeMouse(Reading::Buttons);
    seen += char('0' + in.Mouse().buttons);
  }
  EXPECT_EQ(seen, "01100");
  EXPECT_EQ(in.Mouse(), (MouseState{50, 60, 0}));
}

TEST(InputOrder, AHeldKeyTappedQuicklyIsSeenDownThenUpWhateverOtherKeysDo) {
  InputOrder in;
  in.QueueKeyDown(37, true);
  in.QueueKeyDown(27, true);
  in.QueueKeyDown(37, false);
  in.QueueKeyDown(37, true);
  in.QueueKeyDown(37, true);  // no change: not one of its own
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    in.TakeKey(37);
    seen += in.KeyDown(37) ? 'D' : 'u';
  }
  EXPECT_EQ(seen, "DuDD");
  EXPECT_FALSE(in.KeyDown(27));  // not read yet: still waits
  in.TakeKey(27);
  EXPECT_TRUE(in.KeyDown(27));
  EXPECT_FALSE(in.Pending());
}

TEST(InputOrder, UnreadChangesAreAppliedOldestFirstBeyondTheLimitAndSetDropsThem) {
  InputOrder in;
  const int n = int(InputOrder::kMaxPending) + 10;
  for (int i = 0; i < n; ++i) in.QueueMouse({int16_t(i), 0, int16_t(i % 2)});
  // Each arrival is a move (to i, buttons as before) then a change of buttons: 2 changes each.
  EXPECT_GT(in.Mouse().x, 0);
  for (int i = 0; i <= n; ++i) in.QueueKeyDown(65, i % 2 == 0);
  EXPECT_TRUE(in.KeyDown(65));  // the 11 oldest, applied to make room, end on a press
  in.SetMouse({1, 2, 0});
  in.SetKeyDown(65, false);
  EXPECT_FALSE(in.Pending());
  in.TakeMouse(Reading::Buttons);
  in.TakeKey(65);
  EXPECT_EQ(in.Mouse(), (MouseState{1, 2, 0}));
  EXPECT_FALSE(in.KeyDown(65));
}

}  // namespace
}  // namespace gk
