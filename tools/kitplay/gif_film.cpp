#include "gif_film.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "graphkit/palette.h"

namespace kitplay {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int64_t kShortestCs = 2;      // browsers show a shorter delay as 10 hundredths
constexpr int64_t kLongestCs = 65535;   // the GIF's field is 16 bits

std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "giflib error " + std::to_string(code);
}

// giflib's output: the bytes go to the film's stream; a short count fails the giflib call.
int WriteToFile(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* file = static_cast<OutputFile*>(gif->UserData);
  return int(std::fwrite(bytes, 1, std::size_t(length), file->Stream()));
}

}  // namespace

GifFilm::~GifFilm() { Drop(); }

void GifFilm::Drop() {
  if (gif_ != nullptr) {
    int code = 0;
    EGifCloseFile(gif_, &code);
    gif_ = nullptr;
  }
  file_.reset();  // its temporary name goes with it
}

bool GifFilm::Fail(std::string& error, const std::string& what) {
  const std::string failure = file_ != nullptr ? file_->WriteFailure() : std::string();
  error = failure.empty() ? path_ + ": " + what : failure;
  Drop();
  return false;
}

bool GifFilm::Start(const std::string& path, std::string& error) {
  Drop();
  path_ = path;
  file_ = std::make_unique<OutputFile>(path, "gif");
  if (!file_->Open(error)) {
    file_.reset();
    return false;
  }
  int code = 0;
  gif_ = EGifOpen(file_.get(), WriteToFile, &code);
  if (gif_ == nullptr) {
    file_.reset();
    error = path + ": " + GifError(code);
    return false;
  }
  EGifSetGifVersion(gif_, true);
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = GifColorType{gk::kVgaPalette[i].r, gk::kVgaPalette[i].g, gk::kVgaPalette[i].b};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  const bool described = map != nullptr && EGifPutScreenDesc(gif_, kWidth, kHeight, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  if (!described) return Fail(error, GifError(gif_->Error));
  // The Netscape block: loop for ever.
  static const unsigned char kLoop[3] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_OK ||
      EGifPutExtensionBlock(gif_, 3, kLoop) != GIF_OK || EGifPutExtensionTrailer(gif_) != GIF_OK)
    return Fail(error, GifError(gif_->Error));
  pending_.assign(std::size_t(kWidth) * kHeight, 0);
  canvas_.assign(std::size_t(kWidth) * kHeight, 0);
  hasPending_ = canvasSet_ = false;
  shownCs_ = 0;
  pictures_ = framesWritten_ = merged_ = 0;
  return true;
}

bool GifFilm::Add(const uint8_t* indices, uint64_t ms, std::string& error) {
  if (gif_ == nullptr) return true;
  ++pictures_;
  const std::size_t size = std::size_t(kWidth) * kHeight;
  if (!hasPending_) {
    startMs_ = ms;
  } else if (std::memcmp(pending_.data(), indices, size) == 0) {
    ++merged_;
    return true;
  } else if (!WritePending(ms, error)) {
    return false;
  }
  std::memcpy(pending_.data(), indices, size);
  pendingMs_ = ms;
  hasPending_ = true;
  return true;
}

bool GifFilm::WritePending(uint64_t endMs, std::string& error) {
  // The rectangle in which the picture differs from what the film shows: all of it at first.
  int left = 0, top = 0, right = kWidth - 1, bottom = kHeight - 1;
  if (canvasSet_) {
    left = kWidth, top = kHeight, right = -1, bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
      const uint8_t* a = &pending_[std::size_t(y) * kWidth];
      const uint8_t* b = &canvas_[std::size_t(y) * kWidth];
      if (std::memcmp(a, b, kWidth) == 0) continue;
      int x0 = 0, x1 = kWidth - 1;
      while (a[x0] == b[x0]) ++x0;
      while (a[x1] == b[x1]) --x1;
      left = std::min(left, x0);
      right = std::max(right, x1);
      if (top == kHeight) top = y;
      bottom = y;
    }
    if (right < 0) left = top = right = bottom = 0;  // no change: one pixel keeps the frame's time
  }
  const int64_t endCs = int64_t((endMs - startMs_ + 5) / 10);
  const int64_t delay = std::clamp(endCs - shownCs_, kShortestCs, kLongestCs);
  shownCs_ += delay;

  // Inside the rectangle the pixels that stay as they were may be written as an index that the
  // changed ones do not use, made transparent: long runs of one index, which LZW packs well.
  bool used[256] = {};
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) used[pending_[std::size_t(y) * kWidth + x]] = true;
  int transparent = 255;
  while (transparent >= 0 && used[transparent]) --transparent;

  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = int(delay);
  gcb.TransparentColor = canvasSet_ && transparent >= 0 ? transparent : NO_TRANSPARENT_COLOR;
  GifByteType ext[4];
  EGifGCBToExtension(&gcb, ext);
  const int width = right - left + 1, height = bottom - top + 1;
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_OK ||
      EGifPutImageDesc(gif_, left, top, width, height, false, nullptr) != GIF_OK)
    return Fail(error, GifError(gif_->Error));
  std::vector<uint8_t> line(static_cast<std::size_t>(width));
  for (int y = top; y <= bottom; ++y) {
    const uint8_t* row = &pending_[std::size_t(y) * kWidth + left];
    uint8_t* was = &canvas_[std::size_t(y) * kWidth + left];
    // An unchanged pixel may be written either way: it keeps the run it ends up in going,
    // whether of its own colour or of the transparent index, and starts a transparent one else.
    int previous = -1;
    for (int x = 0; x < width; ++x) {
      int v = row[x];
      if (gcb.TransparentColor != NO_TRANSPARENT_COLOR && row[x] == was[x] && previous != v)
        v = transparent;
      line[std::size_t(x)] = uint8_t(v);
      previous = v;
    }
    if (EGifPutLine(gif_, line.data(), width) != GIF_OK) return Fail(error, GifError(gif_->Error));
    std::memcpy(was, row, std::size_t(width));
  }
  canvasSet_ = true;
  ++framesWritten_;
  return true;
}

bool GifFilm::Finish(uint64_t ms, std::string& error) {
  if (gif_ == nullptr) return true;
  if (hasPending_ && !WritePending(std::max(ms, pendingMs_), error)) return false;
  hasPending_ = false;
  int code = 0;
  const int closed = EGifCloseFile(gif_, &code);
  gif_ = nullptr;
  if (closed != GIF_OK) return Fail(error, GifError(code));
  const bool finished = file_->Finish(error);
  file_.reset();
  return finished;
}

}  // namespace kitplay
