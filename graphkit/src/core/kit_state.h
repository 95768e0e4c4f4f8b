// The kit's own state, shared by its core, rasterizer, text and OpenGL parts. Not for programs.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

#include "page_rows.h"

namespace gk {

inline constexpr int kPageWidth = 800;
inline constexpr int kPageHeight = 600;
inline constexpr int kPageCount = 4;

using KitPage = uint8_t[kPageHeight * kPageWidth];
static_assert(kRowsWidth == kPageWidth && kRowsHeight == kPageHeight);

// The four pages: storage of their own, all zero until the window opens, so that they take no
// room in the executable's file (zero-initialised data, unlike the state's other defaults).
extern KitPage gKitPages[kPageCount];

struct KitState {
  KitPage* pages = gKitPages;
  PageRows rows[kPageCount];  // where each page may differ from its ground colour
  bool open = false;
  int drawPage = 0;
  std::atomic<int> shownPage{0};
  int redrawMode = 1;
  int drawColor = 15;
  int backColor = 0;
  int penStyle = 0;
  uint16_t penPattern = 0xffff;
  int penThickness = 1;
  int fillPattern = 1;
  int fillColor = 15;
  uint8_t userFill[8] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
  int fontFace = 0;
  int fontDirection = 0;
  int fontSize = 16;
  int anchorH = 0;
  int anchorV = 0;
  int16_t curX = 0;
  int16_t curY = 0;
  bool windowGL = false;  // the window's OpenGL context is the target
  std::atomic<uint64_t> screenVersion{0};
  std::mutex pageMutex;
};

KitState& Kit();

// Held around every write to the drawing page: keeps another thread that reads the shown page
// from seeing a primitive half-drawn, marks the part of the page that may change in the page's
// rows, and tells the window when the change should show at once.
class PageWrite {
 public:
  PageWrite();  // anywhere on the page
  // Only inside the box from (x0, y0) to (x1, y1), both included (clipped to the page).
  PageWrite(int x0, int y0, int x1, int y1);
  ~PageWrite();
  PageWrite(const PageWrite&) = delete;
  PageWrite& operator=(const PageWrite&) = delete;
  uint8_t* Page() const { return page_; }
  PageRows& Rows() const { return *rows_; }

 private:
  uint8_t* page_;
  PageRows* rows_;
  bool shown_;
};

// Applies the defaults that OpenGraphWindow promises.
void ApplyDrawingDefaults();

}  // namespace gk
