#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/save_db.hpp"
#include "app/db/write_watch.hpp"
#include "app/lib/session.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/rushmore/close_careers.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/rushmore/rushmore_faces.hpp"
#include "app/saves/save_files.hpp"
#include "app/services/data_folder.hpp"
#include "engine/rushmore/rushmore_scores.hpp"
#include "tests/app/profile/award_year_fixture.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/save_fixtures.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using engine::Scope;

// A small league of two conferences plays 2027 and 2028 through the commands, program 1
// the user's with head coach 900; a quarter of the players are seniors in 2027, a quarter
// in 2028.
class RushmoreCloses : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_data_folder_for_tests();
    record_data_folder(dir.path());
    auto owned = league();
    db = owned.get();
    session.open.emplace(OpenSave{"closes", std::move(owned), {}});
  }

  static std::unique_ptr<SQLite::Database> league() {
    auto owned = test::memory_save_at_version(43);
    test::build_league(*owned, {});
    owned->exec("UPDATE game SET user_program_id = 1");
    // Four classes, so that careers end in each year.
    owned->exec("UPDATE players SET hs_class = 2023 + id % 4");
    owned->exec("INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) "
                "VALUES (900, 1, 'Pat', 'Doe', 'head', 50)");
    return owned;
  }

  json::value ok(std::string_view command, const std::string& args = "{}") { return ok_in(session, command, args); }
  json::value ok_in(Session& in, std::string_view command, const std::string& args = "{}") {
    const test::Answer a = test::call(in, platform, command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
  std::string rows(const std::string& sql) { return test::rows_text(*db, sql); }

  // Advances, playing each phase out, until the phase is `target` of `year`.
  void advance_to(const std::string& target, std::int64_t year) { advance_in(session, target, year); }
  void advance_in(Session& in, const std::string& target, std::int64_t year) {
    SQLite::Database& conn = *in.open->conn;
    for (int guard = 0; guard < 30; ++guard) {
      if (test::rows_text(conn, "SELECT phase, year FROM game") == target + "," + std::to_string(year) + ";") return;
      const std::string phase = test::rows_text(conn, "SELECT phase FROM game");
      if (phase == "regular_season;" || phase == "postseason;") ok_in(in, "sim", R"({"scope":"phase"})");
      if (phase == "recruiting;") conn.exec("UPDATE game SET recruiting_week = 6, signing_wave = 3");
      ok_in(in, "advance");
    }
    FAIL() << "never reached " << target << " " << year;
  }

  test::TempDir dir;
  test::FakePlatform platform{dir.path()};
  Session session;
  SQLite::Database* db = nullptr;
};

TEST_F(RushmoreCloses, ClosesCarveTheMountainsAnOldSaveGetsThemBackAndNewcomersReplaceTheWeakest) {
  advance_to("postseason_wrap", 2027);
  // One season each: nobody qualifies yet.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM rushmore_faces"), "0;");
  EXPECT_EQ(ok("rushmore", R"({"scope":{"kind":"program","id":1}})").at("seasons").as_int64(), 1);

  advance_to("postseason_wrap", 2028);
  ASSERT_GT(std::stoi(rows("SELECT COUNT(*) FROM rushmore_faces")), 0);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM rushmore_faces WHERE scope = 'national' AND scope_id = 0"), "4;");
  // The first carving fills free places only: every face logged once, with nobody replaced.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM rushmore_events"), rows("SELECT COUNT(*) FROM rushmore_faces"));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM rushmore_events WHERE year != 2028 OR replaced_id IS NOT NULL "
                 "OR picked_by IS NOT NULL"),
            "0;");

  // Each mountain holds its four best qualified candidates as of 2028, logged best first.
  const engine::RushmoreCareers careers = load_rushmore_careers(*db);
  const engine::RushmoreSelection selection = engine::select_rushmore_faces(careers.seasons, careers.players, 2028);
  const MountainFaces faces = load_rushmore_faces(*db);
  std::size_t mountains = 0;
  for (const auto& [scope, list] : selection) {
    std::vector<std::int64_t> best;
    for (const engine::RushmoreCandidate& c : list) {
      if (engine::qualified(c) && best.size() < 4) best.push_back(c.player_id);
    }
    SQLite::Statement logged(*db, "SELECT player_id FROM rushmore_events WHERE scope = ?1 AND scope_id = ?2 ORDER BY rowid");
    logged.bind(1, std::string(scope_text(scope)));
    logged.bind(2, scope_id(scope));
    std::vector<std::int64_t> order;
    while (logged.executeStep()) order.push_back(logged.getColumn(0).getInt64());
    EXPECT_EQ(order, best) << scope_text(scope) << " " << scope.id;
    if (!best.empty()) ++mountains;
  }
  EXPECT_EQ(faces.size(), mountains);

  // The user's mountain as the view answers it.
  const json::value view = ok("rushmore", R"({"scope":{"kind":"program","id":1}})");
  EXPECT_EQ(std::to_string(view.at("faces").as_array().size()) + ";",
            rows("SELECT COUNT(*) FROM rushmore_faces WHERE scope = 'program' AND scope_id = 1"));
  EXPECT_EQ(view.at("events").as_array().size(), view.at("faces").as_array().size());
  EXPECT_LE(view.at("next").as_array().size(), 5u);
  EXPECT_TRUE(view.at("editable").as_bool());
  EXPECT_EQ(view.at("seasons").as_int64(), 2);
  for (const json::value& f : view.at("faces").as_array()) EXPECT_EQ(f.at("carved").as_int64(), 2028);
  EXPECT_FALSE(ok("rushmore", R"({"scope":{"kind":"national"}})").at("editable").as_bool());

  // The same save without its mountains, opened again.
  const std::string carved_faces = rows("SELECT * FROM rushmore_faces ORDER BY scope, scope_id, player_id");
  const std::string carved_events = rows("SELECT * FROM rushmore_events ORDER BY rowid");
  std::filesystem::create_directories(saves_dir(platform));
  const std::filesystem::path file = save_file_path(saves_dir(platform), "old");
  db->backup(file.c_str(), SQLite::Database::Save);
  {
    SQLite::Database old(file.string(), SQLite::OPEN_READWRITE);
    old.exec("DELETE FROM rushmore_faces");
    old.exec("DELETE FROM rushmore_events");
  }
  ok("open_save", R"({"id":"old"})");
  db = session.open->conn.get();
  EXPECT_EQ(rows("SELECT * FROM rushmore_faces ORDER BY scope, scope_id, player_id"), carved_faces);
  EXPECT_EQ(rows("SELECT * FROM rushmore_events ORDER BY rowid"), carved_events);

  // A third close: the class of 2029 passes faces of 2028, and each mountain logs its
  // newcomers best first, each replacing the weakest face still unpaired.
  advance_to("postseason_wrap", 2029);
  const engine::RushmoreCareers later = load_rushmore_careers(*db);
  const engine::RushmoreSelection as_of_2029 = engine::select_rushmore_faces(later.seasons, later.players, 2029);
  SQLite::Statement carved(*db,
                           "SELECT scope, scope_id, player_id, replaced_id FROM rushmore_events WHERE year = 2029 "
                           "ORDER BY scope, scope_id, rowid");
  std::map<Scope, std::vector<std::pair<std::int64_t, std::optional<std::int64_t>>>> by_mountain;
  while (carved.executeStep()) {
    const std::string kind = carved.getColumn(0).getString();
    const Scope scope{kind == "national" ? Scope::Kind::national
                                         : kind == "conference" ? Scope::Kind::conference : Scope::Kind::program,
                      carved.getColumn(1).getInt64()};
    by_mountain[scope].emplace_back(carved.getColumn(2).getInt64(),
                                    carved.getColumn(3).isNull() ? std::nullopt
                                                                 : std::optional(carved.getColumn(3).getInt64()));
  }
  carved.reset();
  std::size_t replacements = 0;
  for (const auto& [scope, added] : by_mountain) {
    const auto& list = as_of_2029.at(scope);
    for (std::size_t i = 1; i < added.size(); ++i) {
      EXPECT_GE(engine::candidate_score(list, added[i - 1].first), engine::candidate_score(list, added[i].first));
      if (added[i].second) {
        ASSERT_TRUE(added[i - 1].second) << "a newcomer filled a free place before a better one replaced a face";
        EXPECT_LE(engine::candidate_score(list, *added[i - 1].second), engine::candidate_score(list, *added[i].second));
      }
    }
    for (const auto& [player, replaced] : added) {
      if (!replaced) continue;
      ++replacements;
      EXPECT_EQ(rows("SELECT COUNT(*) FROM rushmore_faces WHERE scope = '" + std::string(scope_text(scope)) +
                     "' AND scope_id = " + std::to_string(scope_id(scope)) + " AND player_id = " + std::to_string(*replaced)),
                "0;");
    }
  }
  EXPECT_GT(replacements, 0u);
}

