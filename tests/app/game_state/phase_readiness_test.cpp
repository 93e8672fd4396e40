/*
 * Checks can_advance_phase, which tells whether the season may leave its current phase. A table
 * gives each case a phase and the rows to write, and the loop builds a new save per case, so no
 * case sees another's rows. The last test covers a database that can no longer answer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/game_state/phase_readiness.hpp"
#include "app/save/game_row.hpp"
#include "tests/app/game_state/season_save.hpp"

namespace hm::app {
namespace {

using test::SeasonSave;

// One row of the table: arrange writes the rows that matter after the phase is set, and ready is
// the expected answer.
struct Case {
  const char* what;
  const char* phase;
  std::function<void(SeasonSave&)> arrange;
  bool ready;
};

TEST(PhaseReadiness, EachPhaseWaitsForItsOwnCondition) {
  // Some cases leave behind rows that would block another phase, such as an unplayed game during
  // class rankings or recruiting week 2 during development, to show that each phase looks at its
  // own condition alone.
  const Case cases[] = {
      {"preseason before a program is chosen", "preseason", [](SeasonSave&) {}, false},
      {"preseason with a program", "preseason", [](SeasonSave& s) { s.set_user(1); }, true},

      {"regular season with one regular game unplayed", "regular_season",
       [](SeasonSave& s) {
         s.add_game(0, 1, 2, {{3, 1}});
         s.add_game(1, 3, 4);
       },
       false},
      {"regular season played, postseason games waiting", "regular_season",
       [](SeasonSave& s) {
         // The open conference game must not hold the regular season back, because only games of
         // the regular stage count there.
         s.add_game(0, 1, 2, {{3, 1}});
         std::int64_t b = s.add_bracket("conference", "double_elim", {1, 2});
         s.add_game(60, 1, 2, std::nullopt, "conference", b);
       },
       true},
      {"regular season with last year's game unplayed", "regular_season",
       [](SeasonSave& s) { s.add_game(0, 1, 2, std::nullopt, "regular", std::nullopt, false, 2026); },
       true},

      {"postseason without a final", "postseason",
       [](SeasonSave& s) { s.add_bracket("cws", "double_elim", {1, 2}, 1); }, false},
      {"postseason final undecided", "postseason",
       [](SeasonSave& s) { s.add_bracket("final", "series", {1, 2}); }, false},
      {"postseason final decided", "postseason",
       [](SeasonSave& s) { s.add_bracket("final", "series", {1, 2}, 2); }, true},
      {"postseason: last year's final does not count", "postseason",
       [](SeasonSave& s) { s.add_bracket("final", "series", {1, 2}, 2, 2026); }, false},

      {"wrap without a program", "postseason_wrap", [](SeasonSave&) {}, true},
      {"wrap without a head coach", "postseason_wrap",
       [](SeasonSave& s) {
         // An assistant is not a head coach, so there is nobody whose evaluation could block the
         // phase.
         s.set_user(1);
         s.add_coach(1, "assistant");
       },
       true},
      {"wrap without this year's evaluation", "postseason_wrap",
       [](SeasonSave& s) {
         // The firing is dated 2026 while the save is in 2027, so it no longer blocks.
         s.set_user(1);
         s.add_evaluation(s.add_coach(1, "head"), 1, "fired", 2026);
       },
       true},
      {"wrap, coach kept", "postseason_wrap",
       [](SeasonSave& s) {
         s.set_user(1);
         s.add_evaluation(s.add_coach(1, "head"), 1, "kept");
       },
       true},
      {"wrap, coach retired", "postseason_wrap",
       [](SeasonSave& s) {
         s.set_user(1);
         s.add_evaluation(s.add_coach(1, "head"), 1, "retired");
       },
       true},
      {"wrap, fired by the user's program", "postseason_wrap",
       [](SeasonSave& s) {
         // This is the blocking combination in the wrap phase: the head coach of the user's
         // program, this year's evaluation, made by that same program, with the outcome "fired".
         s.set_user(1);
         s.add_evaluation(s.add_coach(1, "head"), 1, "fired");
       },
       false},
      {"wrap, fired by the program the user has left", "postseason_wrap",
       [](SeasonSave& s) {
         s.set_user(1);
         // The coach now heads program 1, but the firing was by program 2, so it does not block.
         s.add_evaluation(s.add_coach(1, "head"), 2, "fired");
       },
       true},

      {"recruiting, pitching weeks", "recruiting", [](SeasonSave& s) { s.set_recruiting_week(3); }, false},
      {"recruiting, signing under way", "recruiting", [](SeasonSave& s) { s.set_recruiting_week(5); }, false},
      {"recruiting, signing done", "recruiting", [](SeasonSave& s) { s.set_recruiting_week(6); }, true},

      {"program investment", "program_investment", [](SeasonSave&) {}, true},
      {"roster attrition", "roster_attrition", [](SeasonSave&) {}, true},
      {"class rankings", "class_rankings", [](SeasonSave& s) { s.add_game(0, 1, 2); }, true},
      {"development", "development", [](SeasonSave& s) { s.set_recruiting_week(2); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SeasonSave save;
    save.set_phase(c.phase);
    c.arrange(save);
    EXPECT_EQ(can_advance_phase(save.db(), save.row()), c.ready);
  }
}

TEST(PhaseReadiness, DatabaseFailureIsAnError) {
  SeasonSave save;
  save.set_phase("recruiting");
  // The row is read before the table is emptied, so the exception must come from the check's own
  // query and not from loading the row.
  GameRow row = save.row();
  save.db().exec("DELETE FROM game");
  EXPECT_THROW(can_advance_phase(save.db(), row), std::exception);
}

}  // namespace
}  // namespace hm::app
