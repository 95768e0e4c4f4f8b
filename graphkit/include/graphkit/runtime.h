// The kit's runtime: random numbers, rounding, number text and console input and output.
// Nothing here draws; geometry code may include it without the rest of the kit.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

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

// ---- number text ----
std::string FormatReal(double x, int width, int decimals);  // fixed point, right-aligned, never cut
std::string FormatInt(int64_t n, int width);                // right-aligned in width, never cut

// ---- text to number (strict: the whole text must be the number, else 0) ----
int64_t TextToInt(std::string_view s);   // optional sign, decimal digits; out of range gives 0
double TextToReal(std::string_view s);   // sign, digits, optional "." fraction, optional E/e exponent

// ---- console ----
void WriteText(std::string_view s);  // to standard output, no line end, flushed
int32_t ReadInteger();               // one line from standard input; 0 when not a number or at end

}  // namespace gk