// Each close takes the careers kept before it, or (in a save's file, nothing kept) reads
// them from the save as it stood before the close on a connection of its own, and reads
// only its own year's seasons beside them: the careers, the faces and their log are those
// of a save that keeps nothing and reads every stored season at each close.
TEST_F(RushmoreCloses, ClosesBesideCareersTakenBeforeThemCarveAsWholeReadsDo) {
  Session whole;
  whole.open.emplace(OpenSave{"whole", league(), {}});
  SQLite::Database& plain = *whole.open->conn;
  const std::filesystem::path file = dir.path() / "beside.sqlite";
  league()->backup(file.c_str(), SQLite::Database::Save);
  Session beside;
  beside.open.emplace(OpenSave{"beside", open_save_db(file), {}});
  SQLite::Database& filed = *beside.open->conn;
  std::size_t faces = 0;
  for (std::int64_t year = 2027; year <= 2030; ++year) {
    SCOPED_TRACE(year);
    advance_to("postseason", year);
    ok("sim", R"({"scope":"phase"})");
    // Read as a command reads it, into the save's own slots, where the close looks.
    std::shared_ptr<const KeptRushmore> kept;
    std::shared_ptr<const KeptRushmore> found;
    with_open_save(session, [&](OpenSave& save) {
      kept = kept_rushmore(*save.conn);
      found = current_kept_rushmore(*save.conn);
    });
    ASSERT_EQ(found, kept);
    ok("advance");
    ASSERT_EQ(rows("SELECT phase, year FROM game"), "postseason_wrap," + std::to_string(year) + ";");
    const engine::RushmoreCareers read = load_finished_careers(*db, year);
    const engine::RushmoreCareers from_kept = load_finished_careers(*db, year, kept.get());
    EXPECT_EQ(from_kept.seasons, read.seasons);
    EXPECT_EQ(from_kept.players, read.players);

    advance_in(beside, "postseason", year);
    ok_in(beside, "sim", R"({"scope":"phase"})");
    ASSERT_EQ(current_kept_rushmore(filed), nullptr);
    {
      CloseCareers taken(filed);
      const CloseCareers::Taken got = taken.get();
      ASSERT_NE(got.careers, nullptr);
      ASSERT_NE(got.players, nullptr);
      ok_in(beside, "advance");
      const engine::RushmoreCareers from_taken = load_finished_careers(filed, year, got.careers, *got.players);
      EXPECT_EQ(from_taken.seasons, read.seasons);
      EXPECT_EQ(from_taken.players, read.players);
      // Made ready before the close, then given the year's own seasons.
      EarlierCareers* earlier = taken.earlier(year);
      ASSERT_NE(earlier, nullptr);
      std::optional<FinishedSeasons> finished = add_year_seasons(filed, *earlier);
      ASSERT_TRUE(finished);
      std::vector<engine::RushmoreSeason> in_order;
      for (const engine::RushmoreSeason* s : finished->rows) in_order.push_back(*s);
      EXPECT_EQ(in_order, read.seasons);
      EXPECT_EQ(earlier->careers.players, read.players);
      EXPECT_EQ(engine::select_rushmore_faces(finished->rows, earlier->careers.players, year),
                engine::select_rushmore_faces(read.seasons, read.players, year));
    }

    set_history_stamps(false);
    advance_in(whole, "postseason_wrap", year);
    set_history_stamps(true);
    for (const std::string sql : {"SELECT * FROM rushmore_faces ORDER BY scope, scope_id, player_id",
                                  "SELECT * FROM rushmore_events ORDER BY rowid"}) {
      EXPECT_EQ(rows(sql), test::rows_text(plain, sql)) << sql;
      EXPECT_EQ(test::rows_text(filed, sql), test::rows_text(plain, sql)) << sql;
    }
    faces = std::stoul(rows("SELECT COUNT(*) FROM rushmore_faces"));
  }
  EXPECT_GT(faces, 0u);
}

