// The achievement check on a generated save of 310 programs after 20 closed seasons: the
// cost every advance, sim and live-game step pays once a career has history.
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/db/migrations.hpp"
#include "app/db/save_db.hpp"
#include "app/lib/session.hpp"
#include "app/achievements/achievement_checker.hpp"
#include "app/achievements/pending_unlocks.hpp"
#include "app/services/data_folder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kPrograms = 310;
constexpr std::int64_t kConferences = 31;
constexpr std::int64_t kFirstYear = 2030;
constexpr std::int64_t kClosedSeasons = 20;
// Comes to 2050, with the closed seasons running from 2030 to 2049.
constexpr std::int64_t kYear = kFirstYear + kClosedSeasons;  // the season under way
constexpr std::int64_t kUser = 1;
constexpr std::int64_t kFirstJob = 5;  // where the user's coach spent his first ten seasons
constexpr int kCommitsPerProgram = 9;

// Fills a migrated, empty database. world() must run first, since the seasons refer to its
// programs, conferences and coaches; season() then runs once for each year. All random draws come
// from one engine with a fixed seed, so adding or moving a draw changes all the data generated
// after it. It opens no transaction itself; the caller wraps the whole fill in one.
class Generator {
 public:
  // With `runner_up_classes` the user signs the nation's second class every year, the
  // hardest case for ranking once a top-ten class is on file: only a full look at the
  // leading class can tell that it is not his.
  Generator(SQLite::Database& db, bool runner_up_classes)
      : db_(db), rng_(20240611), runner_up_classes_(runner_up_classes) {}

  void world() {
    // The game row starts without a user program because no program exists yet; the update at the
    // end sets it.
    db_.exec(
        "INSERT INTO game (id, name, seed, created_at, year, phase, user_program_id) VALUES (1, "
        "'Bench', 7, '2030-01-01 00:00:00', " +
        std::to_string(kYear) + ", 'regular_season', NULL)");
    SQLite::Statement conf(
        db_, "INSERT INTO conferences (id, name, abbrev) VALUES (?1, 'C' || ?1, 'C')");
    for (std::int64_t c = 1; c <= kConferences; ++c) {
      conf.bind(1, c);
      conf.exec();
      // A statement must be reset after it has run before it can be bound again; the same holds
      // for the insert loops below.
      conf.reset();
    }
    SQLite::Statement prog(
        db_,
        "INSERT INTO programs (id, conference_id, school, nickname, city, state, "
        "lat, lon, prestige, roster_limit) VALUES (?1, ?2, 'S' || ?1, 'N', 'C', "
        "'IA', 42.0, -93.6, ?3, 34)");
    SQLite::Statement coach(db_,
                            "INSERT INTO coaches (id, program_id, first_name, last_name, role, "
                            "recruiting, hired_year, hire_prestige) VALUES (?1, ?1, 'A', 'B', "
                            "'head', 50, ?2, 50)");
    for (std::int64_t p = 1; p <= kPrograms; ++p) {
      prog.bind(1, p);
      // Deals the programs out in turn: 1, 32 and 63 go to conference 1, and 31 to conference 31,
      // which makes ten in each.
      prog.bind(2, (p - 1) % kConferences + 1);
      prog.bind(3, pick(20, 90));
      prog.exec();
      prog.reset();
      coach.bind(1, p);
      // The user's coach joins his present program in 2040, in step with evaluations(), which
      // places him at kFirstJob before that.
      coach.bind(2, p == kUser ? kFirstYear + 10 : kFirstYear);
      coach.exec();
      coach.reset();
    }
    db_.exec("UPDATE game SET user_program_id = " + std::to_string(kUser));
  }

  // The regular season and a postseason of `year`, played when `closed`.
  void season(std::int64_t year, bool closed) {
    games(year, closed);
    // The season under way gets only its schedule, without scores or results.
    if (!closed) return;
    standings(year);
    brackets(year);
    recruits(year);
    evaluations(year);
    // Picks from the class that recruits() writes for the same year, so it must come after it.
    awards(year);
  }

