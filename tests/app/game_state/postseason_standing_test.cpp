/*
 * Checks how the user's postseason standing follows from bracket and game rows, and then the
 * bracket readers themselves. A decided bracket speaks through its champion, while an open one
 * compares the user's losses with the limit of its format. Conference brackets and brackets of
 * other years leave the user alive, and being absent from the national brackets means out. Each
 * table case runs on its own save, set to the postseason with program 1 as the user.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/game_state/brackets.hpp"
#include "app/game_state/postseason_standing.hpp"
#include "tests/app/game_state/season_save.hpp"

namespace hm::app {
namespace {

using test::SeasonSave;
constexpr std::int64_t kUser = 1;

// One row of the table: arrange writes brackets and games for the user's program, and standing is
// the expected result.
struct Case {
  const char* what;
  std::function<void(SeasonSave&)> arrange;
  Standing standing;
};

// A played game of the bracket that the user (program 1) lost, at home or away.
void user_loses(SeasonSave& s, std::int64_t bracket, const char* stage, std::int64_t to, bool home) {
  // Runs are given as {home, away}, so {1, 4} is a home loss and {4, 1} an away loss, both by 1 to
  // 4 for the user. Cases mix the two so that losses are counted on either side.
  if (home) {
    s.add_game(60, kUser, to, {{1, 4}}, stage, bracket);
  } else {
    s.add_game(60, to, kUser, {{4, 1}}, stage, bracket);
  }
}

TEST(PostseasonStanding, FollowsTheUsersLatestNationalBracket) {
  const Case cases[] = {
      {"no brackets yet", [](SeasonSave&) {}, Standing::alive},
      {"lost the conference tournament, national field not drawn",
       [](SeasonSave& s) {
         // Two losses and another champion would mean out in a national bracket, but a conference
         // bracket does not settle the national field.
         std::int64_t b = s.add_bracket("conference", "double_elim", {kUser, 2, 3, 4}, 2);
         user_loses(s, b, "conference", 2, true);
         user_loses(s, b, "conference", 3, false);
       },
       Standing::alive},
      {"national brackets drawn without the user",
       [](SeasonSave& s) {
         // Winning the conference does not help once a regional exists that lacks the user.
         s.add_bracket("conference", "double_elim", {kUser, 2}, kUser);
         s.add_bracket("regional", "double_elim", {2, 3, 4, 5});
       },
       Standing::out},
      {"double elimination, one loss",
       [](SeasonSave& s) {
         std::int64_t b = s.add_bracket("regional", "double_elim", {kUser, 2, 3, 4});
         user_loses(s, b, "regional", 2, true);
         // The win must not add to the count: one loss stays below the double elimination limit of
         // two.
         s.add_game(61, kUser, 3, {{6, 2}}, "regional", b);
       },
       Standing::alive},
      {"double elimination, two losses",
       [](SeasonSave& s) {
         std::int64_t b = s.add_bracket("regional", "double_elim", {kUser, 2, 3, 4});
         user_loses(s, b, "regional", 2, true);
         user_loses(s, b, "regional", 3, false);
       },
       Standing::out},
      {"double elimination, unplayed games are no losses",
       [](SeasonSave& s) {
         std::int64_t b = s.add_bracket("regional", "double_elim", {kUser, 2, 3, 4});
         user_loses(s, b, "regional", 2, true);
         // A game without runs is neither won nor lost, so the count stays at one even though two
         // games are listed.
         s.add_game(62, kUser, 3, std::nullopt, "regional", b);
       },
       Standing::alive},
      {"single game, one loss",
       [](SeasonSave& s) {
         std::int64_t b = s.add_bracket("cws", "single", {kUser, 2});
         // A single game has a limit of one, so the first loss is enough.
         user_loses(s, b, "cws", 2, false);
       },
       Standing::out},
      {"single game, one win",
       [](SeasonSave& s) {
         std::int64_t b = s.add_bracket("cws", "single", {kUser, 2});
         // The user plays away and wins 1 to 0, so a game merely played by the user must not count
         // as a loss.
         s.add_game(60, 2, kUser, {{0, 1}}, "cws", b);
       },
       Standing::alive},
      {"series, one loss",
       [](SeasonSave& s) {
         // A series shares the limit of two with double elimination, so this case stays alive and
         // the next one, with a second loss, is out.
         std::int64_t b = s.add_bracket("super", "series", {2, kUser});
         user_loses(s, b, "super", 2, false);
       },
       Standing::alive},
      {"series, two losses",
       [](SeasonSave& s) {
         std::int64_t b = s.add_bracket("super", "series", {2, kUser});
         user_loses(s, b, "super", 2, false);
         user_loses(s, b, "super", 2, true);
       },
       Standing::out},
      {"won the regional, supers not drawn",
       [](SeasonSave& s) {
         // The champion is checked before the losses: two losses reach the limit of two, yet the
         // won bracket keeps the user alive.
         std::int64_t b = s.add_bracket("regional", "double_elim", {kUser, 2, 3, 4}, kUser);
         user_loses(s, b, "regional", 2, true);
         user_loses(s, b, "regional", 2, true);  // losses no longer matter once it is won
       },
       Standing::alive},
      {"the regional went to another program",
       [](SeasonSave& s) { s.add_bracket("regional", "double_elim", {kUser, 2, 3, 4}, 3); },
       Standing::out},
      {"won the regional, then lost the super",
       [](SeasonSave& s) {
         // The user's latest bracket decides. The won regional alone would give alive, but two
         // losses in the super reach its limit.
         s.add_bracket("regional", "double_elim", {kUser, 2, 3, 4}, kUser);
         s.add_bracket("regional", "double_elim", {5, 6, 7, 8}, 5);
         std::int64_t sup = s.add_bracket("super", "series", {5, kUser});
         user_loses(s, sup, "super", 5, true);
         user_loses(s, sup, "super", 5, false);
       },
       Standing::out},
      {"won the final",
       [](SeasonSave& s) {
         s.add_bracket("regional", "double_elim", {kUser, 2, 3, 4}, kUser);
         // Only winning the final gives champion; a won regional gives alive, as the earlier case
         // shows.
         s.add_bracket("final", "series", {kUser, 5}, kUser);
       },
       Standing::champion},
      {"lost the final",
       [](SeasonSave& s) { s.add_bracket("final", "series", {kUser, 5}, 5); },
       Standing::out},
      {"last year's brackets do not count",
       [](SeasonSave& s) { s.add_bracket("regional", "double_elim", {2, 3, 4, 5}, 2, 2026); },
       Standing::alive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SeasonSave save;
    save.set_phase("postseason");
    save.set_user(kUser);
    c.arrange(save);
    // The game row is read after arrange, so it carries the phase and the user program set above.
    EXPECT_EQ(postseason_standing(save.db(), save.row()), c.standing);
  }
}

TEST(PostseasonStanding, NoneOutsideThePostseasonOrWithoutAProgram) {
  SeasonSave save;
  // This won final stays in place throughout, so each empty result below comes from the missing
  // program or the phase and not from missing brackets.
  save.add_bracket("final", "series", {kUser, 2}, kUser);
  save.set_phase("postseason");
  EXPECT_EQ(postseason_standing(save.db(), save.row()), std::nullopt);
  save.set_user(kUser);
  for (const char* phase : {"regular_season", "postseason_wrap"}) {
    save.set_phase(phase);
    EXPECT_EQ(postseason_standing(save.db(), save.row()), std::nullopt) << phase;
  }
}

TEST(BracketFormat, UnknownTextPlaysAsSingleGames) {
  EXPECT_EQ(loss_limit(parse_bracket_format("double_elim")), 2);
  EXPECT_EQ(loss_limit(parse_bracket_format("series")), 2);
  EXPECT_EQ(loss_limit(parse_bracket_format("single")), 1);
  // Matching is exact, including case. Unrecognised text falls back to a single game instead of
  // raising an error, which gives the lower loss limit of 1.
  EXPECT_EQ(parse_bracket_format("Series"), BracketFormat::single);
  EXPECT_EQ(parse_bracket_format("round_robin"), BracketFormat::single);
}

TEST(Brackets, RowsInIdOrderSeedsBestFirstAndTheChampion) {
  SeasonSave save;
  // The seeds are out of id order on purpose: a reader that sorted by program would return 1, 2, 3
  // and fail below.
  std::int64_t conf = save.add_bracket("conference", "double_elim", {3, 1, 2}, 3);
  save.add_bracket("final", "series", {4, 3});
  auto rows = load_brackets(save.db(), SeasonSave::kYear);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, conf);
  EXPECT_EQ(rows[0].stage, "conference");
  EXPECT_EQ(rows[0].format, BracketFormat::double_elim);
  EXPECT_EQ(rows[0].first_day, 60);
  EXPECT_EQ(rows[0].champion_id, 3);
  EXPECT_EQ(rows[1].format, BracketFormat::series);
  EXPECT_EQ(rows[1].champion_id, std::nullopt);
  EXPECT_EQ(load_bracket_seeds(save.db(), conf), (std::vector<std::int64_t>{3, 1, 2}));
  // An unknown bracket id yields an empty list, not an error.
  EXPECT_EQ(load_bracket_seeds(save.db(), 999), std::vector<std::int64_t>{});
  // The conference already has champion 3, but the national champion comes from the final alone,
  // which is still open.
  EXPECT_EQ(load_national_champion(save.db(), SeasonSave::kYear), std::nullopt);
  save.db().exec("UPDATE brackets SET champion_id = 4 WHERE stage = 'final'");
  EXPECT_EQ(load_national_champion(save.db(), SeasonSave::kYear), 4);
}

}  // namespace
}  // namespace hm::app
