// The leader boards, Mount Rushmore and the record book's years kept between commands
// answer exactly what reading every season anew answers: over a small league played for
// several seasons (every board, scope and span), and along random walks of reads and
// writes (every move of the phases, a kill and reopen among them) over two seasons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <span>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/kept_place.hpp"
#include "app/db/write_watch.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/opening/history_warm.hpp"
#include "app/records/kept_leader_lines.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/saves/save_files.hpp"
#include "app/db/save_db.hpp"
#include "app/db/wal_size.hpp"
#include "app/services/data_folder.hpp"
#include "engine/history/stat_definitions.hpp"
#include "engine/rushmore/rushmore_scores.hpp"
#include "tests/app/saves/small_universe.hpp"
#include "tests/support/kept_lines_compare.hpp"
#include "tests/support/kept_history_reads.hpp"
#include "tests/support/kept_reads_walk.hpp"
#include "tests/support/season_walk.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

class KeptHistory : public ::testing::Test {
 protected:
  KeptHistory() {
    app::reset_data_folder_for_tests();
    app::record_data_folder(dir.path());
  }

  std::unique_ptr<KeptReadsWalk> walk_of_small_league() {
    auto walk = std::make_unique<KeptReadsWalk>(dir.path(), small_create_args("Main"), small_create_args("Other"));
    walk->mismatch = [](const std::string& what) { ADD_FAILURE() << what; };
    add_kept_history_reads(*walk);
    return walk;
  }

  TempDir dir;
};

