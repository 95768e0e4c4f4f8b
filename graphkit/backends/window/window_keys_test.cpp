/*
 * Tests the Latin-1 decoder and the mapping of keypad keys. The decoder tests go through Decode,
 * which also checks for a write past the buffer, and the first feeds it text built by EncodeUtf8.
 * The keypad test builds key events with Key and puts each through the three mapping functions.
 */
#include "window_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gk {
namespace {

// Encodes by length alone, surrogates included. For example 0xe9 becomes 0xc3 0xa9: 0xe9 >> 6 is
// 3, and its low six bits are 0x29.
std::string EncodeUtf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xc0 | (cp >> 6));
    s += char(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    s += char(0xe0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3f));
    s += char(0x80 | (cp & 0x3f));
  } else {
    s += char(0xf0 | (cp >> 18));
    s += char(0x80 | ((cp >> 12) & 0x3f));
    s += char(0x80 | ((cp >> 6) & 0x3f));
    s += char(0x80 | (cp & 0x3f));
  }
  return s;
}

std::vector<int> Decode(const std::string& s, std::size_t capacity = 64) {
  // One byte more than the decoder is told of; it must still hold 0xee afterwards.
  std::vector<uint8_t> out(capacity + 1, 0xee);
  const std::size_t n = Latin1FromUtf8(s.c_str(), out.data(), capacity);
  EXPECT_EQ(out[capacity], 0xee) << "wrote past the capacity";
  return std::vector<int>(out.begin(), out.begin() + std::ptrdiff_t(n));
}

TEST(Latin1FromUtf8, EveryCodePointBetweenTwoLettersKeepsOnlyLatin1) {
  // Starts at 1 because a zero byte would end the C string early. The letters on both sides show
  // that a dropped code point takes no neighbour with it.
  for (uint32_t cp = 1; cp <= 0x10ffff; ++cp) {
    const std::vector<int> got = Decode("a" + EncodeUtf8(cp) + "z");
    const std::vector<int> want =
        cp <= 0xff ? std::vector<int>{'a', int(cp), 'z'} : std::vector<int>{'a', 'z'};
    // ASSERT stops at the first wrong code point instead of reporting up to a million.
    ASSERT_EQ(got, want) << "code point " << cp;
  }
}

TEST(Latin1FromUtf8, MalformedBytesAreSkippedAndDecodingResumes) {
  struct Case {
    const char* text;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"\xc3", {}},                           // lead at the end
      {"\xc3(", {'('}},                       // lead without its continuation
      {"\xa9x", {'x'}},                       // a lone continuation byte
      {"\xc1\x81y", {'y'}},                   // overlong form of 'A'
      {"\xe0\x80\x80z", {'z'}},               // overlong form of NUL
      {"\xe2\x82q", {'q'}},                   // three-byte sequence cut short
      {"\xff\xfe\xc3\xa9", {0xe9}},           // bytes that never start a sequence
      {"\xf0\x9f\x98\x80!", {'!'}},           // beyond Latin-1
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.want) << "text " << c.text;
}

TEST(Latin1FromUtf8, StopsAtTheCapacity) {
  // Capacity counts decoded characters, not input bytes: five bytes of input fill the three
  // places.
  EXPECT_EQ(Decode("\xc3\xa9\xc3\xa8xyz", 3), (std::vector<int>{0xe9, 0xe8, 'x'}));
}

SDL_Keysym Key(SDL_Scancode scancode, uint16_t mod) {
  SDL_Keysym key{};
  key.scancode = scancode;
  // Gives the key code SDL derives from a scancode for keys without a character, which lies
  // outside a to z, so VirtualKey goes on to the scancode.
  key.sym = SDL_SCANCODE_TO_KEYCODE(scancode);
  key.mod = mod;
  return key;
}

TEST(KeypadKeys, TypeOnlyWithNumLockOnAndShiftUpElseNavigate) {
  struct Case {
    SDL_Scancode scancode;
    uint16_t mod;
    int extended, virtualKey;
  };
  // While the key types, the virtual key is 96 plus the digit, so 8 gives 104, and there is no
  // extended code. Caps Lock changes nothing.
  const Case cases[] = {
      {SDL_SCANCODE_KP_8, KMOD_NONE, 72, 38},
      {SDL_SCANCODE_KP_8, KMOD_LSHIFT, 72, 38},
      {SDL_SCANCODE_KP_8, KMOD_NUM, -1, 104},
      {SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_CAPS, -1, 104},
      {SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT, 72, 38},
      {SDL_SCANCODE_KP_0, KMOD_NUM | KMOD_RSHIFT, 82, 45},
      {SDL_SCANCODE_KP_PERIOD, KMOD_NUM | KMOD_LSHIFT, 83, 46},
      {SDL_SCANCODE_KP_3, KMOD_NUM, -1, 99},
      {SDL_SCANCODE_KP_1, KMOD_NONE, 79, 35},
  };
  for (const Case& c : cases) {
    const SDL_Keysym key = Key(c.scancode, c.mod);
    EXPECT_EQ(ExtendedKeyCode(key), c.extended) << "scancode " << c.scancode << " mod " << c.mod;
    EXPECT_EQ(VirtualKey(key), c.virtualKey) << "scancode " << c.scancode << " mod " << c.mod;
    // Holds even for a typing digit, whose character comes as text input.
    EXPECT_EQ(KeyCharacter(key), -1) << "scancode " << c.scancode << " mod " << c.mod;
  }
}

}  // namespace
}  // namespace gk
