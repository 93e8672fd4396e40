// The season close's roll-up of the year's box lines into one player_seasons row per
// player and program and one player_fielding row per position he played there. Every
// stage counts alike. The lines are summed here rather than by SQL aggregates, which cost
// several times the reading of a whole season's lines; and read through SQLite's C
// interface (RawRows).
#include <array>
#include <map>
#include <string>
#include <tuple>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/raw_rows.hpp"
#include "app/profile/award_backfill_steps.hpp"
#include "app/profile/season_stats_steps.hpp"

namespace hm::app {

namespace {

using Key = std::pair<std::int64_t, std::int64_t>;  // player, program

constexpr int kBattingSums = 14;   // pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf
constexpr int kFieldingSums = 10;  // pa, fo, po, a, e, oaa, fld, rng, arm, frm
constexpr int kPitchingSums = 9;   // outs, h, r, er, bb, so, hr, hbp, def

struct BattingSeason {
  std::int64_t g = 0;
  std::array<std::int64_t, kBattingSums> sums{};
};
struct FieldingSeason {
  std::int64_t g = 0;
  std::array<std::int64_t, kFieldingSums> sums{};
};
struct PitchingSeason {
  std::int64_t g = 0, gs = 0, w = 0, l = 0, sv = 0;
  std::array<std::int64_t, kPitchingSums> sums{};
};

constexpr const char* kBattingLines =
    "SELECT b.player_id, b.program_id, b.position, b.pa, b.ab, b.r, b.h, b.doubles, b.triples, "
    "b.hr, b.rbi, b.bb, b.so, b.hbp, b.sb, b.cs, b.sf, b.fo, b.po, b.a, b.e, b.oaa, b.fld, "
    "b.rng, b.arm, b.frm FROM batting_lines b JOIN games g ON g.id = b.game_id WHERE g.year = ?1";

constexpr const char* kPitchingLines =
    "SELECT l.player_id, l.program_id, l.seq, l.decision, l.outs, l.h, l.r, l.er, l.bb, l.so, "
    "l.hr, l.hbp, l.def FROM pitching_lines l JOIN games g ON g.id = l.game_id WHERE g.year = ?1";

// A plain insert: a year rolled up once already fails on the primary key.
constexpr const char* kInsertBatting =
    "INSERT INTO player_seasons (player_id, year, program_id, g, pa, ab, r, h, doubles, "
    "triples, hr, rbi, bb, so, hbp, sb, cs, sf) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
    "?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18)";

// A player who also batted for the program keeps his batting columns.
constexpr const char* kUpsertPitching =
    "INSERT INTO player_seasons (player_id, year, program_id, p_g, p_gs, p_w, p_l, p_sv, "
    "p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr, p_hbp, p_def) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
    "?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17) "
    "ON CONFLICT (player_id, year, program_id) DO UPDATE SET p_g = excluded.p_g, "
    "p_gs = excluded.p_gs, p_w = excluded.p_w, p_l = excluded.p_l, p_sv = excluded.p_sv, "
    "p_outs = excluded.p_outs, p_h = excluded.p_h, p_r = excluded.p_r, p_er = excluded.p_er, "
    "p_bb = excluded.p_bb, p_so = excluded.p_so, p_hr = excluded.p_hr, "
    "p_hbp = excluded.p_hbp, p_def = excluded.p_def";

constexpr const char* kInsertFielding =
    "INSERT INTO player_fielding (player_id, year, program_id, position, g, pa, outs, po, a, e, "
    "oaa, fld, rng, arm, frm) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
    "?14, ?15)";

template <std::size_t N>
void bind_sums(SQLite::Statement& st, int first, const std::array<std::int64_t, N>& sums) {
  for (std::size_t i = 0; i < N; ++i) st.bind(first + static_cast<int>(i), sums[i]);
}

void roll_up_batting(SQLite::Database& db, std::int64_t year) {
  std::map<Key, BattingSeason> seasons;
  // Every position a line was played at, DH included; pinch hitters and runners have none.
  std::map<std::tuple<std::int64_t, std::int64_t, std::string>, FieldingSeason> fielding;
  RawRows lines(db, kBattingLines);
  lines.bind(1, year);
  while (lines.step()) {
    const Key key{lines.i64(0), lines.i64(1)};
    BattingSeason& s = seasons[key];
    ++s.g;
    for (int i = 0; i < kBattingSums; ++i) s.sums[i] += lines.i64(3 + i);
    std::string position(lines.text(2));
    if (position.empty()) continue;
    FieldingSeason& f = fielding[{key.first, key.second, std::move(position)}];
    ++f.g;
    f.sums[0] += lines.i64(3);
    for (int i = 1; i < kFieldingSums; ++i) f.sums[i] += lines.i64(16 + i);
  }

  SQLite::Statement insert(db, kInsertBatting);
  for (const auto& [key, s] : seasons) {
    insert.bind(1, key.first);
    insert.bind(2, year);
    insert.bind(3, key.second);
    insert.bind(4, s.g);
    bind_sums(insert, 5, s.sums);
    insert.exec();
    insert.reset();
  }
  SQLite::Statement insert_fielding(db, kInsertFielding);
  for (const auto& [key, f] : fielding) {
    insert_fielding.bind(1, std::get<0>(key));
    insert_fielding.bind(2, year);
    insert_fielding.bind(3, std::get<1>(key));
    insert_fielding.bind(4, std::get<2>(key));
    insert_fielding.bind(5, f.g);
    bind_sums(insert_fielding, 6, f.sums);
    insert_fielding.exec();
    insert_fielding.reset();
  }
}

void roll_up_pitching(SQLite::Database& db, std::int64_t year) {
  std::map<Key, PitchingSeason> seasons;
  RawRows lines(db, kPitchingLines);
  lines.bind(1, year);
  while (lines.step()) {
    PitchingSeason& s = seasons[{lines.i64(0), lines.i64(1)}];
    ++s.g;
    if (lines.i64(2) == 0) ++s.gs;
    const std::string decision = std::string(lines.text(3));  // empty for NULL
    if (decision == "W") ++s.w;
    if (decision == "L") ++s.l;
    if (decision == "S") ++s.sv;
    for (int i = 0; i < kPitchingSums; ++i) s.sums[i] += lines.i64(4 + i);
  }

  SQLite::Statement upsert(db, kUpsertPitching);
  for (const auto& [key, s] : seasons) {
    upsert.bind(1, key.first);
    upsert.bind(2, year);
    upsert.bind(3, key.second);
    upsert.bind(4, s.g);
    upsert.bind(5, s.gs);
    upsert.bind(6, s.w);
    upsert.bind(7, s.l);
    upsert.bind(8, s.sv);
    bind_sums(upsert, 9, s.sums);
    upsert.exec();
    upsert.reset();
  }
}

}  // namespace

void roll_up_player_seasons(SQLite::Database& db, std::int64_t year) {
  roll_up_batting(db, year);
  roll_up_pitching(db, year);
  league_totals_and_war(db, year);
  record_season_bests(db, year);
}

}  // namespace hm::app