TEST_F(KeptHistory, EveryBoardOfSeveralSeasonsMatchesTheFullReading) {
  const std::unique_ptr<KeptReadsWalk> owned = walk_of_small_league();
  KeptReadsWalk& walk = *owned;
  const CommandRunner run = [&](std::string_view name, const std::string& args) { return walk.ok(name, args); };
  json::value state = walk.state();
  // Three seasons closed, then a week into the fourth, so the live season is on every board.
  for (int guard = 0; guard < 60; ++guard) {
    if (state.at("year").as_int64() == 2030 && state.at("phase").as_string() == "regular_season") break;
    state = play_phase(run, std::move(state));
  }
  ASSERT_EQ(state.at("phase").as_string(), "regular_season");
  walk.ok("sim", R"({"scope":"week"})");

  std::vector<std::string> spans{span_json("best_seasons"), span_json("career")};
  for (std::int64_t y = 2027; y <= 2030; ++y) spans.push_back(span_json("season", y));
  for (const std::string& span : spans) {
    for (const std::string& scope : small_league_scopes()) {
      walk.compare("leaders", leaders_args(span, scope));
      for (const engine::StatDefinition& stat : engine::stat_definitions) {
        walk.compare("leaderboard", leaderboard_args(span, scope, stat.key, stat.pitching));
      }
    }
  }
  for (const std::string& scope : small_league_scopes()) walk.compare("rushmore", R"({"scope":)" + scope + "}");
  walk.compare("rushmore_candidates", "{}");
  walk.compare("rushmore_carvings", R"({"year":2029})");
  EXPECT_EQ(walk.stat_years(), (std::vector<std::int64_t>{2030, 2029, 2028, 2027}));
  EXPECT_EQ(walk.stat_years(), years_from_every_game(*walk.session.open->conn));

  // The boards are not empty: the comparison above compared something.
  const json::value careers = walk.ok("leaders", leaders_args(span_json("career"), scope_json("national")));
  EXPECT_EQ(careers.at("batting").as_array()[0].at("rows").as_array().size(), 10u);

  // The narrow Rushmore seasons give back the careers as loaded, scope by scope; so do
  // careers with a value too wide to narrow.
  {
    SQLite::Database& db = *walk.session.open->conn;
    const engine::RushmoreCareers loaded = app::load_rushmore_careers(db);
    const std::optional<std::int64_t> latest = app::latest_season_year(db);
    ASSERT_TRUE(std::any_of(loaded.seasons.begin(), loaded.seasons.end(),
                            [](const engine::RushmoreSeason& s) { return !s.honors.empty(); }));
    engine::RushmoreCareers wide = loaded;
    wide.seasons.back().year = 40000;
    wide.players.at(wide.seasons.back().player_id).last_year = 40000;
    // Two seasons of one program's year that disagree on its outcome, which the narrow
    // seasons hold once for the program's year.
    engine::RushmoreCareers split = loaded;
    {
      auto same_year = std::find_if(split.seasons.begin() + 1, split.seasons.end(), [&](const auto& s) {
        return s.program_id == split.seasons.front().program_id && s.year == split.seasons.front().year;
      });
      ASSERT_NE(same_year, split.seasons.end());
      same_year->conference_title = !same_year->conference_title;
    }
    std::vector<engine::Scope> scopes{{engine::Scope::Kind::national, 0}};
    for (std::int64_t c = 1; c <= 2; ++c) scopes.push_back({engine::Scope::Kind::conference, c});
    for (std::int64_t p = 1; p <= 8; ++p) scopes.push_back({engine::Scope::Kind::program, p});
    for (const engine::RushmoreCareers* careers : {&loaded, static_cast<const engine::RushmoreCareers*>(&wide),
                                                   static_cast<const engine::RushmoreCareers*>(&split)}) {
      const app::KeptRushmore kept({}, *careers, latest);
      for (const engine::Scope& scope : scopes) {
        SCOPED_TRACE(testing::Message() << "scope " << static_cast<int>(scope.kind) << " " << scope.id
                                        << (careers == &wide ? ", wide" : careers == &split ? ", split" : ""));
        engine::RushmoreCareers want;
        for (const engine::RushmoreSeason& s : careers->seasons) {
          if (!engine::season_in_scope(s, scope)) continue;
          want.seasons.push_back(s);
          want.players.emplace(s.player_id, careers->players.at(s.player_id));
        }
        const engine::RushmoreCareers got = kept.careers_in(scope);
        EXPECT_EQ(got.seasons, want.seasons);
        EXPECT_EQ(got.players, want.players);
        EXPECT_EQ(kept.candidates(scope), engine::rushmore_candidates_for_scope(*careers, latest, scope));
      }
    }
  }

  // National boards whose kept tops run out (none kept, or fewer than a board shows once
  // the live players are skipped) rank the rest of the kept lines.
  auto compare_national_boards = [&] {
    for (const std::string& span : {span_json("best_seasons"), span_json("career")}) {
      walk.compare("leaders", leaders_args(span, scope_json("national")));
      for (const engine::StatDefinition& stat : engine::stat_definitions) {
        walk.compare("leaderboard", leaderboard_args(span, scope_json("national"), stat.key, stat.pitching));
      }
    }
  };
  for (const auto& [seasons, careers] : {std::pair<std::size_t, std::size_t>{0, 0}, {3, 12}}) {
    SCOPED_TRACE(testing::Message() << "tops of " << seasons << " seasons, " << careers << " careers");
    app::set_kept_top_lengths(seasons, careers);
    walk.ok("close_save");
    walk.ok("open_save", R"({"id":"main"})");
    compare_national_boards();
  }
  app::set_kept_top_lengths(app::kKeptTopSeasons, app::kKeptTopCareers);

  // Stored values too wide for the kept lines' narrow form are ranked as they are.
  SQLite::Database& db = *walk.session.open->conn;
  db.exec("UPDATE player_seasons SET hr = 70000 WHERE player_id = (SELECT MIN(player_id) FROM player_seasons)");
  compare_national_boards();
  db.exec("UPDATE player_seasons SET war = 3000000000 WHERE player_id = (SELECT MAX(player_id) FROM player_seasons)");
  compare_national_boards();
  const json::value homers = walk.ok("leaderboard", leaderboard_args(span_json("best_seasons"), scope_json("national"), "HR", false));
  EXPECT_EQ(homers.at("batting").as_array()[0].at("rows").as_array()[0].at("value").as_double(), 70000.0);
}

