// The state of point_pairs: the red, cyan and combined point tables, the partners and the main
// loop's variables, with its one global instance. Nothing here draws.
#pragma once
#include <cstdint>

#include "graphkit/table.h"

namespace point_pairs {

inline constexpr int32_t kColourCapacity = 200;  // points of one colour, and partners
inline constexpr int32_t kAllCapacity = 400;

struct RealPoint {
  double x;
  double y;
};

struct PointPairsState {
  gk::Table<RealPoint, kColourCapacity> RedPoints{};
  gk::Table<RealPoint, kColourCapacity> CyanPoints{};
  gk::Table<RealPoint, kAllCapacity> AllPoints{};
  gk::Table<int32_t, kColourCapacity> Partner{};  // Partner[i]: the cyan point joined to red i
  int32_t PairCount = 0;
  int32_t redCount = 0;
  int32_t cyanCount = 0;
  int32_t allCount = 0;
  int16_t driver = 0;
  int16_t mode = 0;
  uint8_t key = 0;
};

extern PointPairsState State;

}  // namespace point_pairs
