#include "palette_match.h"

#include <algorithm>

#include "graphkit/palette.h"

namespace gk {

namespace {

// Squared distance from v to the nearest and to the farthest value of lo..hi, on one axis.
int NearSquare(int v, int lo, int hi) {
  const int d = v < lo ? lo - v : v > hi ? v - hi : 0;
  return d * d;
}

int FarSquare(int v, int lo, int hi) {
  const int d = std::max(v - lo, hi - v);
  return d * d;
}

}  // namespace

PaletteMatcher::PaletteMatcher() {
  std::fill(std::begin(candidateCount_), std::end(candidateCount_), int16_t(-1));
  std::fill(std::begin(cacheKey_), std::end(cacheKey_), 0u);
  std::fill(std::begin(cacheIndex_), std::end(cacheIndex_), uint8_t(0));
}

// Lists, in rising order, every entry that is nearest to some colour of the cell holding
// (r, g, b): an entry whose least distance to the cell exceeds the greatest distance of some
// other entry to the cell is never nearest there, and a tied entry is never left out.
void PaletteMatcher::BuildCell(int cell, int r, int g, int b) {
  const int rLo = r >> kCellShift << kCellShift, gLo = g >> kCellShift << kCellShift,
            bLo = b >> kCellShift << kCellShift;
  const int span = (1 << kCellShift) - 1;
  int nearSq[256];
  int bound = -1;
  for (int i = 0; i < 256; ++i) {
    const Rgb c = kVgaPalette[i];
    nearSq[i] = NearSquare(c.r, rLo, rLo + span) + NearSquare(c.g, gLo, gLo + span) +
                NearSquare(c.b, bLo, bLo + span);
    const int farSq = FarSquare(c.r, rLo, rLo + span) + FarSquare(c.g, gLo, gLo + span) +
                      FarSquare(c.b, bLo, bLo + span);
    if (bound < 0 || farSq < bound) bound = farSq;
  }
  int count = 0;
  for (int i = 0; i < 256; ++i)
    if (nearSq[i] <= bound) candidates_[cell][count++] = uint8_t(i);
  candidateCount_[cell] = int16_t(count);
}

int PaletteMatcher::Nearest(uint8_t r, uint8_t g, uint8_t b) {
  const uint32_t key = 1u << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
  const uint32_t slot = (key * 2654435761u) >> 20 & (kCacheSize - 1);
  if (cacheKey_[slot] == key) return cacheIndex_[slot];
  const int cell = ((r >> kCellShift) * kCellsPerAxis + (g >> kCellShift)) * kCellsPerAxis +
                   (b >> kCellShift);
  if (candidateCount_[cell] < 0) BuildCell(cell, r, g, b);
  int best = 0, bestSq = -1;
  for (int k = 0; k < candidateCount_[cell]; ++k) {
    const int i = candidates_[cell][k];
    const Rgb c = kVgaPalette[i];
    const int dr = c.r - r, dg = c.g - g, db = c.b - b;
    const int sq = dr * dr + dg * dg + db * db;
    if (bestSq < 0 || sq < bestSq) {
      bestSq = sq;
      best = i;
    }
  }
  cacheKey_[slot] = key;
  cacheIndex_[slot] = uint8_t(best);
  return best;
}

}  // namespace gk
