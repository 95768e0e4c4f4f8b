// The runtime's console through a backend that has a console of its own, as the page has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphkit/graphkit.h"
#include "graphkit/headless.h"

namespace gk {
namespace {

class ConsoleBackend : public HeadlessBackend {
 public:
  std::string written;
  std::vector<std::string> lines;
  bool ConsoleWrite(std::string_view text) override {
    written += text;
    return true;
  }
  bool ConsoleReadLine(std::string& line) override {
    line = lines.front();
    lines.erase(lines.begin());
    return true;
  }
};

TEST(BackendConsole, WritesAndAnswersGoThroughTheBackendAndParseAsFromStdin) {
  ConsoleBackend backend;
  backend.lines = {"1", "  -17 apples", "x", "", "99999999999"};
  SetBackend(&backend);
  WriteText("Vrei sa detasezi printr-un punct ? (1=Da,0=Nu):");
  WriteText("\xe9");
  EXPECT_EQ(backend.written, "Vrei sa detasezi printr-un punct ? (1=Da,0=Nu):\xe9");
  const int32_t want[] = {1, -17, 0, 0, 0};
  for (const int32_t w : want) EXPECT_EQ(ReadInteger(), w);
  SetBackend(nullptr);
}

}  // namespace
}  // namespace gk
