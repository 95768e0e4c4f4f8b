#include "egl_context.h"

#define EGL_NO_X11  // keep the X11 headers (and their macros) out
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace gk {

namespace {

// ---- the shared display ----
//
// Initialized at the first Create and never terminated: eglTerminate unloads Mesa's driver, which
// loses the driver's once-per-load executable-memory heap (a leak report under LeakSanitizer on
// every run), and bringing the display up again costs several milliseconds per window.

std::mutex gDisplayMutex;
EGLDisplay gDisplay = EGL_NO_DISPLAY;
EGLConfig gConfig = nullptr;

// True when the space-separated list holds the name as a whole word.
bool HasName(const char* list, const char* name) {
  if (list == nullptr) return false;
  const std::size_t n = std::strlen(name);
  for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + 1, name)) {
    const bool starts = p == list || p[-1] == ' ';
    const bool ends = p[n] == '\0' || p[n] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

std::string EglErrorText(const char* what) {
  char text[96];
  std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", what, unsigned(eglGetError()));
  return text;
}

// The config with exactly 8 bits of red, green, blue and alpha and exactly `depth` depth bits that
// renders desktop OpenGL; null when the display offers none.
EGLConfig ChooseConfig(EGLDisplay display, EGLint depth) {
  const EGLint wanted[] = {EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                           EGL_DEPTH_SIZE, depth, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                           EGL_SURFACE_TYPE, 0, EGL_NONE};  // surfaceless: no window configs
  EGLConfig configs[256];
  EGLint count = 0;
  if (!eglChooseConfig(display, wanted, configs, 256, &count)) return nullptr;
  for (EGLint i = 0; i < count; ++i) {
    EGLint r = 0, g = 0, b = 0, a = 0, d = 0;
    eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &r);
    eglGetConfigAttrib(display, configs[i], EGL_GREEN_SIZE, &g);
    eglGetConfigAttrib(display, configs[i], EGL_BLUE_SIZE, &b);
    eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &a);
    eglGetConfigAttrib(display, configs[i], EGL_DEPTH_SIZE, &d);
    if (r == 8 && g == 8 && b == 8 && a == 8 && d == depth) return configs[i];
  }
  return nullptr;
}

// The surfaceless display and its config, initialized on the first call; false with a reason
// when the platform is missing (a later call tries again).
bool InitDisplay(EGLDisplay& display, EGLConfig& config, std::string& error) {
  std::lock_guard<std::mutex> lock(gDisplayMutex);
  if (gDisplay == EGL_NO_DISPLAY) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasName(clientExtensions, "EGL_MESA_platform_surfaceless")) {
      error = "EGL offers no surfaceless platform (EGL_MESA_platform_surfaceless)";
      return false;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
      error = "EGL has no eglGetPlatformDisplayEXT";
      return false;
    }
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d == EGL_NO_DISPLAY) {
      error = EglErrorText("eglGetPlatformDisplayEXT");
      return false;
    }
    if (!eglInitialize(d, nullptr, nullptr)) {
      error = EglErrorText("eglInitialize");
      return false;
    }
    const char* extensions = eglQueryString(d, EGL_EXTENSIONS);
    EGLConfig c = ChooseConfig(d, 32);
    if (c == nullptr) c = ChooseConfig(d, 24);
    if (!HasName(extensions, "EGL_KHR_surfaceless_context") || c == nullptr) {
      eglTerminate(d);
      error = c == nullptr ? "EGL offers no RGBA 8-8-8-8 OpenGL config with a depth buffer"
                           : "EGL cannot make a context current without a surface";
      return false;
    }
    gDisplay = d;
    gConfig = c;
  }
  display = gDisplay;
  config = gConfig;
  return true;
}

EGLDisplay SharedDisplay() {
  std::lock_guard<std::mutex> lock(gDisplayMutex);
  return gDisplay;
}

// ---- framebuffer objects (not in the OpenGL 1.1 headers' functions) ----

struct FramebufferCalls {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
};

template <typename F>
void Load(F& f, const char* name, const char* suffix) {
  char full[64];
  std::snprintf(full, sizeof full, "%s%s", name, suffix);
  f = reinterpret_cast<F>(eglGetProcAddress(full));
}

