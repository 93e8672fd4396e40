/*
 * Checks the JSON that the read commands rushmore, rushmore_candidates and rushmore_carvings
 * return for one prepared save. SetUp writes seasons and awards, carves 2028 and then has the
 * coach make one pick, so the program's mountain differs from the conference and national ones.
 * The tests read that state through the commands, and some change tables directly to reach cases
 * such as a save with no closed season. The order in SetUp matters: the pick replaces 23, who must
 * already have been carved.
 */
#include <gtest/gtest.h>

#include "tests/app/rushmore/rushmore_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// Eleven qualified seniors at program 1 (20: 10.0 WAR down to 30: 6.0 WAR), 20 with two
// national honors; 12 with one strong 2028 season and two honors. Program 1 won it all in
// 2028. The carving of 2028 put 20 to 23 on every mountain; then the coach picked 12 for 23.
class RushmoreViews : public test::RushmoreSave {
 protected:
  void SetUp() override {
    RushmoreSave::SetUp();
    // This one row is what later gives 20 his titles, omaha, best_finish and best_year values.
    db->exec("UPDATE seasons SET finish = 'champion', conf_rank = 1 WHERE program_id = 1 AND year = 2028");
    for (int i = 0; i <= 10; ++i) career(20 + i, 5000 - 200 * i);
    award(2027, "all_american", std::nullopt, 20);
    award(2028, "player_of_year", std::nullopt, 20);
    player(12);
    line(12, 2028, 2000);
    award(2028, "all_american", std::nullopt, 12);
    // The conference id makes this honor a conference one, so 12 ends with one national and one
    // conference honor.
    award(2028, "player_of_year", 1, 12);
    carve(2028);
    ok("rushmore_pick", R"({"playerId":12,"replaceId":23})");
  }

  // The scope is raw JSON text, so a test can also pass a conference that doesn't exist.
  json::value mountain(const std::string& scope) { return ok("rushmore", R"({"scope":)" + scope + "}"); }
  static std::vector<std::int64_t> ids(const json::value& list, const char* key = "player_id") {
    std::vector<std::int64_t> out;
    for (const json::value& v : list.as_array()) out.push_back(v.at(key).as_int64());
    return out;
  }
  // The face's JSON text with its score (checked on its own) written as null.
  static std::string without_score(json::value face) {
    // The face is taken by value, so blanking the score leaves the caller's document untouched.
    // The score is a computed double and is compared with a tolerance instead of as text.
    face.as_object().at("score") = nullptr;
    return json::serialize(face);
  }
};

