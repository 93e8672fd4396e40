/*
 * Runs the recruiting commands against a fixture database and checks the board rows, the recruit
 * cards and the refusals. Expected values come from two independent places: SQL on the same
 * database, and the engine's own world and preference order loaded from it. Tests change state
 * through commands or direct SQL and then ask for the board again, since a reply already held does
 * not change. Recruiting has to be open before any of this, which the fixture's SetUp does.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/recruiting/recruiting_world_loader.hpp"
#include "engine/recruiting/commitment.hpp"
#include "engine/recruiting/interest.hpp"
#include "tests/app/recruiting/recruiting_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// The base SetUp has to come first, because open_recruiting works on the database it prepares.
struct Board : test::RecruitingFixture {
  void SetUp() override {
    RecruitingFixture::SetUp();
    open_recruiting();
  }
  // Builds a one-field argument, for example {"id":7} for key id and 7.
  std::string id_arg(const char* key, std::int64_t id) { return std::string(R"({")") + key + R"(":)" + std::to_string(id) + "}"; }
  // Returns a copy of the row. A missing id is recorded as a failure and gives an empty object, on
  // which a later at() throws and ends the test.
  json::object row_of(const json::value& board, std::int64_t id) {
    for (const json::value& r : board.as_array())
      if (r.at("id").as_int64() == id) return r.as_object();
    ADD_FAILURE() << "no row " << id;
    return {};
  }
};

TEST_F(Board, OneRowPerRecruitWithWhatTheStaffCanSee) {
  // No scouting coverage at all: only scouted recruits show bands.
  db->exec("UPDATE coaches SET scouting = 0");
  const std::int64_t scouted = first_recruit();
  EXPECT_TRUE(ok("scout", id_arg("recruitId", scouted)).is_null());
  json::value board = ok("recruits");
  ASSERT_EQ(board.as_array().size(), 30u);
  // The keys are listed in reply order, and a Boost.JSON object iterates in insertion order, so
  // moving a field fails the test too. The size is asserted first so that k cannot run past the
  // list.
  const char* keys[] = {"id", "first_name", "last_name", "position", "hometown", "home_state", "stars", "ovr",
                        "potential", "scouted", "interest", "rank", "pitched_this_week", "pitches", "gained",
                        "busts", "weeks", "target", "signed_with", "leading", "line", "national_rank",
                        "position_rank", "miles", "depth", "need", "rival", "rival_colors", "margin", "gap"};
  const json::object first = board.as_array()[0].as_object();
  ASSERT_EQ(first.size(), std::size(keys));
  std::size_t k = 0;
  for (const auto& entry : first) EXPECT_EQ(entry.key(), keys[k++]);

  // A band is given by its two ends, so hi minus lo is 4 for a scouted recruit. Without coverage
  // the others have null instead of a wide band.
  for (const json::value& v : board.as_array()) {
    const json::object& r = v.as_object();
    if (r.at("id").as_int64() == scouted) {
      EXPECT_TRUE(r.at("scouted").as_bool());
      EXPECT_EQ(r.at("ovr").at("hi").as_int64() - r.at("ovr").at("lo").as_int64(), 4);
      EXPECT_TRUE(r.at("potential").is_string());
    } else {
      EXPECT_TRUE(r.at("ovr").is_null());
      EXPECT_TRUE(r.at("potential").is_null());
    }
    EXPECT_TRUE(r.at("line").is_null());
    EXPECT_FALSE(r.at("leading").as_bool());
    // The depth chart counts the user's returning players at his position.
    EXPECT_EQ(r.at("depth").as_int64(),
              scalar("SELECT COUNT(*) FROM players WHERE program_id = 1 AND status = 'rostered' AND hs_class < 2027 "
                     "AND position = '" + std::string(r.at("position").as_string()) + "'"));
  }

  // Coverage of every recruit: the others show the 11-point band.
  db->exec("UPDATE coaches SET scouting = 40");
  // The same recruits are asked for again: the scouted one keeps the narrow band, and the ends of
  // the others now lie 10 apart.
  board = ok("recruits");
  for (const json::value& v : board.as_array()) {
    const json::object& r = v.as_object();
    const std::int64_t width = r.at("ovr").at("hi").as_int64() - r.at("ovr").at("lo").as_int64();
    EXPECT_EQ(width, r.at("scouted").as_bool() ? 4 : 10);
  }
}

TEST_F(Board, PlaceRivalAndMarginsFollowThePreferenceOrder) {
  // interest_at takes positions in the world, not ids, so the loop keeps the index i for the
  // recruit and converts program ids with program_index.
  const engine::RecruitingWorld world = load_recruiting_world(*db);
  const json::value board = ok("recruits");
  for (std::size_t i = 0; i < world.recruits.size(); ++i) {
    const json::object r = row_of(board, world.recruits[i].id);
    const auto order = engine::preference_order(world, i);
    const auto at = static_cast<std::size_t>(std::find(order.begin(), order.end(), kUser) - order.begin());
    // No ties of whole keys here: the place is the user's index in the order.
    EXPECT_EQ(r.at("rank").as_int64(), static_cast<std::int64_t>(at + 1));
    // The rival is the program just ahead of the user, or the runner-up when the user leads. With
    // the order 4, 1, 7 and user 1, the place is 2 and the rival is 4; with 1, 4, 7 the rival is
    // again 4.
    const std::int64_t rival = at > 0 ? order[at - 1] : order[1];
    EXPECT_EQ(r.at("rival").as_string(), "School " + std::to_string(rival));
    const auto u = *world.program_index(kUser);
    const auto p = *world.program_index(rival);
    EXPECT_EQ(r.at("margin").as_int64(), world.interest_at(i, u) - world.interest_at(i, p));
    // The gap is measured against the highest interest among the other programs, the margin
    // against the rival alone. If the user has 50 behind 60 and 55, the margin is -5 and the gap
    // -10.
    std::int32_t best = INT32_MIN;
    for (std::size_t q = 0; q < world.programs.size(); ++q)
      if (q != u) best = std::max(best, world.interest_at(i, q));
    EXPECT_EQ(r.at("gap").as_int64(), world.interest_at(i, u) - best);
    EXPECT_EQ(r.at("interest").as_int64(), world.interest_at(i, u));
  }
}

TEST_F(Board, PitchesAndStarsShowOnTheRow) {
  const std::int64_t r = first_recruit();
  ok("pitch_auto", R"({"recruitId":)" + std::to_string(r) + R"(,"coachId":)" + std::to_string(staff(kUser)[0]) + "}");
  // A second pitch is written straight into the table for week 3, by another coach, as a bust with
  // no gain. The first one was made by command in week 1.
  db->exec("INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted) VALUES (2027, 3, " +
           std::to_string(r) + ", 1, " + std::to_string(staff(kUser)[1]) + ", 0, 1)");
  const json::object row = row_of(ok("recruits"), r);
  // There is one entry per week: 1 for a pitch that held, 2 for a bust, 0 for none. The bust still
  // counts as a pitch but adds nothing to gained.
  EXPECT_EQ(json::serialize(row.at("weeks")), "[1,0,2,0]");
  EXPECT_EQ(row.at("pitches").as_int64(), 2);
  EXPECT_EQ(row.at("busts").as_int64(), 1);
  EXPECT_EQ(row.at("gained").as_int64(), scalar("SELECT gain FROM recruit_pitches WHERE week = 1"));
  EXPECT_TRUE(row.at("pitched_this_week").as_bool());
  // No target command has run yet, so the star comes from pitch_auto.
  EXPECT_TRUE(row.at("target").as_bool());

  // Setting a star to the state it already has succeeds: clearing twice is accepted, and starring
  // twice leaves a single row.
  EXPECT_TRUE(ok("target_recruit", R"({"recruitId":)" + std::to_string(r) + R"(,"on":false})").is_null());
  EXPECT_TRUE(ok("target_recruit", R"({"recruitId":)" + std::to_string(r) + R"(,"on":false})").is_null());
  EXPECT_FALSE(row_of(ok("recruits"), r).at("target").as_bool());
  ok("target_recruit", R"({"recruitId":)" + std::to_string(r) + R"(,"on":true})");
  ok("target_recruit", R"({"recruitId":)" + std::to_string(r) + R"(,"on":true})");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_favorites"), 1);
}

TEST_F(Board, OnlyRecruitsOfThisClassCanBeStarredOrScouted) {
  // The veteran is a real player who is not a recruit, so finding the id among the players is not
  // enough to be accepted.
  const std::int64_t veteran = scalar("SELECT MIN(id) FROM players WHERE status = 'rostered'");
  EXPECT_EQ(run("target_recruit", R"({"recruitId":)" + std::to_string(veteran) + R"(,"on":true})").text,
            "not a recruit in this class");
  EXPECT_EQ(run("target_recruit", R"({"recruitId":424242,"on":true})").text, "not a recruit in this class");
  // Refused before any capacity is used, even with none left.
  EXPECT_EQ(run("scout", id_arg("recruitId", veteran)).text, "not a recruit in this class");
  // Counts cannot be negative, so a sum of 0 means that neither table got a row from the refused
  // calls.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM recruit_favorites") + scalar("SELECT COUNT(*) FROM scouting_reports"), 0);
}

// The two commands differ without a user program: the board succeeds with an empty array, while a
// card is refused even for a real recruit.
TEST_F(Board, WithoutAProgramTheBoardIsEmptyAndEveryCardIsRefused) {
  db->exec("UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(run("recruits").text, "[]");
  EXPECT_EQ(run("recruit", id_arg("id", first_recruit())).text, "not a recruit in this class");
}

TEST_F(Board, TheCardBreaksInterestDownForTheTenFavouritesAndTheUser) {
  // Twelve programs so the user can fall outside the ten.
  shape.conference_sizes = {6, 6};
  // SetUp has already built a world with the default shape, so it is torn down and built again for
  // the new sizes to apply.
  TearDown();
  RecruitingFixture::SetUp();
  open_recruiting();
  ok("scout", id_arg("recruitId", first_recruit()));
  const engine::RecruitingWorld world = load_recruiting_world(*db);
  bool saw_mine = false;
  for (std::size_t i = 0; i < world.recruits.size(); ++i) {
    const json::value card = ok("recruit", id_arg("id", world.recruits[i].id));
    const json::array& top = card.at("top").as_array();
    ASSERT_EQ(top.size(), 10u);
    const auto order = engine::preference_order(world, i);
    bool user_in_top = false;
    for (std::size_t j = 0; j < top.size(); ++j) {
      const json::object& line = top[j].as_object();
      EXPECT_EQ(line.at("program_id").as_int64(), order[j]);
      EXPECT_EQ(line.at("rank").as_int64(), static_cast<std::int64_t>(j + 1));
      // The total has to equal the sum of the named parts plus the pitches, which are kept outside
      // the parts.
      std::int64_t parts = 0;
      for (const auto& part : line.at("parts").as_object()) parts += part.value().as_int64();
      EXPECT_EQ(line.at("total").as_int64(), parts + line.at("pitches").as_int64());
      user_in_top = user_in_top || order[j] == kUser;
    }
    // The user's own line is sent separately exactly when he is not among the ten. With twelve
    // programs his rank is then 11 or 12.
    EXPECT_EQ(card.at("mine").is_null(), user_in_top);
    if (!user_in_top) {
      saw_mine = true;
      EXPECT_GT(card.at("mine").at("rank").as_int64(), 10);
    }
    EXPECT_EQ(card.at("recruit").at("id").as_int64(), world.recruits[i].id);
    // Ratings appear for the scouted recruit alone, who is first in the world: five for a pitcher,
    // eight for other positions.
    EXPECT_EQ(card.at("ratings").is_null(), i != 0);
    if (i == 0) EXPECT_EQ(card.at("ratings").as_array().size(), engine::is_pitcher_position(world.recruits[0].position) ? 5u : 8u);
    EXPECT_TRUE(card.at("pitches").as_array().empty());
    EXPECT_TRUE(card.at("reach").is_int64());
  }
  // Without this the checks on the separate line could be skipped for each recruit and the test
  // would still pass.
  EXPECT_TRUE(saw_mine);
  const std::int64_t veteran = scalar("SELECT MIN(id) FROM players WHERE status = 'rostered'");
  EXPECT_EQ(run("recruit", id_arg("id", veteran)).text, "not a recruit in this class");
}

}  // namespace
}  // namespace hm::app
