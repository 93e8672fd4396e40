/*
 * Checks how a facility project is started, paid for and finished. The start_project and renovate
 * commands take the whole cost from the reserves at once, add a projects row with its target level
 * and ready year, and update the year's books and the boosters' wishes. Later
 * finish_facility_projects turns the ready rows into facility levels and opening years, and lets
 * old facilities decay. The command tests look at the first half and FinishProjects at the second,
 * with hand-made project rows.
 */
#include <gtest/gtest.h>

#include "app/budget/budget_steps.hpp"
#include "tests/app/budget/budget_fixture.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

using Projects = BudgetFixture;

// Builds the arguments of both project commands: on("field") gives {"facility":"field"}.
std::string on(const std::string& kind) { return R"({"facility":")" + kind + R"("})"; }

TEST_F(Projects, ABuildIsPaidAtOnceAndMeetsProjectWishes) {
  add_facility(1, "stadium", 2, kYear - 10);
  // With books open for the year, the charge is also added to their projects column, which the
  // reply shows under current.
  add_books(1, kYear);
  db->exec("UPDATE programs SET reserves = 5000000 WHERE id = 1");
  // This booster's wish is met by the stadium: his enthusiasm reaches 100, the old wish moves to
  // met_wish with the year, and a new wish takes its place. The second booster wants a field and
  // must stay as he is.
  const std::int64_t fan = add_booster(1, 10'000, 95, "project:stadium");
  const std::int64_t other = add_booster(1, 10'000, 50, "project:field");

  // Reserves equal to the cost are enough and leave nothing.
  const json::value v = ok("start_project", on("stadium"));
  EXPECT_EQ(v.at("reserves").as_int64(), 0);
  EXPECT_EQ(v.at("current").at("projects").as_int64(), 5'000'000);
  EXPECT_EQ(json::serialize(v.at("facilities").at(0).at("building")), "[3,2029]");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM projects WHERE to_level = 3 AND cost = 5000000 AND started_year = 2027 "
                   "AND ready_year = 2029 AND done = 0 AND renovation = 0"),
            1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM boosters WHERE enthusiasm = 100 AND wish = 'postseason' AND "
                   "met_wish = 'project:stadium' AND met_year = 2027 AND id = " + std::to_string(fan)),
            1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM boosters WHERE wish = 'project:field' AND enthusiasm = 50 AND "
                   "met_wish IS NULL AND id = " + std::to_string(other)),
            1);
}

// A build aims one level above the present one, while a renovation keeps the level: the clubhouse
// goes from 5 to 5. A cost of 3,000,000 is ready in 2028, but the field at 4,000,000 takes until
// 2029.
TEST_F(Projects, CostsTargetsAndReadyYears) {
  db->exec("UPDATE programs SET reserves = 100000000 WHERE id = 1");
  add_facility(1, "indoor", 2, kYear - 4);
  add_facility(1, "clubhouse", 5, kYear - 16);
  add_facility(1, "field", 4, kYear - 3);
  ok("start_project", on("indoor"));  // exactly 3,000,000: one year
  ok("renovate", on("clubhouse"));    // renovating the top level is allowed
  ok("start_project", on("field"));
  // Without books for the year nothing is added to them.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM budgets"), 0);
  // Ordered by id, so the rows come back in the order the three commands were given.
  SQLite::Statement q(*db, "SELECT kind, to_level, cost, ready_year, renovation FROM projects ORDER BY id");
  const std::tuple<std::string, int, std::int64_t, int, int> expected[] = {
      {"indoor", 3, 3'000'000, 2028, 0}, {"clubhouse", 5, 2'625'000, 2028, 1}, {"field", 5, 4'000'000, 2029, 0}};
  for (const auto& e : expected) {
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getString(), std::get<0>(e));
    EXPECT_EQ(q.getColumn(1).getInt(), std::get<1>(e));
    EXPECT_EQ(q.getColumn(2).getInt64(), std::get<2>(e));
    EXPECT_EQ(q.getColumn(3).getInt(), std::get<3>(e));
    EXPECT_EQ(q.getColumn(4).getInt(), std::get<4>(e));
  }
  // 3,000,000 + 2,625,000 + 4,000,000 = 9,625,000, so all three were charged in full even with no
  // books open.
  EXPECT_EQ(scalar("SELECT reserves FROM programs WHERE id = 1"), 100'000'000 - 9'625'000);
}

