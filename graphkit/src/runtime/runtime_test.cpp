#include "graphkit/runtime.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace gk {
namespace {

TEST(Rounding, HalvesGoToEven) {
  struct Case { double x; int64_t want; };
  const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},   {-0.5, 0}, {-1.5, -2},
                        {427.5, 428}, {428.5, 428}, {0.49999999999999994, 0}, {2.4, 2},
                        {-2.6, -3}, {1e300, std::numeric_limits<int64_t>::max()},
                        {-1e300, std::numeric_limits<int64_t>::min()}, {NAN, 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.want) << c.x;
}

TEST(Rounding, KitCoordinateKeepsTheLow16Bits) {
  EXPECT_EQ(ToKitCoord(100.4), 100);
  EXPECT_EQ(ToKitCoord(32767.0), 32767);
  EXPECT_EQ(ToKitCoord(32768.0), -32768);
  EXPECT_EQ(ToKitCoord(65536.0 + 5.0), 5);
  EXPECT_EQ(ToKitCoord(-1.0), -1);
  EXPECT_EQ(ToKitCoord(-65537.0), -1);
}

struct Segment {
  double x1, y1, x2, y2;
};

TEST(KitRange, Cases) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    Segment in;
    bool visible;
    Segment want;  // the ends when visible
  } cases[] = {
      // both ends fit: untouched, even past the integer bounds by less than half a unit
      {{32767.4, 10, -32768.5, 20}, true, {32767.4, 10, -32768.5, 20}},
      {{-3.25, 7.5, 799.5, 599.5}, true, {-3.25, 7.5, 799.5, 599.5}},
      // one end out on the right, the other kept; 32767.5 rounds to 32768, out
      {{0, 300, 65536, 300}, true, {0, 300, 32767, 300}},
      {{0, 300, 32767.5, 300}, true, {0, 300, 32767, 300}},
      // out at the start: the start is moved and stays first
      {{-100000, 0, 0, 0}, true, {-32768, 0, 0, 0}},
      // across the whole range, in x and in y
      {{-50000, 300, 50000, 300}, true, {-32768, 300, 32767, 300}},
      {{400, 40000, 400, -40000}, true, {400, 32767, 400, -32768}},
      // a slope: leaves the widened bound x = 32767.5 at y = 16383.75, then x is held
      {{0, 0, 131072, 65536}, true, {0, 0, 32767, 16383.75}},
      // wholly on one side, passing by a corner, a point outside
      {{40000, 300, 50000, 400}, false, {}},
      {{30000, 40000, 40000, 30000}, false, {}},
      {{-40000, -40000, -40000, -40000}, false, {}},
      // NaN rounds to 0: left as it is when the rest fits, nothing to draw when it does not
      {{nan, 0, 10, 10}, true, {nan, 0, 10, 10}},
      {{nan, 0, 40000, 10}, false, {}},
      {{0, 0, 40000, nan}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x1 << "," << c.in.y1 << " - " << c.in.x2 << "," << c.in.y2);
    Segment s = c.in;
    ASSERT_EQ(ClipToKitRange(s.x1, s.y1, s.x2, s.y2), c.visible);
    const Segment want = c.visible ? c.want : c.in;
    const double got[] = {s.x1, s.y1, s.x2, s.y2}, wanted[] = {want.x1, want.y1, want.x2, want.y2};
    for (int i = 0; i < 4; ++i) {
      if (std::isnan(wanted[i])) {
        EXPECT_TRUE(std::isnan(got[i])) << i;
      } else {
        EXPECT_DOUBLE_EQ(got[i], wanted[i]) << i;
      }
    }
    if (!c.visible) {
      EXPECT_EQ(std::memcmp(&s, &c.in, sizeof s), 0) << "the ends are left as they were";
    }
  }
}

TEST(KitRange, OtherBoundsPerAxis) {
  // Rows flipped at 599 keep y in 599 - 32767..599 + 32768 so that 599 - y fits.
  Segment s{400, -40000, 400, 40000};
  ASSERT_TRUE(ClipToRoundedRange(s.x1, s.y1, s.x2, s.y2, -32768, 32767, 599 - 32767, 599 + 32768));
  EXPECT_EQ(s.y1, 599 - 32767);
  EXPECT_EQ(s.y2, 599 + 32768);
  // A small window: 0..799 by 0..599.
  s = Segment{-400, 300, 1200, 300};
  ASSERT_TRUE(ClipToRoundedRange(s.x1, s.y1, s.x2, s.y2, 0, 799, 0, 599));
  EXPECT_EQ(s.x1, 0);
  EXPECT_EQ(s.x2, 799);
  s = Segment{-400, 700, 1200, 700};
  EXPECT_FALSE(ClipToRoundedRange(s.x1, s.y1, s.x2, s.y2, 0, 799, 0, 599));
}

