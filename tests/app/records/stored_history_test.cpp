// The leader lines and Mount Rushmore's careers stored in the save at a clean close and
// read back at the next opening are what reading from scratch gives; any write to what they
// are read from drops them in the same transaction, and a damaged or other form is never
// read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/kept_forms.hpp"
#include "app/db/save_db.hpp"
#include "app/lib/save_health.hpp"
#include "app/records/kept_leader_lines.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/saves/refused_saves.hpp"
#include "app/saves/save_damage.hpp"
#include "app/saves/save_files.hpp"
#include "app/services/data_folder.hpp"
#include "engine/history/stat_definitions.hpp"
#include "tests/app/saves/small_universe.hpp"
#include "tests/support/kept_history_reads.hpp"
#include "tests/support/kept_lines_compare.hpp"
#include "tests/support/kept_reads_walk.hpp"
#include "tests/support/season_walk.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

void expect_same_lines(const app::KeptLeaderLines& got, const app::KeptLeaderLines& want) {
  EXPECT_EQ(got.current_year, want.current_year);
  expect_same_kept_lines(got, want);
}

// Every scope's careers and candidates of the small league alike.
void expect_same_careers(const app::KeptRushmore& got, const app::KeptRushmore& want) {
  EXPECT_EQ(got.latest_year, want.latest_year);
  std::vector<engine::Scope> scopes{{engine::Scope::Kind::national, 0}};
  for (std::int64_t c = 1; c <= 2; ++c) scopes.push_back({engine::Scope::Kind::conference, c});
  for (std::int64_t p = 1; p <= 8; ++p) scopes.push_back({engine::Scope::Kind::program, p});
  for (const engine::Scope& scope : scopes) {
    SCOPED_TRACE(testing::Message() << "scope " << static_cast<int>(scope.kind) << " " << scope.id);
    const engine::RushmoreCareers a = got.careers_in(scope);
    const engine::RushmoreCareers b = want.careers_in(scope);
    EXPECT_EQ(a.seasons, b.seasons);
    EXPECT_EQ(a.players, b.players);
    EXPECT_EQ(got.candidates(scope), want.candidates(scope));
  }
}

std::shared_ptr<app::KeptRushmore> careers_from_scratch(SQLite::Database& db) {
  return std::make_shared<app::KeptRushmore>(app::WriteStamp{}, app::load_rushmore_careers(db),
                                             app::latest_season_year(db));
}

std::int64_t stored_rows(SQLite::Database& db) { return db.execAndGet("SELECT COUNT(*) FROM kept_history").getInt64(); }

// The small league played into its fourth season, shared by the suite.
class StoredHistory : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    app::reset_data_folder_for_tests();
    app::record_data_folder(dir_->path());
    walk_ = new KeptReadsWalk(dir_->path(), small_create_args("Main"), small_create_args("Other"));
    walk_->mismatch = [](const std::string& what) { ADD_FAILURE() << what; };
    const CommandRunner run = [](std::string_view name, const std::string& args) { return walk_->ok(name, args); };
    json::value state = walk_->state();
    for (int guard = 0; guard < 60; ++guard) {
      if (state.at("year").as_int64() == 2030 && state.at("phase").as_string() == "regular_season") break;
      state = play_phase(run, std::move(state));
    }
    year_ = state.at("year").as_int64();
  }
  static void TearDownTestSuite() {
    delete walk_;
    delete dir_;
  }

  // Closed with its lines and careers kept, so that the close stores them.
  static void close_with_lines_kept() {
    if (walk_->session.open) {
      walk_->ok("leaders", leaders_args(span_json("career"), scope_json("national")));
      walk_->ok("rushmore", R"({"scope":{"kind":"national"}})");
      walk_->ok("close_save");
    }
  }
  static fs::path path() { return app::save_file_path(app::saves_dir(walk_->platform), "main"); }

  static TempDir* dir_;
  static KeptReadsWalk* walk_;
  static std::int64_t year_;
};

TempDir* StoredHistory::dir_ = nullptr;
KeptReadsWalk* StoredHistory::walk_ = nullptr;
std::int64_t StoredHistory::year_ = 0;

