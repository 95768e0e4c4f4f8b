// An off-screen OpenGL context on Mesa's surfaceless EGL platform: no display server is needed.
// It is a compatibility-profile context (so OpenGL 1.1 and GLU immediate mode work) drawing into
// a framebuffer object of 800 x 600 pixels with RGBA 8-8-8-8 colour and a 32-bit depth buffer
// where the driver offers one, else a 24-bit one. All contexts share one EGL display, initialized
// with the first context and kept for the rest of the process.
#pragma once
#include <cstdint>
#include <string>

namespace gk {

class EglContext {
 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  EglContext() = default;
  ~EglContext() { Destroy(); }
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  // Creates the context and its framebuffer and leaves it current on the calling thread, the
  // framebuffer cleared to black with the viewport and scissor box on the whole of it; false
  // with a reason when the platform cannot give one. Returns true at once when it exists.
  bool Create(std::string& error);
  bool Exists() const { return context_ != nullptr; }

  // Makes the context current on the calling thread; false when it does not exist or EGL
  // refuses.
  bool MakeCurrent();
  // Releases the context from the calling thread when it is current there.
  void Release();
  // Releases and destroys the context (the display stays); nothing happens when it does not
  // exist.
  void Destroy();

  // Bits of the framebuffer's depth buffer (32 or 24); 0 before Create.
  int DepthBits() const { return depthBits_; }

  // Reads the framebuffer into rgb (kWidth * kHeight * 3 bytes), top row first. The context
  // must be current on the calling thread; the program's pixel-store settings are kept.
  void ReadRgb(uint8_t* rgb) const;

 private:
  bool CreateFramebuffer(std::string& error);

  void* context_ = nullptr;  // EGLContext; its framebuffer object goes with it
  int depthBits_ = 0;
};

}  // namespace gk
