#include "headless.h"

#include <cstdio>

#include "kit_state.h"
#include "palette.h"

namespace gk {

bool HeadlessBackend::Open(std::string_view title, std::string& /*error*/) {
  title_ = std::string(title);
  glFrame_.clear();
  return true;
}

void HeadlessBackend::Close() { glContext_.Destroy(); }

// The window's OpenGL context is an off-screen EGL context of its own, created at the first
// SelectGLTarget(true) after opening and destroyed at close; a swap reads its picture into glFrame_.
bool HeadlessBackend::MakeWindowGLCurrent() {
  std::string error;
  if (!glContext_.Create(error)) {
    std::fprintf(stderr, "GraphKit: cannot create the window's OpenGL context: %s\n", error.c_str());
    std::fflush(stderr);
    return false;
  }
  return glContext_.MakeCurrent();
}

void HeadlessBackend::ReleaseWindowGL() { glContext_.Release(); }

void HeadlessBackend::SwapWindowGL() {
  glFrame_.resize(std::size_t(kPageWidth) * kPageHeight * 3);
  glContext_.ReadRgb(glFrame_.data());
}

std::vector<uint8_t> HeadlessBackend::ShownRgb() const {
  std::vector<uint8_t> rgb(std::size_t(kPageWidth) * kPageHeight * 3);
  if (WindowGLTarget() && !glFrame_.empty()) return glFrame_;
  const uint8_t* page = PageData(ShownPage());
  for (int i = 0; i < kPageWidth * kPageHeight; ++i) {
    const Rgb c = kVgaPalette[page[i]];
    rgb[3 * i] = c.r;
    rgb[3 * i + 1] = c.g;
    rgb[3 * i + 2] = c.b;
  }
  return rgb;
}

bool WriteRgbPng(const std::string& path, const std::vector<uint8_t>& rgb, std::string& error) {
  (void)path;
  (void)rgb;
  error = "PNG writing is not built yet";
  return false;
}

}  // namespace gk
