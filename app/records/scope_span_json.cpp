/*
 * Reduces a JSON tagged value, in object or pair form, to the position of its tag in a tag table
 * plus a pointer to its content, then builds the engine's scope or span from the two. The position
 * becomes the kind by a cast, and the kind decides whether the content is required or has to be
 * absent or null. Neither reader touches a save or keeps any state.
 */
#include "app/records/scope_span_json.hpp"

#include <optional>
#include <string>

#include <boost/json.hpp>

#include "app/lib/args.hpp"
#include "app/save/json_forms.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// The tag's index and its content (nullptr when the key is absent), from either form.
struct Tagged {
  std::size_t tag = 0;
  // Points into the value being read, so it is good only while that value lives. In the pair form
  // it is set even when the content is JSON null.
  const json::value* content = nullptr;
};

template <std::size_t N>
Tagged read_tagged(const json::value& v, std::string_view content_key,
                   const std::array<std::string_view, N>& tags, std::string_view expected) {
  const json::value* tag = nullptr;
  const json::value* content = nullptr;
  if (v.is_object()) {
    const json::object& o = v.get_object();
    tag = o.if_contains("kind");
    if (!tag) throw ArgTypeError("missing field `kind`");
    // A missing content key is no error yet, because only the caller knows whether the variant
    // needs one.
    content = o.if_contains(content_key);
  } else if (v.is_array()) {
    const json::array& a = v.get_array();
    // Both places must be filled: a variant without content still needs null in second place, and
    // a one-element array fails with "invalid length 1".
    if (a.size() != 2) {
      throw ArgTypeError("invalid length " + std::to_string(a.size()) + ", expected " +
                         std::string(expected));
    }
    tag = &a[0];
    content = &a[1];
  } else {
    throw ArgTypeError(invalid_type(v, expected));
  }
  if (!tag->is_string()) throw ArgTypeError(invalid_type(*tag, "variant identifier"));
  const std::string_view text = tag->get_string();
  for (std::size_t i = 0; i < N; ++i) {
    if (tags[i] == text) return {i, content};
  }
  throw ArgTypeError(unknown_variant_text(text, tags));
}

// Only an absent key counts as missing; an explicit null goes on to the integer reader.
std::int64_t required_content(const json::value* content, std::string_view key) {
  if (!content) throw ArgTypeError("missing field `" + std::string(key) + "`");
  return json_to_i64(*content);
}

void no_content(const json::value* content) {
  if (content && !content->is_null()) throw ArgTypeError(invalid_type(*content, "unit"));
}

}  // namespace

engine::Scope deserialize_scope(const json::value& v) {
  const Tagged t = read_tagged(v, "id", engine::kScopeTags, "adjacently tagged enum Scope");
  // The cast holds only while kScopeTags lists its tags in the order of the Kind values; the span
  // reader relies on kSpanTags in the same way.
  engine::Scope scope{static_cast<engine::Scope::Kind>(t.tag), 0};
  if (scope.kind == engine::Scope::Kind::national) {
    no_content(t.content);
  } else {
    scope.id = required_content(t.content, "id");
  }
  return scope;
}

engine::Span deserialize_span(const json::value& v) {
  const Tagged t = read_tagged(v, "year", engine::kSpanTags, "adjacently tagged enum Span");
  engine::Span span{static_cast<engine::Span::Kind>(t.tag), 0};
  if (span.kind == engine::Span::Kind::season) {
    span.year = required_content(t.content, "year");
  } else {
    no_content(t.content);
  }
  return span;
}

}  // namespace hm::app
