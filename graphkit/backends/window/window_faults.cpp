#include "window_faults.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlibint.h>  // the display's extension list, to name an extension's request; last,
#undef min                // for its macros
#undef max

namespace gk {

namespace {

// The X id of the watched window, 0 when none.
std::atomic<unsigned long> gWatched{0};

// Set while no window of the kit's is open: X errors are then leftovers of the one it closed.
std::atomic<bool> gClosed{false};

// The thread whose X errors are being caught, and the first one it met ("" when none).
std::atomic<bool> gCatching{false};
std::thread::id gCatcher;
char gCaught[300];

// Writes "GraphKit: <what>" as one line and ends the process at once, from any thread: no
// destructor and no exit handler runs under the program's other threads. What the program wrote
// to its console is flushed first.
[[noreturn]] void End(const char* what) {
  std::fflush(stdout);
  char line[512];
  const int n = std::snprintf(line, sizeof line - 1, "GraphKit: %s", what);
  std::size_t length = n < 0 ? 0 : std::size_t(n) < sizeof line - 1 ? std::size_t(n) : sizeof line - 2;
  line[length++] = '\n';
  (void)!write(2, line, length);
  _exit(1);
}

// "X_ConfigureWindow", "X_GLXCreateContext", or the opcodes when the X error database has no name.
void RequestName(Display* display, const XErrorEvent& event, char* name, int size) {
  char key[64];
  std::snprintf(key, sizeof key, "%d", event.request_code);
  if (event.request_code >= 128) {
    const char* extension = nullptr;
    for (const _XExtension* e = display->ext_procs; e != nullptr; e = e->next)
      if (e->codes.major_opcode == event.request_code) extension = e->name;
    if (extension == nullptr) {
      std::snprintf(name, std::size_t(size), "%d.%d", event.request_code, event.minor_code);
      return;
    }
    std::snprintf(key, sizeof key, "%s.%d", extension, event.minor_code);
  }
  char fallback[80];
  std::snprintf(fallback, sizeof fallback, "%d.%d", event.request_code, event.minor_code);
  XGetErrorDatabaseText(display, "XRequest", key, fallback, name, size);
}

int OnXError(Display* display, XErrorEvent* event) {
  if (gClosed.load()) return 0;
  const unsigned long watched = gWatched.load();
  if ((event->error_code == BadWindow || event->error_code == BadDrawable) && watched != 0 &&
      event->resourceid == watched)
    End("the window was destroyed by another program");
  char error[160], request[96], what[300];
  XGetErrorText(display, event->error_code, error, sizeof error);
  RequestName(display, *event, request, sizeof request);
  std::snprintf(what, sizeof what, "X error %s on request %s", error, request);
  if (gCatching.load() && std::this_thread::get_id() == gCatcher) {
    if (gCaught[0] == 0) std::snprintf(gCaught, sizeof gCaught, "%s", what);
    return 0;
  }
  End(what);
}

int OnLostDisplay(Display*) { End("the connection to the display was lost"); }

// Takes the X events SDL passes on as system events: the watched window's DestroyNotify ends the
// program; no system event goes into SDL's queue.
int FilterEvent(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) return 1;
  const SDL_SysWMmsg* msg = event->syswm.msg;
  if (msg != nullptr && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == DestroyNotify) {
    const unsigned long watched = gWatched.load();
    if (watched != 0 && msg->msg.x11.event.xdestroywindow.window == watched)
      End("the window was destroyed by another program");
  }
  return 0;
}

}  // namespace

void EndOnXFaults() {
  gClosed.store(false);
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnLostDisplay);
}

void IgnoreXErrors() { gClosed.store(true); }

void CatchXErrors() {
  gCaught[0] = 0;
  gCatcher = std::this_thread::get_id();
  gCatching.store(true);
}

std::string CaughtXError(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    XSync(info.info.x11.display, False);  // the errors of requests still on their way
  gCatching.store(false);
  return gCaught;
}

void WatchWindow(SDL_Window* window) {
  unsigned long id = 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    id = info.info.x11.window;
  gWatched.store(id);
  SDL_SetEventFilter(id != 0 ? FilterEvent : nullptr, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, id != 0 ? SDL_ENABLE : SDL_IGNORE);
}

}  // namespace gk