// Loads the framebuffer-object calls of the current context: the ARB (core) names when it has
// them, else the EXT ones. The EXT and ARB token values are the same. False when it has neither.
bool LoadFramebufferCalls(FramebufferCalls& calls) {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  const char* suffix;
  if (HasName(extensions, "GL_ARB_framebuffer_object")) {
    suffix = "";
  } else if (HasName(extensions, "GL_EXT_framebuffer_object")) {
    suffix = "EXT";
  } else {
    return false;
  }
  Load(calls.genFramebuffers, "glGenFramebuffers", suffix);
  Load(calls.bindFramebuffer, "glBindFramebuffer", suffix);
  Load(calls.genRenderbuffers, "glGenRenderbuffers", suffix);
  Load(calls.bindRenderbuffer, "glBindRenderbuffer", suffix);
  Load(calls.renderbufferStorage, "glRenderbufferStorage", suffix);
  Load(calls.framebufferRenderbuffer, "glFramebufferRenderbuffer", suffix);
  Load(calls.checkFramebufferStatus, "glCheckFramebufferStatus", suffix);
  return calls.genFramebuffers && calls.bindFramebuffer && calls.genRenderbuffers &&
         calls.bindRenderbuffer && calls.renderbufferStorage && calls.framebufferRenderbuffer &&
         calls.checkFramebufferStatus;
}

}  // namespace

bool EglContext::Create(std::string& error) {
  if (context_ != nullptr) return true;
  EGLDisplay display;
  EGLConfig config;
  if (!InitDisplay(display, config, error)) return false;
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = EglErrorText("eglBindAPI(EGL_OPENGL_API)");
    return false;
  }
  const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    error = EglErrorText("eglCreateContext");
    return false;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    error = EglErrorText("eglMakeCurrent");
    eglDestroyContext(display, context);
    return false;
  }
  context_ = context;
  if (!CreateFramebuffer(error)) {
    Destroy();
    return false;
  }
  return true;
}

// Builds the framebuffer object on the current context, binds it and prepares the state that a
// window's context would start with: viewport and scissor box on the whole picture, black.
bool EglContext::CreateFramebuffer(std::string& error) {
  FramebufferCalls fb;
  if (!LoadFramebufferCalls(fb)) {
    error = "the OpenGL context has no framebuffer objects";
    return false;
  }
  GLuint framebuffer = 0, buffers[2] = {0, 0};
  fb.genFramebuffers(1, &framebuffer);
  fb.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  fb.genRenderbuffers(2, buffers);
  const GLuint colourBuffer = buffers[0], depthBuffer = buffers[1];
  fb.bindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
  fb.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
  fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
  for (GLenum format : {GLenum(GL_DEPTH_COMPONENT32), GLenum(GL_DEPTH_COMPONENT24)}) {
    fb.bindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    fb.renderbufferStorage(GL_RENDERBUFFER, format, kWidth, kHeight);
    fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    if (fb.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && bits >= 24) {
      depthBits_ = bits;
      break;
    }
  }
  fb.bindRenderbuffer(GL_RENDERBUFFER, 0);
  if (depthBits_ == 0) {
    error = "the OpenGL context cannot give a framebuffer with a 24- or 32-bit depth buffer";
    return false;
  }
  glViewport(0, 0, kWidth, kHeight);
  glScissor(0, 0, kWidth, kHeight);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

bool EglContext::MakeCurrent() {
  if (context_ == nullptr) return false;
  eglBindAPI(EGL_OPENGL_API);
  if (eglGetCurrentContext() == context_) return true;
  return eglMakeCurrent(SharedDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

void EglContext::Release() {
  if (context_ == nullptr) return;
  eglBindAPI(EGL_OPENGL_API);  // a release without a context applies to the bound API
  if (eglGetCurrentContext() != context_) return;
  eglMakeCurrent(SharedDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void EglContext::Destroy() {
  if (context_ == nullptr) return;
  Release();
  eglDestroyContext(SharedDisplay(), context_);
  context_ = nullptr;
  depthBits_ = 0;
}

void EglContext::ReadRgb(uint8_t* rgb) const {
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_PACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  glPopClientAttrib();
  // OpenGL gives the bottom row first.
  constexpr int kRow = kWidth * 3;
  uint8_t row[kRow];
  for (int y = 0; y < kHeight / 2; ++y) {
    uint8_t* top = rgb + std::size_t(y) * kRow;
    uint8_t* bottom = rgb + std::size_t(kHeight - 1 - y) * kRow;
    std::memcpy(row, top, kRow);
    std::memcpy(top, bottom, kRow);
    std::memcpy(bottom, row, kRow);
  }
}

}  // namespace gk
