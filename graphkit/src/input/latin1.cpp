#include "input/latin1.h"

namespace gk {

std::size_t Latin1FromUtf8(std::string_view text, uint8_t* out, std::size_t capacity) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  std::size_t n = 0;
  while (p < end && n < capacity) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
      out[n++] = lead;
      ++p;
      continue;
    }
    int length = 0;
    uint32_t cp = 0, least = 0;
    if ((lead & 0xe0) == 0xc0) {
      length = 2, cp = lead & 0x1fu, least = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
      length = 3, cp = lead & 0x0fu, least = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
      length = 4, cp = lead & 0x07u, least = 0x10000;
    } else {
      ++p;  // a continuation byte or an invalid lead on its own
      continue;
    }
    int i = 1;
    for (; i < length && p + i < end && (p[i] & 0xc0) == 0x80; ++i) cp = (cp << 6) | (p[i] & 0x3fu);
    if (i < length) {
      ++p;  // cut short: drop the lead, resync on what follows
      continue;
    }
    p += length;
    if (cp >= least && cp <= 0xff) out[n++] = uint8_t(cp);
  }
  return n;
}

}  // namespace gk