// The kept careers, summed in shares of the players, are each player's seasons summed one
// by one in table order.
void expect_careers_summed_in_order(const app::KeptLeaderLines& lines) {
  std::vector<engine::LeaderLine> want;
  for (std::size_t i = 0; i < lines.seasons.size(); ++i) {
    const bool fresh = i == 0 || lines.seasons.player_id(i) != lines.seasons.player_id(i - 1);
    if (fresh) want.emplace_back();
    app::add_to_career(want.back(), lines.season_line(i), fresh);
  }
  ASSERT_EQ(want.size(), lines.career_count);
  // Three shares, each summed on a thread of its own: every wanted career visited once in
  // its place, every other passed over (those of odd players between the even ones too).
  for (const bool odd_only : {false, true}) {
    SCOPED_TRACE(odd_only ? "odd players" : "every player");
    const auto wanted = [&](std::int64_t player) { return !odd_only || player % 2 == 1; };
    std::vector<engine::LeaderLine> got(want.size());
    std::vector<int> visits(want.size());
    std::mutex visiting;
    lines.each_career(3, wanted, [&](std::size_t, std::size_t place, const engine::LeaderLine& career) {
      const std::lock_guard<std::mutex> lock(visiting);
      ASSERT_LT(place, got.size());
      got[place] = career;
      ++visits[place];
    });
    for (std::size_t c = 0; c < want.size(); ++c) {
      const engine::LeaderLine& b = want[c];
      ASSERT_EQ(visits[c], wanted(b.player_id) ? 1 : 0) << "career " << c;
      if (visits[c] == 0) continue;
      const engine::LeaderLine& a = got[c];
      ASSERT_TRUE(a.player_id == b.player_id && a.program_id == b.program_id && a.first_season == b.first_season &&
                  a.last_season == b.last_season && a.batting == b.batting && a.pitching == b.pitching &&
                  a.value == b.value && a.min_pa == b.min_pa && a.min_outs == b.min_outs)
          << "career " << c;
    }
  }
}

// The lines read in shares of the players on several connections, and ranked in shares on
// several threads, are the lines of one reading in table order ranked on one thread.
TEST_F(KeptHistory, TheLinesReadAndRankedInSharesAreThoseOfOneReading) {
  const std::unique_ptr<KeptReadsWalk> owned = walk_of_small_league();
  KeptReadsWalk& walk = *owned;
  const CommandRunner run = [&](std::string_view name, const std::string& args) { return walk.ok(name, args); };
  json::value state = walk.state();
  for (int guard = 0; guard < 60 && state.at("year").as_int64() < 2029; ++guard) state = play_phase(run, std::move(state));
  walk.ok("close_save");
  const std::filesystem::path path = app::save_file_path(app::saves_dir(walk.platform), "main");
  auto db = app::open_save_reader(path);
  std::vector<std::unique_ptr<SQLite::Database>> others;
  std::vector<SQLite::Database*> beside;
  for (int i = 0; i < 6; ++i) {
    others.push_back(app::open_save_reader(path));
    beside.push_back(others.back().get());
  }
  const std::int64_t year = state.at("year").as_int64();
  auto compare_shares = [&] {
    app::set_kept_history_threads(1);
    const auto one = app::read_kept_leader_lines(*db, year);
    ASSERT_GT(one->career_count, 100u);
    for (const std::size_t shares : {2, 3, 7}) {
      SCOPED_TRACE(testing::Message() << shares << " shares");
      app::set_kept_history_threads(shares);
      const auto shared = app::read_kept_leader_lines(*db, year, std::span(beside).first(shares - 1));
      expect_same_kept_lines(*shared, *one);
      if (shared->fits) expect_careers_summed_in_order(*shared);
    }
  };
  for (const auto& [seasons, careers] : {std::pair<std::size_t, std::size_t>{app::kKeptTopSeasons, app::kKeptTopCareers},
                                         {3, 12}, {0, 0}, {100000, 100000}}) {
    SCOPED_TRACE(testing::Message() << "tops of " << seasons << " seasons, " << careers << " careers");
    app::set_kept_top_lengths(seasons, careers);
    compare_shares();
  }
  app::set_kept_top_lengths(app::kKeptTopSeasons, app::kKeptTopCareers);
  // A value too wide for the narrow form in the middle of the players: both readings stop
  // there alike.
  {
    SQLite::Database writer(path.string(), SQLite::OPEN_READWRITE);
    writer.exec("UPDATE player_seasons SET hr = 70000 WHERE player_id = (SELECT player_id FROM player_seasons "
                "ORDER BY player_id LIMIT 1 OFFSET (SELECT COUNT(*) / 2 FROM player_seasons))");
  }
  compare_shares();
  EXPECT_FALSE(app::read_kept_leader_lines(*db, year)->fits);
  app::set_kept_history_threads(0);
}

