/*
 * Checks how ArgReader turns one key of a command's JSON arguments into a typed value or an exact
 * error text. A table pairs arguments with a wanted type, and a helper calls the matching getter
 * and writes its result as text, so one expected string serves for values and errors alike. A
 * second test hands the reader a parser of its own.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/lib/args.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

enum class Want { I64, I32, U32, Text, Bool, OptI64 };

struct Case {
  // No payload at all differs from the JSON text null: the first answers the bytes payload error,
  // the second a missing key.
  const char* args;  // nullptr: a raw-bytes payload
  Want want;
  const char* expected;  // the value as text, or the error text
};

// Returns the value as text and lets ArgError pass through to the caller. The key is span in every
// case, so only the payload and the wanted type vary.
std::string read(const Case& c) {
  std::optional<json::value> v;
  if (c.args != nullptr) v = json::parse(c.args);
  // The reader gets a pointer to the parsed value, so v is declared first and outlives it.
  ArgReader r("leaderboard", v ? &*v : nullptr);
  switch (c.want) {
    case Want::I64: return std::to_string(r.i64("span"));
    case Want::I32: return std::to_string(r.i32("span"));
    case Want::U32: return std::to_string(r.u32("span"));
    case Want::Text: return r.text("span");
    case Want::Bool: return r.boolean("span") ? "true" : "false";
    case Want::OptI64: {
      auto o = r.optional_i64("span");
      // A key that is missing and a key set to null both end here as absent, while a required i64
      // answers a different error for each.
      return o ? std::to_string(*o) : "absent";
    }
  }
  return {};
}

TEST(ArgReader, ReadsValuesAndAnswersExactErrors) {
  const std::string pre = "invalid args `span` for command `leaderboard`: ";
  // Integers are tried just past their range: 2147483648 is one more than an i32 holds, and
  // 18446744073709551615 fits only an unsigned 64-bit value. A whole number written as 5.0 is
  // still refused as an integer.
  const Case cases[] = {
      {R"({"span":5})", Want::I64, "5"},
      {R"({"span":-9223372036854775808})", Want::I64, "-9223372036854775808"},
      {R"({"span":"x","other":1})", Want::Text, "x"},
      {R"({"span":true})", Want::Bool, "true"},
      {R"({"span":null})", Want::OptI64, "absent"},
      {R"({})", Want::OptI64, "absent"},
      {R"({"span":7})", Want::OptI64, "7"},
      {R"({})", Want::I64, "command leaderboard missing required key span"},
      {R"({"Span":1})", Want::I64, "command leaderboard missing required key span"},
      {R"([1,2])", Want::I64, "command leaderboard missing required key span"},
      {R"(null)", Want::Text, "command leaderboard missing required key span"},
      {nullptr, Want::I64,
       "command leaderboard expected a value for key span but the IPC call used a bytes payload"},
      {R"({"span":5.0})", Want::I64, "invalid type: floating point `5.0`, expected i64"},
      {R"({"span":"5"})", Want::I64, "invalid type: string \"5\", expected i64"},
      {R"({"span":null})", Want::I64, "invalid type: null, expected i64"},
      {R"({"span":2147483648})", Want::I32, "invalid value: integer `2147483648`, expected i32"},
      {R"({"span":-1})", Want::U32, "invalid value: integer `-1`, expected u32"},
      {R"({"span":18446744073709551615})", Want::I64,
       "invalid value: integer `18446744073709551615`, expected i64"},
      {R"({"span":1})", Want::Text, "invalid type: integer `1`, expected a string"},
      {R"({"span":[]})", Want::Bool, "invalid type: sequence, expected a boolean"},
      {R"({"span":"x"})", Want::OptI64, "invalid type: string \"x\", expected i64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args ? c.args : "<bytes>");
    try {
      // If a getter accepts what it should refuse, the value it returns is compared with the error
      // text and fails here, so no separate check for a missing throw is needed.
      EXPECT_EQ(read(c), c.expected);
    } catch (const ArgError& e) {
      EXPECT_EQ(e.what(), pre + c.expected);
    }
  }
}

TEST(ArgReader, ReadsWithACustomParserAndNamesTheKey) {
  json::value v = json::parse(R"({"scope":"decade"})");
  ArgReader r("sim", &v);
  auto parse = [](const json::value& x) -> int {
    if (x.is_string() && x.get_string() == "day") return 1;
    throw ArgTypeError("unknown variant `decade`, expected one of `day`, `week`");
  };
  // The parser throws only the reason; the reader must catch it and put the key and command in
  // front.
  try {
    r.read("scope", parse);
    FAIL();
  } catch (const ArgError& e) {
    EXPECT_STREQ(e.what(),
                 "invalid args `scope` for command `sim`: unknown variant `decade`, expected one "
                 "of `day`, `week`");
  }
}

}  // namespace
}  // namespace hm::app
