// Pages without OpenGL: the programs that never take the window's OpenGL context link this
// instead of web_gl.cpp and carry no WebGL code.
#include <cstdio>

#include "web_gl.h"

namespace gk {

bool WebGLMakeCurrent() {
  std::fprintf(stderr, "GraphKit: this page is built without OpenGL\n");
  return false;
}
void WebGLRelease() {}
void WebGLSwap() {}

}  // namespace gk
