// Two seasons of a small league from a fixed seed, played by the commands a user sends,
// then every table of the save reduced to a digest of its rows and held against the
// digests this build of the game has always made. Any change in the number or order of
// the random draws, or in a computed double's bits, shows up as a changed table.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/save_db.hpp"
#include "app/lib/session.hpp"
#include "app/save/rules.hpp"
#include "app/save/rules_store.hpp"
#include "app/saves/new_save.hpp"
#include "app/opening/open_save_slot.hpp"
#include "app/saves/save_files.hpp"
#include "app/services/data_folder.hpp"
#include "app/universes/universe_json.hpp"
#include "app/world/build_world.hpp"
#include "tests/app/saves/small_universe.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/season_walk.hpp"
#include "tests/support/table_digests.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

constexpr std::int64_t kSeed = 0x5eed'2027'0b5e;
constexpr int kPrograms = 16;

// The digests the two seasons below have given since the league's rules last changed.
// When a rule change is meant to change the seasons, replace them with the printed ones.
const TableDigests& expected_digests() {
  static const TableDigests digests = {
    // The kept live-year totals, summed from the box lines as they are stored.
    {"league_batting_totals", {18, 0x6d6ba3d811f8a499ULL}},
    {"league_pitching_totals", {2, 0x50ced69d70ed1dcULL}},
    {"player_line_totals", {642, 0xd4d2b7adc268ee75ULL}},
    {"player_position_totals", {380, 0xde402095e600ddabULL}},
    {"team_line_totals", {32, 0x4c08fec432f89901ULL}},
    {"award_finalists", {66, 0xa3c3a27b0091828ULL}},
    {"awards", {260, 0x9e70516780b40418ULL}},
    {"batting_lines", {2092, 0x3b43980e52fd7966ULL}},
    {"boosters", {190, 0x157473f87ff545caULL}},
    {"bracket_teams", {36, 0xae3e10349a11da61ULL}},
    {"brackets", {10, 0xb9587ff6e53a4e2bULL}},
    {"budgets", {32, 0xe8c4e0307b10980fULL}},
    {"coach_awards", {22, 0x9bdf0bfd1e92a166ULL}},
    {"coaches", {225, 0x4641af0753e2dc68ULL}},
    {"commitments", {255, 0xf86876ae5c9f2cb3ULL}},
    {"conference_invites", {0, 0xcbf29ce484222325ULL}},
    {"conferences", {2, 0xc6f8bb34de558af2ULL}},
    {"depth_charts", {0, 0xcbf29ce484222325ULL}},
    {"development", {832, 0x6bbea31aece64240ULL}},
    {"evaluations", {32, 0x3546ec9ebb1fe422ULL}},
    {"facilities", {80, 0xebf3901f3e947f80ULL}},
    {"game", {1, 0x5c1990988904c632ULL}},
    {"games", {1401, 0xb87a0b083204e196ULL}},
    {"growth_factors", {26, 0xa51001d03df14823ULL}},
    {"job_offers", {1, 0x713f2500106ddb49ULL}},
    {"league_years", {2, 0x936f39533ebfe148ULL}},
    {"lineup_cards", {0, 0xcbf29ce484222325ULL}},
    {"live_games", {0, 0xcbf29ce484222325ULL}},
    {"pitching_lines", {883, 0x22d3fbbe24240bd1ULL}},
    {"player_fielding", {585, 0x1e88ca15ece22a9fULL}},
    {"player_seasons", {903, 0x4548dee2865fcef4ULL}},
    {"players", {865, 0x14a16ca5a6836a70ULL}},
    {"position_changes", {0, 0xcbf29ce484222325ULL}},
    {"preseason_rankings", {48, 0x989d4c7984741594ULL}},
    {"programs", {16, 0x828a58c35c8d6c6eULL}},
    {"projects", {11, 0x89d0f7fe01d47ULL}},
    {"promotions", {0, 0xcbf29ce484222325ULL}},
    {"recruit_favorites", {61, 0xdc65dd2e52991dcULL}},
    {"recruit_pitches", {1893, 0xdb61e85e0b67004bULL}},
    {"rivalries", {8, 0x850e4ff94331e90eULL}},
    {"rivalry_heat", {120, 0xacfdd3c5a7708c8dULL}},
    {"rushmore_events", {40, 0x639d8345deb0a245ULL}},
    {"rushmore_faces", {40, 0xda69288c897eca27ULL}},
    {"scouting_reports", {56, 0xf406b83ba0372a56ULL}},
    {"season_bests", {16, 0xa4e23e00d0c17710ULL}},
    {"seasons", {32, 0xf3aee45e66ef51b8ULL}},
    {"standings_odds", {0, 0xcbf29ce484222325ULL}},
    {"training", {397, 0x79eb6feaed6a62dbULL}},
  };
  return digests;
}

TEST(SameSeasons, TwoSeasonsFromOneSeedGiveTheSameRowsInEveryTable) {
  TempDir dir;
  app::reset_data_folder_for_tests();
  app::record_data_folder(dir.path());
  FakePlatform platform(dir.path());
  app::Session session;

  {
    const std::filesystem::path folder = app::saves_dir(platform);
    std::filesystem::create_directories(folder);
    auto db = app::open_save_db(app::save_file_path(folder, "same"));
    app::Rules rules;
    rules.field = 8;
    app::insert_new_game_row(*db, "Same", kSeed);
    app::store_rules(*db, rules);
    app::build_world(*db, app::deserialize_universe(small_universe_json(kPrograms)), kSeed, app::kFirstSeason);
    app::bring_save_up_to_date(*db);
  }

  const CommandRunner run = [&](std::string_view name, const std::string& args) {
    const Answer a = call(session, platform, name, args);
    if (!a.ok) throw std::runtime_error(std::string(name) + " " + args + ": " + a.text);
    return json::parse(a.text);
  };
  run("open_save", R"({"id":"same"})");
  json::value state = run("choose_program", R"({"programId":1,"firstName":"Pat","lastName":"Doe",)"
                                            R"("recruiting":34,"scouting":33,"development":33})");
  for (int phase = 0; phase < 18; ++phase) state = play_phase(run, std::move(state));
  ASSERT_EQ(state.at("phase").as_string(), "preseason");
  ASSERT_EQ(state.at("year").as_int64(), app::kFirstSeason + 2);

  expect_table_digests(table_digests(*session.open->conn), expected_digests());
}

}  // namespace
}  // namespace hm::test