 private:
  // Both ends are included.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  void games(std::int64_t year, bool played) {
    SQLite::Statement g(
        db_,
        "INSERT INTO games (year, day, stage, home_id, away_id, home_runs, away_runs, "
        "managed) VALUES (?1, ?2, 'regular', ?3, ?4, ?5, ?6, ?7)");
    std::vector<std::int64_t> order(kPrograms);
    std::iota(order.begin(), order.end(), 1);
    // Each day shuffles the programs and pairs neighbours, so all 310 play once a day: 155 games a
    // day and 8,680 a season. An odd number of programs would leave the last one idle.
    for (int day = 0; day < 56; ++day) {
      std::shuffle(order.begin(), order.end(), rng_);
      for (std::size_t i = 0; i + 1 < order.size(); i += 2) {
        g.bind(1, year);
        g.bind(2, day);
        g.bind(3, order[i]);
        g.bind(4, order[i + 1]);
        if (played) {
          const int home = pick(0, 12);
          int away = pick(0, 12);
          // Rules out ties: 12 to 12 becomes 12 to 13.
          if (away == home) ++away;
          g.bind(5, home);
          g.bind(6, away);
        } else {
          // Binding an index without a value stores NULL, so an unplayed game has no runs.
          g.bind(5);
          g.bind(6);
        }
        const bool users = order[i] == kUser || order[i + 1] == kUser;
        // Every program plays each day, so days 0, 3 and so on to 54 give the user 19 managed
        // games in a closed season.
        g.bind(7, played && users && day % 3 == 0 ? 1 : 0);
        g.exec();
        g.reset();
      }
    }
  }

  // Every program gets the same 28-28 record, not a tally of the games written before. The
  // prestige is drawn anew each year and does not carry on from the year before.
  void standings(std::int64_t year) {
    SQLite::Statement s(db_,
                        "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, "
                        "finish, prestige_before, prestige_after) VALUES (?1, ?2, 28, 28, 14, 14, "
                        "?3, 'missed', ?4, ?5)");
    for (std::int64_t p = 1; p <= kPrograms; ++p) {
      const int before = pick(20, 90);
      s.bind(1, p);
      s.bind(2, year);
      // Programs 1 to 31 rank first, 32 to 62 second, and so on. As the conferences were dealt out
      // in turn, each one gets the ranks 1 to 10 once.
      s.bind(3, static_cast<std::int64_t>((p - 1) / kConferences + 1));
      s.bind(4, before);
      s.bind(5, std::clamp(before + pick(-5, 5), 1, 99));
      s.exec();
      s.reset();
    }
  }

  // Writes one bracket with its teams and returns the champion, drawn at random, so that the
  // caller can feed the next round. `teams` must not be empty; its order gives the seeds, from 1.
  std::int64_t bracket(std::int64_t year, const char* stage,
                       const std::vector<std::int64_t>& teams) {
    SQLite::Statement b(
        db_,
        "INSERT INTO brackets (year, stage, number, format, first_day, champion_id) "
        "VALUES (?1, ?2, 1, 'double_elim', 60, ?3)");
    const std::int64_t champion =
        teams[static_cast<std::size_t>(pick(0, static_cast<int>(teams.size()) - 1))];
    b.bind(1, year);
    b.bind(2, stage);
    b.bind(3, champion);
    b.exec();
    // Must be read before the team inserts, which may change the last row id.
    const std::int64_t id = db_.getLastInsertRowid();
    SQLite::Statement t(
        db_, "INSERT INTO bracket_teams (bracket_id, seed, program_id) VALUES (?1, ?2, ?3)");
    for (std::size_t i = 0; i < teams.size(); ++i) {
      t.bind(1, id);
      t.bind(2, static_cast<std::int64_t>(i + 1));
      t.bind(3, teams[i]);
      t.exec();
      t.reset();
    }
    return champion;
  }

  void brackets(std::int64_t year) {
    for (std::int64_t c = 1; c <= kConferences; ++c) {
      std::vector<std::int64_t> teams;
      // Steps through one conference's programs and stops at six: conference 1 sends 1, 32, 63,
      // 94, 125 and 156.
      for (std::int64_t p = c; p <= kPrograms && teams.size() < 6; p += kConferences)
        teams.push_back(p);
      bracket(year, "conference", teams);
    }
    // The first 64 of a shuffled list make the field. Sixteen regionals of four leave 16 teams,
    // eight supers of two leave 8, two cws brackets of four leave 2, and those meet in the final.
    std::vector<std::int64_t> field(kPrograms);
    std::iota(field.begin(), field.end(), 1);
    std::shuffle(field.begin(), field.end(), rng_);
    field.resize(64);
    std::vector<std::int64_t> next;
    for (std::size_t r = 0; r < 16; ++r)
      next.push_back(bracket(year, "regional", {field.begin() + 4 * r, field.begin() + 4 * r + 4}));
    std::vector<std::int64_t> supers;
    for (std::size_t s = 0; s < 8; ++s)
      supers.push_back(bracket(year, "super", {next[2 * s], next[2 * s + 1]}));
    const std::int64_t a = bracket(year, "cws", {supers.begin(), supers.begin() + 4});
    const std::int64_t b = bracket(year, "cws", {supers.begin() + 4, supers.end()});
    bracket(year, "final", {a, b});
  }

  void recruits(std::int64_t year) {
    SQLite::Statement player(db_,
                             "INSERT INTO players (program_id, status, first_name, last_name, "
                             "position, bats, throws, hs_class, hometown, home_state, home_lat, "
                             "home_lon, stars, national_rank) VALUES (?1, ?2, 'F', 'L', 'SS', 'R', "
                             "'R', ?3, 'T', 'IA', 42.0, -93.6, ?4, ?5)");
    SQLite::Statement commit(db_,
                             "INSERT INTO commitments (recruit_id, program_id, year, wave) VALUES "
                             "(?1, ?2, ?3, 1)");
    // A quarter more recruits than signings: 310 * 9 is 2,790 signed, and 2,790 * 5 / 4 rounds
    // down to 3,487, so 697 stay unsigned.
    const std::int64_t class_size = kPrograms * kCommitsPerProgram * 5 / 4;
    // Index is the national rank less one, value the signing program, with 0 for unsigned. The
    // shuffle below spreads the signings over the ranks.
    std::vector<std::int64_t> signed_by(static_cast<std::size_t>(class_size), 0);
    for (std::int64_t p = 1; p <= kPrograms; ++p)
      for (int k = 0; k < kCommitsPerProgram; ++k)
        signed_by[static_cast<std::size_t>((p - 1) * kCommitsPerProgram + k)] = p;
    std::shuffle(signed_by.begin(), signed_by.end(), rng_);
    if (runner_up_classes_) {
      // The user's recruits ranked 2, 4, ..., program 2's ranked 1, 3, ...
      const std::int64_t users = year < kFirstYear + 10 ? kFirstJob : kUser;
      // Fills the top 18 ranks by swapping, so each program still signs nine. The search starts at
      // r and so leaves the places already set alone. It always finds a match, because nine of
      // each program's recruits fill nine of the 18 places.
      for (std::size_t r = 0; r < 2 * kCommitsPerProgram; ++r) {
        const std::int64_t wanted = r % 2 == 0 ? 2 : users;
        auto found =
            std::find(signed_by.begin() + static_cast<std::ptrdiff_t>(r), signed_by.end(), wanted);
        std::iter_swap(signed_by.begin() + static_cast<std::ptrdiff_t>(r), found);
      }
    }
    for (std::int64_t rank = 1; rank <= class_size; ++rank) {
      const std::int64_t program = signed_by[static_cast<std::size_t>(rank - 1)];
      if (program == 0) {
        player.bind(1);
      } else {
        player.bind(1, program);
      }
      player.bind(2, program == 0 ? "unsigned" : "departed");
      player.bind(3, year);
      // Ranks 1 to 30 get five stars, 31 to 300 four, and the rest three.
      player.bind(4, rank <= 30 ? 5 : rank <= 300 ? 4 : 3);
      player.bind(5, rank);
      player.exec();
      player.reset();
      if (program == 0) continue;
      // The last row id is still that of the player just inserted; the commitment's own insert
      // comes after this.
      commit.bind(1, db_.getLastInsertRowid());
      commit.bind(2, program);
      commit.bind(3, year);
      commit.exec();
      commit.reset();
    }
  }

  void evaluations(std::int64_t year) {
    SQLite::Statement e(db_,
                        "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, "
                        "grade, security, seasons, outcome) VALUES (?1, ?2, ?3, 0, 0, ?4, ?5, 1, "
                        "'kept')");
    for (std::int64_t p = 1; p <= kPrograms; ++p) {
      // The user's coach led his first program for ten seasons; its own coach sat those out.
      const bool user_elsewhere = year < kFirstYear + 10;
      if (p == kFirstJob && user_elsewhere) continue;
      // From 2030 to 2039 coach 1 is filed under program 5, coach 5 is skipped and program 1 has
      // no evaluation, so a year has 309 rows. From 2040 each coach is filed under his own
      // program, 310 in all.
      const std::int64_t program = p == kUser && user_elsewhere ? kFirstJob : p;
      e.bind(1, p);
      e.bind(2, year);
      e.bind(3, program);
      e.bind(4, pick(-10, 14));
      e.bind(5, pick(35, 59));
      e.exec();
      e.reset();
    }
  }

  void awards(std::int64_t year) {
    // The player is looked up by class year and national rank, and the insert adds no row when
    // that recruit is unsigned. A year can therefore hold fewer than 60 awards.
    SQLite::Statement a(
        db_,
        "INSERT INTO awards (year, kind, conference_id, team, player_id, program_id) "
        "SELECT ?1, ?2, ?3, ?4, id, program_id FROM players WHERE hs_class = ?1 AND "
        "national_rank = ?5 AND program_id IS NOT NULL");
    for (int k = 1; k <= 60; ++k) {
      a.bind(1, year);
      a.bind(2, k == 1 ? "player_of_year" : "all_american");
      // The first 30 awards carry no conference; numbers 31 to 60 go to conferences 1 to 30, one
      // each.
      if (k <= 30) {
        a.bind(3);
      } else {
        a.bind(3, static_cast<std::int64_t>(k - 30));
      }
      a.bind(4, k % 3 + 1);
      // Takes ranks 101 to 160, a different recruit for each award.
      a.bind(5, 100 + k);
      a.exec();
      a.reset();
    }
  }

  SQLite::Database& db_;
  std::mt19937 rng_;
  bool runner_up_classes_;
};

