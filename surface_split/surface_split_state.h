// The state of surface_split: the surface and its cut direction or pivot, the pieces and cut
// points of the area search, and the values of the dialogue. Nothing here draws.
#pragma once
#include <cstdint>
#include <string>

#include "graphkit/table.h"

namespace surface_split {

// A point in screen pixels (x to the right, y downwards). Vertices taken from the mouse are
// whole numbers; computed points carry fractions.
struct RealPoint {
  double x;
  double y;
};

// A mouse position as the dialogue keeps it: two 16-bit unsigned coordinates.
struct ScreenPoint {
  uint16_t x;
  uint16_t y;
};

inline constexpr int32_t kPointCapacity = 200;  // the most vertices a surface takes
// Every point table of the program has room for a whole surface and the two crossings that a cut
// through it adds to each piece.
inline constexpr int32_t kTableCapacity = kPointCapacity + 2;
using PointTable = gk::Table<RealPoint, kTableCapacity>;

// How far a cut segment reaches from the point it is built on (pixels): more than the diagonal
// of the 800 x 600 window.
inline constexpr double CutReach = 1000.0;
// How close (square pixels) the area cut off must come to the area asked for.
inline constexpr double AreaTolerance = 0.1;

struct SurfaceSplitState {
  // ---- the surface ----
  PointTable Surface{};         // vertices in click order; the last edge closes back to vertex 1
  int32_t surfaceCount = 0;
  int32_t CutMode = 0;          // 0 line mode (cuts parallel to CutAngle), else point mode
  double CutAngle = 0;          // radians, from +x towards +y
  RealPoint Pivot{};            // point mode: every cut passes through it
  PointTable Candidates{};      // the extreme vertices, in vertex order
  int32_t candidateCount = 0;
  RealPoint LastCrossing{};     // crossing point of the most recent IntersectSegments call; NaN
                                // at the start of each SplitPiece

  // ---- the area search ----
  PointTable WorkPiece{};       // the piece still to be divided
  int32_t workCount = 0;
  PointTable PieceA{};          // the part of the work piece that begins at its vertex 1
  int32_t pieceACount = 0;
  PointTable PieceB{};          // the other part
  int32_t pieceBCount = 0;
  PointTable CutPoints{};       // crossings of the latest cut with the work piece
  int32_t cutCount = 0;
  PointTable OrderedPoints{};   // CutPoints in order along the cut, before they are copied back
  int32_t orderedCount = 0;
  int32_t searchCuts = 0;       // cuts made by the latest DetachArea

  // ---- the dialogue ----
  int16_t driver = 0;           // handed to OpenGraphWindow
  int16_t mode = 0;
  uint16_t mouseX = 0;          // the latest reading of the mouse
  uint16_t mouseY = 0;
  int16_t buttons = 0;
  ScreenPoint lineStart{};      // S: where the direction line starts
  ScreenPoint lineEnd{};        // E: where it ends
  int32_t ChosenCandidate = 1;
  double TotalArea = 0;         // square pixels
  double RemovedArea = 0;       // the sum of the amounts asked for so far
  double Amount = 0;            // the latest amount
  std::string DefaultText;      // shown between the angle brackets of a prompt
  int32_t PanelLine = 10;       // line of the next text in the left panel, 10..50
};

extern SurfaceSplitState State;

}  // namespace surface_split
