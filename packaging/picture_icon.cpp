// picture_icon PICTURE.png SIDE ICON.png: writes the picture reduced to a SIDE x SIDE icon (see
// icon_scale.h) as an RGBA PNG. Exit status 1 with the reason on stderr when a file cannot be
// read or written.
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
  if (argc != 4) {
    std::fprintf(stderr, "usage: picture_icon PICTURE.png SIDE ICON.png\n");
    return 2;
  }
  char* end = nullptr;
  const long side = std::strtol(argv[2], &end, 10);
  if (*end != '\0' || side < 1 || side > 4096) {
    std::fprintf(stderr, "picture_icon: the side must be a whole number from 1 to 4096\n");
    return 2;
  }
  icon::RgbPicture picture;
  if (!ReadPicture(argv[1], picture)) return 1;
  return WriteIcon(argv[3], icon::FitInSquare(picture, int(side))) ? 0 : 1;
}