// The set-ups often break two rules at once, and the message shows which test comes first. The
// clubhouse has a project but no facility row, so renovating it fails for lack of a building
// before the construction test is reached.
TEST_F(Projects, RefusalsInTheirOrderWriteNothing) {
  add_facility(1, "stadium", 5, kYear - 1);
  add_facility(1, "indoor", 1, kYear - 20);
  db->exec("INSERT INTO projects (program_id, kind, to_level, cost, started_year, ready_year) "
           "VALUES (1, 'clubhouse', 1, 600000, 2027, 2028)");
  EXPECT_EQ(run("renovate", on("clubhouse")).text, "there's nothing to renovate");
  EXPECT_EQ(run("start_project", on("stadium")).text, "already at the top level");
  EXPECT_EQ(run("start_project", on("clubhouse")).text, "already under construction");
  ok("renovate", on("indoor"));
  // A renovation holds the facility just as a build does, so the two can't overlap.
  EXPECT_EQ(run("start_project", on("indoor")).text, "already under construction");
  db->exec("UPDATE programs SET reserves = 249999 WHERE id = 1");
  EXPECT_EQ(run("start_project", on("field")).text, "not enough in reserves");
  // One row was inserted by hand and one came from the indoor renovation; none of the refused
  // commands added another.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM projects"), 2);
  EXPECT_EQ(scalar("SELECT reserves FROM programs WHERE id = 1"), 249'999);

  // Both the phase and the program are wrong here, and the phase is reported first.
  db->exec("UPDATE game SET phase = 'preseason', user_program_id = NULL");
  EXPECT_EQ(run("start_project", on("field")).text, "budget decisions are made in the budget phase");
  db->exec("UPDATE game SET phase = 'program_investment'");
  EXPECT_EQ(run("renovate", on("field")).text, "choose a program first");

  // Closes the save, so nothing below reads db. The facility name is tested before the open save:
  // a bad name gets the list of variants, and a good one gets the message about the save.
  session.open.reset();
  const Answer bad = run("start_project", on("arena"));
  EXPECT_NE(bad.text.find("unknown variant `arena`, expected one of `stadium`, `clubhouse`"), std::string::npos)
      << bad.text;
  EXPECT_EQ(run("start_project", on("field")).text, "no save is open");
}

// The project, its charge, the books and the booster wishes stand or fall together.
TEST_F(Projects, AFailureLeavesNoPartOfTheProject) {
  add_books(1, kYear);
  add_booster(1, 10'000, 60, "project:field");
  // RAISE(ABORT) undoes just the statement that fired it, so the project row and the charge
  // disappear only if the command rolls back its whole transaction. The booster must wish for a
  // field, or the trigger wouldn't fire.
  db->exec("CREATE TRIGGER no_wishes BEFORE UPDATE OF wish ON boosters BEGIN SELECT RAISE(ABORT, 'wishes stuck'); END");
  EXPECT_EQ(run("start_project", on("field")).text, "database error: wishes stuck");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM projects"), 0);
  EXPECT_EQ(scalar("SELECT reserves FROM programs WHERE id = 1"), 1'000'000);
  EXPECT_EQ(scalar("SELECT projects FROM budgets"), 0);
  EXPECT_NE(app_log().find("wishes stuck"), std::string::npos);
}

// Works on program 1 with project rows written directly, so target levels and ready years can be
// set without paying for them.
class FinishProjects : public BudgetFixture {
 protected:
  std::pair<std::int64_t, std::int64_t> level_and_opened(const std::string& kind) {
    SQLite::Statement q(*db, "SELECT level, opened_year FROM facilities WHERE program_id = 1 AND kind = ?1");
    q.bind(1, kind);
    // A missing facility fails here, and SQLiteCpp then throws on the column reads below.
    EXPECT_TRUE(q.executeStep());
    return {q.getColumn(0).getInt64(), q.getColumn(1).getInt64()};
  }
  void project(const std::string& kind, int to_level, int ready, int renovation = 0) {
    db->exec("INSERT INTO projects (program_id, kind, to_level, cost, started_year, ready_year, renovation) "
             "VALUES (1, '" + kind + "', " + std::to_string(to_level) + ", 1, 2027, " + std::to_string(ready) + ", " +
             std::to_string(renovation) + ")");
  }
};

// At 30 years a facility loses one level and its opening year moves to 25 years ago, so it has
// five years until the next loss. The dev_center goes from level 3 to 2 and from 1998 to 2003,
// while the field, at 29 years, is untouched until the second call. The clubhouse is older still,
// but its renovation resets it to 2028 at the same level.
TEST_F(FinishProjects, ReadyProjectsTakeEffectAndOldFacilitiesDecay) {
  constexpr std::int64_t kNext = kYear + 1;
  add_facility(1, "stadium", 3, 2000);     // build ready now
  add_facility(1, "clubhouse", 2, 1990);   // renovation ready now
  add_facility(1, "indoor", 1, 2026);      // two-year build, ready later
  add_facility(1, "dev_center", 3, kNext - 30);
  add_facility(1, "field", 2, kNext - 29);
  project("stadium", 4, kNext);
  project("clubhouse", 2, kNext, 1);
  project("indoor", 2, kNext + 1);
  add_program(2, "Other U");
  add_facility(2, "stadium", 0, kNext - 40);
  add_facility(2, "field", 4, kNext - 40);
  db->exec("INSERT INTO projects (program_id, kind, to_level, cost, started_year, ready_year) "
           "VALUES (2, 'field', 5, 1, 2027, 2029)");

  app::finish_facility_projects(*db, kNext);
  EXPECT_EQ(level_and_opened("stadium"), std::make_pair(std::int64_t{4}, kNext));
  EXPECT_EQ(level_and_opened("clubhouse"), std::make_pair(std::int64_t{2}, kNext));
  EXPECT_EQ(level_and_opened("indoor"), std::make_pair(std::int64_t{1}, std::int64_t{2026}));
  EXPECT_EQ(level_and_opened("dev_center"), std::make_pair(std::int64_t{2}, kNext - 25));
  EXPECT_EQ(level_and_opened("field"), std::make_pair(std::int64_t{2}, kNext - 29));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM projects WHERE done = 1"), 2);
  // A level-0 facility never decays; one with a project under way waits for it.
  EXPECT_EQ(scalar("SELECT level * 10000 + opened_year FROM facilities WHERE program_id = 2 AND kind = 'stadium'"),
            kNext - 40);
  EXPECT_EQ(scalar("SELECT level FROM facilities WHERE program_id = 2 AND kind = 'field'"), 4);

  // A year later the indoor build is ready and the field turns 30. Program 2's old field gets
  // level 5 and the year 2029, read as one number: 5 * 10000 + 2029 = 52029.
  app::finish_facility_projects(*db, kNext + 1);
  EXPECT_EQ(level_and_opened("indoor"), std::make_pair(std::int64_t{2}, kNext + 1));
  EXPECT_EQ(level_and_opened("field"), std::make_pair(std::int64_t{1}, kNext + 1 - 25));
  EXPECT_EQ(scalar("SELECT level * 10000 + opened_year FROM facilities WHERE program_id = 2 AND kind = 'field'"),
            5 * 10000 + kNext + 1);
}

}  // namespace
}  // namespace hm::test