TEST_F(KeptHistory, RandomReadsAndWritesOverTwoSeasonsNeverSeeAStaleBoard) {
  const std::unique_ptr<KeptReadsWalk> owned = walk_of_small_league();
  KeptReadsWalk& walk = *owned;
  const std::size_t compared = walk.run(1200, 20270101, 2);
  EXPECT_GT(compared, 100u);
  // The walk made every kind of write the game accepted at least once, so each was
  // followed by reads compared with the full reading.
  for (const char* kind : {"sim day", "sim week", "lineup save", "lineup reset", "budget fire", "recruiting pitch",
                           "recruiting star", "recruiting week ends", "signing wave", "invite accepted",
                           "rushmore pick", "rushmore unpick", "close and reopen", "killed and reopened",
                           "open the other save, read, reopen", "play development and advance"}) {
    EXPECT_TRUE(walk.writes().contains(kind)) << kind;
  }
}


// Plays the walked save up to the advance into the season's wrap.
json::value play_to_the_close(KeptReadsWalk& walk, json::value state) {
  const CommandRunner run = [&](std::string_view name, const std::string& args) { return walk.ok(name, args); };
  for (int guard = 0; guard < 60 && state.at("phase").as_string() != "postseason"; ++guard) {
    state = play_phase(run, std::move(state));
  }
  for (int guard = 0; guard < 4 && !state.at("can_advance").as_bool(); ++guard) {
    state = walk.ok("sim", R"({"scope":"phase"})");
  }
  return state;
}

bool history_kept_for(app::OpenSave& save, const app::WriteStamp& stamp) {
  return save.slots.get<app::KeptValue<app::KeptLeaderLines>>().matching(stamp) != nullptr &&
         save.slots.get<app::KeptValue<app::KeptRushmore>>().matching(stamp) != nullptr;
}

TEST_F(KeptHistory, TheSeasonCloseReadsTheHistoryInTheBackgroundOnlyForTheOpenSavesWriter) {
  const std::unique_ptr<KeptReadsWalk> owned = walk_of_small_league();
  KeptReadsWalk& walk = *owned;
  app::Session& session = walk.session;
  struct Case {
    const char* label;
    bool warm_on;
    bool in_transaction;
    bool on_writer;  // else a bare connection to the same save
    bool started;
  };
  for (const Case& c : {Case{"the writer", true, false, true, true},
                        Case{"background reading off", false, false, true, false},
                        Case{"inside a transaction", true, true, true, false},
                        Case{"a bare connection", true, false, false, false}}) {
    SCOPED_TRACE(c.label);
    app::set_history_warm(c.warm_on);
    const bool started = app::with_open_save(session, [&](app::OpenSave& save) {
      if (!c.on_writer) {
        SQLite::Database bare(save.conn->getFilename(), SQLite::OPEN_READWRITE);
        return app::rewarm_history_in_background(bare);
      }
      if (c.in_transaction) save.conn->exec("BEGIN");
      const bool answer = app::rewarm_history_in_background(*save.conn);
      if (c.in_transaction) save.conn->exec("ROLLBACK");
      return answer;
    });
    app::set_history_warm(true);
    EXPECT_EQ(started, c.started);
  }
  // Outside any command's work there is no running save.
  EXPECT_FALSE(app::rewarm_history_in_background(*session.open->conn));
}

