// The standard VGA default palette of 256 entries (6-bit values times 4) and the kit's named
// colours, each holding the index of the nearest entry, worked out at compile time.
#pragma once
#include <array>
#include <cstdint>

namespace gk {

struct Rgb {
  uint8_t r, g, b;
};

namespace palette_detail {

// One of the nine 24-entry hue rings of entries 32..247: high value h, low value l, and the
// three values between them, rising.
constexpr void Ring(std::array<Rgb, 256>& p, int start, int h, int l, int m1, int m2, int m3) {
  const int up[5] = {l, m1, m2, m3, h};
  for (int k = 0; k < 24; ++k) {
    int r, g, b;
    int step = k % 4, side = k / 4;
    switch (side) {
      case 0: r = up[step]; g = l; b = h; break;      // blue to magenta
      case 1: r = h; g = l; b = up[4 - step]; break;  // magenta to red
      case 2: r = h; g = up[step]; b = l; break;      // red to yellow
      case 3: r = up[4 - step]; g = h; b = l; break;  // yellow to green
      case 4: r = l; g = h; b = up[step]; break;      // green to cyan
      default: r = l; g = up[4 - step]; b = h; break; // cyan to blue
    }
    p[start + k] = Rgb{uint8_t(r * 4), uint8_t(g * 4), uint8_t(b * 4)};
  }
}

constexpr std::array<Rgb, 256> MakeVgaPalette() {
  std::array<Rgb, 256> p{};
  constexpr int ega[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                              {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                              {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                              {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i)
    p[i] = Rgb{uint8_t(ega[i][0] * 4), uint8_t(ega[i][1] * 4), uint8_t(ega[i][2] * 4)};
  constexpr int grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) p[16 + i] = Rgb{uint8_t(grey[i] * 4), uint8_t(grey[i] * 4), uint8_t(grey[i] * 4)};
  Ring(p, 32, 63, 0, 16, 31, 47);
  Ring(p, 56, 63, 31, 39, 47, 55);
  Ring(p, 80, 63, 45, 49, 54, 58);
  Ring(p, 104, 28, 0, 7, 14, 21);
  Ring(p, 128, 28, 14, 17, 21, 24);
  Ring(p, 152, 28, 20, 22, 24, 26);
  Ring(p, 176, 16, 0, 4, 8, 12);
  Ring(p, 200, 16, 8, 10, 12, 14);
  Ring(p, 224, 16, 11, 12, 13, 15);
  // 248..255 stay black.
  return p;
}

}  // namespace palette_detail

inline constexpr std::array<Rgb, 256> kVgaPalette = palette_detail::MakeVgaPalette();

// Index of the palette entry nearest to 0xRRGGBB: least squared distance, lowest index on a tie.
constexpr int NearestPaletteIndex(uint32_t rgb) {
  const int r = int(rgb >> 16 & 0xff), g = int(rgb >> 8 & 0xff), b = int(rgb & 0xff);
  int best = 0;
  long bestDist = -1;
  for (int i = 0; i < 256; ++i) {
    const long dr = kVgaPalette[i].r - r, dg = kVgaPalette[i].g - g, db = kVgaPalette[i].b - b;
    const long d = dr * dr + dg * dg + db * db;
    if (bestDist < 0 || d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

// ---- named colours, by their RGB value ----
inline constexpr int kBlack = NearestPaletteIndex(0x000000);
inline constexpr int kWhite = NearestPaletteIndex(0xffffff);
inline constexpr int kRed = NearestPaletteIndex(0xff0000);
inline constexpr int kLightRed = NearestPaletteIndex(0xff8080);
inline constexpr int kGreen = NearestPaletteIndex(0x008000);
inline constexpr int kLightGreen = NearestPaletteIndex(0x90ee90);
inline constexpr int kBlue = NearestPaletteIndex(0x0000ff);
inline constexpr int kLightBlue = NearestPaletteIndex(0xadd8e6);
inline constexpr int kYellow = NearestPaletteIndex(0xffff00);
inline constexpr int kCyan = NearestPaletteIndex(0x00ffff);
inline constexpr int kPink = NearestPaletteIndex(0xff80ff);
inline constexpr int kGrey = NearestPaletteIndex(0xa8a8a8);
inline constexpr int kDarkGrey = NearestPaletteIndex(0x545454);

}  // namespace gk
