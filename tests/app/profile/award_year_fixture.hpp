// Season rows of 2027 written directly for the award tests: a qualified lineup in each
// conference, two starters and a reliever, and a first baseman (16) with too few plate
// appearances for the rankings but enough outs for a gold glove. Needs test::stats_save.
#pragma once

#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "tests/support/stats_fixtures.hpp"

namespace hm::test {

inline void award_hitter(SQLite::Database& db, std::int64_t id, std::int64_t program,
                         const char* position, int pa, int hr, int hs_class, int outs) {
  add_player(db, id, program, position, hs_class);
  SQLite::Statement s(db,
                      "INSERT INTO player_seasons (player_id, year, program_id, g, pa, ab, h, hr, "
                      "bb) VALUES (?1, 2027, ?2, 50, ?3, ?3 - 20, ?3 / 4 + ?4, ?4, 20)");
  s.bind(1, id);
  s.bind(2, program);
  s.bind(3, pa);
  s.bind(4, hr);
  s.exec();
  SQLite::Statement f(db,
                      "INSERT INTO player_fielding (player_id, year, program_id, position, g, pa, "
                      "outs, po, a, fld) VALUES (?1, 2027, ?2, ?3, 50, ?4, ?5, 100, 50, ?6)");
  f.bind(1, id);
  f.bind(2, program);
  f.bind(3, position);
  f.bind(4, pa);
  f.bind(5, outs);
  f.bind(6, static_cast<int>(id) * 100);
  f.exec();
}

inline void award_pitcher(SQLite::Database& db, std::int64_t id, std::int64_t program,
                          const char* position, int g, int gs, int outs, int runs, int hs_class) {
  add_player(db, id, program, position, hs_class);
  SQLite::Statement s(db,
                      "INSERT INTO player_seasons (player_id, year, program_id, p_g, p_gs, p_outs, "
                      "p_r, p_er, p_so) VALUES (?1, 2027, ?2, ?3, ?4, ?5, ?6, ?6, 50)");
  s.bind(1, id);
  s.bind(2, program);
  s.bind(3, g);
  s.bind(4, gs);
  s.bind(5, outs);
  s.bind(6, runs);
  s.exec();
}

inline void insert_award_year(SQLite::Database& db) {
  db.exec("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, "
          "prestige_before, prestige_after, conference_id) SELECT id, 2027, 1, 1, 0, 0, 1, "
          "'none', 50, 50, conference_id FROM programs");
  award_hitter(db, 11, 1, "SS", 300, 15, 2026, 600);
  award_hitter(db, 12, 2, "CF", 250, 8, 2024, 550);
  award_hitter(db, 13, 1, "C", 200, 4, 2024, 700);
  award_hitter(db, 15, 3, "C", 220, 6, 2025, 650);
  award_hitter(db, 16, 4, "1B", 99, 3, 2024, 700);
  award_hitter(db, 17, 3, "LF", 280, 12, 2026, 560);
  award_pitcher(db, 21, 1, "SP", 12, 12, 270, 18, 2025);
  award_pitcher(db, 22, 3, "RP", 12, 6, 150, 10, 2024);  // six starts in twelve games: an SP
  award_pitcher(db, 23, 4, "RP", 30, 0, 90, 4, 2026);
}

// Every row of a query as "a,b;" text, NULL written out.
inline std::string rows_text(SQLite::Database& db, const std::string& sql) {
  SQLite::Statement q(db, sql);
  std::string out;
  while (q.executeStep()) {
    for (int i = 0; i < q.getColumnCount(); ++i) {
      out += q.getColumn(i).isNull() ? std::string("NULL") : q.getColumn(i).getString();
      out += i + 1 < q.getColumnCount() ? "," : ";";
    }
  }
  return out;
}

}  // namespace hm::test
