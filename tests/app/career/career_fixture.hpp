// A small save held open in a session with writers for the career's rows: coaches,
// seasons, evaluations, offers and played games. Program 1 (prestige 50, conference 1
// "FC") is there from the start.
#pragma once

#include <boost/json.hpp>

#include <optional>
#include <string>

#include "tests/app/world/world_fixture.hpp"

namespace hm::test {

// What add_coach writes. An empty optional becomes NULL, so a coach without program is out of
// work. Tests fill it with designated initializers, which must follow the order of the fields
// here; moving a field breaks those that name it out of turn.
struct CoachSpec {
  std::optional<std::int64_t> program;
  std::string role = "head";
  std::optional<std::int64_t> hired_year;
  std::optional<std::int64_t> hire_prestige;
  int recruiting = 50;
  int scouting = 50;
  int development = 50;
  int points = 0;
  std::optional<std::int64_t> debut;
  bool original = false;
  std::string last_name = "Coach";
};

// The writers insert rows directly and run no game rule, so a test has to keep its rows consistent
// itself: a grade isn't derived from score and expectation, and a firing doesn't take the coach
// off his program.
struct CareerFixture : WorldFixture {
  template <class T>
  static void bind_opt(SQLite::Statement& st, int index, const std::optional<T>& v) {
    if (v) {
      st.bind(index, *v);
    } else {
      // bind with an index alone binds NULL.
      st.bind(index);
    }
  }

  // Returns the new row's id, which tests pass on to evaluations and commands. The salary isn't
  // written and stays at the column's default.
  std::int64_t add_coach(const CoachSpec& c) {
    SQLite::Statement st(*db,
                         "INSERT INTO coaches (program_id, first_name, last_name, role, recruiting, scouting, "
                         "development, points, hired_year, hire_prestige, debut, original) VALUES (?1, 'Pat', ?2, ?3, "
                         "?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    bind_opt(st, 1, c.program);
    st.bind(2, c.last_name);
    st.bind(3, c.role);
    st.bind(4, c.recruiting);
    st.bind(5, c.scouting);
    st.bind(6, c.development);
    st.bind(7, c.points);
    bind_opt(st, 8, c.hired_year);
    bind_opt(st, 9, c.hire_prestige);
    bind_opt(st, 10, c.debut);
    st.bind(11, c.original ? 1 : 0);
    st.exec();
    return db->getLastInsertRowid();
  }

  // The conference record is stored as 0-0 whatever w and l are. An empty rpi is stored as NULL,
  // and prestige stays at 50 unless given.
  void add_season(std::int64_t program, std::int64_t year, int w, int l, std::optional<std::int64_t> rpi,
                  const std::string& finish = "none", std::int64_t before = 50, std::int64_t after = 50,
                  int conf_rank = 2) {
    SQLite::Statement st(*db,
                         "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, rpi_rank, finish, "
                         "prestige_before, prestige_after) VALUES (?1, ?2, ?3, ?4, 0, 0, ?5, ?6, ?7, ?8, ?9)");
    st.bind(1, program);
    st.bind(2, year);
    st.bind(3, w);
    st.bind(4, l);
    st.bind(5, conf_rank);
    bind_opt(st, 6, rpi);
    st.bind(7, finish);
    st.bind(8, before);
    st.bind(9, after);
    st.exec();
  }

  // By default a kept coach who scored 60 against an expected 55. Columns not listed here, such as
  // points and class_rank, keep their defaults, and a test that needs them updates the row
  // afterwards.
  void add_evaluation(std::int64_t coach, std::int64_t year, std::int64_t program, double grade,
                      std::int32_t security = 50, const std::string& outcome = "kept", double score = 60,
                      double expectation = 55, std::int64_t seasons = 1) {
    SQLite::Statement st(*db,
                         "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, "
                         "seasons, outcome) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    st.bind(1, coach);
    st.bind(2, year);
    st.bind(3, program);
    st.bind(4, expectation);
    st.bind(5, score);
    st.bind(6, grade);
    st.bind(7, security);
    st.bind(8, seasons);
    st.bind(9, outcome);
    st.exec();
  }

  // No check is made that the program has a vacancy.
  void add_offer(std::int64_t year, std::int64_t program, const std::string& status = "open") {
    SQLite::Statement st(*db, "INSERT INTO job_offers (year, program_id, status) VALUES (?1, ?2, ?3)");
    st.bind(1, year);
    st.bind(2, program);
    st.bind(3, status);
    st.exec();
  }

  // A regular game on day 0; the winner follows from the runs.
  void add_game(std::int64_t home, std::int64_t away, int home_runs, int away_runs, std::int64_t year = kYear) {
    SQLite::Statement st(*db,
                         "INSERT INTO games (year, day, stage, home_id, away_id, home_runs, away_runs) VALUES (?1, 0, "
                         "'regular', ?2, ?3, ?4, ?5)");
    st.bind(1, year);
    st.bind(2, home);
    st.bind(3, away);
    st.bind(4, home_runs);
    st.bind(5, away_runs);
    st.exec();
  }

  // There is no WHERE, so this relies on game holding a single row. Leaving out user sets it back
  // to program 1, even after a move; nullopt stands for no program chosen. The year isn't touched.
  void set_phase(const std::string& phase, std::optional<std::int64_t> user = 1) {
    SQLite::Statement st(*db, "UPDATE game SET phase = ?1, user_program_id = ?2");
    st.bind(1, phase);
    bind_opt(st, 2, user);
    st.exec();
  }

  // Uses EXPECT because gtest's ASSERT can't be used in a function that returns a value. After a
  // refusal the caller gets null.
  boost::json::value ok(std::string_view name, std::string_view args = "{}") {
    const Answer a = run(name, args);
    EXPECT_TRUE(a.ok) << name << ": " << a.text;
    return a.ok ? boost::json::parse(a.text) : boost::json::value();
  }

  // Reads the first column of the first row. With no row the failure names the query, and
  // getColumn then throws.
  std::string text(const std::string& sql) {
    SQLite::Statement st(*db, sql);
    EXPECT_TRUE(st.executeStep()) << sql;
    return st.getColumn(0).getString();
  }
};

}  // namespace hm::test
