// The kit calls made while a KitCalls lives, as trace lines (the player's trace format, input
// readings left out): for tests that check what a drawing routine asks of the kit.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "graphkit/backend.h"

namespace gk::page_test {

class KitCalls {
 public:
  KitCalls() : file_(std::tmpfile()) { SetTrace(file_, false); }
  ~KitCalls() {
    SetTrace(nullptr, false);
    std::fclose(file_);
  }
  KitCalls(const KitCalls&) = delete;
  KitCalls& operator=(const KitCalls&) = delete;

  // The lines so far, without their line ends.
  std::vector<std::string> Lines() {
    std::fflush(file_);
    std::rewind(file_);
    std::vector<std::string> lines;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, file_)) {
      std::string line(buffer);
      if (!line.empty() && line.back() == '\n') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

 private:
  std::FILE* file_;
};

}  // namespace gk::page_test
