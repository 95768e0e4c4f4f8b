#include "empty_box_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace free_box {
namespace {

struct Pt {
  double x, y, z;
};

Frame3D MakeFrame(double x0, double y0, double z0, double width, double height, double depth) {
  return Frame3D{x0, y0, z0, x0 + width, y0 + height, z0 + depth, width, height, depth};
}

void Load(const Frame3D& frame, const std::vector<Pt>& points) {
  State = FreeBoxState{};
  State.FrameBox = frame;
  State.PointCount = int32_t(points.size());
  for (size_t i = 0; i < points.size(); ++i) State.Points3D[i + 1] = Point3D{points[i].x, points[i].y, points[i].z};
}

void Search() {
  const Frame3D& f = State.FrameBox;
  SearchEmptyBox(1, f.x0, f.y0, f.z0, f.x1, f.y1, f.z1);
}

std::vector<double> SortedUnique(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// Largest volume of a box in the frame with no point strictly inside. For every slab between
// two x-values of the frame and the points, and every band between two y-values, the points
// strictly inside both leave gaps in z; the widest gap gives the largest empty box of that slab
// and band. The volume is formed in the order the search uses: (x extent * y extent) * z extent.
double BruteForceBestVolume(const Frame3D& f, const std::vector<Pt>& points) {
  std::vector<double> xs{f.x0, f.x1}, ys{f.y0, f.y1};
  for (const Pt& p : points) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  xs = SortedUnique(xs);
  ys = SortedUnique(ys);
  double best = 0;
  std::vector<double> zs;
  for (size_t a = 0; a < xs.size(); ++a)
    for (size_t b = a + 1; b < xs.size(); ++b)
      for (size_t c = 0; c < ys.size(); ++c)
        for (size_t d = c + 1; d < ys.size(); ++d) {
          zs.assign({f.z0, f.z1});
          for (const Pt& p : points)
            if (xs[a] < p.x && p.x < xs[b] && ys[c] < p.y && p.y < ys[d]) zs.push_back(p.z);
          std::sort(zs.begin(), zs.end());
          double gap = 0;
          for (size_t i = 1; i < zs.size(); ++i) gap = std::max(gap, zs[i] - zs[i - 1]);
          best = std::max(best, (xs[b] - xs[a]) * (ys[d] - ys[c]) * gap);
        }
  return best;
}

void ExpectLargestEmpty(const Frame3D& f, const std::vector<Pt>& points) {
  Load(f, points);
  Search();
  const Box3D r = State.BestBox;
  EXPECT_EQ(State.BestVolume, BruteForceBestVolume(f, points));
  EXPECT_EQ(State.BestVolume, (r.x2 - r.x1) * (r.y2 - r.y1) * (r.z2 - r.z1));
  EXPECT_TRUE(f.x0 <= r.x1 && r.x1 <= r.x2 && r.x2 <= f.x1);
  EXPECT_TRUE(f.y0 <= r.y1 && r.y1 <= r.y2 && r.y2 <= f.y1);
  EXPECT_TRUE(f.z0 <= r.z1 && r.z1 <= r.z2 && r.z2 <= f.z1);
  for (const Pt& p : points)
    EXPECT_FALSE(r.x1 < p.x && p.x < r.x2 && r.y1 < p.y && p.y < r.y2 && r.z1 < p.z && p.z < r.z2)
        << p.x << "," << p.y << "," << p.z;
}

// Points as the program draws them: from the low face up to, not including, the high face.
std::vector<Pt> ScatterIn(const Frame3D& f, int n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<Pt> points;
  for (int i = 0; i < n; ++i) {
    const double x = unit(rng) * f.width + f.x0;
    const double y = unit(rng) * f.height + f.y0;
    const double z = unit(rng) * f.depth + f.z0;
    points.push_back({x, y, z});
  }
  return points;
}

TEST(PointInBox, AllSixBoundsInclusive) {
  struct Case {
    Pt p;
    bool in;
  };
  // Box (10, 20, 30) - (40, 50, 60).
  const Case cases[] = {
      {{10, 20, 30}, true},  {{40, 50, 60}, true},  {{25, 35, 45}, true},  {{10, 50, 45}, true},
      {{40, 20, 60}, true},  {{9.5, 35, 45}, false}, {{40.5, 35, 45}, false}, {{25, 19.5, 45}, false},
      {{25, 50.5, 45}, false}, {{25, 35, 29.5}, false}, {{25, 35, 60.5}, false}, {{0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    Load(MakeFrame(0, 0, 0, 100, 100, 100), {c.p});
    EXPECT_EQ(PointInBox(1, 10, 20, 30, 40, 50, 60), c.in) << c.p.x << "," << c.p.y << "," << c.p.z;
  }
}

TEST(SearchEmptyBox, FirstOfTheSixPartsWinsAmongEqualVolumes) {
  // One point in the cube (0, 0, 0) - (10, 10, 10) with each coordinate 4, 5 or 6: on every axis
  // the part above the point has volume 100 * (10 - c) and the part below 100 * c. The leaves
  // come in the order z above, z below, y above, y below, x above, x below; the first of them
  // with the largest volume is the answer.
  for (double px : {4.0, 5.0, 6.0})
    for (double py : {4.0, 5.0, 6.0})
      for (double pz : {4.0, 5.0, 6.0}) {
        const Box3D parts[6] = {{0, 0, pz, 10, 10, 10}, {0, 0, 0, 10, 10, pz}, {0, py, 0, 10, 10, 10},
                                {0, 0, 0, 10, py, 10},  {px, 0, 0, 10, 10, 10}, {0, 0, 0, px, 10, 10}};
        int first = 0;
        double largest = 0;
        for (int i = 0; i < 6; ++i) {
          const Box3D& b = parts[i];
          const double v = (b.x2 - b.x1) * (b.y2 - b.y1) * (b.z2 - b.z1);
          if (v > largest) {
            largest = v;
            first = i;
          }
        }
        Load(MakeFrame(0, 0, 0, 10, 10, 10), {{px, py, pz}});
        Search();
        const Box3D& r = State.BestBox;
        const Box3D& w = parts[first];
        SCOPED_TRACE(testing::Message() << px << "," << py << "," << pz);
        EXPECT_EQ(State.BestVolume, largest);
        EXPECT_EQ(r.x1, w.x1);
        EXPECT_EQ(r.y1, w.y1);
        EXPECT_EQ(r.z1, w.z1);
        EXPECT_EQ(r.x2, w.x2);
        EXPECT_EQ(r.y2, w.y2);
        EXPECT_EQ(r.z2, w.z2);
      }
}

TEST(SearchEmptyBox, TieBetweenLeavesOfDifferentBranches) {
  // Point 1 at the centre of the cube of side 10 leaves six parts of volume 500, and no empty box
  // is larger. Point 2 (2, 5, 7.5) cuts the first part (z 5..10) into smaller pieces, lies
  // outside the second (z 0..5), which stays whole, and lies on a face of the third and fourth
  // (y 5..10, y 0..5), which come out whole again, and outside the fifth. The whole second part
  // is the first leaf of volume 500; the later ones do not replace it.
  Load(MakeFrame(0, 0, 0, 10, 10, 10), {{5, 5, 5}, {2, 5, 7.5}});
  Search();
  EXPECT_EQ(State.BestVolume, 500);
  const Box3D& r = State.BestBox;
  EXPECT_EQ(r.x1, 0);
  EXPECT_EQ(r.y1, 0);
  EXPECT_EQ(r.z1, 0);
  EXPECT_EQ(r.x2, 10);
  EXPECT_EQ(r.y2, 10);
  EXPECT_EQ(r.z2, 5);
}

TEST(SearchEmptyBox, EqualVolumeDoesNotReplaceTheBestSoFar) {
  Load(MakeFrame(1, 2, 3, 10, 10, 10), {{50, 50, 50}});  // the point lies outside the frame
  State.BestVolume = 1000;
  State.BestBox = Box3D{-1, -2, -3, -4, -5, -6};
  Search();
  EXPECT_EQ(State.BestVolume, 1000);
  EXPECT_EQ(State.BestBox.x1, -1);
  EXPECT_EQ(State.BestBox.z2, -6);
  State.BestVolume = 999;
  Search();
  EXPECT_EQ(State.BestVolume, 1000);
  EXPECT_EQ(State.BestBox.x1, 1);
  EXPECT_EQ(State.BestBox.y1, 2);
  EXPECT_EQ(State.BestBox.z1, 3);
  EXPECT_EQ(State.BestBox.x2, 11);
  EXPECT_EQ(State.BestBox.y2, 12);
  EXPECT_EQ(State.BestBox.z2, 13);
}

TEST(SearchEmptyBox, SmallSetsWithSharedCoordinatesMatchBruteForce) {
  std::mt19937_64 rng(20240611);
  for (int round = 0; round < 300; ++round) {
    // Integer coordinates on a coarse grid: shared values, coincident points and points on the
    // low faces are frequent.
    const double w = 1 + double(rng() % 6), h = 1 + double(rng() % 6), d = 1 + double(rng() % 6);
    const Frame3D f = MakeFrame(double(rng() % 5), double(rng() % 5), double(rng() % 5), w, h, d);
    const int n = 1 + int(rng() % 8);
    std::vector<Pt> points;
    for (int i = 0; i < n; ++i)
      points.push_back({f.x0 + double(rng() % uint64_t(w)), f.y0 + double(rng() % uint64_t(h)),
                        f.z0 + double(rng() % uint64_t(d))});
    SCOPED_TRACE(round);
    ExpectLargestEmpty(f, points);
  }
}

TEST(SearchEmptyBox, ScatteredSetsMatchBruteForce) {
  std::mt19937_64 rng(99);
  for (int round = 0; round < 300; ++round) {
    const Frame3D f = MakeFrame(double(rng() % 100), double(rng() % 100), double(rng() % 100),
                                100 + double(rng() % 699), 100 + double(rng() % 499), 100 + double(rng() % 499));
    const int n = 1 + int(rng() % 10);
    SCOPED_TRACE(round);
    ExpectLargestEmpty(f, ScatterIn(f, n, rng));
  }
}

TEST(SearchEmptyBox, FullSizeSetupsMatchBruteForce) {
  std::mt19937_64 rng(4242);
  for (int round = 0; round < 6; ++round) {
    const Frame3D f = MakeFrame(double(rng() % 100), double(rng() % 100), double(rng() % 100),
                                100 + double(rng() % 699), 100 + double(rng() % 499), 100 + double(rng() % 499));
    std::vector<Pt> points = ScatterIn(f, 30, rng);
    if (round % 2 == 1) {  // a point on another, shared coordinates, points on the low faces
      points[20] = points[3];
      points[12].x = points[5].x;
      points[17].z = points[9].z;
      points[25].y = f.y0;
      points[28].z = f.z0;
    }
    SCOPED_TRACE(round);
    ExpectLargestEmpty(f, points);
  }
}

}  // namespace
}  // namespace free_box
