#include "web_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace gk {
namespace {

// What one key press gives: its character, extended code and held virtual key.
struct Case {
  const char* key;
  const char* code;
  bool ctrl, alt;
  int character, extended, virtualKey;
};

TEST(WebKeys, PressesMapAsInTheWindowsTable) {
  const Case cases[] = {
      {"a", "KeyA", false, false, 'a', -1, 'A'},
      {"A", "KeyA", false, false, 'A', -1, 'A'},                // Shift changes the character only
      {"q", "KeyA", false, false, 'q', -1, 'Q'},                // letters go by the layout
      {"é", "Digit2", false, false, 0xe9, -1, '2'},             // Latin-1 typed; digits by position
      {"€", "KeyE", false, false, -1, -1, 'E'},                 // beyond Latin-1 types nothing
      {"1", "Digit1", false, false, '1', -1, '1'},
      {"!", "Digit1", false, false, '!', -1, '1'},
      {"Enter", "Enter", false, false, 13, -1, 13},
      {"Enter", "NumpadEnter", false, false, 13, -1, 13},
      {"Escape", "Escape", false, false, 27, -1, 27},
      {"Backspace", "Backspace", false, false, 8, -1, 8},
      {"Tab", "Tab", false, false, 9, -1, 9},
      {" ", "Space", false, false, 32, -1, 32},
      {"c", "KeyC", true, false, 3, -1, 'C'},                   // Ctrl with a letter
      {"Z", "KeyZ", true, false, 26, -1, 'Z'},
      {"1", "Digit1", true, false, -1, -1, '1'},                // Ctrl with another key types nothing
      {"a", "KeyA", false, true, 'a', -1, 'A'},
      {"Delete", "Delete", false, false, -1, 83, 46},           // Delete is a key without a character
      {"ArrowUp", "ArrowUp", false, false, -1, 72, 38},
      {"ArrowDown", "ArrowDown", false, false, -1, 80, 40},
      {"ArrowLeft", "ArrowLeft", false, false, -1, 75, 37},
      {"ArrowRight", "ArrowRight", false, false, -1, 77, 39},
      {"Home", "Home", false, false, -1, 71, 36},
      {"End", "End", false, false, -1, 79, 35},
      {"PageUp", "PageUp", false, false, -1, 73, 33},
      {"PageDown", "PageDown", false, false, -1, 81, 34},
      {"Insert", "Insert", false, false, -1, 82, 45},
      {"F1", "F1", false, false, -1, 59, 112},
      {"F10", "F10", false, false, -1, 68, 121},
      {"F11", "F11", false, false, -1, -1, -1},
      {"7", "Numpad7", false, false, '7', -1, 103},             // the keypad typing (Num Lock on)
      {"Home", "Numpad7", false, false, -1, 71, 36},            // and navigating (Num Lock off)
      {"Delete", "NumpadDecimal", false, false, -1, 83, 46},
      {"Shift", "ShiftLeft", false, false, -1, -1, 16},         // Shift, Ctrl and Alt give nothing
      {"Shift", "ShiftRight", false, false, -1, -1, 16},
      {"Control", "ControlLeft", true, false, -1, -1, 17},
      {"Alt", "AltLeft", false, true, -1, -1, 18},
      {"Dead", "BracketLeft", false, false, -1, -1, -1},
      {"Unidentified", "", false, false, -1, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebKeyCharacter(c.key, c.code, c.ctrl, c.alt), c.character) << c.key << " " << c.code;
    EXPECT_EQ(WebExtendedKeyCode(c.key, c.code), c.extended) << c.key << " " << c.code;
    EXPECT_EQ(WebVirtualKey(c.key, c.code), c.virtualKey) << c.key << " " << c.code;
  }
}

TEST(WebKeys, Latin1FromUtf8KeepsLatin1AndSkipsTheRest) {
  struct Utf8Case {
    const char* text;
    std::vector<int> want;
  };
  const Utf8Case cases[] = {
      {"ab", {'a', 'b'}},
      {"\xc3\xa9\xc3\xbf", {0xe9, 0xff}},
      {"\xc4\x80x", {'x'}},            // U+0100, beyond Latin-1
      {"\xc1\x81y", {'y'}},            // overlong
      {"\xc3", {}},                    // cut short at the end
      {"\xf0\x9f\x98\x80!", {'!'}},
  };
  for (const Utf8Case& c : cases) {
    uint8_t out[8];
    const std::size_t n = Latin1FromUtf8(c.text, out, sizeof out);
    EXPECT_EQ(std::vector<int>(out, out + n), c.want) << c.text;
  }
  uint8_t out[2];
  EXPECT_EQ(Latin1FromUtf8("xyz", out, 2), 2u);
}

}  // namespace
}  // namespace gk