TEST(KitRange, EndsThatFitAreLeftBitForBit) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> fit(-32768.5, 32767.49);
  const double edges[] = {-32768.5, -32768, 32767, 32767.49999999999, 0.5, -0.5};
  for (int round = 0; round < 20000; ++round) {
    Segment s{fit(rng), fit(rng), fit(rng), fit(rng)};
    if (round % 5 == 0) s.x1 = edges[rng() % std::size(edges)];
    if (round % 7 == 0) s.y2 = edges[rng() % std::size(edges)];
    const Segment before = s;
    ASSERT_TRUE(ClipToKitRange(s.x1, s.y1, s.x2, s.y2));
    ASSERT_EQ(std::memcmp(&s, &before, sizeof s), 0) << round;
  }
}

// Distance from (px, py) to the segment s.
double DistanceToSegment(double px, double py, const Segment& s) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
  double along = len2 > 0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / len2 : 0;
  along = std::fmax(0, std::fmin(1, along));
  return std::hypot(px - (s.x1 + along * dx), py - (s.y1 + along * dy));
}

bool RoundsIntoKitRange(double v) { return RoundHalfEven(v) >= -32768 && RoundHalfEven(v) <= 32767; }

TEST(KitRange, WhatLiesInTheRangeIsKeptAndNothingWraps) {
  // Random segments reaching far beyond the range. Oracle: points sampled along the segment;
  // every one inside the range (by a unit) lies within a unit of the cut segment, which runs
  // the same way on the same line; its ends round into the range, an end that did so before
  // keeps its rounded value, and a segment said to miss the range has no sample inside it.
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> far(-200000, 200000), huge(-2e10, 2e10), near(-30000, 30000);
  for (int round = 0; round < 3000; ++round) {
    Segment in{near(rng), near(rng), far(rng), far(rng)};
    if (round % 3 == 1) in = Segment{far(rng), far(rng), far(rng), far(rng)};
    if (round % 3 == 2) in = Segment{huge(rng), near(rng), near(rng), huge(rng)};
    Segment s = in;
    const bool visible = ClipToKitRange(s.x1, s.y1, s.x2, s.y2);
    int inside = 0;
    for (int i = 0; i <= 4000; ++i) {
      const double f = i / 4000.0;
      const double x = in.x1 + f * (in.x2 - in.x1), y = in.y1 + f * (in.y2 - in.y1);
      if (x < -32767 || x > 32766 || y < -32767 || y > 32766) continue;
      ++inside;
      if (visible) {
        EXPECT_LE(DistanceToSegment(x, y, s), 1.0) << round << " sample " << i;
      }
    }
    if (!visible) {
      EXPECT_EQ(inside, 0) << round;
      continue;
    }
    for (const double v : {s.x1, s.y1, s.x2, s.y2}) EXPECT_TRUE(RoundsIntoKitRange(v)) << round;
    EXPECT_LE(DistanceToSegment(s.x1, s.y1, in), 1.0) << round;
    EXPECT_LE(DistanceToSegment(s.x2, s.y2, in), 1.0) << round;
    EXPECT_GE((s.x2 - s.x1) * (in.x2 - in.x1) + (s.y2 - s.y1) * (in.y2 - in.y1), 0) << round;
    if (RoundsIntoKitRange(in.x1) && RoundsIntoKitRange(in.y1)) {
      EXPECT_EQ(RoundHalfEven(s.x1), RoundHalfEven(in.x1)) << round;
      EXPECT_EQ(RoundHalfEven(s.y1), RoundHalfEven(in.y1)) << round;
    }
  }
}

