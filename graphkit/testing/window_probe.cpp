// A test-only program on the real window: opens it with the title given as its argument, then
// obeys one command a line from standard input and answers one line on standard output.
//   draw                 draws the shared test picture                     -> drawn
//   keys N               reads N characters with WaitKey                   -> c1 c2 ... cN
//   drain                takes every character waiting, without waiting     -> c1 c2 ... (may be empty)
//   held VK...           polls GetAsyncKeyState for each key               -> 1 or 0 per key
//   mouse                reads MouseX, MouseY, MouseButtons                -> x y buttons
//   gl R G B FILE        one OpenGL frame on the window: clear to R G B, a triangle, the back
//                        buffer read before the swap into FILE (PPM), then the swap
//                                                                          -> depth BITS
//   page                 back to the page target                           -> page
//   busy                 flips two full pages of alternating colours, drawn in strips, until
//                        a key waits; once both pages were shown           -> flipping
//                        and when the key ends the loop                    -> frames N key K
//   glbusy               OpenGL frames on the window without pause, alternately all red and
//                        all blue, until Esc is held down, polled as a frame loop does; then
//                        back to the page; after the first swap            -> swapping
//                        and when the loop ends                            -> frames N
//   idle-cpu             WaitKey, counting its pauses between polls and timing the process's
//                        own CPU use; when the wait starts                 -> waiting
//                        and when the key came                -> cpu PERCENT wall MS pauses N key K
//   poll-mouse [line]    reads MouseX, MouseY and MouseButtons in a loop without pause until a
//                        button is down; with `line`, draws the same line on the shown page on
//                        every pass                                         -> cpu PERCENT wall MS at X Y B
//   pace KIND N          N frames without pause, each with six key-down polls; KIND page flips
//                        two pages cleared and drawn with lines, redraw shows the page with
//                        SetRedrawMode(2), gl clears and swaps the window's OpenGL context.
//                        Times in ms: the least time between the returns of two frames among those
//                        returned without the thread being preempted on the way out (K of them),
//                        and the least time from a frame's call to the next one's return
//                                                   -> gap MS checked K span MS fps F cpu PERCENT
//   still                shows the shared test picture as a frame again and again, without pause,
//                        reading the mouse once a frame, until a button is down; after 20 frames
//                                                                          -> showing
//                        and when the button came             -> frames N cpu PERCENT at X Y B
//   xerror               a request that fails (freeing a pixmap that does not exist) on a
//                        connection of its own to the display; answers only if it survives
//                                                                          -> survived
//   close                CloseGraphWindow                                   -> closed
//   quit                 ends the program (the window closes if open)
#include <GL/gl.h>
#include <X11/Xlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "graphkit/backend.h"
#include "graphkit/graphkit.h"
#include "graphkit/window.h"
#include "window_test_picture.h"

