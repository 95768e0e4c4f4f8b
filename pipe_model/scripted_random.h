// Test sources of random numbers for the pipe model: a script of given numbers, and a recorder
// around the kit's generator. Both note every request (n) so that a test can check the order and
// the count of the model's draws.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "graphkit/runtime.h"

namespace pipe_model::testing {

struct Draw {
  int32_t n;
  int32_t result;
  bool operator==(const Draw&) const = default;
};

// Every draw made through ScriptedInt or RecordedInt since the last Reset*.
inline std::vector<Draw> gDraws;
// The numbers ScriptedInt hands out, first to last; when they run out it hands out 0.
inline std::deque<int32_t> gScript;

inline int32_t ScriptedInt(int32_t n) {
  int32_t r = 0;
  if (gScript.empty()) {
    ADD_FAILURE() << "the script of random numbers ran out at a draw of " << n;
  } else {
    r = gScript.front();
    gScript.pop_front();
  }
  EXPECT_TRUE(r >= 0 && r < n) << r << " is no draw of " << n;
  gDraws.push_back(Draw{n, r});
  return r;
}

inline int32_t RecordedInt(int32_t n) {
  const int32_t r = gk::RandomInt(n);
  gDraws.push_back(Draw{n, r});
  return r;
}

inline void ResetScript(std::vector<int32_t> numbers) {
  gScript.assign(numbers.begin(), numbers.end());
  gDraws.clear();
}

inline void ResetRecording(uint64_t seed) {
  gk::SeedRandom(seed);
  gScript.clear();
  gDraws.clear();
}

}  // namespace pipe_model::testing
