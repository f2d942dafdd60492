/*
 * Turns the text of a script into a list of timed actions. Script::Load reads the file and
 * Script::Parse walks it line by line; each line first passes CheckCharacters, then a LineParser
 * splits it into tokens and reads them left to right through one shared position. The first
 * mistake throws a ScriptError with its line and column, so no partly read script is returned.
 * With a registry, calls are also checked against the known component types and operations;
 * without one, each argument's type follows from how it is written.
 */
#include "app/script/script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/script/script_error.h"
#include "engine/meta/registry.h"
#include "engine/text/input_file.h"
#include "engine/text/shown_text.h"

namespace app {

namespace {

using Kind = ScriptAction::Kind;

// The quoted flag is kept because quoting changes the meaning: at is a keyword and 12 a number,
// while the same characters in quotes are plain text.
struct Token {
  std::string text;
  int column = 0;  // 1-based
  bool quoted = false;
};

// Reads the tokens of one line and the action they spell.
class LineParser {
 public:
  // Splits the text at once, so the constructor itself can throw. The tokens copy what they need
  // from `text`, but `file` is kept by reference and must outlive the parser.
  LineParser(const std::string& file, int line, std::string_view text,
             const engine::Registry* registry)
      : file_(file), line_(line), registry_(registry) {
    Tokenize(text);
  }

  // True for lines that are empty or hold just spaces or a comment. Such lines must not be given
  // to Parse, which requires a time and an action.
  bool blank() const { return tokens_.empty(); }

  // Reads an optional launch number, then the time or frame, then the action. For example, launch
  // 2 at 1.5 click "Canvas/Play" gives launch 2, time 1.5 and a Click on Canvas/Play. Without the
  // launch part, `launch` keeps its default.
  ScriptAction Parse() {
    ScriptAction a;
    a.line = line_;
    if (Peek("launch")) {
      ++pos_;
      // The upper bound passed to Integer is what makes the narrowing cast to int lossless.
      a.launch = static_cast<int>(Integer("a launch number (1 or more) after \"launch\"", 1,
                                          std::numeric_limits<int>::max()));
    }
    const Token& when = Take("\"at SECONDS\" or \"frame N\"");
    if (when.text == "at" && !when.quoted) {
      a.time = Number("a time in seconds after \"at\"", 0.0);
    } else if (when.text == "frame" && !when.quoted) {
      a.byFrame = true;
      a.frame = Integer("a frame number after \"frame\"", 0, std::numeric_limits<int64_t>::max());
    } else {
      Fail(when, "expected \"at SECONDS\" or \"frame N\" (optionally after \"launch N\"), got " +
                     Quote(when));
    }
    ParseAction(a);
    // Refuses leftover words instead of ignoring them: at 1 quit now fails at column 11, where now
    // starts.
    if (pos_ < tokens_.size()) {
      Fail(tokens_[pos_], "unexpected " + Quote(tokens_[pos_]) + " after the action");
    }
    return a;
  }

 private:
  // Each branch takes its words in the order they are written, so the order of the calls is the
  // syntax of the action.
  void ParseAction(ScriptAction& a) {
    const Token& verb = Take(kActions);
    const std::string& v = verb.text;
    if (verb.quoted) Fail(verb, std::string("expected ") + kActions + ", got " + Quote(verb));
    if (v == "click") {
      a.kind = Kind::Click;
      a.target = Text("the path of the object to click");
    } else if (v == "call") {
      ParseCall(a);
    } else if (v == "touch") {
      const std::string phase = Word({"down", "move", "up", "cancel"}, "a touch phase");
      a.finger = static_cast<int>(Integer("a finger number", 0, 31));
      // Only down and move carry a position. A position written after up or cancel stays unread,
      // and Parse then refuses it.
      if (phase == "down" || phase == "move") {
        a.kind = phase == "down" ? Kind::TouchDown : Kind::TouchMove;
        a.x = static_cast<float>(Number("an x position in pixels", -1e9, 1e9));
        a.y = static_cast<float>(Number("a y position in pixels", -1e9, 1e9));
      } else {
        a.kind = phase == "up" ? Kind::TouchUp : Kind::TouchCancel;
      }
    } else if (v == "axis") {
      a.kind = Kind::Axis;
      a.target = Text("an axis name");
      a.value = static_cast<float>(Number("an axis value", -1e9, 1e9));
    } else if (v == "button") {
      a.kind = Kind::Button;
      a.target = Text("a button name");
      a.on = Word({"down", "up"}, "the button's state") == "down";
    } else if (v == "key") {
      a.kind = Kind::Key;
      const Token& k = Take("a key name (e.g. Escape, Space, A, Alpha1)");
      const auto code = engine::KeyCodeFromName(k.text);
      // None is a value of the key code type but not a key that can be pressed, so it is refused
      // like an unknown name.
      if (k.quoted || !code || *code == engine::KeyCode::None) {
        Fail(k, "unknown key " + Quote(k) +
                    " (key names are like Escape, Space, A, Alpha1, "
                    "UpArrow, Mouse0)");
      }
      a.key = *code;
      a.on = Word({"down", "up"}, "the key's state") == "down";
    } else if (v == "focus") {
      a.kind = Kind::Focus;
      a.on = Word({"lost", "regained"}, "the focus change") == "regained";
    } else if (v == "connectivity") {
      a.kind = Kind::Connectivity;
      a.on = Word({"on", "off"}, "the connection's state") == "on";
    } else if (v == "quit") {
      a.kind = Kind::Quit;
    } else {
      Fail(verb, std::string("expected ") + kActions + ", got " + Quote(verb));
    }
  }

