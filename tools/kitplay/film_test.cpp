// Films: the GIF writer against pictures it was given (decoded back with giflib), and the
// player's `film` ... `cut` against the snapshots the same run takes.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "gif_film.h"
#include "graphkit/palette.h"
#include "tools/kitplay/play_run.h"
#include "tools/kitplay/temp_folder.h"

namespace kitplay {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 800, kH = 600;
using Picture = std::vector<uint8_t>;

struct Frame {
  int left, top, width, height;
  int delay;        // hundredths of a second
  Picture shown;    // the whole picture after this frame, as a viewer shows it
};

// Decodes a film with DGifSlurp; frames empty with `error` set when it is no usable film of ours.
std::vector<Frame> ReadFilm(const std::string& path, std::string& error) {
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
  if (gif == nullptr) {
    error = "cannot open " + path;
    return {};
  }
  std::vector<Frame> frames;
  if (DGifSlurp(gif) != GIF_OK) {
    error = "cannot decode " + path;
  } else if (gif->SWidth != kW || gif->SHeight != kH || gif->SColorMap == nullptr ||
             gif->SColorMap->ColorCount != 256) {
    error = "not 800 x 600 with 256 colours";
  } else {
    for (int i = 0; i < 256; ++i) {
      const GifColorType c = gif->SColorMap->Colors[i];
      const gk::Rgb p = gk::kVgaPalette[i];
      if (c.Red != p.r || c.Green != p.g || c.Blue != p.b) error = "colour " + std::to_string(i) + " is not the kit's";
    }
    Picture canvas(std::size_t(kW) * kH, 0);
    for (int i = 0; i < gif->ImageCount && error.empty(); ++i) {
      const SavedImage& image = gif->SavedImages[i];
      const GifImageDesc& d = image.ImageDesc;
      GraphicsControlBlock gcb{};
      DGifSavedExtensionToGCB(gif, i, &gcb);
      if (d.Interlace || d.ColorMap != nullptr || gcb.DisposalMode != DISPOSE_DO_NOT ||
          d.Left + d.Width > kW || d.Top + d.Height > kH || (i == 0 && gcb.TransparentColor != NO_TRANSPARENT_COLOR)) {
        error = "frame " + std::to_string(i) + " is not a rectangle kept on the picture";
        break;
      }
      for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
          const uint8_t v = image.RasterBits[std::size_t(y) * d.Width + x];
          if (v != gcb.TransparentColor) canvas[std::size_t(d.Top + y) * kW + d.Left + x] = v;
        }
      frames.push_back(Frame{d.Left, d.Top, d.Width, d.Height, gcb.DelayTime, canvas});
    }
  }
  DGifCloseFile(gif, &code);
  if (!error.empty()) frames.clear();
  return frames;
}

