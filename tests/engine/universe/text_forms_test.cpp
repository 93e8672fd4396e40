// Numbers, slugs, white space and letter case as universe files and messages use them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/universe/decimal_text.hpp"
#include "engine/universe/slug.hpp"
#include "engine/universe/unicode_text.hpp"

namespace hm::engine {
namespace {

TEST(ParseDecimal, AcceptsTheUsualSyntaxAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Too large a value becomes an infinity and too small a one becomes zero; neither is a failure.
  // The whole text must be used up, so "1 " and "1.2.3" give nothing, and a comma is not accepted
  // as a decimal or a thousands mark.
  const Case cases[] = {
      {"42", 42.0},       {"-71.1684", -71.1684}, {"+3", 3.0},     {".5", 0.5},
      {"5.", 5.0},        {"1e3", 1000.0},        {"2.5E-1", 0.25}, {"-0", -0.0},
      {"1e400", std::numeric_limits<double>::infinity()},
      {"-1e400", -std::numeric_limits<double>::infinity()},
      {"1e-400", 0.0},    {"INF", std::numeric_limits<double>::infinity()},
      {"-Infinity", -std::numeric_limits<double>::infinity()},
      {"", std::nullopt}, {" 1", std::nullopt},   {"1 ", std::nullopt}, {"1,000", std::nullopt},
      {"40,5", std::nullopt}, {".", std::nullopt}, {"-", std::nullopt}, {"1e", std::nullopt},
      {"1e+", std::nullopt},  {"0x10", std::nullopt}, {"north", std::nullopt}, {"infinit", std::nullopt},
      {"1.2.3", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> got = parse_decimal(c.text);
    ASSERT_EQ(got.has_value(), c.value.has_value());
    if (got) {
      EXPECT_EQ(*got, *c.value);
      // -0.0 equals 0.0, so the comparison above can't see a lost sign; signbit can.
      EXPECT_EQ(std::signbit(*got), std::signbit(*c.value));
    }
  }
  // Kept out of the table because NaN is unequal to itself and EXPECT_EQ would fail on a right
  // answer.
  for (const char* nan : {"nan", "NaN", "-NAN"}) {
    SCOPED_TRACE(nan);
    ASSERT_TRUE(parse_decimal(nan).has_value());
    EXPECT_TRUE(std::isnan(*parse_decimal(nan)));
  }
}

TEST(ShortestDecimal, WritesWithoutExponentOrNeedlessPoint) {
  struct Case {
    double value;
    const char* text;
  };
  // Digits are the fewest that identify the value, so 0.1 stays "0.1", and 1e21 is written out as
  // a 1 and 21 zeros. The spelling differs between "inf" and "NaN".
  const Case cases[] = {{95.5, "95.5"}, {100, "100"}, {-200.25, "-200.25"}, {91, "91"},
                        {-71.168, "-71.168"}, {0.1, "0.1"}, {1e21, "1000000000000000000000"},
                        {std::numeric_limits<double>::infinity(), "inf"},
                        {-std::numeric_limits<double>::infinity(), "-inf"},
                        {std::numeric_limits<double>::quiet_NaN(), "NaN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(shortest_decimal(c.value), c.text);
  }
}

TEST(ThreeDecimals, RoundsToThreePlaces) {
  EXPECT_EQ(three_decimals(42.335), "42.335");
  EXPECT_EQ(three_decimals(-71.1684), "-71.168");
  EXPECT_EQ(three_decimals(41), "41.000");
  // .6298 rounds up to .630 and the final zero stays, so the result has three places even where
  // fewer would do.
  EXPECT_EQ(three_decimals(-87.6298), "-87.630");
  EXPECT_EQ(three_decimals(35), "35.000");
}

TEST(Slugify, KeepsAsciiLettersAndDigitsAndJoinsTheRestWithOneHyphen) {
  struct Case {
    const char* text;
    std::optional<std::string> slug;
  };
  // Bytes outside ASCII count as separators, not as letters to be transcribed. In the fourth case
  // the leading Ü gives no hyphen, n stays, ï becomes one hyphen and the space another:
  // "n-code-ball". A text with no ASCII letter or digit gives nullopt, not an empty slug.
  const Case cases[] = {
      {"Sample League", "sample-league"},
      {"a_b", "a-b"},
      {"---x---", "x"},
      {"\xC3\x9Cn\xC3\xAF" "code Ball", "n-code-ball"},
      {"  Big--East 2027!! ", "big-east-2027"},
      {"O'Brien's League", "o-brien-s-league"},
      {"\xC3\x89t\xC3\xA9", "t"},
      {"-", std::nullopt},
      {"!!!", std::nullopt},
      {"", std::nullopt},
      {"\xC3\xA9\xC3\xA9", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(slugify(c.text), c.slug);
  }
}

TEST(IsOwnSlug, HoldsOnlyForIdsThatSlugifyToThemselves) {
  for (const char* yes : {"sample-league-2", "builtin", "a", "x1"}) {
    SCOPED_TRACE(yes);
    EXPECT_TRUE(is_own_slug(yes));
  }
  // Each fails because slugify changes it or gives nothing: "a--b" becomes "a-b", "../x" becomes
  // "x", and "" has no slug. An id that passes therefore holds no slash, dot or colon.
  for (const char* no : {"Sample-League", "sample_league", "../x", "-a", "a-", "a--b", "", "a/b", "a b",
                         "..", "c:"}) {
    SCOPED_TRACE(no);
    EXPECT_FALSE(is_own_slug(no));
  }
}

TEST(TrimUnicode, RemovesTheUnicodeWhiteSpaceSetFromBothEnds) {
  // Inner white space stays, as between x and y.
  EXPECT_EQ(trim_unicode(" \t\r\n\v\f x y \t"), "x y");
  // These spaces take two or three bytes in UTF-8 and must go as whole sequences; removing single
  // bytes would leave broken text.
  EXPECT_EQ(trim_unicode("\xC2\xA0" "a" "\xE3\x80\x80"), "a");         // U+00A0, U+3000
  EXPECT_EQ(trim_unicode("\xE2\x80\x8A" "a" "\xE2\x80\xAF"), "a");     // U+200A, U+202F
  EXPECT_EQ(trim_unicode("\xC2\x85" "a" "\xE2\x80\xA8"), "a");         // U+0085, U+2028
  EXPECT_EQ(trim_unicode("\xE2\x80\x8B" "a"), "\xE2\x80\x8B" "a");     // U+200B is no space
  EXPECT_EQ(trim_unicode("   "), "");
}

TEST(UnicodeLower, LowersFullyWithSpecialCases) {
  EXPECT_EQ(unicode_lower("BAY COLONY College"), "bay colony college");
  EXPECT_EQ(unicode_lower("\xC3\x89" "COLE"), "\xC3\xA9" "cole");                  // É
  // The result can be longer than the input: two bytes become three, an i and a combining dot
  // above.
  EXPECT_EQ(unicode_lower("\xC4\xB0"), "i\xCC\x87");                               // İ
  // The lower form of Σ depends on its place in the word, so lowering each character on its own
  // would fail one of these two.
  EXPECT_EQ(unicode_lower("\xCE\x9F\xCE\xA3"), "\xCE\xBF\xCF\x82");                // ΟΣ: final sigma
  EXPECT_EQ(unicode_lower("\xCE\xA3\xCE\x9F"), "\xCF\x83\xCE\xBF");                // ΣΟ: not final
  EXPECT_EQ(ascii_lower("\xC3\x89" "COLE"), "\xC3\x89" "cole");
  EXPECT_TRUE(ascii_iequal("Sample League", "SAMPLE LEAGUE"));
  // Only A to Z are folded, so É and é stay different.
  EXPECT_FALSE(ascii_iequal("\xC3\x89", "\xC3\xA9"));
  EXPECT_FALSE(ascii_iequal("ab", "abc"));
}

TEST(CountScalars, CountsCharactersNotBytes) {
  EXPECT_EQ(count_scalars("abc"), 3u);
  // Five bytes, three characters: the two accented letters take two bytes each.
  EXPECT_EQ(count_scalars("\xC3\x89t\xC3\xA9"), 3u);
  EXPECT_EQ(count_scalars("\xF0\x9F\x8F\x86"), 1u);
}

}  // namespace
}  // namespace hm::engine
