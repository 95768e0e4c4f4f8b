// Helpers of the rasterizer tests: a freshly opened headless window, pages as plain byte images,
// and a comparison that names the first pixel that differs.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphkit.h"
#include "headless.h"
#include "kit_state.h"

namespace gk::raster_test {

using Image = std::vector<uint8_t>;  // 800 x 600, row after row

inline Image Blank() { return Image(std::size_t(kPageWidth) * kPageHeight, 0); }

inline Image PageImage(int page) {
  const uint8_t* p = PageData(page);
  return Image(p, p + std::size_t(kPageWidth) * kPageHeight);
}

// Sets a pixel when it lies on the page; the oracles draw through this.
inline void Put(Image& img, long x, long y, uint8_t colour) {
  if (x >= 0 && x < kPageWidth && y >= 0 && y < kPageHeight) img[std::size_t(y * kPageWidth + x)] = colour;
}

inline uint8_t At(const Image& img, int x, int y) { return img[std::size_t(y * kPageWidth + x)]; }

inline ::testing::AssertionResult SameImage(const Image& want, const Image& got) {
  for (int y = 0; y < kPageHeight; ++y)
    for (int x = 0; x < kPageWidth; ++x)
      if (At(want, x, y) != At(got, x, y))
        return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): want "
                                             << int(At(want, x, y)) << ", got " << int(At(got, x, y));
  return ::testing::AssertionSuccess();
}

// Each test starts from an open headless window with the kit's defaults: every page black,
// white solid pen one pixel wide, solid white fill.
class RasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBackend(&backend_);
    int16_t driver = 3, mode = 6;
    OpenGraphWindow(driver, mode, "raster");
  }
  void TearDown() override {
    CloseGraphWindow();
    SetBackend(nullptr);
  }
  // Clears the drawing page to black without moving anything else.
  static void Wipe() { std::memset(Kit().pages[Kit().drawPage], 0, std::size_t(kPageWidth) * kPageHeight); }

 private:
  HeadlessBackend backend_;
};

}  // namespace gk::raster_test
