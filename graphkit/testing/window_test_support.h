// What the window tests need around the program under test: their own X server, child
// processes with bounded waits, the X tools, and screenshots.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wt {

// Every child runs with DISPLAY set to display, or without DISPLAY when display is empty, and
// without SDL_VIDEODRIVER, so that the window picks its own driver.

struct ToolResult {
  int exitCode = -1;  // -1 when it did not end in time (it is killed then)
  std::string out, err;
};
// Runs a tool to its end, collecting what it writes.
ToolResult RunTool(const std::vector<std::string>& argv, const std::string& display,
                   double timeoutSeconds = 10);

// An Xvfb of its own on a free display number (-displayfd), 1024 x 768 x 24, stopped at the end;
// options are added to its command line (for example {"-extension", "GLX"}).
class XServer {
 public:
  explicit XServer(const std::vector<std::string>& options = {});
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool Ok() const { return !display_.empty(); }
  const std::string& Display() const { return display_; }
  const std::string& Error() const { return error_; }
  void Stop();  // ends the server now, as a lost display does; the destructor then does nothing

 private:
  pid_t pid_ = -1;
  std::string display_, error_;
};

// A child talking line by line over its standard input and output; its standard error goes to
// a file that Errors() reads.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::string& display);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool Started() const { return pid_ > 0; }
  void Send(const std::string& line);
  std::optional<std::string> ReadLine(double timeoutSeconds);
  std::optional<std::string> Ask(const std::string& line, double timeoutSeconds = 10) {
    Send(line);
    return ReadLine(timeoutSeconds);
  }
  int Wait(double timeoutSeconds);  // exit code; -1 when it did not end in time (then killed)
  std::string Errors() const;

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_, errPath_;
  int exitCode_ = -1;
};

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};
Image ParsePpm(const std::string& bytes);  // P6 with maxval 255; empty image when it is not one
Image ReadPpm(const std::string& path);
Image Screenshot(const std::string& display, const std::string& windowId);  // import -window

// Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
bool SendCloseRequest(const std::string& display, const std::string& windowId);

std::string TempPath(const std::string& name);  // a fresh path in a folder of this process
double Seconds();                               // a steady clock
void Sleep(double seconds);

}  // namespace wt
