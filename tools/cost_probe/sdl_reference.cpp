// A reference for the cost probe: the least an SDL2 program showing an 800 x 600 picture can
// cost while it waits. It opens a window, shows one picture and then only takes events until
// the window is closed:
//   sdl_reference wait      blocks in SDL_WaitEvent (nothing wakes it but an event)
//   sdl_reference timeout   wakes every 16 ms (SDL_WaitEventTimeout), as a loop that repaints
//                           at the display's rate whether or not anything changed
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool timed = argc > 1 && std::strcmp(argv[1], "timeout") == 0;
  if (argc < 2 || (!timed && std::strcmp(argv[1], "wait") != 0)) {
    std::fprintf(stderr, "usage: sdl_reference wait|timeout\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sdl_reference: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow(timed ? "sdl_reference timeout" : "sdl_reference wait",
                                        SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, 0);
  SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "sdl_reference: %s\n", SDL_GetError());
    return 1;
  }
  auto paint = [&] {
    SDL_SetRenderDrawColor(renderer, 0, 0, 96, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  };
  paint();
  for (;;) {
    SDL_Event e;
    const int got = timed ? SDL_WaitEventTimeout(&e, 16) : SDL_WaitEvent(&e);
    if (got && e.type == SDL_QUIT) break;
    if (got && e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) paint();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