// Both benchmarks share this directory, so each clears its old files before writing.
fs::path bench_dir() {
  const fs::path dir = fs::temp_directory_path() / "hm-achievements-bench";
  fs::create_directories(dir);
  return dir;
}

// Built in memory and copied out whole: row-by-row writes to a file take far longer.
std::unique_ptr<SQLite::Database> generated_save(const fs::path& file, bool runner_up_classes) {
  // VACUUM INTO fails on a file that already has content, and a leftover -wal or -shm would belong
  // to the earlier database. Removing a file that is not there is no error.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
  {
    SQLite::Database mem(":memory:", SQLite::OPEN_READWRITE);
    // SQLite ignores a change of foreign key enforcement inside a transaction, so this comes
    // before the transaction opens.
    hm::app::enable_foreign_keys(mem);
    hm::app::run_migrations(mem, 0, hm::app::kSchemaVersion);
    SQLite::Transaction tx(mem);
    Generator gen(mem, runner_up_classes);
    gen.world();
    // Closes 2030 to 2049 and leaves 2050 open.
    for (std::int64_t y = kFirstYear; y <= kYear; ++y) gen.season(y, y < kYear);
    // VACUUM cannot run inside a transaction, so the commit has to come first.
    tx.commit();
    SQLite::Statement copy(mem, "VACUUM INTO ?1");
    copy.bind(1, file.string());
    copy.exec();
  }
  return hm::app::open_save_db(file);
}

