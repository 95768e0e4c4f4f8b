#include "window_backend.h"

#include <iostream>

#define EGL_NO_X11  // keep the X11 headers and their macros out of this file
#include <EGL/egl.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "window_faults.h"
#include "window_x11.h"

namespace gk {

namespace {
// The kit's texts are Latin-1; SDL takes UTF-8.
std::string Utf8FromLatin1(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += char(c);
    } else {
      out += char(0xc0 | (c >> 6));
      out += char(0x80 | (c & 0x3f));
    }
  }
  return out;
}

bool Unset(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == 0;
}

// The window's OpenGL attributes: RGB 8-8-8, double-buffered, compatibility profile, and the
// given depth; they must be set before the window is created.
void SetGLAttributes(int depthBits) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
}

// Whatever EGL context the calling thread holds (the kit's page context): a thread has one
// current OpenGL context at a time, so it gives way while the window's context is current.
struct EglBinding {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLSurface draw = EGL_NO_SURFACE, read = EGL_NO_SURFACE;
  EGLContext context = EGL_NO_CONTEXT;

  void Release() {
    context = eglGetCurrentContext();
    if (context == EGL_NO_CONTEXT) return;
    display = eglGetCurrentDisplay();
    draw = eglGetCurrentSurface(EGL_DRAW);
    read = eglGetCurrentSurface(EGL_READ);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
  void Restore() const {
    if (context != EGL_NO_CONTEXT) eglMakeCurrent(display, draw, read, context);
  }
};
}  // namespace

bool WindowBackend::Open(std::string_view title, std::string& error) {
  if (thread_.joinable()) {
    error = "the window is already open";
    return false;
  }
  ResetInput();
  input_ = WindowInput();
  input_.RecordTo(recorder_);
  quit_.store(false);
  start_ = Start::Pending;
  startError_.clear();
  glOwned_ = false;
  // Mesa's software renderer hands every frame to rasterizer threads of its own and waits for
  // them: for these small scenes that is several wake-ups a frame and no gain, so it draws on
  // the calling thread unless the user chose otherwise. Set before the window's thread starts
  // and any OpenGL context of the window is made.
  setenv("LP_NUM_THREADS", "0", 0);
  thread_ = std::thread(&WindowBackend::ThreadMain, this, Utf8FromLatin1(title));
  std::unique_lock<std::mutex> lock(startMutex_);
  startChanged_.wait(lock, [this] { return start_ != Start::Pending; });
  if (start_ == Start::Ready) {
    pacing_.Start(std::chrono::milliseconds(frameMs_));
    return true;
  }
  error = startError_;
  lock.unlock();
  thread_.join();
  return false;
}

void WindowBackend::Close() {
  if (!thread_.joinable()) return;
  DropGLContext();
  {
    std::lock_guard<std::mutex> lock(presentMutex_);
    quit_.store(true);
  }
  glReleased_.notify_all();
  wake_.Wake();
  thread_.join();
}

uint32_t WindowBackend::ClockMs() {
  using namespace std::chrono;
  pacing_.ClockRead();
  const uint32_t ms = uint32_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
  if (recorder_ != nullptr) recorder_->Clock(ms);
  return ms;
}

bool WindowBackend::ConsoleReadLine(std::string& line) {
  if (recorder_ == nullptr || !std::getline(std::cin, line)) return false;
  recorder_->Console(line);
  return true;
}

void WindowBackend::PausePoll() { pacing_.PauseForKey(); }

void WindowBackend::OnReading(Reading reading, bool /*queueEmpty*/) {
  pacing_.OnReading(reading);
  // A recorded run gets its input here, after any wait for it, just before the reading.
  if (recorder_ != nullptr) recorder_->AtReading(reading);
}

