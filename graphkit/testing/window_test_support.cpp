/*
 * Runs programs for the window tests under deadlines and reads X windows back as pixels. RunTool,
 * XServer and Child each start their process through Spawn and collect its status through Reap;
 * they differ in what they do with the pipes in between. The display name an XServer learns at
 * startup is what the other calls take as their display argument. Screenshot feeds RunTool's
 * output to ParsePpm, while SendCloseRequest talks to the server itself through Xlib.
 */
#include "window_test_support.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "tools/kitplay/temp_folder.h"

namespace wt {

namespace {
// Starts argv with the given standard streams (-1: /dev/null) and environment; extraFd, when
// given, becomes the child's descriptor 3. Gives the pid, or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, int in, int out, int err,
            int extraFd = -1) {
  signal(SIGPIPE, SIG_IGN);  // a child that died must not take the test with it
  const pid_t pid = fork();
  // The parent returns here with the pid, or with -1 when fork failed; only the child runs the
  // rest.
  if (pid != 0) return pid;
  const int null = open("/dev/null", O_RDWR);
  // A copy made by dup2 lacks the close-on-exec flag, so it outlives execvp while the O_CLOEXEC
  // originals close.
  dup2(in >= 0 ? in : null, 0);
  dup2(out >= 0 ? out : null, 1);
  dup2(err >= 0 ? err : null, 2);
  if (extraFd >= 0) dup2(extraFd, 3);
  if (display.empty()) {
    unsetenv("DISPLAY");
  } else {
    setenv("DISPLAY", display.c_str(), 1);
  }
  unsetenv("SDL_VIDEODRIVER");
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only when execvp failed. The caller already holds a valid pid, so a missing program
  // shows up as exit code 127 from Reap. _exit skips the exit handlers and stream buffers copied
  // from the parent.
  _exit(127);
}

// Waits for pid up to timeoutSeconds; kills it when it is still running then. Exit code or -1.
int Reap(pid_t pid, double timeoutSeconds) {
  const double end = Seconds() + timeoutSeconds;
  int status = 0;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return -1;
    if (Seconds() > end) break;
    Sleep(0.005);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// A file that cannot be opened reads as an empty string, which ParsePpm turns into an empty image.
std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
}  // namespace

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

std::string TempPath(const std::string& name) {
  static const kitplay::TempFolder folder("window_test");
  return folder.Path(name);
}

// Reads both pipes in one poll loop, because a tool blocked on a full stderr pipe would never
// finish the stdout being waited for. One deadline covers the reading and the exit.
ToolResult RunTool(const std::vector<std::string>& argv, const std::string& display, double timeoutSeconds) {
  ToolResult result;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  const pid_t pid = Spawn(argv, display, -1, out[1], err[1]);
  // While the parent held these write ends, read would never report the end of the output.
  close(out[1]);
  close(err[1]);
  const double end = Seconds() + timeoutSeconds;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0 && pid > 0) {
    const int ms = int((end - Seconds()) * 1000);
    if (ms <= 0 || poll(fds, 2, ms) <= 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char chunk[65536];
      const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
      if (n > 0) {
        sinks[i]->append(chunk, std::size_t(n));
      } else if (n == 0 || errno != EINTR) {
        // poll skips negative descriptors, so a finished stream drops out while the other goes on.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  close(out[0]);
  close(err[0]);
  // A stream still open means that the wait ran out or poll failed, so Reap gets no further time.
  // Otherwise the tool has closed both streams and may use what is left to exit.
  if (pid > 0) result.exitCode = Reap(pid, open > 0 ? 0 : std::max(0.0, end - Seconds()));
  return result;
}

XServer::XServer(const std::vector<std::string>& options) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) {
    error_ = "cannot make a pipe";
    return;
  }
  std::vector<std::string> argv = {"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                                   "-noreset"};
  argv.insert(argv.end(), options.begin(), options.end());
  pid_ = Spawn(argv, "", -1, -1, -1, ready[1]);
  // With this copy closed, an Xvfb that dies early ends the read at once instead of costing the
  // full 20 seconds.
  close(ready[1]);
  std::string number;
  const double end = Seconds() + 20;
  pollfd fd{ready[0], POLLIN, 0};
  // The number may arrive in pieces, so only the newline proves it complete: "42\n" becomes ":42".
  while (number.find('\n') == std::string::npos) {
    const int ms = int((end - Seconds()) * 1000);
    if (ms <= 0 || poll(&fd, 1, ms) <= 0) break;
    char chunk[32];
    const ssize_t n = read(ready[0], chunk, sizeof chunk);
    if (n <= 0) break;
    number.append(chunk, std::size_t(n));
  }
  close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    error_ = "Xvfb did not report a display (is Xvfb installed?)";
    return;
  }
  display_ = ":" + number.substr(0, number.find('\n'));
}

XServer::~XServer() { Stop(); }

// Gives the server 5 seconds after SIGTERM before Reap kills it. Clearing pid_ keeps a later call
// from signalling a pid that may have been reused.
void XServer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  Reap(pid_, 5);
  pid_ = -1;
}