// Checks that find nothing new: what every later command pays.
void run_checks(benchmark::State& state, bool runner_up_classes, const char* filed) {
  const fs::path dir = bench_dir();
  hm::app::reset_data_folder_for_tests();
  hm::app::record_data_folder(dir / "data");
  fs::remove_all(dir / "data");
  fs::create_directories(dir / "data");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // first check.
  std::ofstream(dir / "data" / "achievements.json") << filed;
  hm::app::OpenSave save{"bench", generated_save(dir / "bench.sqlite", runner_up_classes), {}};
  hm::app::check_achievements(save);  // files what the career has earned
  state.counters["unlocked"] = static_cast<double>(hm::app::pending_unlocks(save).size());
  for (auto _ : state) {
    hm::app::check_achievements(save);
    // Keeps the compiler from dropping the result as unused.
    benchmark::DoNotOptimize(hm::app::pending_unlocks(save).size());
  }
}

void BM_CheckAfterTwentySeasons(benchmark::State& state) { run_checks(state, false, "{}"); }
BENCHMARK(BM_CheckAfterTwentySeasons)->Unit(benchmark::kMillisecond);

void BM_CheckAfterTwentyRunnerUpClasses(benchmark::State& state) {
  // Starts with top10_class already on file, the condition under which the runner-up classes are
  // the hardest to rank.
  run_checks(state, true, R"({"top10_class": 1})");
}
BENCHMARK(BM_CheckAfterTwentyRunnerUpClasses)->Unit(benchmark::kMillisecond);

}  // namespace
