// OpenGL through the kit on the headless backend: the window's context and the page context.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "graphkit/graphkit.h"
#include "headless_page.h"

namespace gk {
namespace {

using page_test::kHeight;
using page_test::kWidth;

// The plain search over all 256 entries (least squared distance, lowest index on a tie).
int BruteNearest(int r, int g, int b) {
  return NearestPaletteIndex(uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b));
}

struct Pixel {
  int r, g, b;
  bool operator==(const Pixel&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Pixel& p) {
  return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

Pixel At(const std::vector<uint8_t>& rgb, int x, int y) {
  const std::size_t i = (std::size_t(y) * kWidth + x) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

// Where a scene point lands with the current matrices: column and row counted from the top.
void ToScreen(double x, double y, double z, int& column, int& row) {
  GLdouble model[16], projection[16], wx, wy, wz;
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
  column = int(wx);
  row = kHeight - 1 - int(wy);
}

void Quad(double x0, double y0, double x1, double y1, double z) {
  glBegin(GL_QUADS);
  glVertex3d(x0, y0, z);
  glVertex3d(x1, y0, z);
  glVertex3d(x1, y1, z);
  glVertex3d(x0, y1, z);
  glEnd();
}

using GLTarget = page_test::HeadlessPage;

TEST_F(GLTarget, BothContextsHaveRgba8AndADeepDepthBuffer) {
  for (bool direct : {true, false}) {
    SelectGLTarget(direct);
    std::array<GLint, 5> bits{};
    glGetIntegerv(GL_RED_BITS, &bits[0]);
    glGetIntegerv(GL_GREEN_BITS, &bits[1]);
    glGetIntegerv(GL_BLUE_BITS, &bits[2]);
    glGetIntegerv(GL_ALPHA_BITS, &bits[3]);
    glGetIntegerv(GL_DEPTH_BITS, &bits[4]);
    EXPECT_EQ(bits[0], 8) << "direct " << direct;
    EXPECT_EQ(bits[1], 8) << "direct " << direct;
    EXPECT_EQ(bits[2], 8) << "direct " << direct;
    EXPECT_EQ(bits[3], 8) << "direct " << direct;
    EXPECT_GE(bits[4], 24) << "direct " << direct;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
  }
}

// A perspective frame in the window's context: a near green square drawn first and a farther
// red one behind it; the depth test keeps the green one in front, and the picture shows with its
// top row first.
TEST_F(GLTarget, WindowFrameShowsAfterSwapTopRowFirst) {
  SelectGLTarget(true);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(90.0, double(kWidth) / kHeight, 0.5, 50.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 0, 5, 0, 0, 0, 0, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glColor3f(0, 1, 0);
  Quad(-1, 1, 1, 2, 1);
  glColor3f(1, 0, 0);
  Quad(-2, 0.5, 2, 3, 0);
  int greenX, greenY, redX, redY, emptyX, emptyY;
  ToScreen(0, 1.5, 1, greenX, greenY);
  ToScreen(1.8, 0.7, 0, redX, redY);
  ToScreen(0, -2, 0, emptyX, emptyY);
  ASSERT_LT(greenY, kHeight / 2);  // the squares lie above the middle of the picture
  ASSERT_GT(emptyY, kHeight / 2);
  SetRedrawMode(2);

  const std::vector<uint8_t> shown = backend_.ShownRgb();
  EXPECT_EQ(At(shown, greenX, greenY), (Pixel{0, 255, 0}));
  EXPECT_EQ(At(shown, redX, redY), (Pixel{255, 0, 0}));
  EXPECT_EQ(At(shown, emptyX, emptyY), (Pixel{0, 0, 0}));
  EXPECT_EQ(At(shown, 0, 0), (Pixel{0, 0, 0}));

  // Drawing without a swap leaves the window showing the last swapped frame.
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(backend_.ShownRgb(), shown);
  SetRedrawMode(2);
  EXPECT_EQ(At(backend_.ShownRgb(), greenX, greenY), (Pixel{0, 0, 255}));
}

TEST_F(GLTarget, WindowShowsThePageAgainOnceThePageContextIsTheTarget) {
  SetBackColor(kYellow);
  ClearScreen();
  SelectGLTarget(true);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SetRedrawMode(2);
  EXPECT_EQ(At(backend_.ShownRgb(), 400, 300), (Pixel{0, 0, 255}));
  SelectGLTarget(false);
  const Rgb yellow = kVgaPalette[kYellow];
  EXPECT_EQ(At(backend_.ShownRgb(), 400, 300), (Pixel{yellow.r, yellow.g, yellow.b}));
}

// The page context's frame, a grid of rectangles in seeded random colours drawn in page pixels,
// arrives in the drawing page as the nearest palette entry of every pixel.
TEST_F(GLTarget, PageFrameArrivesAsNearestPaletteIndices) {
  constexpr int kCell = 100, kColumns = kWidth / kCell, kRows = kHeight / kCell;
  std::mt19937 rng(31337);
  Pixel colours[kRows][kColumns];
  SelectDrawPage(1);
  SelectGLTarget(false);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kWidth, kHeight, 0, -1, 1);  // page pixels, y downwards
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const uint32_t c = rng();
      colours[row][column] = {int(c & 0xff), int(c >> 8 & 0xff), int(c >> 16 & 0xff)};
      glColor3ub(GLubyte(c), GLubyte(c >> 8), GLubyte(c >> 16));
      glRecti(column * kCell, row * kCell, (column + 1) * kCell, (row + 1) * kCell);
    }
  }
  SetRedrawMode(2);

  const uint8_t* page = PageData(1);
  int wrong = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Pixel& c = colours[row][column];
      const int expected = BruteNearest(c.r, c.g, c.b);
      for (int y = row * kCell; y < (row + 1) * kCell; ++y)
        for (int x = column * kCell; x < (column + 1) * kCell; ++x)
          if (page[y * kWidth + x] != expected && ++wrong <= 5)
            ADD_FAILURE() << "pixel " << x << ", " << y << ": " << int(page[y * kWidth + x])
                          << " instead of " << expected << " for " << c;
    }
  }
  EXPECT_EQ(wrong, 0);
  const uint8_t* other = PageData(0);
  for (int i = 0; i < kWidth * kHeight; ++i) ASSERT_EQ(other[i], kBlack) << "page 0 changed";
}

