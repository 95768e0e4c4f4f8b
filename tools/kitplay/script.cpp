/*
 * Turns script text into a list of checked commands, one line at a time. Each line is split into
 * tokens, its first word is looked up in the name table, and the other tokens are checked and
 * stored as that command's Op requires. Errors travel as strings, empty meaning success, and the
 * first one ends the parse with its line number. Whether a film is running is carried from line to
 * line, because some commands are valid only inside or only outside one. A separate reader loads a
 * script file into memory under a size limit.
 */
#include "script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace kitplay {

namespace {

// The quoted flag is kept because quotes change what is accepted: `key 1` is valid and `key "1"`
// is not. An empty text can only come from a quoted token.
struct Token {
  bool quoted = false;
  std::string text;  // quoted: the characters with escapes resolved
};

struct CommandName {
  std::string_view name;
  Op op;
};

constexpr CommandName kNames[] = {
    {"clock", Op::Clock}, {"key", Op::Key},     {"text", Op::Text},   {"mouse", Op::Mouse},
    {"down", Op::Down},   {"up", Op::Up},       {"close", Op::Close}, {"snap", Op::Snap},
    {"idle", Op::Idle},   {"polls", Op::Polls}, {"frames", Op::Frames}, {"end", Op::End},
    {"film", Op::Film},   {"cut", Op::Cut},     {"hold", Op::Hold},
    {"pace", Op::Pace},   {"console", Op::Console},
};

// The carriage return counts as blank so that lines ending in CR LF parse like those ending in LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits one line into words and double-quoted strings up to a `#` outside quotes.
// Quoted strings know the escapes \" and \\ only. Empty optional with `error` set when the line
// cannot be split.
std::optional<std::vector<Token>> Tokenize(std::string_view line, std::string& error) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // A blank line or a lone comment leaves here with an empty list, which is a success and not an
    // error.
    if (i == line.size() || line[i] == '#') return tokens;
    Token t;
    // A quote opens a string only at the start of a token; inside a bare word, as in a"b, it is an
    // ordinary character.
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      while (true) {
        if (i == line.size()) {
          error = "the string has no closing quote";
          return std::nullopt;
        }
        const char c = line[i++];
        if (c == '"') break;
        if (c == '\\') {
          // The backslash is already consumed, so i is at the character it escapes. A backslash
          // that ends the line is reported here and not as a missing closing quote.
          if (i == line.size() || (line[i] != '"' && line[i] != '\\')) {
            error = "only \\\" and \\\\ may follow a backslash in a string";
            return std::nullopt;
          }
          t.text += line[i++];
        } else {
          t.text += c;
        }
      }
      // Without this check `"a"b` would pass as two tokens. A # may touch the quote because it
      // starts a comment.
      if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
        error = "a space must follow the closing quote";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') t.text += line[i++];
    }
    tokens.push_back(std::move(t));
  }
}