Child::Child(const std::vector<std::string>& argv, const std::string& display) {
  static int serial = 0;
  // The serial number gives each Child its own error file: child1.err, child2.err and so on.
  errPath_ = TempPath("child" + std::to_string(++serial) + ".err");
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  pid_ = Spawn(argv, display, in[0], out[1], err);
  close(in[0]);
  close(out[1]);
  if (err >= 0) close(err);
  in_ = in[1];
  out_ = out[0];
}

Child::~Child() {
  // Closing the input has to come before Reap, or a child waiting for more lines would use up the
  // 5 seconds and be killed.
  if (in_ >= 0) close(in_);  // the probe ends at the end of its input
  if (pid_ > 0 && exitCode_ < 0) Reap(pid_, 5);
  if (out_ >= 0) close(out_);
}

// A failed or short write closes the pipe, and later calls then do nothing. The caller notices
// through ReadLine or Wait.
void Child::Send(const std::string& line) {
  const std::string text = line + "\n";
  if (in_ >= 0 && write(in_, text.data(), text.size()) != ssize_t(text.size())) {
    close(in_);
    in_ = -1;
  }
}

// Serves buffered lines before touching the pipe. If one read brings "ok\ndo", this call returns
// "ok" and "do" stays in buffer_ until its newline comes, even across a timeout.
std::optional<std::string> Child::ReadLine(double timeoutSeconds) {
  const double end = Seconds() + timeoutSeconds;
  for (;;) {
    const std::size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    const int ms = int((end - Seconds()) * 1000);
    pollfd fd{out_, POLLIN, 0};
    if (out_ < 0 || ms <= 0 || poll(&fd, 1, ms) <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, std::size_t(n));
  }
}

int Child::Wait(double timeoutSeconds) {
  // The code is kept because a pid can be reaped only once; repeated calls return the stored
  // value.
  if (pid_ > 0 && exitCode_ < 0) exitCode_ = Reap(pid_, timeoutSeconds);
  if (exitCode_ < 0) pid_ = -1;  // killed
  return exitCode_;
}

std::string Child::Errors() const { return ReadFile(errPath_); }

Image ParsePpm(const std::string& bytes) {
  Image image;
  std::istringstream in(bytes);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  in >> magic >> w >> h >> maxval;
  if (!in || magic != "P6" || maxval != 255 || w <= 0 || h <= 0) return image;
  in.get();  // the one whitespace byte before the pixels
  // For "P6 2 1 255\n" the pixels start at byte 11 and take 2 * 1 * 3 = 6 bytes; anything after
  // them is ignored.
  const std::size_t start = std::size_t(in.tellg()), size = std::size_t(w) * std::size_t(h) * 3;
  if (bytes.size() < start + size) return image;
  image.width = w;
  image.height = h;
  image.rgb.assign(bytes.begin() + std::ptrdiff_t(start), bytes.begin() + std::ptrdiff_t(start + size));
  return image;
}

Image ReadPpm(const std::string& path) { return ParsePpm(ReadFile(path)); }

// Depth 8 yields the maxval of 255 that ParsePpm insists on. If import writes nothing, the image
// is empty.
Image Screenshot(const std::string& display, const std::string& windowId) {
  return ParsePpm(RunTool({"import", "-window", windowId, "-depth", "8", "ppm:-"}, display).out);
}

bool SendCloseRequest(const std::string& display, const std::string& windowId) {
  ::Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return false;
  // Base 0 accepts both decimal and 0x-prefixed ids.
  const Window window = Window(std::stoul(windowId, nullptr, 0));
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With NoEventMask the event goes to the client that created the window. A nonzero result
  // doesn't show that the program acted on it.
  const Status sent = XSendEvent(x, window, False, NoEventMask, &e);
  XSync(x, False);
  XCloseDisplay(x);
  return sent != 0;
}

}  // namespace wt
