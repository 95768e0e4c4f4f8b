// Nearest entry of the kit's palette to any 24-bit colour, for turning whole frames of RGB
// pixels into palette indices. A small cache of recent colours answers most pixels; a miss
// searches only the entries that can be nearest anywhere in the colour's 32 x 32 x 32 cell.
#pragma once
#include <cstdint>

namespace gk {

class PaletteMatcher {
 public:
  PaletteMatcher();
  // Index of the palette entry nearest to (r, g, b): least squared RGB distance, lowest index
  // on a tie; the same answer as NearestPaletteIndex of palette.h.
  int Nearest(uint8_t r, uint8_t g, uint8_t b);

 private:
  static constexpr int kCellShift = 5;  // cells of 32 values on each axis
  static constexpr int kCellsPerAxis = 256 >> kCellShift;
  static constexpr int kCells = kCellsPerAxis * kCellsPerAxis * kCellsPerAxis;
  static constexpr int kCacheSize = 4096;

  void BuildCell(int cell, int r, int g, int b);

  int16_t candidateCount_[kCells];  // -1 until the cell's list is built
  uint8_t candidates_[kCells][256];  // rising palette indices
  uint32_t cacheKey_[kCacheSize];    // colour with bit 24 set; 0 for an empty slot
  uint8_t cacheIndex_[kCacheSize];
};

}  // namespace gk
