/*
 * Checks the JSON replies of the roster, player_ratings and program_preview commands. Each test
 * fills the fixture's save with a few rows, runs a command and compares order, rounding and fields
 * with what those rows should give. Rows that must not appear, such as departed players, recruits
 * and boosters without a program, are put in beside the others so that a lost filter shows up.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tests/app/world/world_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct ProgramViews : test::WorldFixture {
  // Runs a command that is expected to succeed and parses its answer. A failure is recorded with
  // the error text and gives a null value, so a caller that goes on to as_object() or as_array()
  // throws instead of reading stale data.
  json::value ok(std::string_view command, std::string_view args = "{}") {
    test::Answer a = run(command, args);
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
};

TEST_F(ProgramViews, RosterSortsByPositionThenOverallWithClassYears) {
  // The last argument decides the class: the current year gives IN, one year back FR and four back
  // SR. Five years back or one year ahead falls outside the range and gives "--".
  add_player(1, "SP", 600, "Arm", "Ace", kYear - 1);
  add_player(1, "C", 555, "Low", "Cal", kYear);
  add_player(1, "C", 700, "High", "Cy", kYear - 4);
  add_player(1, "1B", 554, "First", "Fay", kYear - 5);
  add_player(1, "RP", 500, "Late", "Lou", kYear + 1);
  add_player(1, "SS", 500, "Gone", "Gil", kYear - 2, "departed");

  json::object reply = ok("roster", R"({"programId":1})").as_object();
  EXPECT_EQ(reply.at("program").at("school"), "Fixture U");
  const json::array& players = reply.at("players").as_array();
  ASSERT_EQ(players.size(), 5u);
  std::vector<std::string> order;
  for (const json::value& p : players) {
    order.push_back(std::string(p.at("position").as_string()) + " " + std::string(p.at("class").as_string()));
  }
  // Positions follow a fixed order, not the alphabet, with catchers ahead of first base and
  // starters ahead of relievers. Within C the 70 comes before the 56, and the departed shortstop
  // is missing.
  EXPECT_EQ(order, (std::vector<std::string>{"C SR", "C IN", "1B --", "SP FR", "RP --"}));
  // The fixture takes the last name first, so "Low", "Cal" comes out as Cal Low. His 555 tenths
  // are 55.5 and round up to 56.
  EXPECT_EQ(json::serialize(players[1]),
            R"({"id":2,"first_name":"Cal","last_name":"Low","position":"C","class":"IN","bats":"R",)"
            R"("throws":"R","hometown":"Waco","home_state":"TX","potential":"B+","ovr":56,)"
            R"("ratings":[56,56,56,56,56,56,56,56]})");
  // 554 tenths are 55.4 and round down, the other side of the 56 above.
  EXPECT_EQ(players[2].at("ratings").as_array().front(), 55);
  // A pitcher has five ratings where the catcher above has eight.
  EXPECT_EQ(players[3].at("ratings").as_array().size(), 5u);
}

TEST_F(ProgramViews, RosterOfAnEmptyProgramAndOfNoProgram) {
  add_program(2, "Empty");
  json::object reply = ok("roster", R"({"programId":2})").as_object();
  EXPECT_EQ(reply.at("program").at("team_ovr"), 0);
  EXPECT_TRUE(reply.at("players").as_array().empty());
  EXPECT_EQ(run("roster", R"({"programId":99})").text, "that program doesn't exist");
  EXPECT_EQ(run("program_preview", R"({"programId":99})").text, "that program doesn't exist");
  // A mistaken id is no damage to the save: nothing is logged.
  EXPECT_EQ(app_log(), "");
  // The counterpart to the empty log: an unknown position is damage and must be logged. It comes
  // last because the check for an empty log needs a save that is still whole.
  add_player(2, "XX", 500);
  run("roster", R"({"programId":2})");
  EXPECT_NE(app_log().find("save file is damaged: unknown position: XX"), std::string::npos);
}

TEST_F(ProgramViews, PlayerRatingsListsEveryRosteredPlayerByName) {
  add_program(2, "Other", 1);
  add_player(2, "CF", 500, "Brown", "Al");
  const std::int64_t first = add_player(1, "RP", 500, "Adams", "Zed");
  const std::int64_t second = add_player(2, "RP", 600, "Adams", "Zed");
  // A recruit is not on the roster yet, so he must not be listed, although his name would sort
  // first.
  add_player(1, "C", 500, "Adams", "Bo", kYear, "recruit");

  json::array rows = ok("player_ratings").as_array();
  ASSERT_EQ(rows.size(), 3u);
  // Two players share the name Zed Adams. The lower id comes first even though the other has the
  // higher overall.
  EXPECT_EQ(rows[0].at("id"), first);
  EXPECT_EQ(rows[1].at("id"), second);
  EXPECT_EQ(rows[2].at("last_name"), "Brown");
  const json::object& r = rows[1].as_object();
  EXPECT_EQ(r.at("program_id"), 2);
  EXPECT_EQ(r.at("school"), "Other");
  EXPECT_EQ(r.at("conference_id"), 1);
  EXPECT_EQ(r.at("conference"), "FC");
  std::vector<std::string> keys;
  for (const auto& kv : r) keys.emplace_back(kv.key());
  // Boost.JSON keeps keys in the order of insertion, so this fixes the order of the fields as well
  // as their names.
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "first_name", "last_name", "position", "class", "bats", "throws",
                                            "hometown", "home_state", "potential", "ovr", "ratings", "program_id",
                                            "school", "conference_id", "conference"}));
}

TEST_F(ProgramViews, PlayerRatingsFileNamesWithAnInnerCapitalByLetter) {
  for (const char* last : {"Mayer", "MacLeod", "O'Brien", "Mackey", "Oakes", "McBride"}) {
    add_player(1, "CF", 500, last, "Al");
  }
  const json::value rows = ok("player_ratings");
  std::vector<std::string> names;
  for (const json::value& row : rows.as_array()) {
    names.emplace_back(row.at("last_name").as_string());
  }
  // Comparing bytes would put MacLeod before Mackey, since a capital L sorts below a small k.
  // Ignoring case, k comes before l. The apostrophe still counts and sorts below letters, which
  // puts O'Brien ahead of Oakes.
  EXPECT_EQ(names, (std::vector<std::string>{"Mackey", "MacLeod", "Mayer", "McBride", "O'Brien", "Oakes"}));
}

TEST_F(ProgramViews, PreviewShowsMoneyFacilitiesStaffAndTheBestFive) {
  add_program(2, "Preview U");
  // The stadium goes in first but is expected second, so the reply can't simply follow the order
  // of insertion.
  db->exec("INSERT INTO facilities (program_id, kind, level, opened_year) VALUES (2, 'stadium', 3, 2010), "
           "(2, 'dev_center', 1, 2020)");
  // The third booster belongs to no program. Only the first two count, giving 40,000 + 2,500 =
  // 42,500.
  db->exec("INSERT INTO boosters (program_id, first_name, last_name, background, capacity, enthusiasm, wish, "
           "joined_year) VALUES (2, 'A', 'B', 'x', 40000, 50, 'w', 2027), (2, 'C', 'D', 'x', 2500, 50, 'w', 2027), "
           "(NULL, 'E', 'F', 'x', 99999, 50, 'w', 2027)");
  // The head coach is there to be left out: the reply lists assistants only.
  db->exec("INSERT INTO coaches (program_id, first_name, last_name, role, recruiting, scouting, development, salary) "
           "VALUES (2, 'Head', 'Man', 'head', 80, 80, 80, 300000), (2, 'Ann', 'Aide', 'assistant', 60, 34, 49, 90000)");
  // The shortstop and the catcher tie at 60, and the catcher goes in second. He must still come
  // out first, so position order breaks the tie.
  add_player(2, "SS", 600, "Short");
  add_player(2, "C", 600, "Catch");
  // With these four there are six players for five places, and the reliever at 40 is the one
  // dropped.
  for (int tenths : {500, 550, 580, 400}) add_player(2, "RP", tenths, "Arm");

  json::object p = ok("program_preview", R"({"programId":2})").as_object();
  EXPECT_EQ(p.at("reserves"), 250000);
  EXPECT_EQ(json::serialize(p.at("facilities")),
            R"([{"label":"Player Development Center","level":1},{"label":"Stadium","level":3}])");
  EXPECT_EQ(p.at("boosters"), 2);
  EXPECT_EQ(p.at("booster_capacity"), 42500);
  EXPECT_EQ(json::serialize(p.at("assistants")),
            R"([{"id":2,"name":"Ann Aide","role":"assistant","recruiting":60,"scouting":34,"development":49,)"
            R"("salary":90000,"pitches":4,"scouts":2,"picks":2,"dev_change":0}])");
  std::vector<std::string> best;
  for (const json::value& b : p.at("best").as_array()) {
    best.push_back(std::string(b.at("position").as_string()) + std::to_string(b.at("ovr").as_int64()));
  }
  EXPECT_EQ(best, (std::vector<std::string>{"C60", "SS60", "RP58", "RP55", "RP50"}));
}

TEST_F(ProgramViews, PreviewOfABareProgram) {
  add_program(2, "Bare");
  json::object p = ok("program_preview", R"({"programId":2})").as_object();
  // A program without staff, players or boosters still gets every field, with empty lists and
  // zeros. An SQL SUM over no rows is NULL, yet the capacity must read 0.
  EXPECT_EQ(json::serialize(p),
            R"({"reserves":250000,"facilities":[],"boosters":0,"booster_capacity":0,"assistants":[],"best":[]})");
}

}  // namespace
}  // namespace hm::app