// A log the background reading holds past a large write is cut before the next one, once
// the reading is done with its snapshot: waited for, not stopped, it keeps what it read.
TEST_F(KeptHistory, ALogTheBackgroundReadingHoldsIsCutOnceItIsDone) {
  const std::unique_ptr<KeptReadsWalk> owned = walk_of_small_league();
  KeptReadsWalk& walk = *owned;
  app::with_open_save(walk.session, [](app::OpenSave& save) {
    SQLite::Database& db = *save.conn;
    const std::string wal = db.getFilename() + "-wal";
    const auto wal_bytes = [&] { return std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0; };
    const std::optional<app::WriteStamp> stamp = app::history_stamp(db);
    ASSERT_TRUE(stamp);
    app::hold_history_warm_snapshot(true);
    struct LetGo {
      ~LetGo() { app::hold_history_warm_snapshot(false); }
    } let_go_at_the_end;
    ASSERT_TRUE(app::rewarm_history_in_background(db));
    {
      SQLite::Transaction tx(db);
      db.exec("CREATE TABLE filler (v BLOB)");
      db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
              "INSERT INTO filler (v) SELECT randomblob(3500) FROM n");
      tx.commit();
    }
    EXPECT_GT(wal_bytes(), static_cast<std::uintmax_t>(app::kWalKeptBytes));
    std::thread let_go([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      app::hold_history_warm_snapshot(false);
    });
    app::checkpoint_held_wal(db);
    let_go.join();
    EXPECT_EQ(wal_bytes(), 0u);
    EXPECT_TRUE(history_kept_for(save, *stamp));
    db.exec("DROP TABLE filler");
  });
}

TEST_F(KeptHistory, TheHistoryReadAfterEachCloseInTheBackgroundMatchesTheFullReading) {
  const std::unique_ptr<KeptReadsWalk> owned = walk_of_small_league();
  KeptReadsWalk& walk = *owned;
  json::value state = walk.state();
  auto compare_boards = [&] {
    for (const std::string& span : {span_json("best_seasons"), span_json("career")}) {
      for (const std::string& scope : small_league_scopes()) walk.compare("leaders", leaders_args(span, scope));
    }
    for (const std::string& scope : small_league_scopes()) walk.compare("rushmore", R"({"scope":)" + scope + "}");
    walk.compare("rushmore_candidates", "{}");
  };
  for (int season = 0; season < 3; ++season) {
    SCOPED_TRACE(testing::Message() << "close " << season);
    state = play_to_the_close(walk, std::move(state));
    if (season == 1) {
      // The first close after an opening, with nothing kept from before it.
      walk.ok("close_save");
      walk.ok("open_save", R"({"id":"main"})");
    }
    state = walk.ok("advance");
    ASSERT_EQ(state.at("phase").as_string(), "postseason_wrap");
    if (season == 2) {
      // Closed while the background reading may still run, then opened again.
      walk.ok("close_save");
      walk.ok("open_save", R"({"id":"main"})");
      compare_boards();
      continue;
    }
    // No read asks for the history: the background reading alone keeps it, for the
    // stamp the close left.
    bool kept = false;
    for (int wait = 0; wait < 600 && !kept; ++wait) {
      kept = app::with_open_save(walk.session, [](app::OpenSave& save) {
        const std::optional<app::WriteStamp> stamp = app::history_stamp(*save.conn);
        return stamp && history_kept_for(save, *stamp);
      });
      if (!kept) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(kept);
    compare_boards();
  }
}

}  // namespace
}  // namespace hm::test
