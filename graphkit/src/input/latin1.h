// Text that a backend receives as UTF-8, as the kit's 8-bit characters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gk {

// Decodes UTF-8 text into Latin-1 characters, skipping characters beyond 255 and malformed bytes
// (a cut-short sequence drops its lead and decoding resumes on what follows). Writes at most
// `capacity` characters to out and returns how many it wrote.
std::size_t Latin1FromUtf8(std::string_view text, uint8_t* out, std::size_t capacity);

}  // namespace gk
