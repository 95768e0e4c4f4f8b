// Where the pipe model's lattice lies in the scene, and the box drawn around it.
// Nothing here draws.
#pragma once
#include <array>

#include "pipe_model/vec3.h"

namespace pipes_gl {

using pipe_model::Vec3;

// A model position is drawn this much lower on every axis: lattice point (i, j, k) at
// (i - 8, j - 8, k - 8), so the wall layer lies at -8 and +7.
inline constexpr double kSceneShift = 8;

inline Vec3 ToScene(const Vec3& p) { return Vec3{p.x - kSceneShift, p.y - kSceneShift, p.z - kSceneShift}; }

struct BoxEdge {
  Vec3 from;
  Vec3 to;
};

// The cube with corners (+-8, +-8, +-8): the square at x = -8, the square at x = +8, then the four
// edges parallel to x, each edge from the first corner to the second.
inline constexpr std::array<BoxEdge, 12> kBoxEdges = {{
    {{-8, -8, -8}, {-8, -8, 8}},
    {{-8, -8, 8}, {-8, 8, 8}},
    {{-8, 8, 8}, {-8, 8, -8}},
    {{-8, 8, -8}, {-8, -8, -8}},
    {{8, -8, -8}, {8, -8, 8}},
    {{8, -8, 8}, {8, 8, 8}},
    {{8, 8, 8}, {8, 8, -8}},
    {{8, 8, -8}, {8, -8, -8}},
    {{-8, -8, -8}, {8, -8, -8}},
    {{-8, -8, 8}, {8, -8, 8}},
    {{-8, 8, -8}, {8, 8, -8}},
    {{-8, 8, 8}, {8, 8, 8}},
}};

}  // namespace pipes_gl
