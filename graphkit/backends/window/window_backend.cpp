#include "window_backend.h"

#include <iostream>

#define EGL_NO_X11  // keep the X11 headers and their macros out of this file
#include <EGL/egl.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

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
  lastFrame_ = Clock::time_point{};
  lastReading_ = Clock::time_point{};
  inputSeen_ = inputCount_.load();
  idleReadings_ = 0;
  thread_ = std::thread(&WindowBackend::ThreadMain, this, Utf8FromLatin1(title));
  std::unique_lock<std::mutex> lock(startMutex_);
  startChanged_.wait(lock, [this] { return start_ != Start::Pending; });
  if (start_ == Start::Ready) return true;
  error = startError_;
  lock.unlock();
  thread_.join();
  return false;
}

void WindowBackend::Close() {
  if (!thread_.joinable()) return;
  DropGLContext();
  quit_.store(true);
  thread_.join();
}

uint32_t WindowBackend::ClockMs() {
  using namespace std::chrono;
  const uint32_t ms = uint32_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
  if (recorder_ != nullptr) recorder_->Clock(ms);
  return ms;
}

bool WindowBackend::ConsoleReadLine(std::string& line) {
  if (recorder_ == nullptr || !std::getline(std::cin, line)) return false;
  recorder_->Console(line);
  return true;
}

void WindowBackend::PausePoll() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

// A reading made right after the previous one, with no input arrived and no frame shown since,
// is part of a wait: after kPollBurst of them in a row each one sleeps until input arrives or
// kPollSleep passes. A frame loop starts a new row with every frame, so its polls never sleep;
// WaitKey pauses between its polls on its own.
void WindowBackend::OnReading(Reading reading, bool /*queueEmpty*/) {
  Pace(reading);
  // A recorded run gets its input here, after any wait for it, just before the reading.
  if (recorder_ != nullptr) recorder_->AtReading();
}

void WindowBackend::Pace(Reading reading) {
  if (reading == Reading::WaitKeyPoll) return;
  const Clock::time_point now = Clock::now();
  const uint64_t count = inputCount_.load(std::memory_order_acquire);
  if (count != inputSeen_ || now - lastReading_ > kPollGap) {
    inputSeen_ = count;
    idleReadings_ = 0;
  } else if (++idleReadings_ > kPollBurst) {
    std::unique_lock<std::mutex> lock(inputMutex_);
    if (inputChanged_.wait_for(lock, kPollSleep, [this] { return inputCount_.load() != inputSeen_; })) {
      inputSeen_ = inputCount_.load();
      idleReadings_ = 0;
    }
  }
  lastReading_ = Clock::now();
}

void WindowBackend::OnFrameShown() {
  const Clock::time_point due = lastFrame_ + kFrameInterval;
  if (Clock::now() < due) std::this_thread::sleep_until(due);
  lastFrame_ = Clock::now();
  idleReadings_ = 0;
}

// Called by the window thread after each event that changed the kit's input.
void WindowBackend::InputArrived() {
  {
    std::lock_guard<std::mutex> lock(inputMutex_);
    inputCount_.fetch_add(1, std::memory_order_release);
  }
  inputChanged_.notify_all();
}

bool WindowBackend::MakeWindowGLCurrent() {
  if (window_ == nullptr) return false;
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
  if (!ok) {
    std::fprintf(stderr, "GraphKit: the window's OpenGL context is not available: %s\n", SDL_GetError());
    previous.Restore();
    std::lock_guard<std::mutex> lock(presentMutex_);
    glOwned_ = false;
    return false;
  }
  SDL_GL_SetSwapInterval(0);  // frame loops run unpaced; a driver that refuses keeps its own
  return true;
}

void WindowBackend::ReleaseWindowGL() {
  if (glContext_ != nullptr) SDL_GL_MakeCurrent(window_, nullptr);
  std::lock_guard<std::mutex> lock(presentMutex_);
  glOwned_ = false;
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
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const char* display = std::getenv("DISPLAY");
    error = std::string("cannot start the video driver on display '") + (display ? display : "") +
            "': " + SDL_GetError();
    return false;
  }
  EndOnLostDisplay();
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  for (const int depthBits : {32, 24}) {
    SetGLAttributes(depthBits);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kPageWidth, kPageHeight, flags);
    if (window_ != nullptr) break;
  }
  if (window_ == nullptr) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    return false;
  }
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

void WindowBackend::EventLoop() {
  uint64_t shownVersion = 0;
  bool stale = true;  // the window needs the page again even if it did not change
  uint64_t lastPresent = 0;
  auto take = [&](const SDL_Event& e) {
    if (input_.Handle(e)) InputArrived();
    if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                      e.window.event == SDL_WINDOWEVENT_SHOWN))
      stale = true;
  };
  while (!quit_.load()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) take(e);
    int wait = frameMs_;
    {
      std::lock_guard<std::mutex> lock(presentMutex_);
      if (glOwned_) {
        stale = true;  // once the program gives the window back, show the page again
      } else {
        const bool changed = ScreenVersion() != shownVersion;
        if (changed || stale) {
          const uint64_t now = SDL_GetTicks64(), since = now - lastPresent;
          if (since >= uint64_t(frameMs_)) {
            bool differs = false;
            if (changed) shownVersion = screen_.Refresh(differs);
            if (differs || stale) {
              screen_.Present();
              lastPresent = now;
            }
            stale = false;
          } else {
            wait = frameMs_ - int(since);
          }
        }
      }
    }
    if (SDL_WaitEventTimeout(&e, wait)) take(e);
  }
}

void WindowBackend::DestroyWindow() {
  input_.ReleaseAll();
  screen_.Destroy();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_Quit();
}

}  // namespace gk
