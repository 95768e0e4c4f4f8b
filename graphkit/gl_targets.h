// The off-screen OpenGL context that draws into the drawing page.
//
// It is created on first need, not at OpenGraphWindow: bringing up Mesa's EGL display and a
// context costs tens to hundreds of milliseconds, which every window opened (every headless test)
// would pay. The first need is SelectGLTarget(false), or SetRedrawMode(2) while the page context
// is the target; from then on it is current whenever it is the target. So a program that draws
// with OpenGL after either call sees what it would see had the context been current since the
// window opened; OpenGL calls made before the first of them have no context to go to.
#pragma once

namespace gk {

void PageGLStart();           // at open: the page context becomes the target
void PageGLStop();            // at close: released and destroyed
void PageGLMakeCurrent();     // SelectGLTarget(false): created if need be, made current
void PageGLRelease();         // before the window's context is made current
void PageGLCopyToDrawPage();  // SetRedrawMode(2) while the page context is the target

}  // namespace gk