  // Reads the target, TYPE.OPERATION and all the words after them as arguments. The type and
  // operation are looked up while parsing, so a misspelled name is reported at its place in the
  // script before the run starts.
  void ParseCall(ScriptAction& a) {
    a.kind = Kind::Call;
    a.target = Text("the path of the object whose component to call");
    const Token& op = Take("TYPE.OPERATION");
    // Splits at the first dot, and both sides must be non-empty: .NextScene and SceneController.
    // are both refused.
    const auto dot = op.text.find('.');
    if (op.quoted || dot == std::string::npos || dot == 0 || dot + 1 == op.text.size()) {
      Fail(op, "expected TYPE.OPERATION (e.g. SceneController.NextScene), got " + Quote(op));
    }
    a.component = op.text.substr(0, dot);
    a.operation = op.text.substr(dot + 1);
    // Stays null when there is no registry; the arguments are then accepted in any number and read
    // by their spelling.
    const engine::OperationInfo* info = nullptr;
    if (registry_ != nullptr) {
      const engine::TypeInfo* type = registry_->Find(a.component);
      if (type == nullptr) Fail(op, "unknown component type " + engine::ShownText(a.component));
      info = type->FindOperation(a.operation);
      if (info == nullptr) {
        std::string known;
        for (const auto& o : type->operations) known += (known.empty() ? "" : ", ") + o.name;
        Fail(op, a.component + " has no operation " + engine::ShownText(a.operation) +
                     (known.empty() ? " (it has none)" : " (it has: " + known + ")"));
      }
    }
    while (pos_ < tokens_.size()) {
      const Token& t = tokens_[pos_++];
      // The number of arguments read so far is the index of the parameter this one fills. An
      // argument too many is reported at its own column.
      const std::size_t index = a.args.size();
      if (info != nullptr && index >= info->args.size()) {
        Fail(t, a.component + "." + a.operation + " takes " + std::to_string(info->args.size()) +
                    " argument(s)");
      }
      a.args.push_back(info != nullptr ? TypedArg(t, info->args[index]) : LiteralArg(t));
    }
    // With too few arguments there is no word to point at, so the error goes to the column just
    // after the last one.
    if (info != nullptr && a.args.size() < info->args.size()) {
      FailAtEnd(a.component + "." + a.operation + " takes " + std::to_string(info->args.size()) +
                " argument(s), got " + std::to_string(a.args.size()));
    }
  }

  // An argument read by its own spelling.
  ScriptArg LiteralArg(const Token& t) {
    // The order of the tests decides the type. 3 becomes an int and 3.0 a float, while 3000000000
    // does not fit an int and falls through to float. In quotes, "true" and "3" stay text.
    ScriptArg arg;
    if (t.quoted) {
      arg.value = t.text;
    } else if (t.text == "true" || t.text == "false") {
      arg.value = t.text == "true";
    } else if (auto i = ToInteger(t.text); i && *i >= std::numeric_limits<int>::min() &&
                                           *i <= std::numeric_limits<int>::max()) {
      arg.value = static_cast<int>(*i);
    } else if (auto f = ToFloat(t.text)) {
      arg.value = *f;
    } else {
      Fail(t, "expected an argument: an integer, a number, true, false or \"quoted text\", got " +
                  Quote(t));
    }
    return arg;
  }