// The careers taken as the postseason begins serve the close while nothing that moves the
// history has been written since; a player's standing changed in between sends the close
// to the save as it stands.
TEST_F(RushmoreCloses, CareersTakenAsThePostseasonBeginsServeTheCloseOnlyWhileTheyHold) {
  const std::filesystem::path file = dir.path() / "early.sqlite";
  league()->backup(file.c_str(), SQLite::Database::Save);
  Session early;
  early.open.emplace(OpenSave{"early", open_save_db(file), {}});
  SQLite::Database& filed = *early.open->conn;
  for (const bool moved : {false, true}) {
    const std::int64_t year = moved ? 2028 : 2027;
    SCOPED_TRACE(year);
    advance_in(early, "postseason", year);
    ok_in(early, "sim", R"({"scope":"phase"})");
    // A junior leaves: his career is over by the close, which the careers taken before
    // cannot know.
    const std::int64_t leaving =
        std::stoll(test::rows_text(filed, "SELECT MIN(id) FROM players WHERE status = 'rostered' AND hs_class = " +
                                              std::to_string(year - 2)));
    if (moved) filed.exec("UPDATE players SET status = 'departed' WHERE id = " + std::to_string(leaving));
    with_open_save(early, [&](OpenSave& save) {
      const std::unique_ptr<CloseCareers> taken = take_close_careers(*save.conn);
      const CloseCareers::Taken got = taken->get();
      ASSERT_NE(got.careers, nullptr);
      ASSERT_NE(got.players, nullptr);
      const auto player = std::find_if(got.players->begin(), got.players->end(),
                                       [&](const ListedPlayer& p) { return p.id == leaving; });
      ASSERT_NE(player, got.players->end());
      EXPECT_EQ(player->departed, moved);
      const engine::RushmoreCareers read = load_finished_careers(filed, year);
      const engine::RushmoreCareers from_taken = load_finished_careers(filed, year, got.careers, *got.players);
      EXPECT_EQ(from_taken.seasons, read.seasons);
      EXPECT_EQ(from_taken.players, read.players);
      EXPECT_EQ(read.players.count(leaving), moved ? 1u : 0u);
    });
    ok_in(early, "advance");
  }
}

}  // namespace
}  // namespace hm::app
