// Rounding, number text, strict text to number, and the console.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>

#include "core/trace.h"
#include "graphkit/backend.h"
#include "graphkit/runtime.h"

namespace gk {

int64_t RoundHalfEven(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);  // the default rounding mode: halves to even
  if (r >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (r <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return int64_t(r);
}

int16_t ToKitCoord(double x) { return int16_t(uint16_t(uint64_t(RoundHalfEven(x)))); }

bool ClipToRoundedRange(double& x1, double& y1, double& x2, double& y2, int32_t xLow, int32_t xHigh,
                        int32_t yLow, int32_t yHigh) {
  auto fits = [&](double x, double y) {
    const int64_t column = RoundHalfEven(x), row = RoundHalfEven(y);
    return column >= xLow && column <= xHigh && row >= yLow && row <= yHigh;
  };
  if (fits(x1, y1) && fits(x2, y2)) return true;
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return false;
  // Liang-Barsky against the widened bounds.
  const double left = xLow, right = xHigh, top = yLow, bottom = yHigh;
  const double leftPast = left - 0.5, rightPast = right + 0.5;
  const double topPast = top - 0.5, bottomPast = bottom + 0.5;
  const double dx = x2 - x1, dy = y2 - y1;
  double enter = 0, leave = 1;
  // One side: p is the rate at which the segment approaches it, q the room left at the start.
  auto side = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > leave) return false;
      if (r > enter) enter = r;
    } else {
      if (r < enter) return false;
      if (r < leave) leave = r;
    }
    return true;
  };
  if (!side(-dx, x1 - leftPast) || !side(dx, rightPast - x1) || !side(-dy, y1 - topPast) ||
      !side(dy, bottomPast - y1))
    return false;
  const double fromX = x1, fromY = y1;
  if (enter > 0) {
    x1 = fromX + enter * dx;
    y1 = fromY + enter * dy;
  }
  if (leave < 1) {
    x2 = fromX + leave * dx;
    y2 = fromY + leave * dy;
  }
  auto hold = [](double v, double low, double high) { return v < low ? low : v > high ? high : v; };
  x1 = hold(x1, left, right);
  y1 = hold(y1, top, bottom);
  x2 = hold(x2, left, right);
  y2 = hold(y2, top, bottom);
  return true;
}

bool ClipToKitRange(double& x1, double& y1, double& x2, double& y2) {
  return ClipToRoundedRange(x1, y1, x2, y2, -32768, 32767, -32768, 32767);
}

std::string FormatReal(double x, int width, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxNumberField);
  width = std::clamp(width, 0, kMaxNumberField);
  const int n = std::snprintf(nullptr, 0, "%*.*f", width, decimals, x);
  if (n < 0) return {};
  std::string s(std::size_t(n), ' ');
  std::snprintf(s.data(), s.size() + 1, "%*.*f", width, decimals, x);
  return s;
}

std::string FormatInt(int64_t n, int width) {
  width = std::min(width, kMaxNumberField);
  std::string s = std::to_string(n);
  if (width > int(s.size())) s.insert(0, std::size_t(width) - s.size(), ' ');
  return s;
}

int64_t TextToIntIn(std::string_view s, int64_t lowest, int64_t highest) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return 0;
  // The magnitude is gathered unsigned and checked before every step, so it never wraps.
  const uint64_t limit = negative ? 0 - uint64_t(lowest) : uint64_t(highest);
  uint64_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return 0;
    const uint64_t digit = uint64_t(s[i] - '0');
    if (digit > limit || value > (limit - digit) / 10) return 0;
    value = value * 10 + digit;
  }
  return negative ? int64_t(0 - value) : int64_t(value);
}

double TextToReal(std::string_view s) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - start;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return 0;
  }
  if (i != s.size()) return 0;
  const std::string text(s);
  const double v = std::strtod(text.c_str(), nullptr);
  if (std::isinf(v)) return 0;
  return v;
}

void WriteText(std::string_view s) {
  trace::Text("WriteText", {}, s);
  if (Backend* b = CurrentBackend(); b != nullptr && b->ConsoleWrite(s)) return;
  std::fwrite(s.data(), 1, s.size(), stdout);
  std::fflush(stdout);
}

namespace {
// The longest console line that is read as an answer. A console that never ends its line (a
// device or a binary file) is read this far and no further.
constexpr std::size_t kConsoleLineLimit = 4096;

// The next line of standard input without its line end: false at the end of the input with
// nothing read, or when no line end comes within kConsoleLineLimit characters (the rest is left
// unread).
bool ReadBoundedLine(std::string& line) {
  line.clear();
  for (;;) {
    const int c = std::cin.get();
    if (c == std::char_traits<char>::eof()) return !line.empty();
    if (c == '\n') return true;
    if (line.size() == kConsoleLineLimit) return false;
    line.push_back(char(c));
  }
}

// The first word of the next line as an integer; 0 when it is none, at the end of the input, or
// when the line is longer than kConsoleLineLimit.
int32_t ReadIntegerLine() {
  std::string line;
  Backend* b = CurrentBackend();
  if ((b == nullptr || !b->ConsoleReadLine(line)) && !ReadBoundedLine(line)) return 0;
  std::size_t start = 0;
  while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start]))) ++start;
  std::size_t end = start;
  while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
  return TextToInt<int32_t>(std::string_view(line).substr(start, end - start));
}
}  // namespace

int32_t ReadInteger() {
  const int32_t v = ReadIntegerLine();
  trace::Result("ReadInteger", {}, v);
  return v;
}

}  // namespace gk
