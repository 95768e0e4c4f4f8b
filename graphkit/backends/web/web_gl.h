// The window's OpenGL context in the page: a WebGL context on the canvas with Emscripten's
// emulation of OpenGL 1.1 (immediate mode, the matrix stacks), made on first need.
#pragma once

namespace gk {

bool WebGLMakeCurrent();  // false, with a message on stderr, when the page has no WebGL
void WebGLRelease();
void WebGLSwap();

}  // namespace gk