// A frame that shows a new picture wakes the window thread to repaint; one that shows the same
// picture again leaves it asleep.
void WindowBackend::OnFrameShown() {
  const int shown = ShownPage();
  const bool gl = WindowGLTarget();
  pacing_.OnFrameShown(gl ? nullptr : PageData(shown), gl ? nullptr : &Kit().rows[shown], wake_);
}

void WindowBackend::OnScreenChanged() {
  pacing_.PictureChanged();
  wake_.Wake();
}

bool WindowBackend::MakeWindowGLCurrent() {
  if (window_ == nullptr) return false;
  if (!glMissing_.empty()) EndWithoutWindowGL(glMissing_.c_str());
  {
    std::lock_guard<std::mutex> lock(presentMutex_);
    glOwned_ = true;  // from here the window thread leaves the window alone
  }
  EglBinding previous;
  previous.Release();
  bool ok = false;
  if (glContext_ == nullptr) {
    glContext_ = SDL_GL_CreateContext(window_);  // current on this thread when made
    ok = glContext_ != nullptr;
  } else {
    ok = SDL_GL_MakeCurrent(window_, glContext_) == 0;
  }
  if (!ok) EndWithoutWindowGL(SDL_GetError());
  SDL_GL_SetSwapInterval(0);  // frame loops run unpaced; a driver that refuses keeps its own
  return true;
}

void WindowBackend::ReleaseWindowGL() {
  if (glContext_ != nullptr) SDL_GL_MakeCurrent(window_, nullptr);
  {
    std::lock_guard<std::mutex> lock(presentMutex_);
    glOwned_ = false;
  }
  glReleased_.notify_all();
  wake_.Wake();  // the window shows the page again
}

void WindowBackend::SwapWindowGL() {
  if (glContext_ != nullptr) SDL_GL_SwapWindow(window_);
}

void WindowBackend::DropGLContext() {
  if (glContext_ == nullptr) return;
  if (SDL_GL_GetCurrentContext() == glContext_) SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(glContext_);
  glContext_ = nullptr;
  std::lock_guard<std::mutex> lock(presentMutex_);
  glOwned_ = false;
}

// A program that draws OpenGL into the window cannot run without it: the message, exit code 1.
void WindowBackend::EndWithoutWindowGL(const char* reason) {
  std::fprintf(stderr, "GraphKit: the window's OpenGL context is not available: %s\n", reason);
  std::fflush(stderr);
  std::fflush(stdout);
  std::_Exit(1);
}

// ---- the window thread ----

void WindowBackend::ThreadMain(std::string title) {
  std::string error;
  const bool ok = CreateWindow(title, error);
  {
    std::lock_guard<std::mutex> lock(startMutex_);
    start_ = ok ? Start::Ready : Start::Failed;
    startError_ = error;
  }
  startChanged_.notify_all();
  if (ok) EventLoop();
  DestroyWindow();
}

bool WindowBackend::CreateWindow(const std::string& title, std::string& error) {
  if (Unset("SDL_VIDEODRIVER")) {
    if (Unset("DISPLAY")) {
      error = "no display is set (DISPLAY is empty)";
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");          // Ctrl+C in the console ends the program
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");   // the close box is one key, not two
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  EndOnXFaults();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const char* display = std::getenv("DISPLAY");
    error = std::string("cannot start the video driver on display '") + (display ? display : "") +
            "': " + SDL_GetError();
    return false;
  }
  EndOnXFaults();
  wake_.Register();
  // A window for OpenGL where the X server offers it and its driver works; a plain one where
  // not (no GLX, or the test context SDL makes fails), which serves every program but one that
  // takes the window for OpenGL.
  for (const int depthBits : {32, 24}) {
    SetGLAttributes(depthBits);
    CatchXErrors();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPageWidth, kPageHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    const std::string caught = CaughtXError(window_);
    if (window_ != nullptr && caught.empty()) break;
    glMissing_ = caught.empty() ? SDL_GetError() : caught;
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (window_ != nullptr) {
    glMissing_.clear();
  } else {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPageWidth, kPageHeight, SDL_WINDOW_HIDDEN);
  }
  if (window_ == nullptr) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    return false;
  }
  WatchWindow(window_);
  if (!screen_.Create(window_, error)) return false;
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
    frameMs_ = (1000 + mode.refresh_rate - 1) / mode.refresh_rate;
  SDL_StartTextInput();
  bool differs = true;
  screen_.Refresh(differs);
  screen_.Present();
  SDL_ShowWindow(window_);  // returns once the window is mapped
  SDL_RaiseWindow(window_);  // a window manager decides on the focus from this request
  // With no window manager, or one that already shows the window, the focus is taken here;
  // a window not yet viewable cannot take it.
  if (WindowViewable(window_)) SDL_SetWindowInputFocus(window_);
  screen_.Present();
  return true;
}