// A decimal integer: an optional minus sign and at most 18 digits, nothing else.
std::optional<int64_t> Decimal(const Token& t) {
  if (t.quoted) return std::nullopt;
  std::string_view s = t.text;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.remove_prefix(1);
  // Eighteen digits stay below the int64_t maximum of about 9.2e18, so the loop cannot overflow.
  // Leading zeros count towards the 18.
  if (s.empty() || s.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return negative ? -v : v;
}

// Reads every argument as a number in lo..hi into `out`; false when one is not.
bool Numbers(const std::vector<Token>& args, int64_t lo, int64_t hi, std::vector<int64_t>& out) {
  for (const Token& t : args) {
    const std::optional<int64_t> v = Decimal(t);
    // Values ahead of a bad one are already in `out` when this fails, so the command must then be
    // dropped, as ParseScript does.
    if (!v || *v < lo || *v > hi) return false;
    // Appending lets mouse, film and pace collect their numbers over two calls with different
    // ranges.
    out.push_back(*v);
  }
  return true;
}

// True when one of the parts between slashes is "..": the name would leave its folder. Other
// names with two dots ("v1..2.png", "..a") stay inside it.
bool HasParentPart(std::string_view name) {
  while (true) {
    const std::size_t slash = name.find('/');
    // Without a slash left, substr(0, npos) is the whole rest, so the last part is tested too:
    // `a/..` is caught on the second pass.
    if (name.substr(0, slash) == "..") return true;
    if (slash == std::string_view::npos) return false;
    name.remove_prefix(slash + 1);
  }
}

// Empty when `f` may name a file that `command` writes under the output folder, else why not.
std::string OutputName(const std::string& command, const std::string& f) {
  // The file system takes the name up to its first NUL: the file would get another name.
  if (f.find('\0') != std::string::npos) return command + " file names may not contain a NUL byte";
  // front() and back() need a non-empty name; snap and film refuse an empty one before they call
  // this.
  if (f.front() == '/') return command + " needs a file name under the output folder, not an absolute one";
  if (HasParentPart(f)) return command + " file names may not have \"..\" as a part (a folder up)";
  if (f.back() == '/') return command + " needs a file name, not a folder";
  return {};
}

// The EVERY [MS] of `film` and `pace`.
std::string Pace(Command& cmd, const std::string& name, const std::vector<Token>& args) {
  // Both callers have made sure of one or two arguments. EVERY becomes numbers[0] and MS
  // numbers[1]; without MS the list has one entry, which is how a reader of the command can tell.
  if (!Numbers({args[0]}, 1, 1000000, cmd.numbers)) return name + " EVERY must be 1..1000000";
  if (args.size() == 2 && !Numbers({args[1]}, 20, 655350, cmd.numbers))
    return name + " MS must be 20..655350 milliseconds a picture";
  return {};
}

// Fills `cmd` from its arguments; an empty string when they fit, else what is wrong.
std::string Arguments(Command& cmd, std::string_view name, const std::vector<Token>& args) {
  const std::string n(name);
  switch (cmd.op) {
    case Op::Clock:
      if (args.size() != 1 || !Numbers(args, 0, 4294967295LL, cmd.numbers))
        return "clock needs one number of milliseconds, 0..4294967295";
      return {};
    case Op::Key:
    case Op::Down:
    case Op::Up:
      if (args.empty() || !Numbers(args, 0, 255, cmd.numbers)) return n + " needs numbers 0..255";
      return {};
    case Op::Text:
    case Op::Console:
      if (args.size() != 1 || !args[0].quoted) return n + " needs one string in double quotes";
      cmd.text = args[0].text;
      return {};
    case Op::Mouse: {
      if (args.size() != 3) return "mouse needs X Y BUTTONS";
      const std::vector<Token> xy(args.begin(), args.begin() + 2);
      if (!Numbers(xy, -32768, 32767, cmd.numbers)) return "mouse X and Y must be -32768..32767";
      if (!Numbers({args[2]}, 0, 31, cmd.numbers)) return "mouse BUTTONS must be 0..31";
      return {};
    }
    case Op::Snap: {
      // The name may be bare or quoted; quotes are needed for a blank or a # in it, and they make
      // the empty name `""` possible, hence the second test.
      if (args.size() != 1 || args[0].text.empty()) return "snap needs one file name";
      const std::string why = OutputName("snap", args[0].text);
      if (!why.empty()) return why;
      cmd.text = args[0].text;
      return {};
    }
    case Op::Film: {
      if (args.size() < 2 || args.size() > 3 || args[0].text.empty())
        return "film needs a file name, EVERY and perhaps MS";
      const std::string why = OutputName("film", args[0].text);
      if (!why.empty()) return why;
      cmd.text = args[0].text;
      return Pace(cmd, "film", std::vector<Token>(args.begin() + 1, args.end()));
    }
    case Op::Pace:
      if (args.empty() || args.size() > 2) return "pace needs EVERY and perhaps MS";
      return Pace(cmd, "pace", args);
    case Op::Hold:
      if (args.size() != 1 || !Numbers(args, 1, 3600000, cmd.numbers))
        return "hold needs one number of milliseconds, 1..3600000";
      return {};
    case Op::Polls:
      if (args.size() != 1 || !Numbers(args, 0, 1000000000, cmd.numbers))
        return "polls needs one count, 0..1000000000";
      return {};
    case Op::Frames:
      if (args.size() != 1 || !Numbers(args, 1, 1000000000, cmd.numbers))
        return n + " needs one count, 1..1000000000";
      return {};
    case Op::Close:
    case Op::Idle:
    case Op::End:
    case Op::Cut:
      if (!args.empty()) return n + " takes no arguments";
      return {};
  }
  // Every Op in kNames has a case above, so a command found there never gets here.
  return "unknown command";
}

}  // namespace