  // An argument for a parameter of a known kind.
  ScriptArg TypedArg(const Token& t, engine::ArgKind kind) {
    // Here the parameter decides the type, so 3 is read as a float for a Float parameter, and a
    // quoted number is refused for both numeric kinds.
    ScriptArg arg;
    switch (kind) {
      case engine::ArgKind::Bool:
        if (t.quoted || (t.text != "true" && t.text != "false")) {
          Fail(t, "expected true or false, got " + Quote(t));
        }
        arg.value = t.text == "true";
        break;
      case engine::ArgKind::Int: {
        const auto i = t.quoted ? std::nullopt : ToInteger(t.text);
        if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) {
          Fail(t, "expected an integer, got " + Quote(t));
        }
        arg.value = static_cast<int>(*i);
        break;
      }
      case engine::ArgKind::Float: {
        const auto f = t.quoted ? std::nullopt : ToFloat(t.text);
        if (!f) Fail(t, "expected a number that fits a 32-bit float, got " + Quote(t));
        arg.value = *f;
        break;
      }
      case engine::ArgKind::String:
        // Text must be quoted even when it is a single word, unlike an object path, which may be
        // written either way.
        if (!t.quoted) Fail(t, "expected \"quoted text\", got " + Quote(t));
        arg.value = t.text;
        break;
      case engine::ArgKind::Object:
        if (t.text.empty()) Fail(t, "expected the path of an object");
        // Only the path is recorded here; no object is looked up while parsing.
        arg.objectPath = t.text;
        break;
    }
    return arg;
  }

  static constexpr const char* kActions =
      "an action (click, call, touch, axis, button, key, focus, connectivity, quit)";

  // Splits at spaces, tabs and carriage returns, keeping each token's starting column. For
  // example, click "Canvas/Play" gives tokens at columns 1 and 7. Columns count bytes, so a
  // character of several bytes moves the later ones by more than one.
  void Tokenize(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
        continue;
      }
      // Tested only where a token could begin, so a # inside a word or inside quotes is ordinary
      // text.
      if (c == '#') break;  // a comment runs to the end of the line
      Token t;
      t.column = static_cast<int>(i) + 1;
      if (c == '"') {
        t.quoted = true;
        ++i;
        bool closed = false;
        while (i < text.size()) {
          const char d = text[i++];
          if (d == '"') {
            closed = true;
            break;
          }
          if (d == '\\') {
            // The index has already moved past the backslash, which makes it equal to the
            // backslash's own 1-based column.
            if (i >= text.size() || (text[i] != '"' && text[i] != '\\')) {
              Fail(static_cast<int>(i), "expected \\\" or \\\\ after a backslash in quoted text");
            }
            t.text += text[i++];
            continue;
          }
          t.text += d;
        }
        // Reported at the opening quote, as the end of the line says little about where the
        // mistake is. An empty pair of quotes is closed properly and yields an empty token.
        if (!closed) Fail(t.column, "quoted text is not closed (missing \")");
        // Text stuck to a closing quote, as in "a"b, is refused rather than read as two tokens.
        if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
          Fail(static_cast<int>(i) + 1, "expected a space after quoted text");
        }
      } else {
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
          t.text += text[i++];
        }
      }
      // Set after each token, so trailing spaces and comments do not move the column reported for
      // a missing word.
      end_ = static_cast<int>(i) + 1;
      tokens_.push_back(std::move(t));
    }
  }

  // Looks at the next token without consuming it, and a quoted word never matches.
  bool Peek(std::string_view word) const {
    return pos_ < tokens_.size() && !tokens_[pos_].quoted && tokens_[pos_].text == word;
  }

  // Returns a reference into tokens_, which stays valid because no tokens are added after the
  // constructor.
  const Token& Take(const std::string& what) {
    if (pos_ >= tokens_.size()) FailAtEnd("expected " + what);
    return tokens_[pos_++];
  }

  // Takes one of a fixed set of unquoted words. The choices also go into the error message, joined
  // as in down|up.
  std::string Word(std::initializer_list<std::string_view> choices, const std::string& what) {
    std::string list;
    for (std::string_view c : choices) list += (list.empty() ? "" : "|") + std::string(c);
    const Token& t = Take(what + " (" + list + ")");
    for (std::string_view c : choices) {
      if (!t.quoted && t.text == c) return t.text;
    }
    Fail(t, "expected " + what + " (" + list + "), got " + Quote(t));
  }

  // A path or name: a word or quoted text (for names with spaces).
  std::string Text(const std::string& what) {
    const Token& t = Take(what);
    // Only an empty pair of quotes can get here with no text, and it cannot name anything.
    if (t.text.empty()) Fail(t, "expected " + what);
    return t.text;
  }

  // Both bounds are inclusive. Leaving out `max` means no upper limit, and the error message then
  // mentions just the minimum.
  double Number(const std::string& what, double min,
                double max = std::numeric_limits<double>::max()) {
    const Token& t = Take(what);
    const auto d = t.quoted ? std::nullopt : ToNumber(t.text);
    if (!d) Fail(t, "expected " + what + ", got " + Quote(t));
    if (*d < min || *d > max) {
      Fail(t, "expected " + what +
                  (max == std::numeric_limits<double>::max()
                       ? " of at least " + FormatMin(min)
                       : " from " + FormatMin(min) + " to " + FormatMin(max)) +
                  ", got " + Quote(t));
    }
    return *d;
  }

  // A number a 32-bit float holds (finite, at most its largest magnitude).
  static std::optional<float> ToFloat(const std::string& s) {
    const auto d = ToNumber(s);
    // The range is tested before the cast, since converting a double beyond float's range is
    // undefined behaviour.
    if (!d || std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*d);
  }

  int64_t Integer(const std::string& what, int64_t min, int64_t max) {
    const Token& t = Take(what);
    const auto i = t.quoted ? std::nullopt : ToInteger(t.text);
    if (!i || *i < min || *i > max) Fail(t, "expected " + what + ", got " + Quote(t));
    return *i;
  }

  static std::optional<double> ToNumber(const std::string& s) {
    double d = 0.0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, d);
    // The whole word must be used up, so 1.5s is refused. from_chars also accepts inf and nan,
    // which the finite test turns away; a leading plus sign is not accepted.
    if (ec != std::errc() || p != end || !std::isfinite(d)) return std::nullopt;
    return d;
  }

  static std::optional<int64_t> ToInteger(const std::string& s) {
    int64_t i = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, i);
    // Values too large for 64 bits give an error code, and 12.0 or 1e3 stop before the end of the
    // word, so all of these are refused.
    if (ec != std::errc() || p != end) return std::nullopt;
    return i;
  }

  // Used for both bounds in messages. The stream's default format keeps them short: 0 prints as 0
  // and 1e9 as 1e+09.
  static std::string FormatMin(double d) {
    std::ostringstream ss;
    ss << d;
    return ss.str();
  }

  static std::string Quote(const Token& t) {
    // Names quoted text as such, so a message can explain why "5" in quotes was refused where a
    // number was expected.
    return (t.quoted ? "quoted text " : "") + engine::ShownText(t.text);
  }

  [[noreturn]] void Fail(const Token& t, const std::string& what) const { Fail(t.column, what); }
  [[noreturn]] void FailAtEnd(const std::string& what) const { Fail(end_, what); }
  [[noreturn]] void Fail(int column, const std::string& what) const {
    throw ScriptError(file_, line_, column, what);
  }

  // Refers to the caller's string; Script::Parse passes the file_ of the script it is building,
  // which lives longer than each parser.
  const std::string& file_;
  int line_;
  const engine::Registry* registry_;
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  int end_ = 1;  // the column just after the last token
};