namespace {

std::string gTitle = "GraphKit probe";

void Reply(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Times the process's CPU use over a stretch of wall time.
class CpuMeter {
 public:
  CpuMeter() : start_(std::chrono::steady_clock::now()), cpu0_(CpuSeconds()) {}
  double WallSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  double Percent() const { return 100.0 * (CpuSeconds() - cpu0_) / WallSeconds(); }

 private:
  std::chrono::steady_clock::time_point start_;
  double cpu0_;
};

// Times the calling thread was preempted so far.
long Preemptions() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_nivcsw;
}

bool WritePpm(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  const bool ok = std::fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
  return std::fclose(f) == 0 && ok;
}

std::string GlFrame(std::istringstream& args) {
  int r = 0, g = 0, b = 0;
  std::string path;
  args >> r >> g >> b >> path;
  gk::SelectGLTarget(true);
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glViewport(0, 0, 800, 600);
  glClearColor(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glBegin(GL_TRIANGLES);
  glColor3ub(GLubyte(255 - r), GLubyte(255 - g), GLubyte(255 - b));
  glVertex3f(-0.5f, -0.5f, 0.0f);
  glVertex3f(0.5f, -0.5f, 0.0f);
  glVertex3f(0.0f, 0.5f, 0.0f);
  glEnd();
  std::vector<uint8_t> bottomUp(800 * 600 * 3), rgb(800 * 600 * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  for (int y = 0; y < 600; ++y)
    std::copy_n(bottomUp.begin() + (599 - y) * 2400, 2400, rgb.begin() + y * 2400);
  if (!WritePpm(path, 800, 600, rgb)) return "error cannot write " + path;
  gk::SetRedrawMode(2);
  return "depth " + std::to_string(depthBits);
}

std::string Busy() {
  int frames = 0, shown = 0;
  while (!gk::KeyWaiting()) {
    const int page = 1 - shown;
    gk::SelectDrawPage(page);
    gk::SetFillMode(1, frames % 2 == 0 ? gk::kLightRed : gk::kLightBlue);
    for (int16_t y = 0; y < 600; y += 20) gk::FillBar(0, y, 799, int16_t(y + 19));
    gk::SelectShownPage(page);
    shown = page;
    if (++frames == 2) Reply("flipping");
  }
  return "frames " + std::to_string(frames) + " key " + std::to_string(gk::WaitKey());
}

std::string GlBusy() {
  gk::SelectGLTarget(true);
  int frames = 0;
  while (gk::GetAsyncKeyState(27) >= 0) {
    const float red = frames % 2 == 0 ? 1.0f : 0.0f;
    glClearColor(red, 0.0f, 1.0f - red, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gk::SetRedrawMode(2);
    if (++frames == 1) Reply("swapping");
  }
  gk::SelectGLTarget(false);
  return "frames " + std::to_string(frames);
}

std::string Still() {
  gk::DrawProbePicture();  // ends showing it on page 1
  const CpuMeter meter;
  int frames = 0;
  int16_t x = 0, y = 0, buttons = 0;
  while (buttons == 0) {
    gk::SelectShownPage(1);
    x = gk::MouseX();
    y = gk::MouseY();
    buttons = gk::MouseButtons();
    if (++frames == 20) Reply("showing");
  }
  gk::SelectDrawPage(0);
  char reply[128];
  std::snprintf(reply, sizeof reply, "frames %d cpu %.2f at %d %d %d", frames, meter.Percent(), x, y, buttons);
  return reply;
}

// Hands every call on to the window's backend and counts WaitKey's pauses between two polls.
class PauseCounter : public gk::Backend {
 public:
  explicit PauseCounter(gk::Backend* window) : window_(window) {}
  int pauses = 0;
  bool Open(std::string_view title, std::string& error) override { return window_->Open(title, error); }
  void Close() override { window_->Close(); }
  uint32_t ClockMs() override { return window_->ClockMs(); }
  void OnReading(gk::Reading r, bool queueEmpty) override { window_->OnReading(r, queueEmpty); }
  void OnFrameShown() override { window_->OnFrameShown(); }
  void OnScreenChanged() override { window_->OnScreenChanged(); }
  void PausePoll() override {
    ++pauses;
    window_->PausePoll();
  }
  bool MakeWindowGLCurrent() override { return window_->MakeWindowGLCurrent(); }
  void ReleaseWindowGL() override { window_->ReleaseWindowGL(); }
  void SwapWindowGL() override { window_->SwapWindowGL(); }

 private:
  gk::Backend* window_;
};

std::string IdleCpu() {
  gk::Backend* window = gk::CurrentBackend();
  PauseCounter counter(window);
  gk::SetBackend(&counter);
  const auto start = std::chrono::steady_clock::now();
  const double cpu0 = CpuSeconds();
  Reply("waiting");
  const int key = gk::WaitKey();
  const double cpu = CpuSeconds() - cpu0;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  gk::SetBackend(window);
  char line[128];
  std::snprintf(line, sizeof line, "cpu %.2f wall %.0f pauses %d key %d", 100.0 * cpu / wall, wall * 1000,
                counter.pauses, key);
  return line;
}

std::string PollMouse(std::istringstream& args) {
  std::string option;
  args >> option;
  const bool line = option == "line";
  const CpuMeter meter;
  int16_t x = 0, y = 0, buttons = 0;
  while (buttons == 0) {
    x = gk::MouseX();
    y = gk::MouseY();
    buttons = gk::MouseButtons();
    if (line) gk::DrawLine(400, 300, 600, 400);
  }
  char reply[128];
  std::snprintf(reply, sizeof reply, "cpu %.2f wall %.0f at %d %d %d", meter.Percent(),
                meter.WallSeconds() * 1000, x, y, buttons);
  return reply;
}

std::string Pace(std::istringstream& args) {
  std::string kind;
  int n = 0;
  args >> kind >> n;
  if (kind != "page" && kind != "redraw" && kind != "gl") return "error unknown kind " + kind;
  if (n < 2) return "error too few frames";
  using Clock = std::chrono::steady_clock;
  const auto count = static_cast<std::size_t>(n);
  std::vector<Clock::time_point> called(count), returned(count);
  std::vector<bool> preempted(count);
  if (kind == "gl") gk::SelectGLTarget(true);
  const CpuMeter meter;
  for (int i = 0; i < n; ++i) {
    for (const int vk : {37, 38, 39, 40, 65, 90}) gk::GetAsyncKeyState(vk);
    if (kind == "gl") {
      glClearColor(i % 2 == 0 ? 1.0f : 0.0f, 0.0f, 0.5f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      const int page = kind == "page" ? i % 2 : 0;
      gk::SelectDrawPage(page);
      gk::ClearScreen();
      gk::SetDrawColor(i % 2 == 0 ? gk::kLightRed : gk::kLightBlue);
      for (int16_t k = 0; k < 40; ++k) gk::DrawLine(0, int16_t(k * 15), 799, int16_t(599 - k * 15));
    }
    const long before = Preemptions();
    called[std::size_t(i)] = Clock::now();
    if (kind == "page") {
      gk::SelectShownPage(i % 2);
    } else {
      gk::SetRedrawMode(2);
    }
    returned[std::size_t(i)] = Clock::now();
    preempted[std::size_t(i)] = Preemptions() != before;
  }
  const double cpu = meter.Percent(), wall = meter.WallSeconds();
  if (kind == "gl") gk::SelectGLTarget(false);
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  double gap = 1e9, span = 1e9;
  int checked = 0;
  for (std::size_t i = 1; i < count; ++i) {
    span = std::min(span, ms(returned[i] - called[i - 1]));
    if (preempted[i - 1]) continue;  // a frame's return timed late: the next gap would seem short
    gap = std::min(gap, ms(returned[i] - returned[i - 1]));
    ++checked;
  }
  char reply[160];
  std::snprintf(reply, sizeof reply, "gap %.4f checked %d span %.4f fps %.0f cpu %.2f", gap, checked, span,
                n / wall, cpu);
  return reply;
}

void ProbeMain() {
  int16_t driver = 3, mode = 6;
  gk::OpenGraphWindow(driver, mode, gTitle);
  Reply("open");
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream args(line);
    std::string command;
    args >> command;
    if (command == "draw") {
      gk::DrawProbePicture();
      Reply("drawn");
    } else if (command == "keys") {
      int n = 0;
      args >> n;
      std::string out;
      for (int i = 0; i < n; ++i) out += (i ? " " : "") + std::to_string(gk::WaitKey());
      Reply(out);
    } else if (command == "drain") {
      std::string out;
      while (gk::KeyWaiting()) out += (out.empty() ? "" : " ") + std::to_string(gk::WaitKey());
      Reply(out);
    } else if (command == "held") {
      std::string out;
      for (int vk = 0; args >> vk;)
        out += std::string(out.empty() ? "" : " ") + (gk::GetAsyncKeyState(vk) < 0 ? "1" : "0");
      Reply(out);
    } else if (command == "mouse") {
      const int16_t x = gk::MouseX();  // in this order, as the programs read them
      const int16_t y = gk::MouseY();
      const int16_t b = gk::MouseButtons();
      Reply(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(b));
    } else if (command == "gl") {
      Reply(GlFrame(args));
    } else if (command == "page") {
      gk::SelectGLTarget(false);
      Reply("page");
    } else if (command == "busy") {
      Reply(Busy());
    } else if (command == "glbusy") {
      Reply(GlBusy());
    } else if (command == "idle-cpu") {
      Reply(IdleCpu());
    } else if (command == "poll-mouse") {
      Reply(PollMouse(args));
    } else if (command == "pace") {
      Reply(Pace(args));
    } else if (command == "still") {
      Reply(Still());
    } else if (command == "xerror") {
      Display* display = XOpenDisplay(nullptr);
      if (display == nullptr) {
        Reply("error no display");
        continue;
      }
      XFreePixmap(display, 1);
      XSync(display, False);
      XCloseDisplay(display);
      Reply("survived");
    } else if (command == "close") {
      gk::CloseGraphWindow();
      Reply("closed");
    } else if (command == "quit") {
      return;
    } else {
      Reply("error unknown command " + command);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) gTitle = argv[1];
  return gk::RunInWindow(&ProbeMain);
}
