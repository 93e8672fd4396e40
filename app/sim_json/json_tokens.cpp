/*
 * Turns JSON into one flat token list, by two routes that fill the same structure. For text, a
 * Boost.JSON push parser calls TokenHandler, which works out each token's place from the shared
 * feed cursor and the end of the token before it. For an already parsed value, add_value walks the
 * tree and leaves the positions at zero. Both routes append decoded keys and strings to one buffer
 * and store offsets into it, since that buffer may move as it grows.
 */
#include "app/sim_json/json_tokens.hpp"

#include <boost/json/value.hpp>

#include "app/save/json_text_feed.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

class TokenHandler {
 public:
  // Boost.JSON's basic_parser reads these limits from its handler; the largest size_t in each
  // leaves sizes effectively unlimited.
  static constexpr std::size_t max_array_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_object_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_string_size = static_cast<std::size_t>(-1);
  static constexpr std::size_t max_key_size = static_cast<std::size_t>(-1);

  // Both references must outlive the handler: tokens go straight into out, and cursor tells which
  // byte the parser is on when a callback runs.
  TokenHandler(JsonTokens& out, const json_text::FeedCursor& cursor) : out_(out), cursor_(cursor) {}

  bool on_document_begin(json::error_code&) { return true; }
  bool on_document_end(json::error_code&) { return true; }
  bool on_object_begin(json::error_code&) { return add(TokenKind::object_begin); }
  bool on_object_end(std::size_t, json::error_code&) { return add(TokenKind::object_end); }
  bool on_array_begin(json::error_code&) { return add(TokenKind::array_begin); }
  bool on_array_end(std::size_t, json::error_code&) { return add(TokenKind::array_end); }

  // Long text can arrive in pieces: the part callbacks collect them, and the final callback brings
  // the last piece and makes the token.
  bool on_key_part(json::string_view s, std::size_t, json::error_code&) { return part(s); }
  bool on_key(json::string_view s, std::size_t, json::error_code&) {
    return text_token(TokenKind::key, s);
  }
  bool on_string_part(json::string_view s, std::size_t, json::error_code&) { return part(s); }
  bool on_string(json::string_view s, std::size_t, json::error_code&) {
    return text_token(TokenKind::string, s);
  }

  // Pieces of a number can be dropped, because the final callback hands over the converted value.
  bool on_number_part(json::string_view, json::error_code&) { return true; }
  bool on_int64(std::int64_t i, json::string_view, json::error_code&) {
    JsonToken& t = number(TokenKind::int64);
    t.i = i;
    return true;
  }
  bool on_uint64(std::uint64_t u, json::string_view, json::error_code&) {
    number(TokenKind::uint64).u = u;
    return true;
  }
  bool on_double(double d, json::string_view, json::error_code&) {
    number(TokenKind::double_).d = d;
    return true;
  }
  bool on_bool(bool b, json::error_code&) {
    add(TokenKind::boolean);
    out_.tokens.back().i = b ? 1 : 0;
    return true;
  }
  bool on_null(json::error_code&) { return add(TokenKind::null); }
  bool on_comment_part(json::string_view, json::error_code&) { return true; }
  bool on_comment(json::string_view, json::error_code&) { return true; }

 private:
  // Where the next token begins: past the separators after the last one.
  std::size_t next_start() const {
    // In `[1, 2]` the 1 ends at offset 2, so the search for the next token starts there, passes
    // the comma and the blank and gives 4.
    std::size_t at = last_end_;
    const std::string_view text = cursor_.text;
    while (at < text.size() && (json_text::is_json_blank(text[at]) || text[at] == ',' ||
                                text[at] == ':')) {
      ++at;
    }
    return at;
  }

  // A token that ends on the byte being fed.
  bool add(TokenKind kind) {
    JsonToken t;
    t.kind = kind;
    t.start = next_start();
    t.end = cursor_.fed + 1;
    last_end_ = t.end;
    out_.tokens.push_back(t);
    return true;
  }

