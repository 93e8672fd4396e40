/*
 * Fills an in-memory save with rows written straight to its tables by SQL, so that a test can lay
 * out just the history it needs. The constructor puts down the world, the programs and their head
 * coaches, and the other methods then add rows or move the user, all through the connection held
 * in open_. The user's program lives in the game row, so choose has to run before user_coach or
 * take_job. Awards and commitments each create a player of their own to refer to.
 */
#include "tests/support/achievement_fixtures.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "tests/support/save_fixtures.hpp"

namespace hm::test {

namespace {

// An empty optional is written as SQL NULL, which keeps "no value" apart from 0. Callers may pass
// an optional<int> too, since it converts to the wider type.
void bind_optional(SQLite::Statement& st, int index, std::optional<std::int64_t> value) {
  if (value) {
    st.bind(index, *value);
  } else {
    st.bind(index);
  }
}

}  // namespace

AchievementSave::AchievementSave(std::int64_t programs)
    : open_{"fixture", memory_save_at_version(43), {}}, programs_(programs) {
  // The loop over programs starts at 2 because this call already brings program 1, along with the
  // conference 1 that the others join.
  insert_minimal_world(db(), kYear);
  SQLite::Statement p(
      db(),
      "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, "
      "lon, prestige, roster_limit) VALUES (?1, 1, 'School ' || ?1, 'Owls', 'Ames', "
      "'IA', 42.0, -93.6, 50, 34)");
  for (std::int64_t id = 2; id <= programs; ++id) {
    p.bind(1, id);
    p.exec();
    // SQLite refuses new bindings on a statement that has been stepped until it is reset, so each
    // prepared insert that runs in a loop ends its round this way.
    p.reset();
  }
  SQLite::Statement c(
      db(),
      "INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) "
      "VALUES (?1, ?1, 'Pat', 'Doe', 'head', 50)");
  // Unlike the programs, coaches start at 1. The one parameter fills both id and program_id, so
  // coach 5 leads program 5.
  for (std::int64_t id = 1; id <= programs; ++id) {
    c.bind(1, id);
    c.exec();
    c.reset();
  }
}

// Points the user at a program without moving any coach: the user's coach becomes whoever is head
// there. An empty year or prestige overwrites the stored value with NULL.
void AchievementSave::choose(std::int64_t program, std::optional<std::int64_t> hired_year,
                             std::optional<std::int64_t> hire_prestige) {
  SQLite::Statement g(db(), "UPDATE game SET user_program_id = ?1 WHERE id = 1");
  g.bind(1, program);
  g.exec();
  SQLite::Statement c(
      db(),
      "UPDATE coaches SET hired_year = ?2, hire_prestige = ?3 WHERE program_id = ?1 "
      "AND role = 'head'");
  c.bind(1, program);
  bind_optional(c, 2, hired_year);
  bind_optional(c, 3, hire_prestige);
  c.exec();
}

// The coach is not stored as such but found through the user's program, so the answer changes with
// user_program_id. With no head coach there, execAndGet has no row to read and throws.
std::int64_t AchievementSave::user_coach() {
  return db()
      .execAndGet(
          "SELECT c.id FROM coaches c JOIN game g ON c.program_id = g.user_program_id WHERE "
          "c.role = 'head'")
      .getInt64();
}

void AchievementSave::take_job(std::int64_t program) {
  // Read the id before any update: user_coach looks for the head of the user's current program,
  // and once the game row changes that would be a different search.
  const std::int64_t coach = user_coach();
  // The sitting head coach steps aside first, so that the program does not end up with two heads
  // and user_coach keeps a single answer.
  SQLite::Statement old(db(),
                        "UPDATE coaches SET program_id = NULL, role = 'assistant' WHERE program_id "
                        "= ?1 AND role = 'head'");
  old.bind(1, program);
  old.exec();
  // The coach keeps the role 'head' and takes the new program's prestige as it stands now. In a
  // 2030 save hired_year becomes 2031. The program left behind has no head coach afterwards.
  SQLite::Statement c(
      db(),
      "UPDATE coaches SET program_id = ?1, hired_year = (SELECT year + 1 FROM game), "
      "hire_prestige = (SELECT prestige FROM programs WHERE id = ?1) WHERE id = ?2");
  c.bind(1, program);
  c.bind(2, coach);
  c.exec();
  SQLite::Statement g(db(), "UPDATE game SET user_program_id = ?1 WHERE id = 1");
  g.bind(1, program);
  g.exec();
}

void AchievementSave::set_year(std::int64_t year) {
  SQLite::Statement g(db(), "UPDATE game SET year = ?1 WHERE id = 1");
  g.bind(1, year);
  g.exec();
}

void AchievementSave::win(std::int64_t winner, std::int64_t year, int count, bool managed,
                          std::int64_t loser) {
  // 0 means no loser was named: the last program loses, or the one before it when the last is the
  // winner. With 12 programs, 3 beats 12 and 12 beats 11.
  if (loser == 0) loser = winner == programs_ ? programs_ - 1 : programs_;
  SQLite::Statement st(
      db(),
      "INSERT INTO games (year, day, stage, home_id, away_id, home_runs, away_runs, "
      "managed) VALUES (?1, ?2, 'regular', ?3, ?4, ?5, ?6, ?7)");
  for (int i = 0; i < count; ++i) {
    // Even rounds are at home, and the scores swap along with the sides, so the winner has 5 runs
    // each time. A count of 3 gives 5-2, 2-5 and 5-2 on days 0, 1 and 2. Days start from 0 again
    // on each call.
    const bool home = i % 2 == 0;
    st.bind(1, year);
    st.bind(2, i);
    st.bind(3, home ? winner : loser);
    st.bind(4, home ? loser : winner);
    st.bind(5, home ? 5 : 2);
    st.bind(6, home ? 2 : 5);
    st.bind(7, managed ? 1 : 0);
    st.exec();
    st.reset();
  }
}

// The win and loss record is the same for each season written here; only the rank and the prestige
// before and after tell seasons apart.
void AchievementSave::season(std::int64_t program, std::int64_t year, int conf_rank,
                             int prestige_before, int prestige_after) {
  SQLite::Statement st(
      db(),
      "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, "
      "finish, prestige_before, prestige_after) VALUES (?1, ?2, 30, 26, 15, 15, ?3, "
      "'missed', ?4, ?5)");
  st.bind(1, program);
  st.bind(2, year);
  st.bind(3, conf_rank);
  st.bind(4, prestige_before);
  st.bind(5, prestige_after);
  st.exec();
}

std::int64_t AchievementSave::bracket(std::int64_t year, const std::string& stage,
                                      const std::vector<std::int64_t>& teams,
                                      std::optional<std::int64_t> champion, std::int64_t number) {
  // The numbered parameters do not follow the column order here: number is ?4 and the champion ?3.
  SQLite::Statement st(db(),
                       "INSERT INTO brackets (year, stage, number, format, first_day, champion_id) "
                       "VALUES (?1, ?2, ?4, 'double_elim', 60, ?3)");
  st.bind(1, year);
  st.bind(2, stage);
  bind_optional(st, 3, champion);
  st.bind(4, number);
  st.exec();
  // Taken before the teams go in, because later inserts on the same connection can change the last
  // row id.
  const std::int64_t id = db().getLastInsertRowid();
  SQLite::Statement seed(
      db(), "INSERT INTO bracket_teams (bracket_id, seed, program_id) VALUES (?1, ?2, ?3)");
  for (std::size_t i = 0; i < teams.size(); ++i) {
    seed.bind(1, id);
    // Seeds count from 1 in the order of the list, so teams {7, 3} makes program 7 the first seed
    // and program 3 the second.
    seed.bind(2, static_cast<std::int64_t>(i + 1));
    seed.bind(3, teams[i]);
    seed.exec();
    seed.reset();
  }
  return id;
}

void AchievementSave::evaluation(std::int64_t coach, std::int64_t year, std::int64_t program,
                                 double grade, int security, const std::string& outcome) {
  SQLite::Statement st(
      db(),
      "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, "
      "grade, security, seasons, outcome) VALUES (?1, ?2, ?3, 0, 0, ?4, ?5, 1, ?6)");
  st.bind(1, coach);
  st.bind(2, year);
  st.bind(3, program);
  st.bind(4, grade);
  st.bind(5, security);
  st.bind(6, outcome);
  st.exec();
}

// The player is rostered at the program from the start, even when commitment uses the row as its
// recruit. The returned id is what the other tables refer to.
std::int64_t AchievementSave::player(std::int64_t program, std::int64_t hs_class,
                                     std::optional<int> stars, std::optional<int> national_rank) {
  SQLite::Statement st(db(),
                       "INSERT INTO players (program_id, status, first_name, last_name, position, "
                       "bats, throws, hs_class, hometown, home_state, home_lat, home_lon, stars, "
                       "national_rank) VALUES (?1, 'rostered', 'Sam', 'Roe', 'SS', 'R', 'R', ?2, "
                       "'Ames', 'IA', 42.0, -93.6, ?3, ?4)");
  st.bind(1, program);
  st.bind(2, hs_class);
  bind_optional(st, 3, stars);
  bind_optional(st, 4, national_rank);
  st.exec();
  return db().getLastInsertRowid();
}

void AchievementSave::commitment(std::int64_t program, std::int64_t year, std::optional<int> stars,
                                 std::optional<int> national_rank,
                                 std::optional<std::int64_t> hs_class) {
  // The player row must exist before the commitment can name it. Without a class given, a 2031
  // commitment gets a player of the class of 2031.
  const std::int64_t recruit = player(program, hs_class.value_or(year), stars, national_rank);
  SQLite::Statement st(
      db(),
      "INSERT INTO commitments (recruit_id, program_id, year, wave) VALUES (?1, ?2, "
      "?3, 1)");
  st.bind(1, recruit);
  st.bind(2, program);
  st.bind(3, year);
  st.exec();
}

// ready_year is the year after the start whether or not the project is done, so one started in
// 2030 is ready in 2031.
void AchievementSave::project(std::int64_t program, int to_level, std::int64_t started_year,
                              bool done) {
  SQLite::Statement st(db(),
                       "INSERT INTO projects (program_id, kind, to_level, cost, started_year, "
                       "ready_year, done) VALUES (?1, 'stadium', ?2, 1000, ?3, ?3 + 1, ?4)");
  st.bind(1, program);
  st.bind(2, to_level);
  st.bind(3, started_year);
  st.bind(4, done ? 1 : 0);
  st.exec();
}

void AchievementSave::award(std::int64_t year, const std::string& kind,
                            std::optional<std::int64_t> conference, int team,
                            std::int64_t program) {
  // A fresh player is made for each award, so no two awards written here share a winner. An award
  // of 2030 goes to a player of the class of 2027.
  const std::int64_t winner = player(program, year - 3, std::nullopt, std::nullopt);
  SQLite::Statement st(
      db(),
      "INSERT INTO awards (year, kind, conference_id, team, player_id, program_id) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  st.bind(1, year);
  st.bind(2, kind);
  bind_optional(st, 3, conference);
  st.bind(4, team);
  st.bind(5, winner);
  st.bind(6, program);
  st.exec();
}

// Writes the offer row alone, whatever the status; the user changes programs through take_job.
void AchievementSave::offer(std::int64_t year, std::int64_t program, const std::string& status) {
  SQLite::Statement st(db(),
                       "INSERT INTO job_offers (year, program_id, status) VALUES (?1, ?2, ?3)");
  st.bind(1, year);
  st.bind(2, program);
  st.bind(3, status);
  st.exec();
}

}  // namespace hm::test
