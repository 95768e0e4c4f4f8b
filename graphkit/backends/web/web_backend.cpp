#include "web_backend.h"

#include <emscripten.h>

#include <cstring>

#include "graphkit/graphkit.h"
#include "core/kit_state.h"
#include "graphkit/palette.h"
#include "input/seen_input_record.h"
#include "web_gl.h"

namespace gk {

// ---- the page's side (web/site/page.js keeps Module.gkPage) ----

// The window opens: the title (Latin-1 bytes) becomes the page title; the palette, 256 RGB
// triples, paints every page.
EM_JS(void, gk_page_open, (const uint8_t* title, int length, const uint8_t* palette), {
  let text = "";
  for (let i = 0; i < length; ++i) text += String.fromCharCode(HEAPU8[title + i]);
  Module.gkPage.open(text, HEAPU8.slice(palette, palette + 768), () => HEAPU8);
});
EM_JS(void, gk_page_close, (), { Module.gkPage.close(); });
EM_JS(void, gk_page_ended, (), { Module.gkPage.ended(); });
// What the canvas should show: the page at this address, at this version; or, with gl set, the
// OpenGL canvas.
EM_JS(void, gk_page_show, (const uint8_t* page, double version, int gl), {
  Module.gkPage.show(page, version, gl !== 0);
});
// The program waits for a key with the queue empty (for tests, like the player's `idle`).
EM_JS(void, gk_page_idle, (), { Module.gkPage.idle(); });
EM_JS(void, gk_page_counts, (double frames, double readings), {
  Module.gkPage.counts(frames, readings);
});
EM_JS(double, gk_page_now, (), { return performance.now(); });
// Gives the thread back to the page until an input event (or the console's answer) arrives, or
// ms pass, whichever comes first; with ms below 0, until an event arrives, however long (no
// timer runs meanwhile).
EM_ASYNC_JS(void, gk_page_wait, (double ms), { await Module.gkPage.wait(ms); });
// OpenGL frames are drawn only when the browser will show them (page/gl_batch.js): the others
// run every OpenGL call that sets state but none that draws. on: the frames from now are drawn.
EM_JS(void, gk_page_gl_draw, (int on), { Module.gkPage.glDraw(on !== 0); });
// The OpenGL frame just drawn is the one for the browser's next paint: the page notes when that
// paint comes.
EM_JS(void, gk_page_expect_paint, (), { Module.gkPage.expectPaint(); });
// When a frame begun from now on, lead ms before the browser's next paint, would still be ready
// for it; never while the browser has not yet painted the frame drawn last.
EM_JS(double, gk_page_paint_due, (double lead), { return Module.gkPage.paintDue(lead); });
// Gives the thread back to the page for no longer than it takes the browser to run what waits
// (a paint when one is due), without a timer's delay.
EM_ASYNC_JS(void, gk_page_yield, (), { await Module.gkPage.yieldNow(); });
// Drops every input event waiting in the page.
EM_JS(void, gk_page_drop_events, (), { Module.gkPage.dropEvents(); });
// The clock SeedRandomFromClock reads: the page's fixed clock when a test set one, else the
// milliseconds of the date, taken modulo 2^32.
EM_JS(double, gk_page_clock, (), {
  const fixed = Module.gkPage.clock();
  return fixed >= 0 ? fixed : Date.now() % 4294967296;
});
// The oldest input event waiting in the page: its kind (0 when none), and into fields: x, y,
// buttons, shift, ctrl, alt; key and code as UTF-8.
EM_JS(int, gk_page_take_event, (int* fields, char* key, int keyCapacity, char* code, int codeCapacity), {
  const e = Module.gkPage.takeEvent();
  if (!e) return 0;
  const f = [e.x | 0, e.y | 0, e.buttons | 0, e.shift ? 1 : 0, e.ctrl ? 1 : 0, e.alt ? 1 : 0];
  for (let i = 0; i < f.length; ++i) HEAP32[(fields >> 2) + i] = f[i];
  stringToUTF8(e.key || "", key, keyCapacity);
  stringToUTF8(e.code || "", code, codeCapacity);
  return e.kind;
});

// The run written down as a player script, for "save this run": the lines written since last
// told are added to what the page keeps, as bytes (a console line holds what the program read),
// and the script's ending replaced.
EM_JS(void, gk_page_record, (const uint8_t* lines, int length, const char* ending), {
  Module.gkPage.record(HEAPU8.slice(lines, lines + length), UTF8ToString(ending));
});

// A recorded run played back (page/play.js): the next of the script's actions due at this
// reading, its kind (0 when none) and into fields its numbers: a key (1: the character; 5: the
// close box; 6: an extended key's code), the mouse (2: x, y, buttons), a held key (3 down, 4 up: the virtual key). The
// script's clock and console lines the page acts on itself.
EM_JS(int, gk_page_play_take, (double reading, int* fields), {
  const a = Module.gkPage.playTake(reading);
  if (!a) return 0;
  for (let i = 0; i < 3; ++i) HEAP32[(fields >> 2) + i] = a.n[i] | 0;
  return a.kind;
});

// The console line beside the canvas: text written to it (Latin-1 bytes), and the lines typed
// into it, oldest first (-1 when none is waiting; the line's length otherwise).
EM_JS(void, gk_page_console_write, (const uint8_t* text, int length), {
  let s = "";
  for (let i = 0; i < length; ++i) s += String.fromCharCode(HEAPU8[text + i]);
  Module.gkPage.consoleWrite(s);
});
EM_JS(void, gk_page_console_ask, (), { Module.gkPage.consoleAsk(); });
EM_JS(int, gk_page_console_take, (char* line, int capacity), {
  const s = Module.gkPage.consoleTake();
  if (s === undefined) return -1;
  stringToUTF8(s, line, capacity);
  return lengthBytesUTF8(s);
});

namespace {
enum EventKind { kNoEvent = 0, kPress = 1, kRelease = 2, kMouseEvent = 3, kBlur = 4 };

uint64_t gFrames = 0, gReadings = 0;
SeenInputRecord gRecord("# a page run recorded by GraphKit: replay it with kitplay PROGRAM --script FILE\n");
uint64_t gRecordReadings = ~uint64_t(0);  // the record's readings when last told to the page
std::size_t gRecordSent = 0;                // the bytes of its lines the page has

// The bytes of the shown page as last told to the page, and whether they changed since.
class ShownBytes {
 public:
  void Forget() {
    known_ = false;
    copy_.Forget();
  }
  // True when the shown page now holds other bytes than when last asked.
  bool Changed() {
    const int page = ShownPage();
    const uint64_t version = ScreenVersion();
    if (known_ && version == version_) return false;
    version_ = version;
    known_ = true;
    return !copy_.SameAndTake(PageData(page), Kit().rows[page]);
  }

