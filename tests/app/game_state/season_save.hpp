/*
 * Builds a small season in an in-memory database so that tests can state just the rows they care
 * about. The constructor lays down the world and the programs; after that, each writer runs its
 * SQL at once on the same database, and those that create a game, bracket or coach return the new
 * id for linking further rows. Readers under test get the database through db() and the current
 * game row through row().
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/game_row.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::test {

// A current-schema save in memory with the game row (year 2027, preseason, no program) and
// eight programs, 1 to 8, plus writers for the rows the season readers look at.
class SeasonSave {
 public:
  static constexpr std::int64_t kYear = 2027;
  static constexpr std::int64_t kPrograms = 8;

  // The save owns its database, and the data is gone when the object is destroyed.
  SeasonSave() : db_(memory_save_at_version(43)) {
    insert_minimal_world(*db_, kYear);
    // Parameter ?1 is used twice, as the id and in the school name, so program 3 becomes "School
    // 3".
    SQLite::Statement p(*db_,
                        "INSERT INTO programs (id, conference_id, school, nickname, city, state, "
                        "lat, lon, prestige, roster_limit) VALUES (?1, 1, 'School ' || ?1, 'Owls', "
                        "'Ames', 'IA', 42.0, -93.6, 50, 34)");
    // The loop starts at 2 because the minimal world already holds program 1.
    for (std::int64_t id = 2; id <= kPrograms; ++id) {
      p.bind(1, id);
      p.exec();
      // A stepped statement must be reset before it can be bound and run again.
      p.reset();
    }
  }

  SQLite::Database& db() { return *db_; }
  // Reads the row afresh on each call, so call it after the writes that it should reflect.
  app::GameRow row() { return app::load_game_row(*db_); }

  void set_phase(const std::string& phase) { set("UPDATE game SET phase = ?1", phase); }
  void set_user(std::optional<std::int64_t> program) {
    SQLite::Statement st(*db_, "UPDATE game SET user_program_id = ?1");
    // A parameter that is never bound is NULL in SQLite, so an empty optional clears the user
    // program. The writers below use the same rule for missing values.
    if (program) st.bind(1, *program);
    st.exec();
  }
  void set_recruiting_week(std::int64_t week) { set("UPDATE game SET recruiting_week = ?1", week); }

  // A game on `day`; unplayed unless runs are given as {home, away}.
  std::int64_t add_game(std::int32_t day, std::int64_t home, std::int64_t away,
                        std::optional<std::pair<int, int>> runs = std::nullopt,
                        const std::string& stage = "regular",
                        std::optional<std::int64_t> bracket = std::nullopt, bool managed = false,
                        std::int64_t year = kYear) {
    SQLite::Statement st(*db_,
                         "INSERT INTO games (year, day, stage, bracket_id, home_id, away_id, "
                         "home_runs, away_runs, managed) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    st.bind(1, year);
    st.bind(2, day);
    st.bind(3, stage);
    // Left NULL for a game outside any bracket.
    if (bracket) st.bind(4, *bracket);
    st.bind(5, home);
    st.bind(6, away);
    // Both run columns are set together or both stay NULL, which is what marks a game as unplayed.
    if (runs) {
      st.bind(7, runs->first);
      st.bind(8, runs->second);
    }
    st.bind(9, managed ? 1 : 0);
    st.exec();
    // The id must be read right after the insert, since the next insert on this connection
    // replaces it.
    return db_->getLastInsertRowid();
  }

  // A bracket of the year with its seeds, best first.
  std::int64_t add_bracket(const std::string& stage, const std::string& format,
                           const std::vector<std::int64_t>& seeds,
                           std::optional<std::int64_t> champion = std::nullopt,
                           std::int64_t year = kYear) {
    // Number 1 and first day 60 are the same for each bracket, so brackets of one stage differ by
    // id, teams and champion.
    SQLite::Statement st(*db_,
                         "INSERT INTO brackets (year, stage, number, format, first_day, champion_id) "
                         "VALUES (?1, ?2, 1, ?3, 60, ?4)");
    st.bind(1, year);
    st.bind(2, stage);
    st.bind(3, format);
    // Without a champion the bracket counts as undecided.
    if (champion) st.bind(4, *champion);
    st.exec();
    std::int64_t id = db_->getLastInsertRowid();
    SQLite::Statement seed(*db_, "INSERT INTO bracket_teams (bracket_id, seed, program_id) VALUES (?1, ?2, ?3)");
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      seed.bind(1, id);
      // Seeds count from 1: for {3, 1, 2}, program 3 gets seed 1 and program 2 gets seed 3.
      seed.bind(2, static_cast<std::int64_t>(i + 1));
      seed.bind(3, seeds[i]);
      seed.exec();
      seed.reset();
    }
    return id;
  }

  void add_live_game(std::int64_t game_id) {
    SQLite::Statement st(*db_,
                         "INSERT INTO live_games (game_id, user_side, sides, actions) VALUES (?1, 0, '[]', '[]')");
    st.bind(1, game_id);
    st.exec();
  }

  std::int64_t add_coach(std::optional<std::int64_t> program, const std::string& role) {
    SQLite::Statement st(*db_,
                         "INSERT INTO coaches (program_id, first_name, last_name, role, recruiting) "
                         "VALUES (?1, 'Pat', 'Doe', ?2, 50)");
    // No program leaves the coach without a job.
    if (program) st.bind(1, *program);
    st.bind(2, role);
    st.exec();
    return db_->getLastInsertRowid();
  }

  void add_evaluation(std::int64_t coach, std::int64_t program, const std::string& outcome,
                      std::int64_t year = kYear) {
    SQLite::Statement st(*db_,
                         "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, "
                         "grade, security, seasons, outcome) VALUES (?1, ?2, ?3, 0, 0, 0, 50, 1, ?4)");
    st.bind(1, coach);
    st.bind(2, year);
    st.bind(3, program);
    st.bind(4, outcome);
    st.exec();
  }

 private:
  // Runs an UPDATE with a single parameter; the SQL must use ?1 for the value.
  template <class T>
  void set(const char* sql, const T& value) {
    SQLite::Statement st(*db_, sql);
    st.bind(1, value);
    st.exec();
  }

  std::unique_ptr<SQLite::Database> db_;
};

}  // namespace hm::test
