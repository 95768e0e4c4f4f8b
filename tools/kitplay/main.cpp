#include <cstdio>
#include <cstring>

#include "programs.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const kitplay::Program& p : kitplay::Programs())
      std::printf("%.*s%s\n", int(p.name.size()), p.name.data(), p.run ? "" : " (not built yet)");
    return 0;
  }
  std::fprintf(stderr, "kitplay: the player is not built yet\n");
  return 2;
}