TEST_F(StoredHistory, TheFormsStoredAtCloseReadBackAsReadingFromScratch) {
  close_with_lines_kept();
  {
    auto db = app::open_save_reader(path());
    ASSERT_EQ(stored_rows(*db), 2);
    const auto careers = app::load_stored_rushmore(*db);
    ASSERT_NE(careers, nullptr);
    const auto scratch_careers = careers_from_scratch(*db);
    ASSERT_GT(scratch_careers->careers_in({}).seasons.size(), 100u);
    expect_same_careers(*careers, *scratch_careers);
    const auto scratch = app::read_kept_leader_lines(*db, year_);
    ASSERT_GT(scratch->career_count, 100u);
    const auto loaded = app::load_stored_leader_lines(*db, year_);
    ASSERT_NE(loaded, nullptr);
    expect_same_lines(*loaded, *scratch);
    // Tops stored at other lengths than those in force are ranked again.
    app::set_kept_top_lengths(3, 12);
    const auto shorter = app::load_stored_leader_lines(*db, year_);
    ASSERT_NE(shorter, nullptr);
    expect_same_lines(*shorter, *app::read_kept_leader_lines(*db, year_));
    app::set_kept_top_lengths(app::kKeptTopSeasons, app::kKeptTopCareers);
    // The lines kept for a year the game has left are not read.
    EXPECT_EQ(app::load_stored_leader_lines(*db, year_ + 1), nullptr);
  }

  // Opening the save writes nothing that drops the form, and every board read from it
  // answers as from scratch.
  walk_->ok("open_save", R"({"id":"main"})");
  EXPECT_EQ(stored_rows(*walk_->session.open->conn), 2);
  std::vector<std::string> spans{span_json("best_seasons"), span_json("career"), span_json("season", year_ - 1)};
  for (const std::string& span : spans) {
    for (const std::string& scope : small_league_scopes()) {
      walk_->compare("leaders", leaders_args(span, scope));
      walk_->compare("leaderboard", leaderboard_args(span, scope, "HR", false));
      walk_->compare("leaderboard", leaderboard_args(span, scope, "ERA", true));
    }
  }
  for (const std::string& scope : small_league_scopes()) walk_->compare("rushmore", R"({"scope":)" + scope + "}");
  walk_->compare("rushmore_candidates", "{}");
  // A watched write drops it; the next clean close stores it again.
  walk_->session.open->conn->exec("UPDATE seasons SET w = w");
  EXPECT_EQ(stored_rows(*walk_->session.open->conn), 0);
  walk_->compare("leaders", leaders_args(span_json("career"), scope_json("national")));
  close_with_lines_kept();
  auto reopened = app::open_save_reader(path());
  EXPECT_EQ(stored_rows(*reopened), 2);
  expect_same_lines(*app::load_stored_leader_lines(*reopened, year_), *app::read_kept_leader_lines(*reopened, year_));
}

// The live year's FIP constant is worked out from box lines, which no trigger watches: a
// close after a sim stores the constant of now, over a stored form or from the lines kept.
TEST_F(StoredHistory, ACloseAfterASimStoresTheLiveYearsFipConstantOfNow) {
  close_with_lines_kept();
  std::vector<std::optional<double>> before;
  {
    auto db = app::open_save_reader(path());
    before = app::read_kept_leader_lines(*db, year_)->fip_constants;
  }
  for (const bool form_dropped : {false, true}) {
    SCOPED_TRACE(form_dropped ? "lines kept, no form" : "a form stored");
    walk_->ok("open_save", R"({"id":"main"})");
    if (form_dropped) {
      walk_->session.open->conn->exec("UPDATE seasons SET w = w");
      walk_->ok("leaders", leaders_args(span_json("career"), scope_json("national")));
      walk_->ok("rushmore", R"({"scope":{"kind":"national"}})");
    }
    ASSERT_EQ(stored_rows(*walk_->session.open->conn), form_dropped ? 0 : 2);
    walk_->ok("sim", R"({"scope":"day"})");
    walk_->ok("close_save");
    auto db = app::open_save_reader(path());
    const auto stored = app::load_stored_leader_lines(*db, year_);
    ASSERT_NE(stored, nullptr);
    const auto scratch = app::read_kept_leader_lines(*db, year_);
    EXPECT_NE(scratch->fip_constants, before);  // the day's games moved it
    expect_same_lines(*stored, *scratch);
    before = scratch->fip_constants;
  }
}

