// One uniform generator (xoshiro256**, seeded through splitmix64) for the whole process.
#include <cstdint>

#include "core/trace.h"
#include "graphkit/backend.h"
#include "graphkit/runtime.h"

namespace gk {

namespace {
// Must never be all zero, or Next would return 0 for ever. These starting values give a fixed
// sequence until a seed is set.
uint64_t gState[4] = {1, 2, 3, 4};

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t Next() {
  const uint64_t result = Rotl(gState[1] * 5, 7) * 9;
  const uint64_t t = gState[1] << 17;
  gState[2] ^= gState[0];
  gState[3] ^= gState[1];
  gState[1] ^= gState[2];
  gState[0] ^= gState[3];
  gState[2] ^= t;
  gState[3] = Rotl(gState[3], 45);
  return result;
}
}  // namespace

// Equal seeds give equal sequences; seed 0 works because the constant is added before mixing.
void SeedRandom(uint64_t seed) {
  for (uint64_t& s : gState) {
    seed += 0x9e3779b97f4a7c15ULL;
    uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    s = z ^ (z >> 31);
  }
}

// Without a backend the seed is 0, so the sequence repeats.
void SeedRandomFromClock() {
  Backend* b = CurrentBackend();
  const uint32_t ms = b != nullptr ? b->ClockMs() : 0;
  trace::Result("SeedRandomFromClock", {}, long(ms));
  SeedRandom(ms);
}

// A range of zero or less returns 0 without advancing the generator.
int32_t RandomInt(int32_t n) {
  if (n <= 0) {
    if (trace::Randoms()) trace::Result("RandomInt", {n}, 0);
    return 0;
  }
  // Lemire's multiply-and-reject: exactly uniform over 0..n-1.
  const uint32_t range = uint32_t(n);
  uint64_t m = uint64_t(uint32_t(Next() >> 32)) * range;
  uint32_t low = uint32_t(m);
  // The threshold is 2^32 mod range, 4 for a range of 6, and lies below range, so the division is
  // needed only here.
  if (low < range) {
    const uint32_t threshold = uint32_t(-range) % range;
    while (low < threshold) {
      m = uint64_t(uint32_t(Next() >> 32)) * range;
      low = uint32_t(m);
    }
  }
  const int32_t r = int32_t(m >> 32);
  if (trace::Randoms()) trace::Result("RandomInt", {n}, r);
  return r;
}

double RandomReal() {
  // Keeps 53 bits, which a double holds exactly, so the result is at least 0 and below 1.
  const double r = double(Next() >> 11) * 0x1.0p-53;
  if (trace::Randoms()) trace::RealResult("RandomReal", {}, r);
  return r;
}

}  // namespace gk
