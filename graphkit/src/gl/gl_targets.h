// The off-screen OpenGL context that draws into the drawing page.
//
// It is created on first need, not at OpenGraphWindow: bringing up Mesa's EGL display and a
// context costs tens to hundreds of milliseconds, which every window opened (every headless test)
// would pay. The first need is SelectGLTarget(false); from then on it is current whenever it is
// the target, and SetRedrawMode(2) copies its frame into the drawing page. Before that call,
// OpenGL calls have no context to go to and SetRedrawMode(2) only repaints, so a program that
// draws pages with the kit alone never has them overwritten by an empty OpenGL frame.
#pragma once

namespace gk {

void PageGLStop();            // at close: released and destroyed
void PageGLMakeCurrent();     // SelectGLTarget(false): created if need be, made current
void PageGLRelease();         // before the window's context is made current
void PageGLCopyToDrawPage();  // SetRedrawMode(2) while the page context is the target; none before it exists

}  // namespace gk
