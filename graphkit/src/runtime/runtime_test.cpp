#include "graphkit/runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

TEST(NumberText, RealsInFixedPoint) {
  struct Case { double x; int width; int decimals; const char* want; };
  const Case cases[] = {
      {15.0, 3, 3, "15.000"},   {-42.0, 3, 3, "-42.000"},   {0.70710678, 3, 3, "0.707"},
      {9.2963, 3, 3, "9.296"},  {1.0, 8, 2, "    1.00"},    {123456.789, 2, 1, "123456.8"},
      {0.0, 0, 0, "0"},         {2.5, 0, 0, "2"},           {-0.25, 6, 1, "  -0.2"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatReal(c.x, c.width, c.decimals), c.want) << c.x;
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
