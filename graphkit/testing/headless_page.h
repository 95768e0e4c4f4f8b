// The kit's tests start from a freshly opened headless window and look at its pages as plain
// byte images; a comparison names the first pixel that differs.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/kit_state.h"
#include "graphkit/graphkit.h"
#include "graphkit/headless.h"

namespace gk::page_test {

inline constexpr int kWidth = kPageWidth;
inline constexpr int kHeight = kPageHeight;

using Image = std::vector<uint8_t>;  // 800 x 600 palette indices, row after row

inline Image Blank() { return Image(std::size_t(kWidth) * kHeight, 0); }

inline Image PageImage(int page) {
  const uint8_t* p = PageData(page);
  return Image(p, p + std::size_t(kWidth) * kHeight);
}

// Sets a pixel when it lies on the page; the oracles draw through this.
inline void Put(Image& img, long x, long y, uint8_t colour) {
  if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) img[std::size_t(y * kWidth + x)] = colour;
}

inline uint8_t At(const Image& img, int x, int y) { return img[std::size_t(y * kWidth + x)]; }

inline ::testing::AssertionResult SameImage(const Image& want, const Image& got) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (At(want, x, y) != At(got, x, y))
        return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): want "
                                             << int(At(want, x, y)) << ", got " << int(At(got, x, y));
  return ::testing::AssertionSuccess();
}

// Each test starts from an open headless window with the kit's defaults: every page black,
// white solid pen one pixel wide, solid white fill, Courier New 16 pixels high at the top left.
class HeadlessPage : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBackend(&backend_);
    OpenWindow();
  }
  void TearDown() override {
    CloseGraphWindow();
    SetBackend(nullptr);
  }
  static void OpenWindow() {
    int16_t driver = 3, mode = 6;
    OpenGraphWindow(driver, mode, "test");
  }
  // Clears the drawing page to black without moving anything else.
  static void Wipe() {
    std::memset(Kit().pages[Kit().drawPage], 0, std::size_t(kWidth) * kHeight);
    Kit().rows[Kit().drawPage].Reset(0);
  }

  HeadlessBackend backend_;
};

}  // namespace gk::page_test