// Each write to what the lines are read from empties the table in its own transaction
// (rolled back, the form is back); writes to anything else leave it.
TEST_F(StoredHistory, EveryWatchedWriteDropsTheFormInItsTransaction) {
  close_with_lines_kept();
  SQLite::Database db(path().string(), SQLite::OPEN_READWRITE);
  auto copy_row = [&](const std::string& table, const std::string& key) {
    std::string columns;
    std::string values;
    SQLite::Statement q(db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid");
    q.bind(1, table);
    while (q.executeStep()) {
      const std::string c = q.getColumn(0).getString();
      columns += (columns.empty() ? "" : ", ") + c;
      values += (values.empty() ? "" : ", ") + (c == key ? "(SELECT MAX(" + key + ") + 1 FROM " + table + ")" : c);
    }
    return "INSERT INTO " + table + " (" + columns + ") SELECT " + values + " FROM " + table + " LIMIT 1";
  };
  const std::string one_season = "(SELECT MIN(player_id) FROM player_seasons)";
  const std::string unplayed = "(SELECT MAX(id) FROM players WHERE id NOT IN (SELECT player_id FROM player_seasons))";
  struct Case {
    std::string sql;
    bool drops;
  };
  const std::vector<Case> cases = {
      {"UPDATE player_seasons SET hr = hr WHERE player_id = " + one_season, true},
      {"DELETE FROM player_seasons WHERE player_id = " + one_season, true},
      {copy_row("player_seasons", "year"), true},
      {"UPDATE player_fielding SET po = po WHERE player_id = (SELECT MIN(player_id) FROM player_fielding)", true},
      {"DELETE FROM player_fielding WHERE player_id = (SELECT MIN(player_id) FROM player_fielding)", true},
      {"UPDATE seasons SET w = w WHERE year = (SELECT MIN(year) FROM seasons)", true},
      {"DELETE FROM awards WHERE rowid = (SELECT MIN(rowid) FROM awards)", true},
      {"UPDATE league_years SET year = year", true},
      {"DELETE FROM league_years WHERE year = (SELECT MIN(year) FROM league_years)", true},
      {"UPDATE players SET status = status WHERE id = " + unplayed, true},
      {"UPDATE players SET hs_class = hs_class WHERE id = " + unplayed, true},
      {"UPDATE players SET position = position WHERE id = " + unplayed, true},
      {copy_row("players", "id"), true},
      {"DELETE FROM players WHERE id = " + unplayed, true},
      {"UPDATE programs SET conference_id = conference_id WHERE id = 1", true},
      {copy_row("programs", "id"), true},
      {"UPDATE game SET year = year", true},
      {"UPDATE players SET first_name = first_name", false},
      {"UPDATE programs SET primary_color = primary_color", false},
      {"UPDATE game SET phase = phase", false},
      {"DELETE FROM recruit_favorites", false},
  };
  db.exec("PRAGMA foreign_keys = OFF");  // rows copied or removed without their neighbours
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    {
      SQLite::Transaction tx(db);
      const int changed = db.exec(c.sql);
      if (c.drops) {
        EXPECT_GT(changed, 0);
      }
      EXPECT_EQ(stored_rows(db), c.drops ? 0 : 2);
    }
    EXPECT_EQ(stored_rows(db), 2);
  }
  EXPECT_NE(app::load_stored_leader_lines(db, year_), nullptr);
  EXPECT_NE(app::load_stored_rushmore(db), nullptr);
}