 private:
  bool known_ = false;
  uint64_t version_ = 0;
  PictureCopy copy_;
};
ShownBytes gShown;
double gShownCount = 0;  // what the page is told as the shown picture's version
}  // namespace

bool WebBackend::Open(std::string_view title, std::string& /*error*/) {
  ResetInput();
  gk_page_drop_events();  // what arrived before the window was there is not the program's
  gShown.Forget();
  input_ = WebInput();
  input_.RecordTo(&gRecord);  // the record spans the page's whole run, a console line asked first too
  glCurrent_ = false;
  WaitEnded();
  frameCount_ = 0;
  lastYield_ = frameStart_ = gk_page_now();
  static uint8_t palette[768];
  for (int i = 0; i < 256; ++i) {
    palette[3 * i] = kVgaPalette[i].r;
    palette[3 * i + 1] = kVgaPalette[i].g;
    palette[3 * i + 2] = kVgaPalette[i].b;
  }
  gk_page_open(reinterpret_cast<const uint8_t*>(title.data()), int(title.size()), palette);
  Publish();
  return true;
}

void WebBackend::Close() {
  WebGLRelease();
  glCurrent_ = false;
  SetGLDrawing(true);
  Publish();
  gk_page_close();
}

uint32_t WebBackend::ClockMs() {
  const uint32_t ms = uint32_t(gk_page_clock());
  gRecord.Clock(ms);
  return ms;
}

void WebBackend::Publish() {
  if (gShown.Changed()) ++gShownCount;
  gk_page_show(PageData(ShownPage()), gShownCount, glCurrent_ ? 1 : 0);
  gk_page_counts(double(gFrames), double(gReadings));
  // The script as it stands, for the page to save: its ending moves with every reading.
  const std::string& lines = gRecord.Written();
  if (gRecord.Readings() != gRecordReadings || lines.size() != gRecordSent) {
    gRecordReadings = gRecord.Readings();
    gk_page_record(reinterpret_cast<const uint8_t*>(lines.data()) + gRecordSent,
                   int(lines.size() - gRecordSent), gRecord.Ending().c_str());
    gRecordSent = lines.size();
  }
}

void WebBackend::Yield(double ms) {
  Publish();
  emscripten_sleep(unsigned(ms));
  lastYield_ = gk_page_now();
}

void WebBackend::WaitForInput(double ms) {
  Publish();
  gk_page_wait(ms);
  lastYield_ = gk_page_now();
}

bool WebBackend::PlayReading() {
  int n[3];
  bool any = false;
  for (int kind; (kind = gk_page_play_take(double(gReadings), n)) != 0;) {
    any = true;
    switch (kind) {
      case 1:
        PushKey(uint8_t(n[0]));
        gRecord.Key(uint8_t(n[0]));
        break;
      case 5:
      case 6: {
        const uint8_t code = kind == 5 ? 107 : uint8_t(n[0]);
        PushExtendedKey(code);
        gRecord.ExtendedKey(code);
        break;
      }
      case 2: SetMouseState(int16_t(n[0]), int16_t(n[1]), int16_t(n[2])); break;
      case 3: SetKeyDown(n[0], true); break;
      case 4: SetKeyDown(n[0], false); break;
      default: break;
    }
  }
  return any;
}

bool WebBackend::TakeEvents() {
  bool any = false;
  int fields[6];
  char key[64], code[64];
  for (;;) {
    const int kind = gk_page_take_event(fields, key, sizeof key, code, sizeof code);
    if (kind == kNoEvent) break;
    any = true;
    switch (kind) {
      case kPress: input_.Press(key, code, fields[4] != 0, fields[5] != 0); break;
      case kRelease: input_.Release(code); break;
      case kMouseEvent: input_.Mouse(fields[0], fields[1], fields[2], fields[3] != 0, fields[4] != 0); break;
      case kBlur: input_.ReleaseAll(); break;
      default: break;
    }
  }
  return any;
}

void WebBackend::WaitEnded() {
  idleReadings_ = 0;
  lastChange_ = gk_page_now();
}

// A reading takes the input that arrived. Readings that find nothing new, with no frame of a
// new picture between them, are a wait: after kPollBurst of them in a row each one sleeps until
// input arrives; at most a display frame while changes that arrived earlier still wait for the
// readings that take them, or while the program shows frames (of the same picture) within
// kPollBurst readings of each other, since then it may find something new or draw something
// else without new input; once such frames have gone on for kLongWaitAfterMs with no input and
// no new picture, up to kLongWaitMs. WaitKey pauses between its polls on its own.
void WebBackend::OnReading(Reading reading, bool /*queueEmpty*/) {
  ++gReadings;
  gRecord.AtReading();
  const bool played = PlayReading();
  const bool arrived = TakeEvents() || played;
  if (reading == Reading::WaitKeyPoll) return;  // PausePoll waits when the queue is empty
  if (arrived) {
    WaitEnded();
  } else if (++idleReadings_ > kPollBurst) {
    // A loop that shows frames may change what it draws later without input (its state moves
    // on unseen, as a pipe that waits its turn to grow); so may a reading of earlier input.
    const bool showingFrames = gReadings - readingAtFrame_ <= uint64_t(kPollBurst);
    double longest = kUntilInput;
    if (InputPending()) {
      longest = kWaitMs;
    } else if (showingFrames) {
      longest = gk_page_now() - lastChange_ >= kLongWaitAfterMs ? kLongWaitMs : kWaitMs;
    }
    WaitForInput(longest);
    if (TakeEvents()) WaitEnded();
  }
  if (gk_page_now() - lastYield_ >= kYieldMs) {
    Yield(0);
    if (TakeEvents()) WaitEnded();
  }
}

void WebBackend::OnFrameShown() {
  ++gFrames;
  readingAtFrame_ = gReadings;
  // A new picture ends a wait; the same picture again (a form redrawn unchanged) does not.
  if (glCurrent_ || gShown.Changed()) {
    WaitEnded();
    if (!glCurrent_) ++gShownCount;
  }
  const double now = gk_page_now();
  ++frameCount_;
  const double due = frameStart_ + double(frameCount_) * kFrameMs;
  if (now >= due) {
    frameStart_ = now;  // behind the pace: no catching up, as in the window
    frameCount_ = 0;
  } else if (due - now >= kFrameLead) {
    Yield(due - now);
  }
  if (glCurrent_) {
    PaceGLFrames();
    return;
  }
  if (gk_page_now() - lastYield_ >= kYieldMs) Yield(0);
  Publish();
}

// The browser shows an OpenGL frame at its next paint after the program yields; the frames
// drawn between two paints would never be seen, yet each costs the browser's GPU process a whole
// drawing. So the frames run undrawn, yielding every kGLYieldMs for the browser to paint when it
// is due, until the browser has painted the last frame drawn and a frame begun now would be the
// last before its next paint; that one is drawn, and the program yields at once after it.
void WebBackend::PaceGLFrames() {
  if (glDrawing_) {
    Publish();
    gk_page_expect_paint();
    SetGLDrawing(false);
    gk_page_yield();
    lastYield_ = gk_page_now();
  } else if (gk_page_now() - lastYield_ >= kGLYieldMs) {
    Publish();
    gk_page_yield();
    lastYield_ = gk_page_now();
  }
  if (gk_page_now() >= gk_page_paint_due(kDrawLeadMs)) SetGLDrawing(true);
}

void WebBackend::SetGLDrawing(bool on) {
  glDrawing_ = on;
  gk_page_gl_draw(on ? 1 : 0);
}

// WaitKey found the queue empty.
void WebBackend::PausePoll() {
  Publish();
  gk_page_idle();
  WaitForInput(kUntilInput);
}

bool WebBackend::MakeWindowGLCurrent() {
  glCurrent_ = WebGLMakeCurrent();
  SetGLDrawing(true);
  return glCurrent_;
}

void WebBackend::ReleaseWindowGL() {
  WebGLRelease();
  glCurrent_ = false;
  SetGLDrawing(true);
}

void WebBackend::SwapWindowGL() { WebGLSwap(); }

bool WebBackend::ConsoleWrite(std::string_view text) {
  gk_page_console_write(reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
  return true;
}

bool WebBackend::ConsoleReadLine(std::string& line) {
  gk_page_console_ask();
  char buffer[256];
  int length = -1;
  while ((length = gk_page_console_take(buffer, sizeof buffer)) < 0) WaitForInput(kUntilInput);
  line.assign(buffer, std::size_t(length) < sizeof buffer ? std::size_t(length) : sizeof buffer - 1);
  gRecord.Console(line);
  return true;
}

int RunInPage(void (*main)()) {
  static WebBackend backend;
  SetBackend(&backend);
  main();
  gRecord.Flush();
  if (WindowOpen()) CloseGraphWindow();
  backend.Publish();
  gk_page_ended();
  return 0;
}

}  // namespace gk
