/*
 * Reads the budget command's reply and compares it with rows written through the fixture. The view
 * only reports, so each test sets up its tables, asks for the budget and asks again after changing
 * them. Worked sums cover the reserves walked back through past books, the aging of facilities,
 * and what a stadium or field has earned against its cost. The last two tests cover the staff and
 * the boosters, whose news depends on a closed season.
 */
#include <gtest/gtest.h>

#include "tests/app/budget/budget_fixture.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

using BudgetView = BudgetFixture;

// Facilities come in a fixed order: stadium 0, clubhouse 1, indoor 2, dev_center 3, field 4. The
// reference points into the view, so it must not be used after the view is assigned again. A bad
// index throws.
const json::object& facility(const json::value& view, std::size_t index) {
  return view.at("facilities").as_array().at(index).as_object();
}

TEST_F(BudgetView, AProgramWithoutBooksOrFacilities) {
  db->exec("UPDATE game SET phase = 'preseason'");  // the view answers in every phase
  add_coach(1, "head", 50, 50, 50);
  const json::value v = ok("budget");
  const json::object& o = v.as_object();
  EXPECT_EQ(o.at("reserves").as_int64(), 1'000'000);
  EXPECT_TRUE(o.at("current").is_null());
  EXPECT_TRUE(o.at("previous").is_null());
  EXPECT_TRUE(o.at("history").as_array().empty());
  EXPECT_TRUE(o.at("grant").is_null());
  // With no books the input is 20, the same as for zero spending.
  EXPECT_EQ(o.at("development_input").as_int64(), 20);
  EXPECT_EQ(o.at("bonus_pitches").as_int64(), 0);
  EXPECT_EQ(o.at("bonus_scouts").as_int64(), 0);
  EXPECT_EQ(o.at("staff_development").as_int64(), 20);

  const char* kinds[] = {"stadium", "clubhouse", "indoor", "dev_center", "field"};
  ASSERT_EQ(o.at("facilities").as_array().size(), 5U);
  // All five kinds are listed even though the program has built none. The money figures are null
  // because there are no books to work them out from.
  for (std::size_t i = 0; i < 5; ++i) {
    const json::object& f = facility(v, i);
    SCOPED_TRACE(kinds[i]);
    EXPECT_EQ(f.at("kind").as_string(), kinds[i]);
    EXPECT_EQ(f.at("level").as_int64(), 0);
    EXPECT_EQ(f.at("upkeep").as_int64(), 0);
    EXPECT_TRUE(f.at("earned").is_null());
    EXPECT_TRUE(f.at("next").at("gain").is_null());
    EXPECT_TRUE(f.at("next").at("new_fans").is_null());
  }
  // The seats a program has without a stadium, and the base from which stadium earnings are
  // counted further down.
  EXPECT_EQ(facility(v, 0).at("capacity").as_int64(), 1'500);
  EXPECT_EQ(facility(v, 1).at("effect").at("appeal").as_int64(), 0);
  // Growth rises by 0.08 a level: 0.84 at level 0, and 0.92 for the indoor facility that counts as
  // level 1 in a later test.
  EXPECT_DOUBLE_EQ(facility(v, 2).at("effect").at("growth").as_double(), 0.84);
  EXPECT_DOUBLE_EQ(facility(v, 4).at("effect").at("ticket").as_double(), 0.0);
  EXPECT_EQ(facility(v, 2).at("label").as_string(), "Indoor Practice Facility");

  db->exec("UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(run("budget").text, "choose a program first");
}

TEST_F(BudgetView, HistoryWalksTheReservesBack) {
  // The stored reserves are the balance after the latest books; earlier balances are worked out
  // from them.
  db->exec("UPDATE programs SET reserves = 5000000 WHERE id = 1");
  add_books(1, 2025, 0, 0, 1'000'000, 900'000);
  add_books(1, 2027, 300'000, 1'250'000, 3'000'000, 950'000);  // outgoing 2,500,000
  const json::value v = ok("budget");
  const json::array& history = v.at("history").as_array();
  ASSERT_EQ(history.size(), 2U);
  EXPECT_EQ(history[1].at("reserves").as_int64(), 5'000'000);
  // 2027 brought in 3,000,000 and spent 2,500,000, a gain of 500,000. Taking that off 5,000,000
  // leaves 4,500,000 at the end of 2025. The missing 2026 changes nothing.
  EXPECT_EQ(history[0].at("reserves").as_int64(), 4'500'000);
  EXPECT_EQ(history[0].at("year").as_int64(), 2025);
  // The member counts are pinned, so adding or dropping a field in the reply has to be matched
  // here.
  EXPECT_EQ(history[1].as_object().size(), 22U);
  EXPECT_EQ(v.at("current").at("year").as_int64(), 2027);
  EXPECT_EQ(v.at("current").as_object().size(), 21U);
  EXPECT_TRUE(v.at("previous").is_null());  // 2025 is not the year before
  EXPECT_EQ(v.at("development_input").as_int64(), 58);
  EXPECT_EQ(v.at("bonus_pitches").as_int64(), 10);
  EXPECT_EQ(v.at("bonus_scouts").as_int64(), 6);

  add_books(1, 2026, 0, 299'999);
  const json::value w = ok("budget");
  // Books for the year directly before the current one are what fill previous.
  EXPECT_EQ(w.at("previous").at("year").as_int64(), 2026);
}

TEST_F(BudgetView, FacilityConditionsOffersAndProjects) {
  add_facility(1, "clubhouse", 3, kYear - 27);  // worn
  add_facility(1, "indoor", 2, kYear - 20);     // dated
  add_facility(1, "dev_center", 5, kYear - 5);  // good, at the top
  add_facility(1, "field", 2, kYear - 30);
  // The project leads to level 2, which the field already has, because a renovation restores a
  // level and doesn't add one.
  db->exec("INSERT INTO projects (program_id, kind, to_level, cost, started_year, ready_year, renovation) "
           "VALUES (1, 'field', 2, 210000, 2027, 2028, 1)");
  const json::value v = ok("budget");

  const json::object& club = facility(v, 1);
  EXPECT_EQ(club.at("condition").as_string(), "worn");
  // Worn takes two levels off, so level 3 counts as 1. Dated takes off one.
  EXPECT_EQ(club.at("effective").as_int64(), 1);
  EXPECT_EQ(club.at("effect").at("appeal").as_int64(), 3);
  // The clubhouse is 27 years old and the date given is three years on, at age 30.
  EXPECT_EQ(club.at("decay_year").as_int64(), kYear + 3);
  EXPECT_EQ(club.at("renovation").at("cost").as_int64(), 840'000);
  EXPECT_EQ(club.at("renovation").at("ready_year").as_int64(), kYear + 1);
  EXPECT_EQ(club.at("opened_year").as_int64(), kYear - 27);
  EXPECT_EQ(club.at("next").at("level").as_int64(), 4);
  EXPECT_EQ(club.at("next").at("cost").as_int64(), 5'000'000);
  EXPECT_EQ(club.at("next").at("ready_year").as_int64(), kYear + 2);
  // The next level is shown at full strength: 3 points of appeal for each of 4 levels, against 3
  // in all for the worn building today.
  EXPECT_EQ(club.at("next").at("effect").at("appeal").as_int64(), 12);

  const json::object& indoor = facility(v, 2);
  EXPECT_EQ(indoor.at("condition").as_string(), "dated");
  EXPECT_FALSE(indoor.at("renovation").is_null());
  // Dated isn't yet worn, so no decay year is given, though a renovation is already on offer.
  EXPECT_TRUE(indoor.at("decay_year").is_null());
  EXPECT_DOUBLE_EQ(indoor.at("effect").at("growth").as_double(), 1.0 - 0.08);

  const json::object& dev = facility(v, 3);
  // Level 5 is the top, so there is nothing to build, and in good condition there is nothing to
  // renovate.
  EXPECT_TRUE(dev.at("next").is_null());
  EXPECT_TRUE(dev.at("renovation").is_null());

  const json::object& field = facility(v, 4);
  // The pair is the level being built and the year it is ready. While work is under way the view
  // offers no upgrade or renovation and gives no decay year, even at 30 years old.
  EXPECT_EQ(json::serialize(field.at("building")), "[2,2028]");
  EXPECT_TRUE(field.at("renovating").as_bool());
  EXPECT_TRUE(field.at("next").is_null());
  EXPECT_TRUE(field.at("renovation").is_null());
  EXPECT_TRUE(field.at("decay_year").is_null());
}

TEST_F(BudgetView, StadiumEarningsNextLevelAndPayback) {
  add_facility(1, "stadium", 1, kYear - 1);
  // Books of 2027: 50 home games, 4,000 fans wanting a seat, 2,500 seated, 11 dollars.
  add_books(1, 2027);
  db->exec("UPDATE budgets SET home_games = 50, demand = 4000, fans = 2500, ticket_price = 1100");
  json::value v = ok("budget");
  const json::object& stadium = facility(v, 0);
  // 2,500 seated less the 1,500 seats that exist without a stadium leaves 1,000 fans owed to it,
  // at 9 dollars for each of 50 games: 450,000.
  EXPECT_EQ(stadium.at("earned").as_int64(), 9 * 1'000 * 50);
  EXPECT_TRUE(stadium.at("payback").is_null());  // no finished build made this level
  const json::object& next = stadium.at("next").as_object();
  EXPECT_EQ(next.at("capacity").as_int64(), 4'000);
  // 4,000 want a seat and 2,500 have one. The new capacity of 4,000 takes in all the remaining
  // 1,500.
  EXPECT_EQ(next.at("new_fans").as_int64(), 1'500);
  EXPECT_EQ(next.at("gain").as_int64(), 600'000);  // 9 x 1,500 x 50 less 75,000 of upkeep
  EXPECT_EQ(next.at("payback_seasons").as_int64(), 5);

  // The build that made level 1 was ready in 2025: 2024 (before it) and 2026 (no home
  // games) do not count; a season like 2027's first books earns 450,000 - 36,000.
  db->exec("INSERT INTO projects (program_id, kind, to_level, cost, started_year, ready_year, done) "
           "VALUES (1, 'stadium', 1, 500000, 2023, 2025, 1)");
  add_books(1, 2024);
  add_books(1, 2025);
  add_books(1, 2026);
  // 2026 is left out so that it keeps no home games. 2024 gets the same figures as the others,
  // which shows that its year alone excludes it.
  db->exec("UPDATE budgets SET home_games = 50, demand = 4000, fans = 2500, ticket_price = 1100 WHERE year <> 2026");
  // Must follow the update above, which would otherwise overwrite it. A crowd of 1,000 fits in the
  // 1,500 old seats, so the stadium earns nothing and just costs its upkeep.
  db->exec("UPDATE budgets SET demand = 1000, fans = 1000 WHERE year = 2027");
  v = ok("budget");
  const json::object& paid = facility(v, 0).at("payback").as_object();
  EXPECT_EQ(paid.at("cost").as_int64(), 500'000);
  // 2025: 414,000; 2027: nobody above the old seats, -36,000.
  EXPECT_EQ(paid.at("returned").as_int64(), 414'000 - 36'000);
  // The total is 378,000, and even the peak of 414,000 after 2025 stays under the cost of 500,000.
  EXPECT_TRUE(paid.at("paid_year").is_null());

  // With this cost the 414,000 of 2025 is enough, while the later total of 378,000 again isn't.
  db->exec("UPDATE projects SET cost = 400000");
  v = ok("budget");
  // Reached in 2025 and kept, though the total fell below the cost again.
  EXPECT_EQ(facility(v, 0).at("payback").at("paid_year").as_int64(), 2025);
}

TEST_F(BudgetView, FieldEarnsItsTicketStepPerEffectiveLevel) {
  // The age lowers what the field earns now; payback below follows only the third level's own
  // step.
  add_facility(1, "field", 3, kYear - 20);  // dated: counts as level 2
  db->exec("INSERT INTO projects (program_id, kind, to_level, cost, started_year, ready_year, done) "
           "VALUES (1, 'field', 3, 250000, 2024, 2025, 1)");
  add_books(1, 2025);
  add_books(1, 2027);
  db->exec("UPDATE budgets SET home_games = 50, demand = 4000, fans = 2500, ticket_price = 1100");
  const json::value v = ok("budget");
  const json::object& field = facility(v, 4);
  // 1.25 dollars for each of 50 x 2,500 fans, twice.
  EXPECT_EQ(field.at("earned").as_int64(), 2 * 156'250);
  // Each season of the third level: 156,250 less its 30,000 of upkeep.
  const json::object& paid = field.at("payback").as_object();
  EXPECT_EQ(paid.at("returned").as_int64(), 2 * 126'250);
  // One season returns 126,250, short of the 250,000 cost; the second brings 252,500, so 2027 is
  // the year it is paid.
  EXPECT_EQ(paid.at("paid_year").as_int64(), 2027);
  EXPECT_EQ(field.at("next").at("gain").as_int64(), 156'250 - 125'000);
  // The gain is 31,250 a season, and 80 of those come to 2,500,000.
  EXPECT_EQ(field.at("next").at("payback_seasons").as_int64(), 80);
  // A better field adds no seats, so there are no new fans to count.
  EXPECT_TRUE(field.at("next").at("new_fans").is_null());
}

TEST_F(BudgetView, StaffHeadFirstWithTheirEffects) {
  const std::int64_t a60 = add_coach(1, "assistant", 40, 40, 60);
  add_coach(1, "assistant", 40, 40, 50);
  add_coach(1, "assistant", 40, 40, 40);
  // The lowest development but the highest recruiting and scouting, so the two kinds of effect can
  // be told apart.
  const std::int64_t a30 = add_coach(1, "assistant", 100, 100, 30);
  const std::int64_t head = add_coach(1, "head", 0, 0, 70);
  // Belongs to no program and must not appear, which leaves five of the six coaches.
  add_coach(std::nullopt, "assistant", 99, 99, 99);
  const json::value v = ok("budget");
  const json::array& staff = v.at("staff").as_array();
  ASSERT_EQ(staff.size(), 5U);
  // The head was added last and still comes first.
  EXPECT_EQ(staff[0].at("id").as_int64(), head);
  EXPECT_EQ(staff[0].at("dev_change").as_int64(), 0);
  EXPECT_EQ(staff[1].at("id").as_int64(), a60);
  EXPECT_EQ(staff[1].at("dev_change").as_int64(), -8);
  EXPECT_EQ(staff[4].at("id").as_int64(), a30);
  // Three other assistants develop better, so this one makes no difference to the staff figure,
  // yet still brings pitches and scouts.
  EXPECT_EQ(staff[4].at("dev_change").as_int64(), 0);
  EXPECT_EQ(staff[4].at("pitches").as_int64(), 6);
  EXPECT_EQ(staff[4].at("scouts").as_int64(), 3);
  EXPECT_EQ(staff[0].at("picks").as_int64(), 3);
  // A head with 0 in recruiting and scouting still brings some of each.
  EXPECT_EQ(staff[0].at("pitches").as_int64(), 2);
  EXPECT_EQ(v.at("staff_development").as_int64(), 55);
}

TEST_F(BudgetView, BoostersAfterTheLastClose) {
  // Before any season has closed nobody is new and nobody has departed.
  add_booster(1, 50'000, 60, "cws", kYear + 1);
  json::value v = ok("budget");
  EXPECT_FALSE(v.at("boosters").at(0).at("new").as_bool());
  EXPECT_TRUE(v.at("departed").as_array().empty());

  db->exec("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, "
           "prestige_after) VALUES (1, 2027, 30, 20, 10, 10, 2, 'regional', 50, 50)");
  const std::int64_t met = add_booster(1, 90'000, 70, "wins:40");
  db->exec("UPDATE boosters SET prior_enthusiasm = 55, met_wish = 'postseason', met_year = 2027, "
           "last_gift = 80000, prior_gift = 70000 WHERE id = " + std::to_string(met));
  add_booster(1, 70'000, 50, "project:arena");
  add_program(2, "Rival U");
  // Created under the rival and then detached, so left_program is the one link that puts him among
  // this program's departed.
  const std::int64_t left = add_booster(2, 10'000, 5, "postseason");
  db->exec("UPDATE boosters SET left_program = 1, left_year = 2027, program_id = NULL WHERE id = " +
           std::to_string(left));
  // Wish texts take their event names from here, so the same stored wish can read differently in
  // another save.
  db->exec("UPDATE game SET naming = '{\"playoff\":\"Big Dance\",\"series_trip\":\"the Series\"}'");

  v = ok("budget");
  const json::array& boosters = v.at("boosters").as_array();
  ASSERT_EQ(boosters.size(), 3U);
  // Largest capacity first: 90,000, 70,000, 50,000, though they were added in another order.
  EXPECT_EQ(boosters[0].at("capacity").as_int64(), 90'000);
  EXPECT_EQ(boosters[0].at("wish").as_string(), "Win 40 games");
  // 70 now less 55 before.
  EXPECT_EQ(boosters[0].at("enthusiasm_change").as_int64(), 15);
  EXPECT_EQ(boosters[0].at("met").as_string(), "Make the Big Dance");
  EXPECT_EQ(boosters[0].at("prior_gift").as_int64(), 70'000);
  EXPECT_FALSE(boosters[0].at("new").as_bool());
  EXPECT_EQ(boosters[1].at("wish").as_string(), "project:arena");  // shown as stored
  // No earlier value is stored, so the change is null and not 0.
  EXPECT_TRUE(boosters[1].at("enthusiasm_change").is_null());
  EXPECT_EQ(boosters[2].at("wish").as_string(), "Reach the Series");
  EXPECT_TRUE(boosters[2].at("new").as_bool());
  EXPECT_EQ(boosters[2].at("name").as_string(), "Bo Oster");
  EXPECT_EQ(boosters[2].as_object().size(), 12U);
  ASSERT_EQ(v.at("departed").as_array().size(), 1U);
  EXPECT_EQ(v.at("departed").at(0).at("id").as_int64(), left);
}

}  // namespace
}  // namespace hm::test