// A form that is damaged, of another layout or of another schema is not read: the lines
// are read from scratch, as for a save that has none.
TEST_F(StoredHistory, ADamagedOrOtherFormFallsBackToTheFullReading) {
  close_with_lines_kept();
  SQLite::Database db(path().string(), SQLite::OPEN_READWRITE);
  const auto scratch = app::read_kept_leader_lines(db, year_);
  std::vector<std::uint8_t> blob;
  {
    SQLite::Statement q(db, "SELECT data FROM kept_history WHERE name = 'leader_lines'");
    ASSERT_TRUE(q.executeStep());
    const auto* p = static_cast<const std::uint8_t*>(q.getColumn(0).getBlob());
    blob.assign(p, p + q.getColumn(0).getBytes());
  }
  // The stored blob without its checksum.
  auto blob_form = [](const std::vector<std::uint8_t>& b) {
    return std::span(b).first(b.size() - sizeof(std::uint64_t));
  };
  auto with_data = [&](std::vector<std::uint8_t> data) {
    SQLite::Statement u(db, "UPDATE kept_history SET data = ?1 WHERE name = 'leader_lines'");
    u.bind(1, data.data(), static_cast<int>(data.size()));
    u.exec();
  };
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  const std::vector<Case> cases = {
      {"a byte flipped", [&] { auto d = blob; d[d.size() / 2] ^= 0x10; with_data(d); }},
      {"the checksum flipped", [&] { auto d = blob; d.back() ^= 1; with_data(d); }},
      {"cut short", [&] { with_data(std::vector<std::uint8_t>(blob.begin(), blob.begin() + blob.size() / 3)); }},
      {"empty", [&] { db.exec("UPDATE kept_history SET data = x'' WHERE name = 'leader_lines'"); }},
      {"an older layout", [&] { db.exec("UPDATE kept_history SET format = format - 1 WHERE name = 'leader_lines'"); }},
      {"an older schema", [&] { db.exec("UPDATE kept_history SET schema = schema - 1 WHERE name = 'leader_lines'"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    EXPECT_EQ(app::load_stored_leader_lines(db, year_), nullptr);
    SQLite::Database fresh(path().string(), SQLite::OPEN_READONLY);  // nothing kept for it yet
    const auto kept = app::kept_leader_lines(fresh, year_);
    ASSERT_NE(kept, nullptr);
    expect_same_lines(*kept, *scratch);
    db.exec("DELETE FROM kept_history WHERE name = 'leader_lines'");
    SQLite::Statement put(db, "INSERT INTO kept_history (name, format, schema, data) VALUES ('leader_lines', ?1, "
                              "?2, ?3)");
    put.bind(1, app::kLeaderLinesFormat);
    put.bind(2, static_cast<std::int64_t>(db.execAndGet("PRAGMA user_version").getInt64()));
    put.bind(3, blob.data(), static_cast<int>(blob.size()));
    put.exec();
    ASSERT_NE(app::load_stored_leader_lines(db, year_), nullptr);
  }

  // The kept lines are what the form holds, not the rows: a form told apart by one year
  // more of season rows is what a fresh connection keeps.
  {
    const std::shared_ptr<app::KeptLeaderLines> marked = app::KeptLeaderLines::from_stored_form(blob_form(blob), {});
    ASSERT_NE(marked, nullptr);
    marked->season_row_years.insert(1900);
    app::store_leader_lines(db, *marked);
    SQLite::Database fresh(path().string(), SQLite::OPEN_READONLY);
    EXPECT_TRUE(app::kept_leader_lines(fresh, year_)->season_row_years.contains(1900));
    EXPECT_FALSE(scratch->season_row_years.contains(1900));
  }

  // A form whose checksum holds but whose bytes are not lines (cut, or with a byte more)
  // is refused by its reader.
  const std::vector<std::uint8_t> form = scratch->stored_form();
  for (const std::size_t cut : {std::size_t{0}, std::size_t{8}, form.size() / 2, form.size() - 1}) {
    EXPECT_EQ(app::KeptLeaderLines::from_stored_form(std::span(form).first(cut), {}), nullptr) << "cut at " << cut;
  }
  std::vector<std::uint8_t> longer = form;
  longer.push_back(0);
  EXPECT_EQ(app::KeptLeaderLines::from_stored_form(longer, {}), nullptr);
  ASSERT_NE(app::KeptLeaderLines::from_stored_form(form, {}), nullptr);
}

// The same for the careers: a damaged or other stored form is not read, and the careers
// kept are those read from scratch; a cut form, or one whose seasons name a player or a
// program the form does not hold, is refused by its reader.
TEST_F(StoredHistory, ADamagedOrOtherRushmoreFormFallsBackToTheFullReading) {
  close_with_lines_kept();
  SQLite::Database db(path().string(), SQLite::OPEN_READWRITE);
  const auto scratch = careers_from_scratch(db);
  const auto stored = app::load_stored_rushmore(db);
  ASSERT_NE(stored, nullptr);
  for (const char* damage : {"UPDATE kept_history SET data = CAST(zeroblob(length(data)) AS BLOB)",
                             "UPDATE kept_history SET data = substr(data, 1, length(data) - 1)",
                             "UPDATE kept_history SET format = format + 1"}) {
    SCOPED_TRACE(damage);
    db.exec("CREATE TEMP TABLE kept_copy AS SELECT * FROM kept_history WHERE name = 'rushmore_careers'");
    db.exec(std::string(damage) + " WHERE name = 'rushmore_careers'");
    EXPECT_EQ(app::load_stored_rushmore(db), nullptr);
    SQLite::Database fresh(path().string(), SQLite::OPEN_READONLY);  // nothing kept for it yet
    expect_same_careers(*app::kept_rushmore(fresh), *scratch);
    db.exec("INSERT OR REPLACE INTO kept_history SELECT * FROM kept_copy");
    db.exec("DROP TABLE kept_copy");
  }
  ASSERT_NE(app::load_stored_rushmore(db), nullptr);

  const std::vector<std::uint8_t> form = *stored->stored_form();
  for (const std::size_t cut : {std::size_t{0}, std::size_t{9}, form.size() / 2, form.size() - 1}) {
    EXPECT_EQ(app::KeptRushmore::from_stored_form(std::span(form).first(cut), {}), nullptr) << "cut at " << cut;
  }
  // The first season's player id and program id (after the latest year, first year and
  // program count, then the seasons' count and the season's WAR) pointed elsewhere.
  constexpr std::size_t kFirstSeason = 1 + 8 + 8 + 8 + 8;
  for (const std::size_t at : {kFirstSeason + 4, kFirstSeason + 8}) {
    std::vector<std::uint8_t> wrong = form;
    wrong[at + 1] ^= 0x7F;
    EXPECT_EQ(app::KeptRushmore::from_stored_form(wrong, {}), nullptr) << "byte " << at + 1;
  }
  expect_same_careers(*app::KeptRushmore::from_stored_form(form, {}), *scratch);
}

// A save known to be damaged stores none of its kept history as it closes: its commit
// would be refused, and nothing of it goes into the log before that either.
TEST_F(StoredHistory, ClosingADamagedSaveWritesNothingIntoItsLog) {
  close_with_lines_kept();
  walk_->ok("open_save", R"({"id":"main"})");
  app::OpenSave& save = *walk_->session.open;
  save.conn->exec("UPDATE seasons SET w = w");  // the stored form dropped: the close would store it
  walk_->ok("leaders", leaders_args(span_json("career"), scope_json("national")));
  walk_->ok("rushmore", R"({"scope":{"kind":"national"}})");
  app::stop_damage_check(save);
  save.slots.get<app::SaveHealthSlot>().health->mark_damaged("database disk image is malformed");
  // A cache of a few pages spills the small league's store into the log before its commit,
  // as a large save's store spills from a full cache.
  save.conn->exec("PRAGMA cache_size = 2");
  const fs::path log = path().string() + "-wal";
  const std::string before = read_text(log);
  walk_->ok("close_save");
  EXPECT_TRUE(read_text(log) == before) << "the log was written into";
  // The file is sound: the suite's next opening takes it again.
  app::clear_refused_save(path());
}

}  // namespace
}  // namespace hm::test
