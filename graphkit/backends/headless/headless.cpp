#include "graphkit/headless.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/kit_state.h"
#include "gl/egl_context.h"
#include "gl/palette_match.h"
#include "graphkit/palette.h"

namespace gk {

HeadlessBackend::HeadlessBackend() : glContext_(std::make_unique<EglContext>()) {}

HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::Open(std::string_view title, std::string& /*error*/) {
  title_ = std::string(title);
  glFrame_.clear();
  return true;
}

void HeadlessBackend::Close() { glContext_->Destroy(); }

// The window's OpenGL context is an off-screen EGL context of its own, created at the first
// SelectGLTarget(true) after opening and destroyed at close; a swap reads its picture into glFrame_.
bool HeadlessBackend::MakeWindowGLCurrent() {
  std::string error;
  if (!glContext_->Create(error)) {
    std::fprintf(stderr, "GraphKit: cannot create the window's OpenGL context: %s\n", error.c_str());
    std::fflush(stderr);
    return false;
  }
  return glContext_->MakeCurrent();
}

void HeadlessBackend::ReleaseWindowGL() { glContext_->Release(); }

void HeadlessBackend::SwapWindowGL() {
  glFrame_.resize(std::size_t(kPageWidth) * kPageHeight * 3);
  glContext_->ReadRgb(glFrame_.data());
}

std::vector<uint8_t> HeadlessBackend::ShownRgb() const {
  std::vector<uint8_t> rgb(std::size_t(kPageWidth) * kPageHeight * 3);
  if (WindowGLTarget() && !glFrame_.empty()) return glFrame_;
  const uint8_t* page = PageData(ShownPage());
  for (int i = 0; i < kPageWidth * kPageHeight; ++i) {
    const Rgb c = kVgaPalette[page[i]];
    rgb[3 * i] = c.r;
    rgb[3 * i + 1] = c.g;
    rgb[3 * i + 2] = c.b;
  }
  return rgb;
}

std::vector<uint8_t> HeadlessBackend::ShownIndices() {
  const std::size_t pixels = std::size_t(kPageWidth) * kPageHeight;
  if (WindowGLTarget() && !glFrame_.empty()) {
    if (!matcher_) matcher_ = std::make_unique<PaletteMatcher>();
    std::vector<uint8_t> indices(pixels);
    for (std::size_t i = 0; i < pixels; ++i)
      indices[i] = uint8_t(matcher_->Nearest(glFrame_[3 * i], glFrame_[3 * i + 1], glFrame_[3 * i + 2]));
    return indices;
  }
  const uint8_t* page = PageData(ShownPage());
  return std::vector<uint8_t>(page, page + pixels);
}

namespace {
// libpng reports errors through a callback that must not return; the message is kept and the
// writer jumps back to the setjmp in WritePngRows.
struct PngErrorSink {
  char message[160] = {};
  int writeErrno = 0;  // errno when libpng gave up: what a failed write of the file left there
};

[[noreturn]] void PngFail(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngErrorSink*>(png_get_error_ptr(png));
  sink->writeErrno = errno;
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  png_longjmp(png, 1);
}

void PngWarn(png_structp, png_const_charp) {}

// Writes the whole image to an open file; false with sink->message set on a libpng error.
// Only trivially destructible locals here, since a libpng error longjmps back into this frame.
bool WritePngRows(std::FILE* file, const uint8_t* rgb, PngErrorSink* sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, PngFail, PngWarn);
  if (png == nullptr) {
    std::snprintf(sink->message, sizeof sink->message, "cannot start libpng");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    if (sink->message[0] == 0) std::snprintf(sink->message, sizeof sink->message, "libpng failed");
    return false;
  }
  png_init_io(png, file);
  // Fixed settings, no time or text chunks: the same pixels always give the same bytes.
  png_set_compression_level(png, 6);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
  png_set_IHDR(png, info, kPageWidth, kPageHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < kPageHeight; ++y)
    png_write_row(png, rgb + std::size_t(y) * kPageWidth * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

bool WriteRgbPng(std::FILE* file, const std::vector<uint8_t>& rgb, std::string& error) {
  if (rgb.size() != std::size_t(kPageWidth) * kPageHeight * 3) {
    error = "the picture is not 800 x 600 RGB";
    return false;
  }
  PngErrorSink sink;
  errno = 0;
  if (WritePngRows(file, rgb.data(), &sink)) return true;
  // A failed write says why (a full disk, the file size limit); other libpng errors say theirs.
  const bool writeFailed = std::ferror(file) != 0 && sink.writeErrno != 0;
  error = writeFailed ? std::strerror(sink.writeErrno) : sink.message;
  return false;
}

bool WriteRgbPng(const std::string& path, const std::vector<uint8_t>& rgb, std::string& error) {
  if (rgb.size() != std::size_t(kPageWidth) * kPageHeight * 3) {
    error = "the picture is not 800 x 600 RGB";
    return false;
  }
  // Written under a fresh name in the same folder and renamed onto path only when whole, so a
  // failed write leaves no partial picture and a file already at path as it was.
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string temp;
  int fd = -1;
  for (unsigned n = 0; fd < 0; ++n) {
    temp = folder + ".png-" + std::to_string(getpid()) + "-" + std::to_string(n);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      error = path + ": " + std::strerror(errno);
      return false;
    }
  }
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    error = path + ": " + std::strerror(errno);
    close(fd);
    unlink(temp.c_str());
    return false;
  }
  bool ok = WriteRgbPng(file, rgb, error);
  if (!ok) error = path + ": " + error;
  if (std::fclose(file) != 0 && ok) {
    error = path + ": " + std::strerror(errno);
    ok = false;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(errno);
    ok = false;
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace gk
