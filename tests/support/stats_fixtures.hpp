// A tiny league for the statistics tests, and box lines written row by row.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <SQLiteCpp/Database.h>

namespace hm::test {

// The game row in `year` (phase regular_season), conferences 1 ("Alpha", tier NULL) and 2
// ("Beta"), programs 1 and 2 in conference 1, 3 and 4 in conference 2.
std::unique_ptr<SQLite::Database> stats_save(std::int64_t year = 2027);

// Player `id` of `program`, named "First<id> Last<id>", from Town<id>, ST.
void add_player(SQLite::Database& db, std::int64_t id, std::int64_t program,
                const std::string& position, std::int64_t hs_class = 2025);

// A played game (3-2 to the home side); returns its id.
std::int64_t add_game(SQLite::Database& db, std::int64_t year, std::int64_t home, std::int64_t away,
                      const std::string& stage = "regular");

struct Bat {
  std::int64_t game = 0, player = 0, program = 0;
  std::string position;
  int pa = 0, ab = 0, r = 0, h = 0, doubles = 0, triples = 0, hr = 0, rbi = 0, bb = 0, so = 0,
      hbp = 0, sb = 0, cs = 0, sf = 0;
  int fo = 0, po = 0, a = 0, e = 0, oaa = 0, fld = 0, rng = 0, arm = 0, frm = 0;  // thousandths
};
void add_batting(SQLite::Database& db, const Bat& b);

struct Pitch {
  std::int64_t game = 0, player = 0, program = 0;
  int seq = 0, outs = 0, h = 0, r = 0, er = 0, bb = 0, so = 0, hr = 0, hbp = 0, def = 0;
  std::optional<std::string> decision{};
};
void add_pitching(SQLite::Database& db, const Pitch& p);

}  // namespace hm::test