TEST(NumberText, RealsInFixedPoint) {
  struct Case { double x; int width; int decimals; const char* want; };
  const Case cases[] = {
      {15.0, 3, 3, "15.000"},   {-42.0, 3, 3, "-42.000"},   {0.70710678, 3, 3, "0.707"},
      {9.2963, 3, 3, "9.296"},  {1.0, 8, 2, "    1.00"},    {123456.789, 2, 1, "123456.8"},
      {0.0, 0, 0, "0"},         {2.5, 0, 0, "2"},           {-0.25, 6, 1, "  -0.2"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatReal(c.x, c.width, c.decimals), c.want) << c.x;
}

TEST(NumberText, HugeWidthsAndDecimalsAreBounded) {
  const int huge[] = {kMaxNumberField + 1, 1 << 20, std::numeric_limits<int>::max()};
  for (int n : huge) {
    SCOPED_TRACE(n);
    EXPECT_EQ(FormatReal(1.5, n, 1), std::string(kMaxNumberField - 3, ' ') + "1.5");
    EXPECT_EQ(FormatReal(-2.0, 0, n), "-2." + std::string(kMaxNumberField, '0'));
    EXPECT_EQ(FormatReal(0.25, n, n).size(), std::size_t(kMaxNumberField) + 2);
    EXPECT_EQ(FormatInt(-42, n), std::string(kMaxNumberField - 3, ' ') + "-42");
  }
  // Wider numbers are still never cut.
  EXPECT_EQ(FormatReal(-1e300, kMaxNumberField, 2).size(), 305u);  // "-1", 300 zeros, ".00"
  EXPECT_EQ(FormatReal(1.5, std::numeric_limits<int>::min(), std::numeric_limits<int>::min()), "2");
  EXPECT_EQ(FormatInt(7, std::numeric_limits<int>::min()), "7");
}

TEST(NumberText, IntegersRightAligned) {
  EXPECT_EQ(FormatInt(42, 5), "   42");
  EXPECT_EQ(FormatInt(-42, 2), "-42");
  EXPECT_EQ(FormatInt(0, 0), "0");
}

TEST(TextToNumber, IntegersStrict) {
  struct Case { const char* text; int64_t want; };
  const Case cases[] = {{"42", 42},  {"-17", -17}, {"+5", 5},     {"", 0},       {"-", 0},
                        {" 4", 0},   {"4 ", 0},    {"4a", 0},     {"0x10", 0},   {"1.0", 0},
                        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
                        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
                        {"9223372036854775808", 0}};
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.want) << '"' << c.text << '"';
}

TEST(TextToNumber, NumbersOutOfRangeGiveZeroNotAWrappedValue) {
  struct Case { const char* text; int64_t want; };
  const Case cases[] = {{"18446744073709551658", 0},   {"-18446744073709551617", 0},
                        {"20000000000000000000", 0},   {"18446744073709551616", 0},
                        {"-9223372036854775809", 0},   {"99999999999999999999999999", 0},
                        {"00000000000000000000000042", 42}, {"-0", 0}, {"+0000", 0}};
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.want) << '"' << c.text << '"';
}

