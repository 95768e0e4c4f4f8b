/*
 * Takes the native X11 handles from SDL and reads the window's map state.
 */
#include "window_x11.h"

#include <SDL2/SDL_syswm.h>

namespace gk {

bool WindowViewable(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills in the rest.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return false;
  return attributes.map_state == IsViewable;
}

}  // namespace gk
