// Window and pages, colours and the drawing state: the kit's core, the same for every backend.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gl/gl_targets.h"
#include "graphkit/backend.h"
#include "graphkit/graphkit.h"
#include "kit_state.h"
#include "trace.h"

namespace gk {

namespace {
// Not owned here. Code that runs while the window is open calls through it without a null check,
// so it must not be set to null before CloseGraphWindow.
Backend* gBackend = nullptr;

// Falls back to page 0 for a number outside 0..3, so 4 and -1 both give 0 and the stored page
// numbers can index the page arrays directly.
int PageNumber(int page) { return page >= 0 && page < kPageCount ? page : 0; }

// What the window shows may have changed other than by a shown frame (which tells the backend
// through OnFrameShown).
void ScreenChanged(KitState& k) {
  // The version goes up before the backend is told, so a backend that reads it inside the callback
  // already sees the new value.
  k.screenVersion.fetch_add(1, std::memory_order_release);
  if (k.open) gBackend->OnScreenChanged();
}
}  // namespace

KitPage gKitPages[kPageCount];

KitState& Kit() {
  static KitState state;
  return state;
}

void SetBackend(Backend* backend) { gBackend = backend; }
Backend* CurrentBackend() { return gBackend; }

const uint8_t* PageData(int page) { return Kit().pages[PageNumber(page)]; }
int ShownPage() { return Kit().shownPage.load(std::memory_order_acquire); }
bool WindowOpen() { return Kit().open; }
bool WindowGLTarget() { return Kit().windowGL; }
// The acquire pairs with the release increments: a reader that sees a new version also sees the
// writes made before it.
uint64_t ScreenVersion() { return Kit().screenVersion.load(std::memory_order_acquire); }
// The mutex is not recursive: a thread holding it must not draw on the shown page or select
// another one, since both lock it again.
void LockPages() { Kit().pageMutex.lock(); }
void UnlockPages() { Kit().pageMutex.unlock(); }

PageWrite::PageWrite() : PageWrite(0, 0, kPageWidth - 1, kPageHeight - 1) {}

PageWrite::PageWrite(int x0, int y0, int x1, int y1) {
  KitState& k = Kit();
  page_ = k.pages[k.drawPage];
  rows_ = &k.rows[k.drawPage];
  rows_->Mark(x0, y0, x1, y1);
  // The answer is kept for the destructor, which must unlock exactly when this constructor locked.
  // A page that is not shown is written without the lock.
  shown_ = k.drawPage == k.shownPage.load(std::memory_order_relaxed);
  if (shown_) k.pageMutex.lock();
}

PageWrite::~PageWrite() {
  if (!shown_) return;
  KitState& k = Kit();
  // Unlocks before telling the backend, so that its callback may lock the pages itself without
  // deadlock.
  k.pageMutex.unlock();
  if (k.redrawMode == 1) ScreenChanged(k);
}

// Also blanks all the pages, resetting each page's rows with it so that they agree with the
// pixels. The lock ends before ScreenChanged for the same reason as in PageWrite.
void ApplyDrawingDefaults() {
  KitState& k = Kit();
  k.drawColor = kWhite;
  k.backColor = kBlack;
  k.penStyle = 0;
  k.penPattern = 0xffff;
  k.penThickness = 1;
  k.fillPattern = 1;
  k.fillColor = kWhite;
  std::memset(k.userFill, 0xff, sizeof k.userFill);
  k.fontFace = 0;
  k.fontDirection = 0;
  k.fontSize = 16;
  k.anchorH = 0;
  k.anchorV = 0;
  k.curX = 0;
  k.curY = 0;
  k.drawPage = 0;
  k.redrawMode = 1;
  {
    std::lock_guard<std::mutex> lock(k.pageMutex);
    k.shownPage.store(0, std::memory_order_release);
    std::memset(k.pages, kBlack, sizeof(KitPage) * kPageCount);
    for (PageRows& rows : k.rows) rows.Reset(kBlack);
  }
  ScreenChanged(k);
}

void OpenGraphWindow(int16_t& driver, int16_t& mode, std::string_view title) {
  trace::Text("OpenGraphWindow", {driver, mode}, title);
  KitState& k = Kit();
  // A second call while open keeps the pages and the drawing state as they are.
  if (k.open) return;
  // Runs while open is still false, so ScreenChanged only raises the version and does not touch a
  // backend that may be null.
  ApplyDrawingDefaults();
  // This text is printed when there is no backend, because the null test then skips Open.
  std::string error = "no backend is set";
  if (gBackend == nullptr || !gBackend->Open(title, error)) {
    std::fprintf(stderr, "GraphKit: cannot open the window: %s\n", error.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  k.open = true;
  k.windowGL = false;
}

void CloseGraphWindow() {
  trace::Call("CloseGraphWindow", {});
  KitState& k = Kit();
  if (!k.open) return;
  // The OpenGL side is let go before the backend closes the window it may depend on; open turns
  // false last. Pages and drawing state stay until the next opening resets them.
  if (k.windowGL) gBackend->ReleaseWindowGL();
  k.windowGL = false;
  PageGLStop();
  gBackend->Close();
  k.open = false;
}

int16_t ScreenMaxX() {
  trace::Result("ScreenMaxX", {}, kPageWidth - 1);
  return kPageWidth - 1;
}

int16_t ScreenMaxY() {
  trace::Result("ScreenMaxY", {}, kPageHeight - 1);
  return kPageHeight - 1;
}

void ClearScreen() {
  trace::Call("ClearScreen", {});
  KitState& k = Kit();
  {
    PageWrite w(0, 0, -1, -1);  // ClearPage keeps the rows itself
    ClearPage(w.Page(), w.Rows(), uint8_t(k.backColor));
  }
  k.curX = 0;
  k.curY = 0;
}

void SelectDrawPage(int page) {
  trace::Call("SelectDrawPage", {page});
  Kit().drawPage = PageNumber(page);
}

void SelectShownPage(int page) {
  trace::Call("SelectShownPage", {page});
  KitState& k = Kit();
  {
    // Waits for a reader that holds the pages, so the shown page cannot change under it.
    std::lock_guard<std::mutex> lock(k.pageMutex);
    k.shownPage.store(PageNumber(page), std::memory_order_release);
  }
  k.screenVersion.fetch_add(1, std::memory_order_release);
  if (k.open) gBackend->OnFrameShown();
}

void SetRedrawMode(int mode) {
  trace::Call("SetRedrawMode", {mode});
  KitState& k = Kit();
  if (mode == 0 || mode == 1) {
    k.redrawMode = mode;
    if (mode == 1) ScreenChanged(k);
    return;
  }
  // Mode 2 is a single request to show a frame and is not stored, so mode 0 or 1 stays in force
  // afterwards. Other values change nothing.
  if (mode != 2 || !k.open) return;
  if (k.windowGL) {
    gBackend->SwapWindowGL();
  } else {
    // Brings the OpenGL picture into the drawing page, which changes page pixels and so raises the
    // version; the swap above leaves the pages alone.
    PageGLCopyToDrawPage();
    k.screenVersion.fetch_add(1, std::memory_order_release);
  }
  gBackend->OnFrameShown();
}

void SetDrawColor(int colour) {
  trace::Call("SetDrawColor", {colour});
  Kit().drawColor = colour & 0xff;
}

void SetBackColor(int colour) {
  trace::Call("SetBackColor", {colour});
  Kit().backColor = colour & 0xff;
}

void ColorComponents(int colour, int& red, int& green, int& blue) {
  // Masking keeps the index inside the 256 entries: 268 reads entry 12 and -1 reads entry 255.
  const Rgb c = kVgaPalette[colour & 0xff];
  red = c.r;
  green = c.g;
  blue = c.b;
  trace::Results("ColorComponents", {colour}, {red, green, blue});
}

void SetPenStyle(int16_t style, int16_t pattern, int16_t thickness) {
  trace::Call("SetPenStyle", {style, pattern, thickness});
  // A style out of range leaves the pattern and thickness unchanged too.
  if (style < 0 || style > 6) return;
  KitState& k = Kit();
  k.penStyle = style;
  k.penPattern = uint16_t(pattern);
  k.penThickness = thickness;
}

void SetFillMode(int pattern, int colour) {
  trace::Call("SetFillMode", {pattern, colour});
  if (pattern < 0 || pattern > 9) return;
  Kit().fillPattern = pattern;
  Kit().fillColor = colour & 0xff;
}

void SetUserFillPattern(const uint8_t rows[8]) {
  // These arguments are read even with tracing off, so rows must always point to eight readable
  // bytes.
  trace::Call("SetUserFillPattern", {rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7]});
  std::memcpy(Kit().userFill, rows, 8);
}

void SetFont(int font, int direction, int size) {
  trace::Call("SetFont", {font, direction, size});
  KitState& k = Kit();
  // Keeps the low four bits, so font 17 selects face 1; direction and size are stored unchecked.
  k.fontFace = font & 0x0f;
  k.fontDirection = direction;
  k.fontSize = size;
}

void SetTextAnchor(int horizontal, int vertical) {
  trace::Call("SetTextAnchor", {horizontal, vertical});
  Kit().anchorH = horizontal;
  Kit().anchorV = vertical;
}

void SelectGLTarget(bool direct) {
  trace::Call("SelectGLTarget", {direct ? 1 : 0});
  KitState& k = Kit();
  if (!k.open) return;
  if (direct) {
    if (!k.windowGL) {
      // A thread can have only one context current, whichever API the window's comes from.
      PageGLRelease();
      if (gBackend->MakeWindowGLCurrent()) {
        k.windowGL = true;
      } else {
        // The window's context could not be made current, so the page's context is taken up again
        // and windowGL stays false.
        PageGLMakeCurrent();
      }
    }
  } else {
    if (k.windowGL) gBackend->ReleaseWindowGL();
    k.windowGL = false;
    PageGLMakeCurrent();
  }
  ScreenChanged(k);
}

}  // namespace gk
