/*
 * Predicts where the box should appear in a picture and compares the picture's pixels with that. A
 * Projector builds the eye and three perpendicular unit axes once, and Project then maps scene
 * points to pixels through them. CheckBox looks both ways: along the projected cube edges for
 * missing white, and over the rest of the picture for colours that don't belong. Its counts and
 * first problem go to Report for a test's failure message.
 */
#include "picture_oracle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pipes_gl::oracle {

namespace {

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// out must be a different array from a and b, because its components are written while the inputs
// are still being read.
void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// v must not be zero, as it is divided by its length.
void Normalize(double v[3]) {
  const double n = std::sqrt(Dot(v, v));
  for (int i = 0; i < 3; ++i) v[i] /= n;
}

}  // namespace

// Rows follow each other from the top without padding, three bytes a pixel: (2, 1) starts at (800
// + 2) * 3 = 2406. Nothing checks the range, so x and y must lie inside the picture.
Rgb PixelAt(const std::vector<uint8_t>& rgb, int x, int y) {
  const std::size_t i = (std::size_t(y) * kWidth + std::size_t(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

std::string ToText(const Rgb& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

Projector::Projector(double azimuth, double elevation, double distance) {
  const double a = azimuth / 180 * std::numbers::pi, e = elevation / 180 * std::numbers::pi;
  // (0, 0, distance) lifted towards +y by e, then turned about y towards -x by a.
  const double lifted = distance * std::cos(e);
  eye_[0] = -lifted * std::sin(a);
  eye_[1] = distance * std::sin(e);
  eye_[2] = lifted * std::cos(a);
  // The centre is the origin, so the way to it is the eye's position negated.
  for (int i = 0; i < 3; ++i) forward_[i] = -eye_[i];
  Normalize(forward_);
  // The picture's up is the scene's +y while the eye is on the near side of the poles, -y
  // beyond them.
  const double sceneUp[3] = {0, std::cos(e) >= 0 ? 1.0 : -1.0, 0};
  // At azimuth and elevation 0, forward (0, 0, -1) crossed with (0, 1, 0) gives (1, 0, 0), the
  // picture's right. At 90 degrees the product is tiny but not zero, since the double cosine is
  // about 6e-17, and normalizing still yields a direction.
  Cross(forward_, sceneUp, side_);
  Normalize(side_);
  Cross(side_, forward_, up_);
}

// Points must lie in front of the eye: nothing is clipped, and a negative depth would mirror the
// point. The centre of the box lands on (400, 300) with the camera's distance as depth.
PicturePoint Projector::Project(double x, double y, double z) const {
  const double d[3] = {x - eye_[0], y - eye_[1], z - eye_[2]};
  const double depth = Dot(d, forward_);
  // Half the field of view is 45 degrees: a point at the edge of the view is as far to the side
  // (or up) as it is deep.
  const double right = Dot(d, side_) / depth, up = Dot(d, up_) / depth;
  return {(right + 1) / 2 * kWidth, (1 - up) / 2 * kHeight, depth};
}

std::vector<Edge3> CubeEdges() {
  std::vector<Edge3> edges;
  for (int c = 0; c < 8; ++c) {
    for (int axis = 0; axis < 3; ++axis) {
      // Bit i of c selects +8 on axis i. Starting only from corners whose bit is clear yields each
      // edge once: 24 pairs of corner and axis, half of them skipped.
      if (c & (1 << axis)) continue;
      const int other = c | (1 << axis);
      Edge3 e{};
      for (int i = 0; i < 3; ++i) {
        e.a[i] = (c >> i & 1) ? 8 : -8;
        e.b[i] = (other >> i & 1) ? 8 : -8;
      }
      edges.push_back(e);
    }
  }
  return edges;
}

double DistanceToSegment(double px, double py, const PicturePoint& a, const PicturePoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // t is the nearest point's place along the line, 0 at a and 1 at b; clamping keeps it on the
  // segment. A segment of no length counts as the point a.
  double t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

BoxAgreement CheckBox(const std::vector<uint8_t>& rgb, const Projector& view, const std::vector<Rgb>& others) {
  BoxAgreement result;
  auto problem = [&result](const std::string& text) {
    if (result.firstProblem.empty()) result.firstProblem = text;
  };
  std::vector<std::pair<PicturePoint, PicturePoint>> projected;
  for (const Edge3& e : CubeEdges()) {
    const PicturePoint a = view.Project(e.a[0], e.a[1], e.a[2]);
    const PicturePoint b = view.Project(e.b[0], e.b[1], e.b[2]);
    projected.emplace_back(a, b);
    // At least 2 steps, so even a very short edge has its midpoint sampled; the corners themselves
    // are left out.
    const int steps = std::max(2, int(std::hypot(b.x - a.x, b.y - a.y) / 3));
    for (int s = 1; s < steps; ++s) {
      const double t = double(s) / steps;
      const double p[3] = {e.a[0] + t * (e.b[0] - e.a[0]), e.a[1] + t * (e.b[1] - e.a[1]),
                           e.a[2] + t * (e.b[2] - e.a[2])};
      const PicturePoint q = view.Project(p[0], p[1], p[2]);
      const int x = int(std::floor(q.x)), y = int(std::floor(q.y));
      // Leaves a margin of one pixel so that the 3 x 3 neighbourhood stays inside the picture.
      if (x < 1 || y < 1 || x > kWidth - 2 || y > kHeight - 2) continue;
      ++result.samples;
      bool white = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) white = white || PixelAt(rgb, x + dx, y + dy) == kWhiteRgb;
      if (!white) {
        ++result.missed;
        problem("no white near (" + std::to_string(x) + ", " + std::to_string(y) + ") on an edge");
      }
    }
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      double nearest = 1e9;
      // Measured from the pixel's centre, hence the 0.5.
      for (const auto& [a, b] : projected) nearest = std::min(nearest, DistanceToSegment(x + 0.5, y + 0.5, a, b));
      if (nearest <= 1.5) continue;
      const Rgb c = PixelAt(rgb, x, y);
      if (c == kBlackRgb) continue;
      // Tested before others, so white away from the edges counts as stray even if others lists
      // it.
      if (c == kWhiteRgb) {
        ++result.strayWhite;
        problem("white at (" + std::to_string(x) + ", " + std::to_string(y) + ") away from every edge");
      } else if (std::find(others.begin(), others.end(), c) == others.end()) {
        ++result.strayOther;
        problem(ToText(c) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
      }
    }
  }
  return result;
}

std::string Report(const BoxAgreement& a) {
  return std::to_string(a.samples) + " samples, " + std::to_string(a.missed) + " missed, " +
         std::to_string(a.strayWhite) + " stray white, " + std::to_string(a.strayOther) + " stray other: " +
         a.firstProblem;
}

std::vector<Rgb> PipeColoursShown() {
  const Rgb palette[] = {{0x54, 0xfc, 0x54}, {0x54, 0xfc, 0xfc}, {0xfc, 0x54, 0x54}, {0xfc, 0x54, 0xfc}, {0xfc, 0xfc, 0x54}};
  // 0x54 is 84, and 84 / 256 * 255 = 83.67 lands on 84; 0xfc is 252 and lands on 251.
  auto land = [](int c) { return int(std::lround(c / 256.0 * 255)); };
  std::vector<Rgb> shown;
  for (const Rgb& p : palette) shown.push_back(Rgb{land(p.r), land(p.g), land(p.b)});
  // The greys must stay last, at indices 5 and 6, because callers pick colours by position.
  for (int v = 127; v <= 128; ++v) shown.push_back(Rgb{v, v, v});
  return shown;
}

bool RendersAs(double f, int component) {
  const double exact = f * 255;
  return std::fabs(exact - component) <= 0.5;
}

}  // namespace pipes_gl::oracle
