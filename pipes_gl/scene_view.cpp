/*
 * Draws one frame with fixed-function OpenGL into the current context, reading State.camera and
 * pipe_model::Model without changing either. SetupViewGL has to run first, since it clears the
 * buffers and loads the matrices that DrawPipesGL and DrawBoxGL draw through. PresentFrameGL comes
 * last and hands the finished picture to the window.
 */
#include "scene_view.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "graphkit/graphkit.h"
#include "pipe_model/pipe_model_state.h"
#include "pipes_gl_state.h"
#include "scene_layout.h"

namespace pipes_gl {

namespace {

constexpr GLfloat kStoppedGrey = 0.5f;

void SceneVertex(const Vec3& p) {
  const Vec3 s = ToScene(p);
  glVertex3d(s.x, s.y, s.z);
}

void Segment(const Vec3& a, const Vec3& b) {
  glBegin(GL_LINES);
  SceneVertex(a);
  SceneVertex(b);
  glEnd();
}

}  // namespace

void SetupViewGL() {
  const CameraView v = ViewOf(State.camera);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(v.fieldOfView, v.aspect, v.nearPlane, v.farPlane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glLoadIdentity();
  gluLookAt(v.eye.x, v.eye.y, v.eye.z, v.centre.x, v.centre.y, v.centre.z, v.up.x, v.up.y, v.up.z);
}

void DrawPipesGL() {
  const pipe_model::PipeModelState& m = pipe_model::Model;
  for (int i = 0; i < m.pipeCount; ++i) {
    const pipe_model::Pipe& p = m.PipeTable[i];
    if (p.active == 1) {
      int red = 0, green = 0, blue = 0;
      gk::ColorComponents(p.colorIndex, red, green, blue);
      glColor3f(GLfloat(red) / 256, GLfloat(green) / 256, GLfloat(blue) / 256);
    } else {
      glColor3f(kStoppedGrey, kStoppedGrey, kStoppedGrey);
    }
    // The index needs pointCount to be at least 1. With exactly 1, the loop below adds nothing and
    // this segment is the whole pipe.
    Segment(p.head, p.points[p.pointCount - 1]);
    for (int j = 1; j <= p.pointCount - 1; ++j) Segment(p.points[j - 1], p.points[j]);
  }
}

void DrawBoxGL() {
  glColor3f(1.0f, 1.0f, 1.0f);
  glBegin(GL_LINES);
  for (const BoxEdge& e : kBoxEdges) {
    // The box corners are already scene coordinates; SceneVertex would shift them by 8 a second
    // time.
    glVertex3d(e.from.x, e.from.y, e.from.z);
    glVertex3d(e.to.x, e.to.y, e.to.z);
  }
  glEnd();
}

void PresentFrameGL() {
  glFlush();
  gk::SetRedrawMode(gk::kRedrawNow);
}

}  // namespace pipes_gl