  // A number ends before the byte being fed (or at the end of the text).
  JsonToken& number(TokenKind kind) {
    JsonToken t;
    t.kind = kind;
    t.start = next_start();
    // A number is known to be over only when the byte after it arrives, so that byte is left out.
    // In `[1]` the bracket at offset 2 completes the 1 as start 1, end 2, and then gives its own
    // token, start 2, end 3, on the same byte.
    t.end = cursor_.fed;
    last_end_ = t.end;
    out_.tokens.push_back(t);
    return out_.tokens.back();
  }

  bool part(json::string_view s) {
    // Only the first piece fixes where the text begins in strings; later pieces extend it.
    if (!in_text_) {
      in_text_ = true;
      text_at_ = out_.strings.size();
    }
    out_.strings.append(s.data(), s.size());
    return true;
  }

  bool text_token(TokenKind kind, json::string_view s) {
    // The last piece may be empty, yet part() must still run: for an empty string it is what sets
    // text_at_.
    part(s);
    in_text_ = false;
    add(kind);
    out_.tokens.back().text_at = text_at_;
    out_.tokens.back().text_size = out_.strings.size() - text_at_;
    return true;
  }

  JsonTokens& out_;
  const json_text::FeedCursor& cursor_;
  std::size_t last_end_ = 0;
  bool in_text_ = false;
  std::size_t text_at_ = 0;
};

// Appends the tokens of v and all it holds, depth first. A container pushes its begin token before
// the recursion; t then becomes the end token and is pushed by the last line, as a scalar is.
void add_value(JsonTokens& out, const json::value& v) {
  JsonToken t;
  switch (v.kind()) {
    case json::kind::null: t.kind = TokenKind::null; break;
    case json::kind::bool_:
      t.kind = TokenKind::boolean;
      t.i = v.get_bool() ? 1 : 0;
      break;
    case json::kind::int64:
      t.kind = TokenKind::int64;
      t.i = v.get_int64();
      break;
    case json::kind::uint64:
      t.kind = TokenKind::uint64;
      t.u = v.get_uint64();
      break;
    case json::kind::double_:
      t.kind = TokenKind::double_;
      t.d = v.get_double();
      break;
    case json::kind::string:
      t.kind = TokenKind::string;
      t.text_at = out.strings.size();
      t.text_size = v.get_string().size();
      out.strings.append(v.get_string().data(), v.get_string().size());
      break;
    case json::kind::array: {
      out.tokens.push_back({TokenKind::array_begin});
      for (const json::value& e : v.get_array()) add_value(out, e);
      t.kind = TokenKind::array_end;
      break;
    }
    case json::kind::object: {
      out.tokens.push_back({TokenKind::object_begin});
      for (const auto& member : v.get_object()) {
        JsonToken key{TokenKind::key};
        key.text_at = out.strings.size();
        key.text_size = member.key().size();
        out.strings.append(member.key().data(), member.key().size());
        out.tokens.push_back(key);
        add_value(out, member.value());
      }
      t.kind = TokenKind::object_end;
      break;
    }
  }
  out.tokens.push_back(t);
}

}  // namespace

JsonTokens tokenize_json_text(std::string_view text) {
  JsonTokens out;
  out.text = text;
  // A guess of one token per four bytes, to cut down on regrowth; a denser text still works, the
  // vector just grows.
  out.tokens.reserve(text.size() / 4);
  json::parse_options options = json_text::feed_options();
  // A comma before a closing bracket has to get as far as TokenReader::next(), which finds it in
  // the text and reports it.
  options.allow_trailing_commas = true;
  // Declared before the parser because the handler inside it keeps references to cursor and out.
  json_text::FeedCursor cursor{text};
  json::basic_parser<TokenHandler> parser(options, out, cursor);
  json_text::feed(parser, cursor);
  return out;
}

JsonTokens tokenize_json_value(const json::value& v) {
  JsonTokens out;
  add_value(out, v);
  return out;
}

}  // namespace hm::app
