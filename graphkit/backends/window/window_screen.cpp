#include "window_screen.h"

#include <SDL2/SDL_hints.h>

#include <cstring>

#include "graphkit/backend.h"
#include "graphkit/palette.h"

namespace gk {

namespace {
// Index of SDL's software renderer, or -1 when SDL has none.
int SoftwareRendererIndex() {
  const int n = SDL_GetNumRenderDrivers();
  for (int i = 0; i < n; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0) return i;
  }
  return -1;
}
}  // namespace

bool WindowScreen::Create(SDL_Window* window, std::string& error) {
  // The software renderer on the window's own X framebuffer (shared memory where offered), never
  // one through OpenGL: showing pages needs no GLX, so a server without it or a driver that fails
  // costs only the programs that draw OpenGL into the window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const int software = SoftwareRendererIndex();
  renderer_ = software < 0 ? nullptr : SDL_CreateRenderer(window, software, 0);
  if (renderer_ == nullptr) {
    error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
    return false;
  }
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kPageWidth, kPageHeight);
  if (texture_ == nullptr) {
    error = std::string("cannot create the window's texture: ") + SDL_GetError();
    Destroy();
    return false;
  }
  for (int i = 0; i < 256; ++i) {
    const Rgb c = kVgaPalette[i];
    colours_[i] = 0xff000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
  }
  return true;
}

void WindowScreen::Destroy() {
  converted_ = false;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
}

uint64_t WindowScreen::Refresh(bool& differs) {
  // The version is read under the lock: a change that misses this copy moves it afterwards.
  LockPages();
  const uint64_t version = ScreenVersion();
  const uint8_t* shown = PageData(ShownPage());
  differs = !converted_ || std::memcmp(page_, shown, sizeof page_) != 0;
  if (differs) std::memcpy(page_, shown, sizeof page_);
  UnlockPages();
  if (!differs) return version;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return version;
  for (int y = 0; y < kPageHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + std::ptrdiff_t(y) * pitch);
    const uint8_t* src = page_ + y * kPageWidth;
    for (int x = 0; x < kPageWidth; ++x) row[x] = colours_[src[x]];
  }
  SDL_UnlockTexture(texture_);
  converted_ = true;
  return version;
}

void WindowScreen::Present() {
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace gk
