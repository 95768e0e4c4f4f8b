// The window's OpenGL context in the page: Emscripten's SDL 1.2 layer makes a WebGL context on
// the page's OpenGL canvas (Module.canvas), on which its legacy OpenGL emulation (immediate mode,
// matrix stacks) is set up; a context made otherwise leaves that emulation unset. Also the calls
// that the emulation lacks or gets wrong, as OpenGL 1.1 and GLU define them.
#include "web_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <cmath>
#include <cstdio>

namespace gk {

namespace {
bool gMade = false;
}  // namespace

bool WebGLMakeCurrent() {
  if (gMade) return true;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "GraphKit: the page has no video: %s\n", SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  if (SDL_SetVideoMode(800, 600, 32, SDL_OPENGL) == nullptr) {
    std::fprintf(stderr, "GraphKit: the page has no WebGL context: %s\n", SDL_GetError());
    return false;
  }
  gMade = true;
  return true;
}

void WebGLRelease() {}

// The browser shows the drawing buffer when the page's thread next yields, which a shown frame
// does before anything else is drawn.
void WebGLSwap() { SDL_GL_SwapBuffers(); }

}  // namespace gk

extern "C" {

// Missing from the emulation.
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) { glVertex3f(GLfloat(x), GLfloat(y), GLfloat(z)); }

// The emulation's two replace the current matrix instead of multiplying it; these multiply, as
// GLU does.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
  const double f = 1.0 / std::tan(fovy * 3.14159265358979323846 / 360.0);
  const double depth = zNear - zFar;
  const GLfloat m[16] = {GLfloat(f / aspect), 0, 0, 0,
                         0, GLfloat(f), 0, 0,
                         0, 0, GLfloat((zFar + zNear) / depth), -1,
                         0, 0, GLfloat(2.0 * zFar * zNear / depth), 0};
  glMultMatrixf(m);
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
  double f[3] = {centerX - eyeX, centerY - eyeY, centerZ - eyeZ};
  const double fLength = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  if (fLength > 0) for (double& c : f) c /= fLength;
  double s[3] = {f[1] * upZ - f[2] * upY, f[2] * upX - f[0] * upZ, f[0] * upY - f[1] * upX};
  const double sLength = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  if (sLength > 0) for (double& c : s) c /= sLength;
  const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2], s[0] * f[1] - s[1] * f[0]};
  const GLfloat m[16] = {GLfloat(s[0]), GLfloat(u[0]), GLfloat(-f[0]), 0,
                         GLfloat(s[1]), GLfloat(u[1]), GLfloat(-f[1]), 0,
                         GLfloat(s[2]), GLfloat(u[2]), GLfloat(-f[2]), 0,
                         0, 0, 0, 1};
  glMultMatrixf(m);
  glTranslatef(GLfloat(-eyeX), GLfloat(-eyeY), GLfloat(-eyeZ));
}

}  // extern "C"
