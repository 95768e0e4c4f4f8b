// For tests: where the scene of pipes_gl lands on the 800 x 600 picture, worked out here with
// plain vector arithmetic (no OpenGL, no GLU, none of the program's own view code), and checks
// of a picture against it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pipes_gl::oracle {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb kBlackRgb{0, 0, 0};
constexpr Rgb kWhiteRgb{255, 255, 255};

Rgb PixelAt(const std::vector<uint8_t>& rgb, int x, int y);
std::string ToText(const Rgb& c);

// A point of the picture: x to the right, y downwards, pixel (c, r) covering [c, c + 1) x [r, r + 1).
struct PicturePoint {
  double x;
  double y;
  double depth;  // distance in front of the eye along the line of sight
};

// The view of a camera given by azimuth and elevation in degrees and the distance to the centre:
// the eye on the sphere around the centre, looking at it, the vertical field of view 90 degrees
// over the height of the picture and the same 90 degrees over its width.
class Projector {
 public:
  Projector(double azimuth, double elevation, double distance);
  PicturePoint Project(double x, double y, double z) const;  // a point in scene coordinates

 private:
  double eye_[3], side_[3], up_[3], forward_[3];
};

// The twelve edges of the cube with corners (+-8, +-8, +-8), made from the corners that differ
// in one coordinate.
struct Edge3 {
  double a[3], b[3];
};
std::vector<Edge3> CubeEdges();

// Distance from (px, py) to the segment from a to b in the plane.
double DistanceToSegment(double px, double py, const PicturePoint& a, const PicturePoint& b);

// How a picture agrees with the box seen by a projector: samples every 3 pixels along each
// projected edge (inside the picture) that have no white pixel in their 3 x 3 neighbourhood,
// and pixels farther than 1.5 pixels from every projected edge that are white, or are neither
// black nor one of `others`.
struct BoxAgreement {
  int samples = 0;
  int missed = 0;
  int strayWhite = 0;
  int strayOther = 0;
  std::string firstProblem;
};
BoxAgreement CheckBox(const std::vector<uint8_t>& rgb, const Projector& view, const std::vector<Rgb>& others = {});

std::string Report(const BoxAgreement& a);

// A colour component given to OpenGL as a float, as it lands in an 8-bit colour buffer: the
// nearest of 0..255 to f * 255; both neighbours when f * 255 lies halfway.
bool RendersAs(double f, int component);

// The pipes' colours as they land in the frame: the standard palette's entries 10 to 14
// (54fc54, 54fcfc, fc5454, fc54fc, fcfc54), each component divided by 256, in that order; then
// the grey 0.5 of stopped pipes (both neighbours of 127.5).
std::vector<Rgb> PipeColoursShown();

}  // namespace pipes_gl::oracle
