#include "web_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphkit/graphkit.h"
#include "graphkit/headless.h"

namespace gk {
namespace {

// A window open on the headless backend, so that the kit's readings answer.
class WebInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBackend(&backend_);
    int16_t driver = 3, mode = 6;
    OpenGraphWindow(driver, mode, "t");
    ResetInput();
  }
  void TearDown() override {
    CloseGraphWindow();
    SetBackend(nullptr);
  }
  std::vector<int> Queue() {
    std::vector<int> keys;
    while (KeyWaiting()) keys.push_back(WaitKey());
    return keys;
  }
  bool Down(int vk) { return GetAsyncKeyState(vk) < 0; }

  HeadlessBackend backend_;
  WebInput input_;
};

TEST_F(WebInputTest, CharactersAndExtendedCodesReachTheQueueAndRepeatsAddMore) {
  input_.Press("a", "KeyA", false, false);
  input_.Press("a", "KeyA", false, false);  // held down: the browser repeats
  input_.Press("ArrowUp", "ArrowUp", false, false);
  input_.Press("Shift", "ShiftLeft", false, false);
  input_.Press("Escape", "Escape", false, false);
  EXPECT_EQ(Queue(), (std::vector<int>{'a', 'a', 0, 72, 27}));
}

TEST_F(WebInputTest, AKeyIsHeldFromItsPressToItsReleaseAndBothShiftsCountAsOne) {
  input_.Press("ArrowLeft", "ArrowLeft", false, false);
  input_.Press("ArrowLeft", "ArrowLeft", false, false);
  EXPECT_TRUE(Down(37));
  input_.Release("ArrowLeft");
  EXPECT_FALSE(Down(37));
  input_.Press("Shift", "ShiftLeft", false, false);
  input_.Press("Shift", "ShiftRight", false, false);
  input_.Release("ShiftLeft");
  EXPECT_TRUE(Down(16));
  input_.Release("ShiftRight");
  EXPECT_FALSE(Down(16));
  input_.Release("KeyQ");  // never pressed: nothing happens
  EXPECT_FALSE(Down('Q'));
}

TEST_F(WebInputTest, ReleaseAllLetsGoOfEveryKey) {
  input_.Press("a", "KeyA", false, false);
  input_.Press("Control", "ControlLeft", true, false);
  EXPECT_TRUE(Down('A'));
  input_.ReleaseAll();
  EXPECT_TRUE(Down(17));  // its press is seen before its release
  EXPECT_FALSE(Down(17));
  EXPECT_FALSE(Down('A'));
  input_.Press("a", "KeyA", false, false);  // counted afresh after the release
  EXPECT_TRUE(Down('A'));
}

TEST_F(WebInputTest, MouseGivesPositionButtonsAndShiftCtrlBits) {
  struct Case {
    int x, y, buttons;
    bool shift, ctrl;
    int wantX, wantY, wantButtons;
  };
  const Case cases[] = {
      {10, 20, 0, false, false, 10, 20, 0},
      {799, 599, 1, false, false, 799, 599, 1},
      {5, 6, 2, true, false, 5, 6, 10},
      {5, 6, 4, false, true, 5, 6, 20},
      {5, 6, 7 | 8 | 16, true, true, 5, 6, 31},  // back and forward buttons are not the kit's
      {-40000, 40000, 0, false, false, 0, 599, 0},  // kept inside the page
      {800, -1, 0, false, false, 799, 0, 0},
  };
  for (const Case& c : cases) {
    ResetInput();  // each case from no button held
    input_.Mouse(c.x, c.y, c.buttons, c.shift, c.ctrl);
    EXPECT_EQ(MouseX(), c.wantX);
    EXPECT_EQ(MouseY(), c.wantY);
    EXPECT_EQ(MouseButtons(), c.wantButtons);
  }
}

}  // namespace
}  // namespace gk