// Before the page context is selected, SetRedrawMode(2) only repaints: the page keeps what the
// kit drew. Once it is selected, each SetRedrawMode(2) copies the OpenGL frame over the page.
TEST_F(GLTarget, PageFrameIsCopiedOnlyOnceThePageContextIsSelected) {
  SetFillMode(1, kYellow);
  FillBar(0, 0, kWidth - 1, kHeight - 1);
  SetRedrawMode(2);
  SetRedrawMode(2);
  EXPECT_EQ(PageData(0)[0], kYellow);
  EXPECT_EQ(PageData(0)[kWidth * kHeight - 1], kYellow);

  SelectGLTarget(false);
  glClearColor(1.0f, 0.5f, 0.25f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  SetRedrawMode(2);
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  const int expected = BruteNearest(int(clear[0] * 255.0f + 0.5f), int(clear[1] * 255.0f + 0.5f),
                                    int(clear[2] * 255.0f + 0.5f));
  ASSERT_NE(expected, kYellow);
  EXPECT_EQ(PageData(0)[0], expected);
  EXPECT_EQ(PageData(0)[kWidth * kHeight - 1], expected);
}

// Each target keeps its own state across switches, and a window opened again starts fresh.
TEST_F(GLTarget, ContextsAreSeparateAndDieWithTheWindow) {
  SelectGLTarget(false);
  glClearColor(1, 0, 0, 1);
  SelectGLTarget(true);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SetRedrawMode(2);
  SelectGLTarget(false);
  glClear(GL_COLOR_BUFFER_BIT);
  SetRedrawMode(2);
  EXPECT_EQ(PageData(0)[kWidth * 300 + 400], kRed);
  SelectGLTarget(true);
  EXPECT_EQ(At(backend_.ShownRgb(), 400, 300), (Pixel{0, 0, 255}));

  CloseGraphWindow();
  OpenWindow();
  for (bool direct : {true, false}) {
    SelectGLTarget(direct);
    GLfloat clear[4] = {-1, -1, -1, -1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[0] + clear[1] + clear[2] + clear[3], 0.0f) << "direct " << direct;
  }
}

}  // namespace
}  // namespace gk