TEST_F(RushmoreViews, TheUsersProgramMountainHasFacesNextEventsAndIsEditable) {
  const json::value m = mountain(R"({"kind":"program","id":1})");
  std::vector<std::string> keys;
  for (const auto& entry : m.as_object()) keys.emplace_back(entry.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"faces", "next", "events", "editable", "seasons"}));
  // The pick put 12 in the place of 23, so he is listed with the three carved faces.
  EXPECT_EQ(ids(m.at("faces")), (std::vector<std::int64_t>{20, 21, 22, 12}));
  // 23 was pushed off by the pick; 12 is on the mountain; five at most.
  EXPECT_EQ(ids(m.at("next")), (std::vector<std::int64_t>{24, 25, 26, 27, 28}));
  EXPECT_TRUE(m.at("editable").as_bool());
  // Counts the closed seasons, 2027 and 2028; the current year 2029 has no season row.
  EXPECT_EQ(m.at("seasons").as_int64(), 2);

  const json::value& best = m.at("faces").at(0);
  EXPECT_NEAR(best.at("score").as_double(), 1.0, 1e-12);
  // The war of 1E1 is 10.0, two seasons of 5000 thousandths, in the exponent form Boost.JSON uses
  // for doubles. The honors don't follow the years: player_of_year from 2028 stands before
  // all_american from 2027.
  EXPECT_EQ(without_score(best),
            R"({"player_id":20,"name":"First20 Last20","position":"SS","program_id":1,"school":"One U",)"
            R"("colors":{"primary":"#111111","secondary":"#eeeeee"},"face_key":"20|First20 Last20|Town20, ST",)"
            R"("first":2027,"last":2028,"seasons":2,"war":1E1,"score":null,"qualified":true,"honors":[)"
            R"({"kind":"player_of_year","national":true,"count":1},{"kind":"all_american","national":true,"count":1}],)"
            R"("titles":1,"omaha":1,"best_finish":"champion","best_year":2028,"carved":2028,"picked_by":null})");
  const json::value& picked = m.at("faces").at(3);
  EXPECT_EQ(picked.at("carved").as_int64(), 2029);
  EXPECT_EQ(picked.at("picked_by").as_string(), "Casey Coach");
  EXPECT_FALSE(picked.at("qualified").as_bool());
  // The national honor stands before the conference one, although player_of_year came first for
  // player 20.
  EXPECT_EQ(json::serialize(picked.at("honors")),
            R"([{"kind":"all_american","national":true,"count":1},{"kind":"player_of_year","national":false,"count":1}])");
  for (const json::value& n : m.at("next").as_array()) {
    EXPECT_TRUE(n.at("carved").is_null());
    EXPECT_TRUE(n.at("picked_by").is_null());
  }

  const json::array& events = m.at("events").as_array();
  // Four events come from the carving of 2028 and one from the pick.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(json::serialize(events[0]),
            R"({"year":2029,"player_id":12,"name":"First12 Last12","school":"One U","replaced_id":23,)"
            R"("replaced":"First23 Last23","picked_by":"Casey Coach"})");
  // Events run newest first, so the carved faces appear in reverse: 23, the last one carved, leads
  // and 20 ends the list.
  EXPECT_EQ(ids(json::array(events.begin() + 1, events.end())), (std::vector<std::int64_t>{23, 22, 21, 20}));
  EXPECT_TRUE(events[1].at("replaced_id").is_null());
  EXPECT_TRUE(events[1].at("picked_by").is_null());
}

