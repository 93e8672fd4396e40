/*
 * Checks the readers of recruiting progress and of the head coach. The first need a game row and
 * fail without one, while a program without a head coach is an ordinary empty answer.
 */
#include <gtest/gtest.h>

#include "app/lib/app_error.hpp"
#include "app/season_state/head_coach.hpp"
#include "app/season_state/recruiting_progress.hpp"
#include "tests/app/game_state/season_save.hpp"

namespace hm::app {
namespace {

using test::SeasonSave;

TEST(RecruitingProgress, ReadsTheGameRowAndNeedsIt) {
  SeasonSave save;
  EXPECT_EQ(load_recruiting_week(save.db()), 0);
  EXPECT_EQ(load_signing_wave(save.db()), 0);
  save.db().exec("UPDATE game SET recruiting_week = 5, signing_wave = 3");
  EXPECT_EQ(load_recruiting_week(save.db()), 5);
  EXPECT_EQ(load_signing_wave(save.db()), 3);

  save.db().exec("DELETE FROM game");
  // The unary plus turns each lambda into a plain function pointer, so both have one type and fit
  // in the list; the explicit std::int64_t keeps their return types equal.
  for (auto read : {+[](SQLite::Database& db) { return std::int64_t{load_recruiting_week(db)}; },
                    +[](SQLite::Database& db) { return load_signing_wave(db); }}) {
    try {
      read(save.db());
      ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
      EXPECT_EQ(e.text(), "database error: Query returned no rows");
    }
  }
}

TEST(HeadCoach, TheProgramsHeadNotItsAssistantsOrOthers) {
  SeasonSave save;
  save.add_coach(2, "assistant");
  // A head coach without a program and an assistant of program 2 must both be passed over, so the
  // first lookup finds nobody.
  save.add_coach(std::nullopt, "head");
  EXPECT_EQ(find_head_coach(save.db(), 2), std::nullopt);
  std::int64_t head = save.add_coach(2, "head");
  save.add_coach(3, "head");
  EXPECT_EQ(find_head_coach(save.db(), 2), head);
}

}  // namespace
}  // namespace hm::app
