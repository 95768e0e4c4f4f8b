// The 8 x 8 tiles of the fill patterns. Kit-internal.
#pragma once
#include <array>
#include <cstdint>

namespace gk {

// The tile of fill pattern 2..8: eight rows, row y % 8 of the page, bit 7 - x % 8 for column x.
// Hatch lines are one pixel wide, eight pixels apart, passing through the page origin:
// 2 horizontal (rows y % 8 = 0), 3 vertical (columns x % 8 = 0), 4 both, 5 rising (x + y) % 8 = 7,
// 6 falling (x - y) % 8 = 0, 7 both diagonals, 8 the user's tile. Patterns 0 and 1 and 9 have none.
std::array<uint8_t, 8> FillTile(int pattern, const uint8_t userFill[8]);

}  // namespace gk
