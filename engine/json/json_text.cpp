#include "engine/json/json_text.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// Builds nothing; only remembers where the parser gave up.
class ErrorFinder final : public nlohmann::json_sax<json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& token,
                   const json::exception&) override {
    position_ = position;
    token_ = token;
    return false;
  }

  std::size_t position() const { return position_; }
  const std::string& token() const { return token_; }

 private:
  std::size_t position_ = 0;
  std::string token_;
};

// Thrown by the builder below at the first key an object already holds.
struct DuplicateKey {
  std::size_t ordinal;  // how many keys (of any object) came before it in the text
  std::string key;
};

// Builds the parsed value the way the library's own builder does. A key an object already holds
// stops the parse: inserting it finds the earlier one, so no separate record of keys is kept.
class CheckedBuilder {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  explicit CheckedBuilder(json& result) : root_(result) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool v) { return Add(v); }
  bool number_integer(number_integer_t v) { return Add(v); }
  bool number_unsigned(number_unsigned_t v) { return Add(v); }
  bool number_float(number_float_t v, const string_t&) { return Add(v); }
  bool string(string_t& v) { return Add(v); }
  bool binary(binary_t& v) { return Add(json::binary(v)); }
  bool start_object(std::size_t) { return Open(json::value_t::object); }
  bool key(string_t& k) {
    auto& object = open_.back()->get_ref<json::object_t&>();
    auto [at, added] = object.try_emplace(k);
    if (!added) throw DuplicateKey{keys_, k};
    ++keys_;
    member_ = &at->second;
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(json::value_t::array); }
  bool end_array() { return Close(); }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    throw ex;
  }

 private:
  // Where a new value goes: the root, the end of the open array, or the member whose key came
  // last in the open object.
  template <class V>
  json* Place(V&& v) {
    if (open_.empty()) {
      root_ = json(std::forward<V>(v));
      return &root_;
    }
    if (open_.back()->is_array()) {
      auto& array = open_.back()->get_ref<json::array_t&>();
      array.emplace_back(std::forward<V>(v));
      return &array.back();
    }
    *member_ = json(std::forward<V>(v));
    return member_;
  }
  template <class V>
  bool Add(V&& v) {
    Place(std::forward<V>(v));
    return true;
  }
  bool Open(json::value_t kind) {
    open_.push_back(Place(kind));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  json& root_;
  std::vector<json*> open_;
  json* member_ = nullptr;
  std::size_t keys_ = 0;
};

// Skips over the text between the quotes of a string token starting at `i` (the opening quote);
// returns the index of its closing quote (or the end).
std::size_t StringEnd(std::string_view text, std::size_t i) {
  for (++i; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      break;
    }
  }
  return i;
}

// The offset of the opening quote of the key number `ordinal` (0-based) of a text that is valid
// JSON up to that key.
std::size_t KeyOffset(std::string_view text, std::size_t ordinal) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"') continue;
    const std::size_t start = i;
    i = StringEnd(text, i);
    std::size_t next = i + 1;
    while (next < text.size() &&
           (text[next] == ' ' || text[next] == '\t' || text[next] == '\n' || text[next] == '\r')) {
      ++next;
    }
    if (next < text.size() && text[next] == ':' && seen++ == ordinal) return start;
  }
  return 0;
}

// The offset of the first '[' or '{' of a valid JSON text that opens a level deeper than
// kMaxJsonDepth, if any.
std::optional<std::size_t> FirstTooDeep(std::string_view text) {
  std::size_t depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      i = StringEnd(text, i);
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

JsonTextError::JsonTextError(std::size_t line, std::size_t column, const std::string& what)
    : std::runtime_error(what), line_(line), column_(column) {}

std::string JsonTextError::place() const {
  return "line " + std::to_string(line_) + " column " + std::to_string(column_);
}

std::pair<std::size_t, std::size_t> JsonLineColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  const std::size_t from = text.starts_with(kBom) ? kBom.size() : 0;
  for (std::size_t i = from; i < offset && i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      ++line;
      column = 1;
    } else if ((byte & 0xC0) != 0x80) {  // continuation bytes belong to the character before
      ++column;
    }
  }
  return {line, column};
}

json ParseJsonText(std::string_view text) {
  // The parser would take a NUL byte for the end of the text and ignore what follows it.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const auto [line, column] = JsonLineColumn(text, nul);
    throw JsonTextError(line, column, "a NUL byte (\\x00) is not allowed in a JSON text");
  }
  json parsed;
  try {
    // The parser skips a leading byte-order mark itself.
    CheckedBuilder builder(parsed);
    json::sax_parse(text, &builder);
  } catch (const json::parse_error& e) {
    // e.byte counts the bytes read, up to and including the offending one.
    const auto [line, column] = JsonLineColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    std::string what = e.what();
    const auto at = what.find("syntax error");
    throw JsonTextError(line, column, at == std::string::npos ? what : what.substr(at));
  } catch (const json::out_of_range&) {
    // A number too large for a double. The exception names no place, so read the text again to
    // find where the parser stopped: just after the number.
    ErrorFinder finder;
    json::sax_parse(text, &finder);
    const std::size_t end = finder.position();
    const std::size_t start = end >= finder.token().size() ? end - finder.token().size() : 0;
    const auto [line, column] = JsonLineColumn(text, start);
    throw JsonTextError(line, column, "number " + finder.token() + " is out of range");
  } catch (const DuplicateKey& d) {
    const auto [line, column] = JsonLineColumn(text, KeyOffset(text, d.ordinal));
    throw JsonTextError(line, column,
                        "key " + json(d.key).dump(-1, ' ', false, json::error_handler_t::replace) +
                            " is given twice in one object");
  }
  // Readers copy and check values recursively, so deep nesting would exhaust the stack.
  if (const auto deep = FirstTooDeep(text)) {
    const auto [line, column] = JsonLineColumn(text, *deep);
    throw JsonTextError(line, column,
                        "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  return parsed;
}

}  // namespace engine