// Lines are UTF-8 text: bytes that are not, and control characters other than tab and carriage
// return, are refused where they stand, before they can reach a message or the trace.
void CheckCharacters(const std::string& file, int line, std::string_view row) {
  if (const auto bad = engine::FirstInvalidUtf8(row)) {
    throw ScriptError(file, line, static_cast<int>(*bad) + 1,
                      "invalid UTF-8: byte " + engine::ShownText(row.substr(*bad, 1)) +
                          " does not start a character (a script is UTF-8 text)");
  }
  for (std::size_t i = 0; i < row.size(); ++i) {
    // The cast matters where char is signed: bytes of 0x80 and above would be negative, pass the
    // test below 0x20 and get valid UTF-8 text refused.
    const auto c = static_cast<unsigned char>(row[i]);
    // Carriage return is let through because the tokenizer treats it as a space, so files with
    // CRLF line ends work.
    if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f) {
      throw ScriptError(file, line, static_cast<int>(i) + 1,
                        "control character " + engine::ShownText(row.substr(i, 1)) +
                            " is not allowed in a script");
    }
  }
}

}  // namespace

// Actions are kept in the order of their lines; nothing here sorts them by time.
Script Script::Parse(std::string_view text, std::string fileName,
                     const engine::Registry* registry) {
  Script s;
  s.file_ = std::move(fileName);
  // A byte-order mark some editors put first is not part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int line = 0;
  std::size_t start = 0;
  // The <= lets the piece after a final newline through as one more, blank line, and makes empty
  // text a single blank line that yields no actions.
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view row =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    ++line;
    CheckCharacters(s.file_, line, row);
    LineParser p(s.file_, line, row, registry);
    if (!p.blank()) s.actions_.push_back(p.Parse());
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return s;
}

Script Script::Load(const std::filesystem::path& file, const engine::Registry* registry) {
  std::string text;
  try {
    text = engine::ReadInputFile(file);
  } catch (const engine::InputFileError& e) {
    // Line and column are 0 because an unreadable file has no place to point at. The parsing stays
    // outside the try, so its own errors keep their positions.
    throw ScriptError(file.string(), 0, 0, e.what());
  }
  return Parse(text, file.string(), registry);
}

}  // namespace app