TEST(GifFilm, StoresEachNewPictureAsItsChangedRectangleWithItsTime) {
  // Seeded pictures: some repeat the one before, others change one or two rectangles of it; the
  // times step by 0..300 ms. The oracle: consecutive equal pictures are one frame lasting from
  // the first's time to the next different one's, in hundredths counted from the start, at
  // least 2; each frame is the bounding box of what differs from the frame before.
  const TempFolder temp("film_test");
  ASSERT_TRUE(temp.Made());
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    std::mt19937 random(seed);
    auto below = [&random](int n) { return int(random() % uint32_t(n)); };
    std::vector<Picture> pictures;
    std::vector<uint64_t> times;
    Picture p(std::size_t(kW) * kH);
    for (uint8_t& v : p) v = uint8_t(below(4));
    uint64_t t = 1000 + uint64_t(below(100));
    for (int i = 0; i < 30; ++i) {
      if (i > 0 && below(4) != 0) {
        for (int r = below(2); r >= 0; --r) {
          const int x = below(kW), y = below(kH), w = 1 + below(kW - x), h = 1 + below(kH - y);
          for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) p[std::size_t(yy) * kW + xx] = uint8_t(below(256));
        }
      }
      pictures.push_back(p);
      times.push_back(t);
      t += uint64_t(below(301));
    }
    const uint64_t end = t;

    const std::string path = temp.Path("f" + std::to_string(seed) + ".gif");
    GifFilm film;
    std::string error;
    ASSERT_TRUE(film.Start(path, error)) << error;
    for (std::size_t i = 0; i < pictures.size(); ++i) ASSERT_TRUE(film.Add(pictures[i].data(), times[i], error)) << error;
    EXPECT_FALSE(fs::exists(path));  // under its temporary name until it is whole
    ASSERT_TRUE(film.Finish(end, error)) << error;

    // The oracle's frames.
    std::vector<std::size_t> firsts;  // the first picture of each run of equal ones
    for (std::size_t i = 0; i < pictures.size(); ++i)
      if (i == 0 || pictures[i] != pictures[i - 1]) firsts.push_back(i);
    const std::vector<Frame> frames = ReadFilm(path, error);
    ASSERT_EQ(frames.size(), firsts.size()) << "seed " << seed << " " << error;
    EXPECT_EQ(film.FramesWritten(), int64_t(firsts.size()));
    EXPECT_EQ(film.Merged(), int64_t(pictures.size() - firsts.size()));
    int64_t shownCs = 0;
    for (std::size_t f = 0; f < firsts.size(); ++f) {
      const Picture& want = pictures[firsts[f]];
      EXPECT_TRUE(frames[f].shown == want) << "seed " << seed << " frame " << f;
      int left = kW, top = kH, right = -1, bottom = -1;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
          if (f == 0 || want[std::size_t(y) * kW + x] != pictures[firsts[f - 1]][std::size_t(y) * kW + x]) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
          }
      EXPECT_EQ(frames[f].left, left) << "seed " << seed << " frame " << f;
      EXPECT_EQ(frames[f].top, top);
      EXPECT_EQ(frames[f].width, right - left + 1);
      EXPECT_EQ(frames[f].height, bottom - top + 1);
      const uint64_t until = f + 1 < firsts.size() ? times[firsts[f + 1]] : end;
      const int64_t endCs = int64_t((until - times[0]) * 2 + 10) / 20;  // to the nearest, halves up
      const int64_t delay = std::max<int64_t>(2, endCs - shownCs);
      EXPECT_EQ(frames[f].delay, delay) << "seed " << seed << " frame " << f;
      shownCs += delay;
    }
  }
}