bool IsSync(Op op) { return op == Op::Idle || op == Op::Polls || op == Op::Frames; }

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  // The cut counts source bytes, not characters written: 40 control bytes become 160 characters
  // between the quotes. The unsigned type makes byte 0xFF print as \xFF; a negative char would be
  // widened to an int with more hex digits.
  for (unsigned char c : text.substr(0, kShownBytes)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c > 0x7e) {
      // Holds a backslash, an x, two hex digits and the closing NUL.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  out += '"';
  if (text.size() > kShownBytes)
    out += " (the first " + std::to_string(kShownBytes) + " of " + std::to_string(text.size()) + " bytes)";
  return out;
}

Script ParseScript(std::string_view source) {
  Script script;
  int64_t lineNumber = 0;  // a script may have more lines than an int counts
  bool filming = false;
  while (!source.empty() || lineNumber == 0) {
    ++lineNumber;
    const std::size_t end = source.find('\n');
    const std::string_view line = source.substr(0, end);
    source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);

    std::string error;
    const std::optional<std::vector<Token>> tokens = Tokenize(line, error);
    // If splitting failed, error is already set and control drops to the check at the end of the
    // loop.
    if (tokens && !tokens->empty()) {
      const Token& head = tokens->front();
      const CommandName* found = nullptr;
      for (const CommandName& c : kNames)
        if (!head.quoted && c.name == head.text) found = &c;
      if (found == nullptr) {
        error = "unknown command " + Quoted(head.text);
      } else {
        Command cmd;
        cmd.op = found->op;
        cmd.line = lineNumber;
        error = Arguments(cmd, found->name, std::vector<Token>(tokens->begin() + 1, tokens->end()));
        // One film at a time, each ended by its own cut (or by the end of the run).
        if (error.empty() && cmd.op == Op::Film && filming) error = "film while a film is running: cut it first";
        // The film checks run only when the arguments fit, so a stray `pace 0` is told about EVERY
        // and not about the missing film.
        if (error.empty() && cmd.op == Op::Cut && !filming) error = "cut without a film running";
        if (error.empty() && cmd.op == Op::Pace && !filming) error = "pace without a film running";
        if (cmd.op == Op::Film) filming = true;
        if (cmd.op == Op::Cut) filming = false;
        if (error.empty()) script.commands.push_back(std::move(cmd));
      }
    }
    if (!error.empty()) {
      script.errorLine = lineNumber;
      script.error = std::move(error);
      return script;
    }
  }
  return script;
}

bool ReadScriptFile(const std::string& path, std::string& source, std::string& error) {
  source.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  char block[4096];
  std::size_t n;
  // The loop stops only once the limit is passed, so a file of exactly kMaxScriptBytes can be told
  // from a longer one. The excess is at most one block, even for a source that never ends.
  while (source.size() <= kMaxScriptBytes && (n = std::fread(block, 1, sizeof block, file)) > 0)
    source.append(block, n);
  // Saved at once because fclose may overwrite errno before the message is built.
  const int readErrno = errno;
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  // On Linux a folder can be opened for reading and fails only at the first read, so it is caught
  // here. Bytes read before an error stay in source, whereas the size check below clears it.
  if (failed) {
    error = path + ": " + std::strerror(readErrno);
    return false;
  }
  if (source.size() > kMaxScriptBytes) {
    error = path + ": more than " + std::to_string(kMaxScriptBytes) + " bytes, the most a script may hold";
    source.clear();
    return false;
  }
  return true;
}

}  // namespace kitplay
