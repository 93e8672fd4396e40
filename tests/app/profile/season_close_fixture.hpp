// A closed-season fixture: a few box lines of 2027 that exercise every kind of season row.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "tests/app/profile/award_year_fixture.hpp"

namespace hm::test {

// Player 1 (SS, program 1) played short and second; 2 (SP, 1) only pitched, without a
// decision once; 3 (DH, 2) batted and pitched; 4 (C, 3) caught; 5 (CF, 3) only pinch-ran;
// 6 (1B) played for programs 3 and then 4. Games 1 v 2, 3 v 4 (regular) and 1 v 3
// (regional).
class SeasonClose : public ::testing::Test {
 protected:
  void SetUp() override {
    db = stats_save(2027);
    add_player(*db, 1, 1, "SS");
    add_player(*db, 2, 1, "SP");
    add_player(*db, 3, 2, "DH", 2026);
    add_player(*db, 4, 3, "C");
    add_player(*db, 5, 3, "CF");
    add_player(*db, 6, 4, "1B");
    g12 = add_game(*db, 2027, 1, 2);
    g34 = add_game(*db, 2027, 3, 4);
    g13 = add_game(*db, 2027, 1, 3, "regional");
    add_batting(*db, {.game = g12, .player = 1, .program = 1, .position = "SS", .pa = 5, .ab = 4,
                      .r = 1, .h = 2, .doubles = 1, .rbi = 2, .bb = 1, .sb = 1, .fo = 12, .po = 2,
                      .a = 4, .oaa = 500, .fld = 1500, .rng = 1000, .arm = 500});
    add_batting(*db, {.game = g13, .player = 1, .program = 1, .position = "2B", .pa = 4, .ab = 4,
                      .h = 1, .hr = 1, .rbi = 1, .so = 1, .fo = 10, .po = 1, .a = 2, .e = 1,
                      .fld = -750});
    add_pitching(*db, {.game = g12, .player = 2, .program = 1, .outs = 21, .h = 5, .r = 2, .er = 2,
                       .bb = 1, .so = 7, .hr = 1, .def = 800, .decision = "W"});
    add_pitching(*db, {.game = g13, .player = 2, .program = 1, .outs = 18, .h = 6, .r = 3, .er = 1,
                       .so = 4, .hbp = 1, .def = -300});
    add_batting(*db, {.game = g12, .player = 3, .program = 2, .position = "DH", .pa = 4, .ab = 3,
                      .h = 1, .hr = 1, .rbi = 1, .hbp = 1});
    add_pitching(*db, {.game = g12, .player = 3, .program = 2, .seq = 1, .outs = 3, .h = 1,
                       .r = 1, .er = 1, .decision = "L"});
    for (std::int64_t g : {g34, g13}) {
      add_batting(*db, {.game = g, .player = 4, .program = 3, .position = "C", .pa = 4, .ab = 4,
                        .h = 1, .so = 2, .cs = 1, .sf = 0, .fo = 27, .po = 9, .frm = 1200});
    }
    add_batting(*db, {.game = g34, .player = 5, .program = 3, .position = "", .sb = 1});
    add_batting(*db, {.game = g13, .player = 6, .program = 3, .position = "1B", .pa = 3, .ab = 3,
                      .h = 3, .triples = 1, .fo = 8, .po = 8});
    add_batting(*db, {.game = g34, .player = 6, .program = 4, .position = "1B", .pa = 4, .ab = 3,
                      .h = 1, .rbi = 1, .sf = 1, .fo = 27, .po = 10});
    // A close puts each program's season row down first.
    db->exec("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, "
             "prestige_before, prestige_after, conference_id) SELECT id, 2027, 1, 1, 0, 0, 1, "
             "'none', 50, 50, conference_id FROM programs");
  }

  std::string rows(const std::string& sql) { return rows_text(*db, sql); }

  std::unique_ptr<SQLite::Database> db;
  std::int64_t g12 = 0, g34 = 0, g13 = 0;
};

}  // namespace hm::test
