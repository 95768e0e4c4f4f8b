/*
 * Checks order, capacity and eviction by pushing known bytes and comparing what comes back out
 * through Pop, directly or by way of Drain.
 */
#include "key_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace gk {
namespace {

std::vector<int> Drain(KeyQueue& q) {
  std::vector<int> out;
  while (!q.Empty()) out.push_back(q.Pop());
  return out;
}

TEST(KeyQueue, HoldsThirtyOneCharactersInOrder) {
  KeyQueue q;
  for (int c = 1; c <= 31; ++c) q.Push(uint8_t(c));
  EXPECT_EQ(q.Size(), 31);
  std::vector<int> want;
  for (int c = 1; c <= 31; ++c) want.push_back(c);
  EXPECT_EQ(Drain(q), want);
  EXPECT_EQ(q.Pop(), 0);
}

TEST(KeyQueue, ThirtySecondPushesOutTheOldest) {
  KeyQueue q;
  for (int c = 1; c <= 32; ++c) q.Push(uint8_t(c));
  EXPECT_EQ(q.Size(), 31);
  EXPECT_EQ(q.Pop(), 2);
}

TEST(KeyQueue, OldestPairGivesWayWhole) {
  KeyQueue q;
  q.PushPair(72);
  for (int c = 1; c <= 29; ++c) q.Push(uint8_t(c));
  ASSERT_EQ(q.Size(), 31);
  q.Push(100);  // the pair at the front leaves as a whole: 30 characters remain
  EXPECT_EQ(q.Size(), 30);
  EXPECT_EQ(q.Pop(), 1);
}

TEST(KeyQueue, PairPushedIntoFullQueueMakesRoomForBoth) {
  KeyQueue q;
  for (int c = 1; c <= 31; ++c) q.Push(uint8_t(c));
  // The pair needs two slots, so 1 and 2 are dropped and 3 becomes the oldest.
  q.PushPair(59);
  EXPECT_EQ(q.Size(), 31);
  std::vector<int> got = Drain(q);
  EXPECT_EQ(got.front(), 3);
  // The 29 survivors, 3 to 31, take indexes 0 to 28, which leaves 29 and 30 for the pair.
  EXPECT_EQ(got[29], 0);
  EXPECT_EQ(got[30], 59);
}

TEST(KeyQueue, CodeLeftAfterItsZeroWasTakenGoesAlone) {
  KeyQueue q;
  q.PushPair(80);
  EXPECT_EQ(q.Pop(), 0);
  for (int c = 1; c <= 30; ++c) q.Push(uint8_t(c));
  ASSERT_EQ(q.Size(), 31);
  // The front is now 80 without its 0: dropping it frees the one slot needed, and 1 stays.
  q.Push(99);
  EXPECT_EQ(q.Size(), 31);
  EXPECT_EQ(q.Pop(), 1);
}

}  // namespace
}  // namespace gk