TEST_F(RushmoreViews, OtherMountainsAreReadOnlyAndShowTheirOwnFaces) {
  const json::value nation = mountain(R"({"kind":"national"})");
  // The pick changed the program's mountain alone, so 23 still has his national place.
  EXPECT_EQ(ids(nation.at("faces")), (std::vector<std::int64_t>{20, 21, 22, 23}));
  EXPECT_FALSE(nation.at("editable").as_bool());
  EXPECT_EQ(ids(nation.at("next")), (std::vector<std::int64_t>{24, 25, 26, 27, 28}));
  EXPECT_FALSE(mountain(R"({"kind":"conference","id":1})").at("editable").as_bool());

  // A national face is shown with his own school, not the user's.
  career(40, 6000, 3);
  // Player 40 was added after the carving. His 12.0 WAR tops the 10.0 of 20, yet he appears under
  // next and not among the faces: next follows the current seasons, while faces wait for a
  // carving.
  const json::value with_mover = mountain(R"({"kind":"national"})");
  const json::value& first = with_mover.at("next").at(0);
  EXPECT_EQ(first.at("player_id").as_int64(), 40);
  EXPECT_EQ(first.at("program_id").as_int64(), 3);
  EXPECT_EQ(first.at("school").as_string(), "Three U");
  EXPECT_EQ(json::serialize(first.at("colors")), R"({"primary":"#333333","secondary":"#cccccc"})");

  // A row whose player is no candidate of the scope is not shown.
  db->exec("INSERT INTO rushmore_faces VALUES ('program', 2, 21, 2028, NULL)");
  // Player 21 belongs to program 1, so the stored row for program 2 must be filtered out when the
  // mountain is read.
  const json::value other = mountain(R"({"kind":"program","id":2})");
  EXPECT_EQ(json::serialize(other), R"({"faces":[],"next":[],"events":[],"editable":false,"seasons":2})");
  // An unknown conference id gives empty lists, whereas an unknown kind is refused as a bad
  // argument.
  EXPECT_EQ(json::serialize(mountain(R"({"kind":"conference","id":99})")),
            R"({"faces":[],"next":[],"events":[],"editable":false,"seasons":2})");

  EXPECT_EQ(error("rushmore", R"({"scope":{"kind":"team","id":1}})"),
            "invalid args `scope` for command `rushmore`: unknown variant `team`, expected one of `national`, "
            "`conference`, `program`");
}

TEST_F(RushmoreViews, BeforeTheFirstCloseEveryListIsEmpty) {
  db->exec("DELETE FROM rushmore_faces");
  db->exec("DELETE FROM rushmore_events");
  db->exec("DELETE FROM seasons");
  // The players' season lines are still there, but without closed seasons nobody is listed. The
  // mountain stays editable because that depends on the coach and not on the lists, as the last
  // check shows.
  EXPECT_EQ(json::serialize(mountain(R"({"kind":"program","id":1})")),
            R"({"faces":[],"next":[],"events":[],"editable":true,"seasons":0})");
  EXPECT_EQ(json::serialize(ok("rushmore_candidates")), "[]");
  db->exec("DELETE FROM coaches");
  EXPECT_FALSE(mountain(R"({"kind":"program","id":1})").at("editable").as_bool());
}

TEST_F(RushmoreViews, CandidatesListTheWholeSchoolInCandidateOrder) {
  const json::value list = ok("rushmore_candidates");
  // All twelve are returned, with no limit of five as in next, and the faces already on the
  // mountain are included.
  const std::vector<std::int64_t> expected = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 12};
  EXPECT_EQ(ids(list), expected);
  for (const json::value& c : list.as_array()) {
    // Both fields are null even for 20, who is on the mountain; this list doesn't report places.
    EXPECT_TRUE(c.at("carved").is_null());
    EXPECT_TRUE(c.at("picked_by").is_null());
  }
  db->exec("UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(error("rushmore_candidates"), "choose a program first");
  // With no program chosen, carvings answers with an empty list where candidates refuses.
  EXPECT_EQ(json::serialize(ok("rushmore_carvings", R"({"year":2028})")), "[]");
}

TEST_F(RushmoreViews, CarvingsListTheYearsAutomaticFacesOfTheThreeMountains) {
  const json::value list = ok("rushmore_carvings", R"({"year":2028})");
  // Four faces on each of three mountains: national, conference 1 and program 1.
  ASSERT_EQ(list.as_array().size(), 12u);
  std::vector<std::string> lines;
  for (const json::value& e : list.as_array()) {
    // Flattens an entry to scope, scope id, title, player and rank, with a dash for a null rank,
    // so that a mismatch is easy to read.
    lines.push_back(std::string(e.at("scope").as_string()) + " " + std::to_string(e.at("scope_id").as_int64()) + " " +
                    std::string(e.at("title").as_string()) + " " + std::to_string(e.at("face").at("player_id").as_int64()) +
                    " " + (e.at("rank").is_null() ? "-" : std::to_string(e.at("rank").as_int64())));
    EXPECT_EQ(e.at("face").at("carved").as_int64(), 2028);
    EXPECT_TRUE(e.at("replaced_id").is_null());
  }
  // Player 23 is still listed for the program, since he was carved there in 2028, but his rank is
  // null because the pick took his place. On the other two mountains he keeps rank 4.
  const std::vector<std::string> expected = {
      "national 0 National 20 1", "national 0 National 21 2", "national 0 National 22 3", "national 0 National 23 4",
      "conference 1 Alpha 20 1",  "conference 1 Alpha 21 2",  "conference 1 Alpha 22 3",  "conference 1 Alpha 23 4",
      "program 1 One U 20 1",     "program 1 One U 21 2",     "program 1 One U 22 3",     "program 1 One U 23 -",
  };
  EXPECT_EQ(lines, expected);
  // The pick of 2029 is no carving.
  EXPECT_EQ(json::serialize(ok("rushmore_carvings", R"({"year":2029})")), "[]");
}

}  // namespace
}  // namespace hm::app
