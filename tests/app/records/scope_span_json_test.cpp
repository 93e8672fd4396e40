/*
 * Checks how scopes and spans are read from JSON, as an object with a `kind` and its value or as
 * an array of the two. One test lists accepted texts with their results, the other refused texts
 * with the exact message of the `ArgTypeError`, so rewording a message breaks it.
 */
#include "app/records/scope_span_json.hpp"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/lib/args.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using engine::Scope;
using engine::Span;

TEST(ScopeSpanJson, ReadsBothFormsInAnyKeyOrder) {
  // Kinds that take no value read as 0 whether it is left out or null, and an unknown key is
  // ignored. The lowest 64-bit integer checks the end of the range.
  const std::pair<const char*, Scope> scopes[] = {
      {R"({"kind":"national"})", {Scope::Kind::national, 0}},
      {R"({"kind":"national","id":null})", {Scope::Kind::national, 0}},
      {R"({"id":4,"kind":"conference","extra":1})", {Scope::Kind::conference, 4}},
      {R"({"kind":"program","id":-9223372036854775808})", {Scope::Kind::program, INT64_MIN}},
      {R"(["conference",4])", {Scope::Kind::conference, 4}},
      {R"(["national",null])", {Scope::Kind::national, 0}},
  };
  for (const auto& [text, want] : scopes) EXPECT_EQ(deserialize_scope(json::parse(text)), want) << text;
  const std::pair<const char*, Span> spans[] = {
      {R"({"kind":"season","year":2029})", {Span::Kind::season, 2029}},
      {R"({"kind":"season","year":-3})", {Span::Kind::season, -3}},
      {R"({"kind":"best_seasons"})", {Span::Kind::best_seasons, 0}},
      {R"(["career",null])", {Span::Kind::career, 0}},
  };
  for (const auto& [text, want] : spans) EXPECT_EQ(deserialize_span(json::parse(text)), want) << text;
}

TEST(ScopeSpanJson, RefusesMalformedValues) {
  // 9223372036854775808 is one more than a signed 64-bit integer holds, so it is refused for its
  // value; 4.0 is refused for its type, though whole.
  const std::pair<const char*, const char*> scopes[] = {
      {R"({"kind":"national","id":5})", "invalid type: integer `5`, expected unit"},
      {R"({"kind":"conference"})", "missing field `id`"},
      {R"({"kind":"conference","id":4.0})", "invalid type: floating point `4.0`, expected i64"},
      {R"({"kind":"conference","id":null})", "invalid type: null, expected i64"},
      {R"({"kind":"program","id":"3"})", "invalid type: string \"3\", expected i64"},
      {R"({"kind":"program","id":9223372036854775808})", "invalid value: integer `9223372036854775808`, expected i64"},
      {R"({"id":3})", "missing field `kind`"},
      {R"({"kind":"Conference","id":3})",
       "unknown variant `Conference`, expected one of `national`, `conference`, `program`"},
      {R"("national")", "invalid type: string \"national\", expected adjacently tagged enum Scope"},
      {R"(["national"])", "invalid length 1, expected adjacently tagged enum Scope"},
  };
  for (const auto& [text, message] : scopes) {
    try {
      deserialize_scope(json::parse(text));
      // Without this, a text that is wrongly accepted would pass unnoticed.
      ADD_FAILURE() << text;
    } catch (const ArgTypeError& e) {
      EXPECT_EQ(std::string(e.what()), message) << text;
    }
  }
  EXPECT_THROW(deserialize_span(json::parse(R"({"kind":"Season","year":2029})")), ArgTypeError);
  // A career takes no year, just as a national scope takes no id.
  EXPECT_THROW(deserialize_span(json::parse(R"({"kind":"career","year":2029})")), ArgTypeError);
  EXPECT_THROW(deserialize_span(json::parse("null")), ArgTypeError);
}

}  // namespace
}  // namespace hm::app