TEST(GifFilm, AFilmNotFinishedOrNotWritableLeavesNothing) {
  const TempFolder temp("film_test");
  ASSERT_TRUE(temp.Made());
  const Picture p(std::size_t(kW) * kH, 7);
  std::string error;
  {
    GifFilm film;
    ASSERT_TRUE(film.Start(temp.Path("dropped.gif"), error)) << error;
    ASSERT_TRUE(film.Add(p.data(), 0, error)) << error;
  }
  GifFilm film;
  EXPECT_FALSE(film.Start(temp.Path("no/such/folder.gif"), error));
  EXPECT_NE(error.find("no/such/folder.gif"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_empty(temp.Path()));
}

// The film's frames against the snapshots: `snaps[i]` (a file under outDir) is film frame i;
// an empty name skips the frame.
// Page pictures go into the film as they are; OpenGL frames through the nearest palette entry.
void ExpectFramesAreSnapshots(const PlayResult& r, const std::string& film, const std::vector<std::string>& snaps,
                              bool openGL) {
  std::string error;
  const std::vector<Frame> frames = ReadFilm(r.outDir + "/" + film, error);
  ASSERT_EQ(frames.size(), snaps.size()) << error;
  for (std::size_t f = 0; f < snaps.size(); ++f) {
    if (snaps[f].empty()) continue;
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = ReadPngRgb(r.outDir + "/" + snaps[f], w, h);
    ASSERT_EQ(w * h, kW * kH) << snaps[f];
    std::size_t differ = 0;
    for (std::size_t i = 0; i < std::size_t(kW) * kH; ++i) {
      const uint32_t colour = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
      const int want = openGL ? gk::NearestPaletteIndex(colour) : -1;
      const gk::Rgb c = gk::kVgaPalette[frames[f].shown[i]];
      const bool same = openGL ? frames[f].shown[i] == want
                               : (c.r == rgb[3 * i] && c.g == rgb[3 * i + 1] && c.b == rgb[3 * i + 2]);
      if (!same) ++differ;
    }
    EXPECT_EQ(differ, 0u) << "frame " << f << " against " << snaps[f];
  }
}

TEST(PlayerFilm, PageFlipsEveryThirdFrameAreTheSnapshots) {
  // pipes_wire flips pages every frame; the film starts with the picture shown at `film` and
  // takes every third frame after it, then, after `pace 2`, every second, each the same as a
  // snapshot at that frame.
  std::string script = "clock 2024\nframes 500\nsnap s0.png\nfilm pipes.gif 3\ndown 65 39\n";
  std::vector<std::string> snaps = {"s0.png"};
  for (int i = 1; i <= 6; ++i) {
    if (i == 4) script += "frames 1\npace 2\n";  // from here every second frame
    script += (i < 4 ? "frames 3\nsnap s" : "frames 2\nsnap s") + std::to_string(i) + ".png\n";
    snaps.push_back("s" + std::to_string(i) + ".png");
  }
  script += "frames 1\ncut\nframes 5\nend\n";  // one frame more before the cut: not taken
  const PlayResult r = Play("pipes_wire", script);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ExpectFramesAreSnapshots(r, "pipes.gif", snaps, false);
}

TEST(PlayerFilm, OpenGLFramesGoThroughTheNearestPaletteEntry) {
  // The picture at `film` is the one shown at the 39th frame, then every frame, the view turning
  // (Left held).
  std::string script = "clock 77\nframes 39\nsnap s0.png\nfilm gl/pipes.gif 1\ndown 37\n";
  std::vector<std::string> snaps = {"s0.png"};
  for (int i = 1; i <= 4; ++i) {
    script += "frames 1\nsnap s" + std::to_string(i) + ".png\n";
    snaps.push_back("s" + std::to_string(i) + ".png");
  }
  script += "cut\n";
  const PlayResult r = Play("pipes_gl", script);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ExpectFramesAreSnapshots(r, "gl/pipes.gif", snaps, true);
}

TEST(PlayerFilm, DrawingOnTheShownPageIsAPictureAtTheNextReadingAndHoldsLast) {
  // kit_demo plots a pixel for each key and then polls a held key: each key is a picture. With
  // MS given every picture lasts MS, plus what `hold` adds; an unchanged page adds no frame. The
  // film starts before the window opens and ends with the run, at Esc.
  const char* script = R"(film demo.gif 1 500
key 65
idle
snap a.png
hold 1000
key 66
idle
key 67
idle
snap c.png
key 27
idle
)";
  const PlayResult r = Play("kit_demo", script);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string error;
  const std::vector<Frame> frames = ReadFilm(r.outDir + "/demo.gif", error);
  // Blue at the opening, then A, B and C at (0, 0): four pictures; Esc draws nothing.
  ASSERT_EQ(frames.size(), 4u) << error;
  EXPECT_EQ(frames[1].shown[0], 65);
  EXPECT_EQ(frames[3].shown[0], 67);
  EXPECT_EQ(frames[1].width * frames[1].height, 1);  // one pixel changed
  const int delays[] = {50, 150, 50, 50};
  for (int f = 0; f < 4; ++f) EXPECT_EQ(frames[f].delay, delays[f]) << "frame " << f;
  ExpectFramesAreSnapshots(r, "demo.gif", {"", "a.png", "", "c.png"}, false);
}

}  // namespace
}  // namespace kitplay
