/*
 * Checks how stored rating texts are parsed, how a year's training picks are summed per player,
 * and how the ratings from before an offseason are recovered from the two. The parser cases need
 * no save; the rest runs on the offseason fixture with one hitter and one pitcher.
 */
#include "app/offseason/stored_ratings.hpp"

#include <gtest/gtest.h>

#include "app/lib/app_error.hpp"
#include "tests/app/offseason/offseason_fixture.hpp"

namespace hm::app {
namespace {

std::string shown(const std::optional<engine::Ratings>& r) { return r ? ratings_text(*r) : "none"; }

TEST(StoredRatings, CommaAndObjectFormsAndEverythingElse) {
  struct Case {
    std::string_view text;
    bool pitcher;
    std::string_view expected;
  };
  // A hitter needs eight whole numbers and a pitcher five. A plus sign is dropped on output, but a
  // space, a trailing comma or a number too large for the type rejects the whole text. In the
  // object form extra keys are ignored and trailing white space is allowed, while a missing key, a
  // fraction or other trailing text gives none.
  for (const Case& c : std::initializer_list<Case>{
           {"55,61,48,50,40,52,45,58", false, "55,61,48,50,40,52,45,58"},
           {"-3,+4,70,70,70", true, "-3,4,70,70,70"},
           {"55,61,48,50,40,52,45", false, "none"},   // seven for a hitter
           {"55, 61,48,50,40,52,45,58", false, "none"},
           {"55,61,48,50,40,52,45,58,", false, "none"},
           {"1,2,3,4,5,6,7,8,9", false, "none"},
           {"99999999999,1,1,1,1", true, "none"},
           {"", false, "none"},
           {"{}", false, "none"},
           {R"({"stamina":40,"fastball":50,"offspeed":60,"control":70,"iq":80,"speed":1})", true, "40,50,60,70,80"},
           {R"({"contact":1,"power":2,"eye":3,"speed":4,"c_glove":5,"if_glove":6,"of_glove":7,"arm":8,"x":9})",
            false, "1,2,3,4,5,6,7,8"},
           {R"({"stamina":40,"fastball":50,"offspeed":60,"control":70})", true, "none"},
           {R"({"stamina":40,"fastball":50,"offspeed":60,"control":70,"iq":8.5})", true, "none"},
           {R"({"stamina":40,"fastball":50,"offspeed":60,"control":70,"iq":80} x)", true, "none"},
           {"{\"stamina\":40,\"fastball\":50,\"offspeed\":60,\"control\":70,\"iq\":80}\n ", true, "40,50,60,70,80"},
       }) {
    EXPECT_EQ(shown(parse_stored_ratings(c.text, c.pitcher)), c.expected) << c.text;
  }
}

struct Gains : test::OffseasonFixture {};

TEST_F(Gains, TheYearsPicksAddUpByRatingOfThePlayersSet) {
  const std::int64_t hitter = add_player(1, "C", 500);
  const std::int64_t pitcher = add_player(1, "RP", 500);
  // Players 1 and 2 are the hitter and the pitcher, by order of insertion. Picks from 2026,
  // unknown names and ratings of the other group must not count.
  for (const char* row : {"(1, 2027, 'Eye', 2)", "(1, 2027, 'Arm', 1)", "(1, 2027, 'IQ', 5)", "(1, 2027, 'Nope', 5)",
                          "(1, 2026, 'Power', 4)", "(2, 2027, 'IQ', 3)", "(2, 2027, 'Contact', 3)"}) {
    db->exec(std::string("INSERT INTO training (player_id, year, rating, gain) VALUES ") + row);
  }
  const TrainingGains all = load_training_gains(*db, 2027, std::nullopt);
  ASSERT_EQ(all.size(), 2u);
  // Eye is the third hitter rating and Arm the eighth, hence the 2 and the 1; IQ is the pitcher's
  // fifth.
  EXPECT_EQ(all.at(hitter), (PlayerTrainingGains{0, 0, 2, 0, 0, 0, 0, 1}));
  EXPECT_EQ(all.at(pitcher), (PlayerTrainingGains{0, 0, 0, 0, 3, 0, 0, 0}));
  EXPECT_EQ(load_training_gains(*db, 2027, pitcher).size(), 1u);

  // Rebuilt from last year's after text and this year's picks when the before text is empty.
  const auto before = ratings_before_offseason(*db, hitter, 2027, false, "", "50,50,50,50,50,50,50,50");
  // Eye goes from 50 to 52 and Arm from 50 to 51.
  EXPECT_EQ(shown(before), "50,50,52,50,50,50,50,51");
  // A before text that parses is used as it stands, without adding the picks.
  EXPECT_EQ(shown(ratings_before_offseason(*db, hitter, 2027, false, "1,2,3,4,5,6,7,8", std::nullopt)),
            "1,2,3,4,5,6,7,8");
  EXPECT_EQ(shown(ratings_before_offseason(*db, hitter, 2027, false, "", std::nullopt)), "none");
  EXPECT_EQ(shown(ratings_before_offseason(*db, hitter, 2027, false, "", "{}")), "none");

  db->exec("UPDATE players SET position = 'X' WHERE id = 2");
  // An unknown position is an error, even though the hitter's picks could still be summed.
  EXPECT_THROW(load_training_gains(*db, 2027, std::nullopt), AppError);
}

}  // namespace
}  // namespace hm::app