// Sleeps in SDL until an event comes, a repaint falls due, or the program thread wakes it (a
// new picture, the page given back after OpenGL, the window closing). While nothing changes it
// makes no wake-ups of its own.
void WindowBackend::EventLoop() {
  uint64_t seenVersion = 0;  // the screen version last repainted, or passed over for OpenGL
  bool stale = true;         // the window needs the page again even if it did not change
  uint64_t lastPresent = 0;
  auto take = [&](const SDL_Event& e) {
    if (wake_.Is(e.type)) return;
    if (input_.Handle(e)) inputSignal_.Arrived();
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                      e.window.event == SDL_WINDOWEVENT_SHOWN))
      stale = true;
  };
  // Milliseconds until the repaint that is due, 0 to repaint now, -1 when there is none.
  auto repaintIn = [&]() -> int {
    if (glOwned_) {
      seenVersion = ScreenVersion();
      stale = true;  // once the program gives the window back, show the page again
      return -1;
    }
    if (ScreenVersion() == seenVersion && !stale) return -1;
    const uint64_t since = SDL_GetTicks64() - lastPresent;
    return since >= uint64_t(frameMs_) ? 0 : frameMs_ - int(since);
  };
  while (!quit_.load()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) take(e);
    int wait = -1;
    {
      std::lock_guard<std::mutex> lock(presentMutex_);
      wait = repaintIn();
      if (wait == 0) {
        bool differs = false;
        if (ScreenVersion() != seenVersion) seenVersion = screen_.Refresh(differs);
        if (differs || stale) {
          screen_.Present();
          lastPresent = SDL_GetTicks64();
        }
        stale = false;
        wait = repaintIn();  // a change made during the repaint waits for the next one
      }
    }
    if (wait >= 0) {
      if (SDL_WaitEventTimeout(&e, wait)) take(e);
      continue;
    }
    if (GLOwnedWait()) continue;
    if (!wake_.Arm()) {  // nothing can wake it: look again every display frame
      if (SDL_WaitEventTimeout(&e, frameMs_)) take(e);
      continue;
    }
    {
      std::lock_guard<std::mutex> lock(presentMutex_);
      if (quit_.load() || repaintIn() >= 0) continue;
    }
    if (SDL_WaitEvent(&e)) take(e);
  }
}

// While the program draws on the window with OpenGL, its swaps keep the X connection that the
// window thread shares with it busy, and a wait in SDL would wake on every reply. The thread
// sleeps on its own instead, looking at events once a display frame (input still reaches the
// program within one) until the program gives the window back or it closes. False when the
// program does not own the window.
bool WindowBackend::GLOwnedWait() {
  std::unique_lock<std::mutex> lock(presentMutex_);
  if (!glOwned_) return false;
  glReleased_.wait_for(lock, std::chrono::milliseconds(frameMs_), [this] { return !glOwned_ || quit_.load(); });
  return true;
}

void WindowBackend::DestroyWindow() {
  wake_.Disarm();
  WatchWindow(nullptr);
  IgnoreXErrors();
  input_.ReleaseAll();
  screen_.Destroy();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
}

}  // namespace gk
