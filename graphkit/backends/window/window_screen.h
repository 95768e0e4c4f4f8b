// The real window's picture, on the window thread: the shown page through the palette into a
// streaming texture of an SDL renderer, presented on the window.
#pragma once
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <string>

#include "core/kit_state.h"

namespace gk {

class WindowScreen {
 public:
  // Creates the renderer (SDL's software one, no GLX) and the 800 x 600 texture; false with
  // SDL's reason when it cannot.
  bool Create(SDL_Window* window, std::string& error);
  void Destroy();
  // Copies the shown page under the page lock and converts it into the texture; gives the
  // screen version the copy is at least as new as. `differs` tells whether the picture changed:
  // a page drawn again with the same bytes (a program redrawing while it waits) is neither
  // converted nor, by the caller, presented again.
  uint64_t Refresh(bool& differs);
  // Puts the texture on the window.
  void Present();

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  uint32_t colours_[256] = {};                  // palette entries as ARGB8888
  uint8_t page_[kPageWidth * kPageHeight] = {};  // the last copy of the shown page
  bool converted_ = false;                       // the texture holds page_
};

}  // namespace gk
