// The kit's runtime: random numbers, rounding, number text and console input and output.
// Nothing here draws; geometry code may include it without the rest of the kit.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "table.h"

namespace gk {

// ---- random numbers (one generator per process, seeded from the backend's clock) ----
int32_t RandomInt(int32_t n);   // uniform in 0..n-1, unbiased; 0 when n <= 0
double RandomReal();            // uniform in [0, 1), 53 random bits
void SeedRandomFromClock();     // seeds from the backend's millisecond clock
void SeedRandom(uint64_t seed); // seeds directly (tests and tools)

// ---- rounding ----
int64_t RoundHalfEven(double x);  // nearest integer, halves to the even one; NaN gives 0, saturates
int16_t ToKitCoord(double x);     // low 16 bits of RoundHalfEven(x)

// ---- segments into kit coordinates (pure: nothing is drawn) ----
// Cuts the segment (x1, y1)-(x2, y2), whose coordinates go to the kit through RoundHalfEven, to
// the part whose rounded x lies in xLow..xHigh and rounded y in yLow..yHigh. When both ends
// already round into the range they are left exactly as they are. Otherwise each end outside
// is moved along the segment to where it leaves the reals that round into the range (the bounds
// widened by half a unit), and then every coordinate is held within the bounds themselves: a
// kept end keeps its rounded value and no end rounds past the range; x1, y1 stays the end nearer
// where the segment starts. False, with the ends left as they are, when no part of the segment
// lies in the range. A NaN coordinate rounds to 0 (RoundHalfEven), so it is left as it is when
// everything else fits; with an end out of the range it gives false.
bool ClipToRoundedRange(double& x1, double& y1, double& x2, double& y2, int32_t xLow, int32_t xHigh,
                        int32_t yLow, int32_t yHigh);
// The same for the range of a kit coordinate, -32768..32767 on both axes, so that ToKitCoord of
// each end is its rounded value, not a wrap-around into the low 16 bits.
bool ClipToKitRange(double& x1, double& y1, double& x2, double& y2);

// ---- number text ----
// Widths and decimals are taken within 0..kMaxNumberField: no text asks for more, and a field of
// millions of blanks would only exhaust memory.
constexpr int kMaxNumberField = 256;
std::string FormatReal(double x, int width, int decimals);  // fixed point, right-aligned, never cut
std::string FormatInt(int64_t n, int width);                // right-aligned in width, never cut

// ---- text to number (strict: the whole text must be the number, else 0) ----
// Optional sign and decimal digits. A number outside lowest..highest (lowest <= 0 <= highest) is
// no number either: 0.
int64_t TextToIntIn(std::string_view s, int64_t lowest, int64_t highest);
// The same for the range of Int: TextToInt(s) reads a 64-bit integer, TextToInt<int32_t>(s) one
// that fits 32 bits ("2147483648" gives 0).
template <typename Int = int64_t>
Int TextToInt(std::string_view s) {
  static_assert(std::is_integral_v<Int> && std::is_signed_v<Int>, "a signed integer type");
  return Int(TextToIntIn(s, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}
double TextToReal(std::string_view s);   // sign, digits, optional "." fraction, optional E/e exponent

// ---- console ----
void WriteText(std::string_view s);  // to standard output, no line end, flushed
// One line from standard input, its first word as an integer; 0 when not a number, at the end of
// the input, or for a line of more than 4096 characters (read that far and no further).
int32_t ReadInteger();

}  // namespace gk
