/*
 * Pins the JSON form of a lineup card in both directions: the exact text a card serializes to, and
 * which texts the reader accepts or refuses with ArgTypeError.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/lib/args.hpp"
#include "app/lineup/card_json.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using engine::Position;

TEST(CardJson, WritesEveryKeyAndReadsItBack) {
  Card card;
  card.order = {{7, Position::SS}, {8, Position::DH}};
  card.rotation = {21, 22, 23, 24};
  card.setup = 26;
  // One row has a backup and one has none, so the null form is pinned beside the number.
  card.depth = {{Position::SS, 11, 90}, {Position::C, std::nullopt, 75}};
  const std::string text = json::serialize(serialize_card(card));
  // Comparing the whole text fixes the order of the keys too, and shows that an unset closer is
  // written as null instead of being left out.
  EXPECT_EQ(text,
            R"({"order":[{"player_id":7,"position":"SS"},{"player_id":8,"position":"DH"}],)"
            R"("rotation":[21,22,23,24],"closer":null,"setup":26,"depth":[)"
            R"({"position":"SS","backup":11,"rest_below":90},{"position":"C","backup":null,"rest_below":75}]})");
  EXPECT_EQ(read_card(json::parse(text)), card);
}

TEST(CardJson, OptionalPartsMayBeLeftOutAndBadValuesAreRejected) {
  const Card minimal = read_card(json::parse(R"({"order":[],"rotation":[],"extra":1})"));
  EXPECT_EQ(minimal, Card{});
  EXPECT_EQ(read_depth(json::parse(R"({"position":"C","rest_below":0})")).backup, std::nullopt);
  // Each text must parse as JSON, so that the error comes from read_card. The closer, the setup
  // man and the depth list may be absent, but a depth line without rest_below is refused.
  const char* bad[] = {
      R"({"rotation":[]})",                                      // order missing
      R"({"order":[],"rotation":[],"depth":null})",              // depth present, not a list
      R"({"order":[{"player_id":1.5,"position":"C"}],"rotation":[]})",
      R"({"order":[{"player_id":1,"position":"P"}],"rotation":[]})",
      R"({"order":[{"player_id":1}],"rotation":[]})",
      R"({"order":[],"rotation":[],"depth":[{"position":"C","rest_below":256}]})",
      R"({"order":[],"rotation":[],"depth":[{"position":"C"}]})",
      R"([1,2])",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_THROW(read_card(json::parse(text)), ArgTypeError);
  }
  // Reading accepts the pitcher codes; the card checks reject them in a lineup.
  EXPECT_EQ(read_slot(json::parse(R"({"player_id":1,"position":"RP"})")).position, Position::RP);
}

}  // namespace
}  // namespace hm::app
