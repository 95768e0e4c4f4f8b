#include "web_keys.h"

namespace gk {

namespace {

struct Named {
  std::string_view name;
  int value;
};

// Navigation keys by the name the layout gives them: the grey keys, and the keypad's keys while
// they do not type digits. Extended code and virtual key.
struct Navigation {
  std::string_view key;
  int extended;
  int virtualKey;
};
constexpr Navigation kNavigation[] = {
    {"Home", 71, 36},      {"ArrowUp", 72, 38},   {"PageUp", 73, 33},
    {"ArrowLeft", 75, 37}, {"ArrowRight", 77, 39}, {"End", 79, 35},
    {"ArrowDown", 80, 40}, {"PageDown", 81, 34},  {"Insert", 82, 45},
    {"Delete", 83, 46},
};

constexpr Named kCharacterKeys[] = {
    {"Enter", 13}, {"NumpadEnter", 13}, {"Escape", 27}, {"Backspace", 8}, {"Tab", 9}, {"Space", 32},
};

constexpr Named kVirtualKeys[] = {
    {"Backspace", 8},     {"Tab", 9},           {"Enter", 13},       {"NumpadEnter", 13},
    {"ShiftLeft", 16},    {"ShiftRight", 16},   {"ControlLeft", 17}, {"ControlRight", 17},
    {"AltLeft", 18},      {"AltRight", 18},     {"Escape", 27},      {"Space", 32},
};

const Navigation* NavigationOf(std::string_view key) {
  for (const Navigation& n : kNavigation)
    if (n.key == key) return &n;
  return nullptr;
}

int Lookup(const Named* table, std::size_t n, std::string_view name) {
  for (std::size_t i = 0; i < n; ++i)
    if (table[i].name == name) return table[i].value;
  return -1;
}

// F1..F10 as 1..10 from the key's position, else 0.
int FunctionKey(std::string_view code) {
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return 0;
  int n = 0;
  for (std::size_t i = 1; i < code.size(); ++i) {
    if (code[i] < '0' || code[i] > '9') return 0;
    n = n * 10 + (code[i] - '0');
  }
  return n >= 1 && n <= 10 ? n : 0;
}

// The one Unicode code point that `key` holds, or -1 when it holds none or several (named keys
// such as "Shift" or "Dead").
long SingleCodePoint(std::string_view key) {
  uint8_t out[4];
  const auto* p = reinterpret_cast<const unsigned char*>(key.data());
  if (key.empty()) return -1;
  const unsigned char lead = p[0];
  std::size_t length = lead < 0x80 ? 1 : (lead & 0xe0) == 0xc0 ? 2 : (lead & 0xf0) == 0xe0 ? 3 : 4;
  if (length != key.size()) return -1;
  if (length == 1) return lead;
  // Beyond Latin-1 the decoder gives nothing: such a key types nothing the kit can hold.
  if (Latin1FromUtf8(key, out, 1) != 1) return 1 << 20;
  return out[0];
}

bool IsLetter(long c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
long Upper(long c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

int WebKeyCharacter(std::string_view key, std::string_view code, bool ctrl, bool alt) {
  if (const int c = Lookup(kCharacterKeys, std::size(kCharacterKeys), code); c >= 0) return c;
  const long c = SingleCodePoint(key);
  // Ctrl with a letter is the letter's control character; with anything else it types nothing.
  if (ctrl && !alt) return IsLetter(c) ? int(Upper(c) - 'A' + 1) : -1;
  if (c > 32 && c != 127 && c <= 255) return int(c);
  return -1;
}

int WebExtendedKeyCode(std::string_view key, std::string_view code) {
  if (const int f = FunctionKey(code); f > 0) return 58 + f;
  if (const Navigation* n = NavigationOf(key)) return n->extended;
  return -1;
}

int WebVirtualKey(std::string_view key, std::string_view code) {
  const long c = SingleCodePoint(key);
  if (IsLetter(c)) return int(Upper(c));
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') return code[3];
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') return code[5];
  if (const int f = FunctionKey(code); f > 0) return 111 + f;
  // The keypad's digits while they type; otherwise the navigation key the layout made of them.
  if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9' &&
      c >= '0' && c <= '9')
    return 96 + (code[6] - '0');
  if (const Navigation* n = NavigationOf(key)) return n->virtualKey;
  return Lookup(kVirtualKeys, std::size(kVirtualKeys), code);
}

}  // namespace gk
