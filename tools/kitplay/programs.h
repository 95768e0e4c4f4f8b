// The programs the player knows, with their main routines where they are built.
#pragma once
#include <span>
#include <string_view>

namespace kitplay {

struct Program {
  std::string_view name;
  void (*run)();  // null when the program is not built yet
};

std::span<const Program> Programs();
// One of Programs(), or the player's own test routine `kit_demo`; null for any other name.
const Program* FindProgram(std::string_view name);

}  // namespace kitplay