TEST(TextToNumber, NarrowerIntegersGiveZeroOutsideTheirRange) {
  struct Case { const char* text; int32_t want32; int16_t want16; };
  const Case cases[] = {{"2147483647", 2147483647, 0},    {"-2147483648", -2147483647 - 1, 0},
                        {"2147483648", 0, 0},             {"-2147483649", 0, 0},
                        {"4294967338", 0, 0},             {"32767", 32767, 32767},
                        {"-32768", -32768, -32768},       {"32768", 32768, 0},
                        {"-32769", -32769, 0},            {"12x", 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(TextToInt<int32_t>(c.text), c.want32) << '"' << c.text << '"';
    EXPECT_EQ(TextToInt<int16_t>(c.text), c.want16) << '"' << c.text << '"';
  }
}

// Texts near the ends of the 32- and 64-bit ranges (and of the unsigned 64-bit one, where a
// wrapping reader goes wrong), checked against the C library's own reader.
TEST(TextToNumber, IntegersNearEveryLimitMatchTheCLibrary) {
  const std::string limits[] = {"9223372036854775807", "9223372036854775808", "18446744073709551615",
                                "2147483647", "2147483648", "4294967295", "92233720368547758070"};
  std::mt19937_64 random(2024);
  for (int n = 0; n < 20000; ++n) {
    std::string digits = limits[random() % std::size(limits)];
    const std::size_t changed = 1 + random() % 4;  // the last 1 to 4 digits at random
    for (std::size_t i = digits.size() - changed; i < digits.size(); ++i) digits[i] = char('0' + random() % 10);
    if (random() % 8 == 0) digits.insert(0, std::string(random() % 25, '0'));
    const char* const signs[] = {"", "", "-", "+"};
    const std::string text = signs[random() % 4] + digits;
    errno = 0;
    char* end = nullptr;
    const long long exact = std::strtoll(text.c_str(), &end, 10);
    const bool fits64 = errno != ERANGE && *end == 0;
    const bool fits32 = fits64 && exact >= std::numeric_limits<int32_t>::min() &&
                        exact <= std::numeric_limits<int32_t>::max();
    ASSERT_EQ(TextToInt(text), fits64 ? exact : 0) << text;
    ASSERT_EQ(TextToInt<int32_t>(text), fits32 ? exact : 0) << text;
  }
}

// ReadInteger with `in` as the console.
int32_t ReadIntegerFrom(std::istream& in) {
  std::streambuf* const old = std::cin.rdbuf(in.rdbuf());
  const int32_t got = ReadInteger();
  std::cin.rdbuf(old);
  std::cin.clear();
  return got;
}

TEST(Console, AnIntegerLineOutsideThirtyTwoBitsReadsAsZero) {
  struct Case { const char* line; int32_t want; };
  const Case cases[] = {{"1\n", 1},  {"  -7  tail\n", -7}, {"2147483647\n", 2147483647},
                        {"2147483648\n", 0}, {"-2147483649\n", 0}, {"18446744073709551658\n", 0},
                        {"4294967297\n", 0}, {"abc\n", 0}, {"", 0}};
  for (const Case& c : cases) {
    std::istringstream in(c.line);
    const int32_t got = ReadIntegerFrom(in);
    EXPECT_EQ(got, c.want) << '"' << c.line << '"';
  }
}

TEST(Console, ALineLongerThan4096CharactersReadsAsZeroAndNoFurther) {
  // 4096 characters before the line end are an answer; one more is none, and the reading stops
  // there, however long the rest (a console that never ends its line).
  struct Case { std::string line; int32_t want; };
  const Case cases[] = {{"7" + std::string(4095, ' ') + "\n", 7},
                        {"7" + std::string(4096, ' ') + "\n", 0},
                        {"7" + std::string(4095, ' '), 7},
                        {"7" + std::string(1 << 20, ' ') + "\n", 0},
                        {std::string(1 << 20, '\0'), 0}};
  for (const Case& c : cases) {
    std::istringstream in(c.line);
    const int32_t got = ReadIntegerFrom(in);
    EXPECT_EQ(got, c.want) << c.line.size() << " characters";
    in.clear();
    EXPECT_LE(in.tellg(), std::streampos(4097)) << c.line.size() << " characters";
  }
}

TEST(TextToNumber, RealsStrict) {
  struct Case { const char* text; double want; };
  const Case cases[] = {{"1.5", 1.5},   {"-2", -2.0},  {"+.5", 0.5},  {"3.", 3.0},
                        {"1e3", 1000.0}, {"2.5E-1", 0.25}, {"", 0},   {".", 0},
                        {"1e", 0},       {"1e+", 0},     {" 1", 0},   {"1 ", 0},
                        {"0x1p3", 0},    {"inf", 0},     {"nan", 0},  {"1,5", 0},
                        {"1e999", 0},    {"--1", 0}};
  for (const Case& c : cases) EXPECT_EQ(TextToReal(c.text), c.want) << '"' << c.text << '"';
}

TEST(Random, SameSeedSameSequence) {
  SeedRandom(1234);
  std::vector<int32_t> a;
  for (int i = 0; i < 50; ++i) a.push_back(RandomInt(799));
  SeedRandom(1234);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomInt(799), a[i]);
}

TEST(Random, BoundsAndRoughUniformity) {
  SeedRandom(7);
  int counts[10] = {};
  for (int i = 0; i < 100000; ++i) {
    const int32_t v = RandomInt(10);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 10);
    ++counts[v];
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
  for (int i = 0; i < 10000; ++i) {
    const double r = RandomReal();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
  EXPECT_EQ(RandomInt(0), 0);
  EXPECT_EQ(RandomInt(1), 0);
}

}  // namespace
}  // namespace gk
