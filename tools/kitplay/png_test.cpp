/*
 * Checks a PNG writer against a reader by round trip: pixels built from a seed go to disk with
 * gk::WriteRgbPng and must come back equal from kitplay::ReadPngRgb. Further tests compare the raw
 * bytes of two files written from the same pixels, and look at what refused writes report and
 * leave behind. Each test works in a temporary folder of its own, made before it and removed after
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "graphkit/headless.h"
#include "tools/kitplay/play_run.h"

namespace {

namespace fs = std::filesystem;

class PngFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string;
    // dir_ takes the name only once the call has succeeded.
    std::string pattern = (fs::temp_directory_path() / "png_test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<uint8_t> Picture(uint32_t seed) {
  // Noise in some rows and flat runs in others, so that every row filter gets used.
  std::mt19937 random(seed);
  std::vector<uint8_t> rgb(800 * 600 * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    // A row is 2400 bytes. Byte 2405 lies in row 1 and has 2405 % 3 = 2, so it gets 1 * 7 + 2 * 50
    // = 107; in later rows the sum wraps modulo 256.
    const std::size_t row = i / (800 * 3);
    rgb[i] = row % 3 == 0 ? uint8_t(random()) : uint8_t(row * 7 + (i % 3) * 50);
  }
  return rgb;
}

TEST_F(PngFiles, ReadsBackTheSamePixels) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    const std::vector<uint8_t> rgb = Picture(seed);
    std::string error;
    ASSERT_TRUE(gk::WriteRgbPng(Path("a.png"), rgb, error)) << error;
    int w = 0, h = 0;
    EXPECT_EQ(kitplay::ReadPngRgb(Path("a.png"), w, h), rgb);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
  }
}

TEST_F(PngFiles, SamePixelsGiveSameBytesWithoutTimeOrTextChunks) {
  const std::vector<uint8_t> rgb = Picture(9);
  std::string error;
  ASSERT_TRUE(gk::WriteRgbPng(Path("a.png"), rgb, error)) << error;
  ASSERT_TRUE(gk::WriteRgbPng(Path("b.png"), rgb, error)) << error;
  const std::string a = Bytes(Path("a.png"));
  EXPECT_EQ(a, Bytes(Path("b.png")));
  for (const char* chunk : {"tIME", "tEXt", "zTXt", "iTXt"})
    EXPECT_EQ(a.find(chunk), std::string::npos) << chunk;
}

TEST_F(PngFiles, RefusesWrongSizesAndUnwritablePaths) {
  std::string error;
  // One byte a pixel, a third of what three channels need.
  EXPECT_FALSE(gk::WriteRgbPng(Path("small.png"), std::vector<uint8_t>(800 * 600), error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(gk::WriteRgbPng(Path("no/such/folder.png"), Picture(1), error));
  EXPECT_NE(error.find("no/such/folder.png"), std::string::npos) << error;
  error.clear();
  // Here the parent folder exists and the target name itself is taken by a folder, unlike the case
  // before.
  fs::create_directory(Path("folder.png"));
  EXPECT_FALSE(gk::WriteRgbPng(Path("folder.png"), Picture(1), error));
  EXPECT_NE(error.find("folder.png"), std::string::npos) << error;
  // Nothing of the failed writes stays behind.
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir_)) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"folder.png"});
  // Starting from -1 shows that a failed read sets both sizes to 0 instead of leaving them alone.
  int w = -1, h = -1;
  EXPECT_TRUE(kitplay::ReadPngRgb(Path("missing.png"), w, h).empty());
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

}  // namespace
