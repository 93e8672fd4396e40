/*
 * Pins the exact text that write_reply and append_json_string produce, then parses it back to show
 * that no value was lost on the way. Exact text matters here because a parser would accept several
 * spellings of the same number or string.
 */
#include "app/lib/reply_json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <boost/json.hpp>

namespace hm::app {
namespace {

namespace json = boost::json;

TEST(ReplyJson, RealNumbersTakeTheirShortestFormWithAFraction) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {42.438, "42.438"},   {60.0, "60.0"},          {-0.5, "-0.5"},
      {0.1, "0.1"},         {0.0, "0.0"},            {-122.4194, "-122.4194"},
      {1e300, "1e+300"},    {1e-7, "1e-07"},         {1.0 / 3.0, "0.3333333333333333"},
      {std::nan(""), "null"}, {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(write_reply(json::value(c.value)), c.text) << c.text;
    // JSON has no form for NaN or infinity; they are written as null, so there is no number to
    // read back.
    if (std::isfinite(c.value)) {
      EXPECT_EQ(json::parse(c.text).to_number<double>(), c.value);
    }
  }
}

TEST(ReplyJson, KeepsKeyOrderAndEscapesStrings) {
  json::object o;
  o["z"] = 1;
  // The first number is the largest unsigned 64-bit value, which would come out wrong if written
  // as signed.
  o["a"] = json::array{true, nullptr, std::uint64_t{18446744073709551615u}, std::int64_t{-9}};
  o["s"] = "quote \" slash \\ tab \t bell \x07 caf\xc3\xa9";
  o["nested"] = json::object{{"x", 2.5}};
  const std::string text = write_reply(o);
  EXPECT_EQ(text,
            "{\"z\":1,\"a\":[true,null,18446744073709551615,-9],"
            "\"s\":\"quote \\\" slash \\\\ tab \\t bell \\u0007 caf\xc3\xa9\",\"nested\":{\"x\":2.5}}");
  EXPECT_EQ(json::parse(text), json::value(o));
}

TEST(ReplyJson, EscapesAtEitherEndOfAStringAndBetweenPlainRuns) {
  const struct {
    std::string_view text;
    const char* written;
  } cases[] = {
      {"", "\"\""},
      {"plain", "\"plain\""},
      {"\"", "\"\\\"\""},
      {"\nab\\", "\"\\nab\\\\\""},
      {"a\x1f\x01" "b\rc", "\"a\\u001f\\u0001b\\rc\""},
      {std::string_view("x\0y", 3), "\"x\\u0000y\""},
  };
  for (const auto& c : cases) {
    // Starts with a bracket to show that the text is appended and what was there stays.
    std::string out = "[";
    append_json_string(out, c.text);
    EXPECT_EQ(out, std::string("[") + c.written) << c.written;
    EXPECT_EQ(json::parse(out.substr(1)).as_string(), c.text) << c.written;
  }
}

}  // namespace
}  // namespace hm::app
