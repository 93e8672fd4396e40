/*
 * Checks that the article before an ordinal follows its spoken sound, for digits and for words.
 */
#include "engine/ordinal.hpp"

#include <gtest/gtest.h>

namespace hm::engine {
namespace {

TEST(Ordinal, ArticleFollowsHowTheOrdinalIsSpoken) {
  // What counts is the first spoken word: 18500th starts with eighteen and takes "an", but 1800th
  // and 118th start with one and take "a".
  const std::pair<const char*, const char*> cases[] = {
      {"1st", "a"},     {"8th", "an"},     {"11th", "an"},    {"18th", "an"},   {"80th", "an"},
      {"86th", "an"},   {"800th", "an"},   {"100th", "a"},    {"21st", "a"},    {"12th", "a"},
      {"81st", "an"},   {"118th", "a"},    {"180th", "a"},    {"8000th", "an"}, {"11000th", "an"},
      {"18500th", "an"}, {"1800th", "a"},  {"0th", "a"},      {"eighth", "an"}, {"eleventh", "an"},
      {"eighteenth", "an"}, {"first", "a"}, {"second", "a"},  {"third", "a"},   {"tenth", "a"},
  };
  for (const auto& [ordinal, article] : cases) {
    EXPECT_EQ(indefinite_article(ordinal), article) << ordinal;
  }
}

}  // namespace
}  // namespace hm::engine
