// picture_icon PICTURE.png SIDE ICON.png [X Y CROP]: writes the picture reduced to a SIDE x SIDE
// icon as an RGBA PNG: the whole picture (FitInSquare), or with X Y CROP its square part of CROP
// pixels at (X, Y) (BrightestInCrop; see icon_scale.h). Exit status 1 with the reason on stderr
// when a file cannot be read or written or the part does not fit; 2 for a bad command line.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "icon_scale.h"

namespace {

bool ReadPicture(const char* path, icon::RgbPicture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) {
    std::fprintf(stderr, "picture_icon: %s: %s\n", path, image.message);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  picture.width = int(image.width);
  picture.height = int(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "picture_icon: %s: %s\n", path, image.message);
    return false;
  }
  return true;
}

bool WriteIcon(const char* path, const icon::RgbaIcon& result) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(result.side);
  image.height = png_uint_32(result.side);
  image.format = PNG_FORMAT_RGBA;
  if (png_image_write_to_file(&image, path, 0, result.rgba.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "picture_icon: %s: %s\n", path, image.message);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 7) {
    std::fprintf(stderr, "usage: picture_icon PICTURE.png SIDE ICON.png [X Y CROP]\n");
    return 2;
  }
  long numbers[4] = {0, 0, 0, 0};  // SIDE, X, Y, CROP
  for (int k = 0; k < argc - 3; ++k) {
    char* end = nullptr;
    const char* text = argv[k == 0 ? 2 : 3 + k];
    numbers[k] = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || numbers[k] < (k == 0 ? 1 : 0) || numbers[k] > 4096) {
      std::fprintf(stderr, "picture_icon: %s must be a whole number from %d to 4096\n", text, k == 0 ? 1 : 0);
      return 2;
    }
  }
  const int side = int(numbers[0]);
  icon::RgbPicture picture;
  if (!ReadPicture(argv[1], picture)) return 1;
  if (argc == 4) return WriteIcon(argv[3], icon::FitInSquare(picture, side)) ? 0 : 1;
  const icon::RgbaIcon part = icon::BrightestInCrop(picture, int(numbers[1]), int(numbers[2]), int(numbers[3]), side);
  if (part.side == 0) {
    std::fprintf(stderr, "picture_icon: the part of %ld pixels at (%ld, %ld) does not fit in %s (%d x %d) or is smaller than %d\n",
                 numbers[3], numbers[1], numbers[2], argv[1], picture.width, picture.height, side);
    return 1;
  }
  return WriteIcon(argv[3], part) ? 0 : 1;
}
