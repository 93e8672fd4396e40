// The season close's roll-up of the year's box lines into one player_seasons row per
// player and program and one player_fielding row per position he played there. Every
// stage counts alike. The sums are the year's kept line totals (player_line_totals and
// player_position_totals, kept as the lines are stored), so the close reads a row per
// player instead of every line of the season. The fielding rows go in first, by player,
// program and position, then each season row whole, WAR included, by player and program.
// The year's position totals are read once: the league's fielding sums and the fielding
// lines the WAR is valued from are made from them as player_fielding holds them.
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/insert_rows_sql.hpp"
#include "app/db/raw_rows.hpp"
#include "app/games/store_game_result.hpp"
#include "app/profile/award_backfill_steps.hpp"
#include "app/profile/season_stats_steps.hpp"
#include "app/save/stored_texts.hpp"
#include "app/stats/fielding_lines.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/league_totals_json.hpp"
#include "engine/panic.hpp"
#include "engine/stats/record_book_stats.hpp"
#include "engine/stats/thousandths.hpp"

namespace hm::app {

namespace {

// Every position a line was played at, DH included; pinch hitters and runners have none.
// A plain insert: a year rolled up once already fails on the primary key.
constexpr const char* kInsertFielding =
    "INSERT INTO player_fielding (player_id, year, program_id, position, g, pa, outs, po, a, e, oaa, "
    "fld, rng, arm, frm) SELECT player_id, year, program_id, position, g, pa, fo, po, a, e, oaa, fld, "
    "rng, arm, frm FROM player_position_totals WHERE year = ?1 ORDER BY player_id, program_id, position";

// The rows that become player_seasons: a player who batted or pitched for the program, with
// his listed position (none for a player without a row).
constexpr const char* kLineTotals =
    "SELECT t.player_id, t.program_id, t.b_g, t.pa, t.ab, t.r, t.h, t.doubles, t.triples, t.hr, t.rbi, "
    "t.bb, t.so, t.hbp, t.sb, t.cs, t.sf, t.p_g, t.p_gs, t.p_w, t.p_l, t.p_sv, t.p_outs, t.p_h, t.p_r, "
    "t.p_er, t.p_bb, t.p_so, t.p_hr, t.p_hbp, t.p_def, p.id, p.position FROM player_line_totals t "
    "LEFT JOIN players p ON p.id = t.player_id WHERE t.year = ?1 AND (t.b_g > 0 OR t.p_g > 0) "
    "ORDER BY t.player_id, t.program_id";
constexpr const char* kLineTotalsCount =
    "SELECT COUNT(*) FROM player_line_totals WHERE year = ?1 AND (b_g > 0 OR p_g > 0)";
constexpr int kBattingFirst = 2;
constexpr std::size_t kBattingCount = 15;
constexpr int kPitchingFirst = 17;
constexpr std::size_t kPitchingCount = 14;  // p_def last
constexpr int kListedId = 31;
constexpr int kListedPosition = 32;
constexpr std::size_t kStats = engine::record_book_stats.size();

// The rows player_fielding gets, by player, program and position.
constexpr const char* kPositionTotals =
    "SELECT position, player_id, program_id, g, pa, fo, po, a, e, oaa, fld, rng, arm, frm "
    "FROM player_position_totals WHERE year = ?1 ORDER BY player_id, program_id, position";
constexpr int kFirstThousandths = 9;
constexpr std::size_t kThousandths = 5;  // oaa, fld, rng, arm, frm

constexpr const char* kInsertSeasonHead =
    "INSERT INTO player_seasons (player_id, year, program_id, g, pa, ab, r, h, doubles, triples, hr, "
    "rbi, bb, so, hbp, sb, cs, sf, p_g, p_gs, p_w, p_l, p_sv, p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr, "
    "p_hbp, p_def, war, war_fld, war_arm, war_frm) VALUES ";
constexpr std::size_t kSeasonColumns = 36;
// Rows a statement writes: a few dozen save most of SQLite's cost a statement.
constexpr std::size_t kRowsPerInsert = 32;

constexpr std::array<std::string_view, kBattingCount> kBattingNames = {
    "g", "pa", "ab", "r", "h", "doubles", "triples", "hr", "rbi", "bb", "so", "hbp", "sb", "cs", "sf"};
constexpr std::array<std::string_view, kPitchingCount> kPitchingNames = {
    "p_g", "p_gs", "p_w", "p_l", "p_sv", "p_outs", "p_h", "p_r", "p_er", "p_bb", "p_so", "p_hr", "p_hbp", "p_def"};

// One player_seasons row as stored: the batting columns zero for a player who only pitched,
// the pitching ones zero for one who only batted.
struct SeasonRow {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::array<std::int64_t, kBattingCount> batting{};
  std::array<std::int64_t, kPitchingCount> pitching{};
  engine::Position listed = engine::Position::DH;
};

// One player_fielding row as read back: the counts as its reader gives them, the five
// values also in thousandths for the league's sums.
struct PositionRow {
  std::string position;
  FieldingRow row;
  std::int64_t pa = 0, outs = 0;
  std::array<std::int64_t, kThousandths> thousandths{};
};

std::uint32_t narrow(std::int64_t v) {
  if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) {
    throw SQLite::Exception("Integral value out of range: " + std::to_string(v));
  }
  return static_cast<std::uint32_t>(v);
}

std::vector<SeasonRow> read_season_rows(SQLite::Database& db, std::int64_t year) {
  std::vector<SeasonRow> out;
  {
    // Sized once: late in a career a year has some ten thousand rows.
    RawRows count(db, kLineTotalsCount);
    count.bind(1, year);
    if (count.step()) out.reserve(static_cast<std::size_t>(count.i64(0)));
  }
  RawRows q(db, kLineTotals);
  q.bind(1, year);
  while (q.step()) {
    SeasonRow& r = out.emplace_back();
    r.player_id = q.i64(0);
    r.program_id = q.i64(1);
    if (q.i64(kBattingFirst) > 0) {
      for (std::size_t i = 0; i < kBattingCount; ++i) r.batting[i] = q.i64(kBattingFirst + static_cast<int>(i));
    }
    if (q.i64(kPitchingFirst) > 0) {
      for (std::size_t i = 0; i < kPitchingCount; ++i) r.pitching[i] = q.i64(kPitchingFirst + static_cast<int>(i));
    }
    if (q.optional_i64(kListedId)) r.listed = stored_position(q.text(kListedPosition));
  }
  return out;
}

// The year's position totals, read as query_fielding_rows reads the player_fielding rows
// made from them.
std::vector<PositionRow> read_position_rows(SQLite::Database& db, std::int64_t year) {
  std::vector<PositionRow> out;
  RawRows q(db, kPositionTotals);
  q.bind(1, year);
  while (q.step()) {
    PositionRow& p = out.emplace_back();
    p.position = q.text(0);
    FieldingRow& r = p.row;
    r.fielding.position = stored_position(p.position);
    r.player_id = q.i64(1);
    r.year = year;
    r.program_id = q.i64(2);
    r.g = q.u32(3);
    p.pa = q.i64(4);
    p.outs = q.i64(5);
    r.fielding.pa = narrow(p.pa);
    r.fielding.outs = narrow(p.outs);
    r.po = q.u32(6);
    r.a = q.u32(7);
    r.e = q.u32(8);
    for (std::size_t i = 0; i < kThousandths; ++i) p.thousandths[i] = q.i64(kFirstThousandths + static_cast<int>(i));
    r.fielding.oaa = engine::from_thousandths(p.thousandths[0]);
    r.fielding.fld = engine::from_thousandths(p.thousandths[1]);
    r.fielding.rng = engine::from_thousandths(p.thousandths[2]);
    r.fielding.arm = engine::from_thousandths(p.thousandths[3]);
    r.fielding.frm = engine::from_thousandths(p.thousandths[4]);
  }
  return out;
}

// The league's fielding as sum_league_fielding sums player_fielding: by position text, in
// its order, each sum read as its reader reads a row.
std::vector<engine::Fielding> league_fielding(const std::vector<PositionRow>& rows) {
  struct Sum {
    std::string_view position;
    std::int64_t pa = 0, outs = 0;
    std::array<std::int64_t, kThousandths> thousandths{};
  };
  std::vector<Sum> sums;
  for (const PositionRow& p : rows) {
    auto it = std::find_if(sums.begin(), sums.end(), [&](const Sum& s) { return s.position == p.position; });
    if (it == sums.end()) it = sums.insert(sums.end(), Sum{.position = p.position});
    it->pa += p.pa;
    it->outs += p.outs;
    for (std::size_t i = 0; i < kThousandths; ++i) it->thousandths[i] += p.thousandths[i];
  }
  std::sort(sums.begin(), sums.end(), [](const Sum& a, const Sum& b) { return a.position < b.position; });
  std::vector<engine::Fielding> out;
  out.reserve(sums.size());
  for (const Sum& s : sums) {
    engine::Fielding& f = out.emplace_back();
    f.position = stored_position(s.position);
    f.pa = narrow(s.pa);
    f.outs = narrow(s.outs);
    f.oaa = engine::from_thousandths(s.thousandths[0]);
    f.fld = engine::from_thousandths(s.thousandths[1]);
    f.rng = engine::from_thousandths(s.thousandths[2]);
    f.arm = engine::from_thousandths(s.thousandths[3]);
    f.frm = engine::from_thousandths(s.thousandths[4]);
  }
  return out;
}

// The year's lines as load_fielding_lines reads the closed year back: each player's by games,
// most first, then position text (a player's two programs of a year, at one position with
// as many games, by program).
FieldingLineMap fielding_lines(const std::vector<PositionRow>& rows, const engine::LeagueContext& context) {
  FieldingLineMap out;
  std::vector<const PositionRow*> player;
  for (std::size_t first = 0; first < rows.size();) {
    const std::int64_t id = rows[first].row.player_id;
    player.clear();
    std::size_t end = first;
    for (; end < rows.size() && rows[end].row.player_id == id; ++end) player.push_back(&rows[end]);
    std::stable_sort(player.begin(), player.end(), [](const PositionRow* a, const PositionRow* b) {
      if (a->row.g != b->row.g) return a->row.g > b->row.g;
      return a->position < b->position;
    });
    std::vector<engine::FieldingLine>& lines = out.emplace_hint(out.end(), id, std::vector<engine::FieldingLine>{})->second;
    lines.reserve(player.size());
    for (const PositionRow* p : player) lines.push_back(fielding_line(p->row, &context));
    first = end;
  }
  return out;
}

// The row as the stored season reads back for its WAR.
engine::BattingLine batting_line(const SeasonRow& r) {
  engine::BattingLine b;
  std::uint32_t* counts[] = {&b.g,  &b.pa, &b.ab, &b.r,  &b.h,   &b.doubles, &b.triples, &b.hr,
                             &b.rbi, &b.bb, &b.so, &b.hbp, &b.sb, &b.cs,     &b.sf};
  for (std::size_t i = 0; i < kBattingCount; ++i) *counts[i] = narrow(r.batting[i]);
  return b;
}

engine::PitchingLine pitching_line(const SeasonRow& r) {
  engine::PitchingLine p;
  std::uint32_t* counts[] = {&p.g,  &p.gs, &p.w,  &p.l,  &p.sv, &p.outs, &p.h,
                             &p.r,  &p.er, &p.bb, &p.so, &p.hr, &p.hbp};
  for (std::size_t i = 0; i + 1 < kPitchingCount; ++i) *counts[i] = narrow(r.pitching[i]);
  p.def = engine::from_thousandths(r.pitching[kPitchingCount - 1]);
  return p;
}

// The year's batting and pitching totals as summed over its player_seasons rows.
void add_season_sums(const std::vector<SeasonRow>& rows, engine::LeagueTotals& into) {
  if (rows.empty()) return;
  // Indexes into the batting columns (g first) and the pitching ones (p_g first).
  constexpr std::array<std::size_t, 10> kBatting = {1, 2, 4, 5, 6, 7, 9, 11, 12, 13};
  constexpr std::array<std::size_t, 9> kPitching = {0, 1, 5, 7, 8, 11, 9, 12, 10};
  std::array<std::int64_t, kBatting.size()> b{};
  std::array<std::int64_t, kPitching.size()> p{};
  std::int64_t def = 0;
  for (const SeasonRow& r : rows) {
    for (std::size_t i = 0; i < kBatting.size(); ++i) b[i] += r.batting[kBatting[i]];
    for (std::size_t i = 0; i < kPitching.size(); ++i) p[i] += r.pitching[kPitching[i]];
    def += r.pitching[kPitchingCount - 1];
  }
  engine::Batting batting;
  std::uint32_t* bs[] = {&batting.pa, &batting.ab, &batting.h,   &batting.doubles, &batting.triples,
                         &batting.hr, &batting.bb, &batting.hbp, &batting.sb,      &batting.cs};
  for (std::size_t i = 0; i < kBatting.size(); ++i) *bs[i] = narrow(b[i]);
  engine::Pitching pitching;
  std::uint32_t* ps[] = {&pitching.g,  &pitching.gs, &pitching.outs, &pitching.r,  &pitching.er,
                         &pitching.hr, &pitching.bb, &pitching.hbp,  &pitching.so};
  for (std::size_t i = 0; i < kPitching.size(); ++i) *ps[i] = narrow(p[i]);
  pitching.def = engine::from_thousandths(def);
  engine::add_batting(into.batting, batting);
  engine::add_pitching(into.pitching, pitching);
}

// The rows' record-book statistics, each found among the columns by its name.
std::vector<SeasonBestValues> best_values(const std::vector<SeasonRow>& rows) {
  std::array<std::size_t, kStats> at{};
  for (std::size_t i = 0; i < kStats; ++i) {
    const std::string_view key = engine::record_book_stats[i].key;
    const auto b = std::find(kBattingNames.begin(), kBattingNames.end(), key);
    const auto p = std::find(kPitchingNames.begin(), kPitchingNames.end(), key);
    HM_ASSERT(b != kBattingNames.end() || p != kPitchingNames.end(), "a record-book statistic of no column");
    at[i] = b != kBattingNames.end() ? static_cast<std::size_t>(b - kBattingNames.begin())
                                     : kBattingCount + static_cast<std::size_t>(p - kPitchingNames.begin());
  }
  std::vector<SeasonBestValues> out;
  out.reserve(rows.size());
  for (const SeasonRow& r : rows) {
    SeasonBestValues& v = out.emplace_back();
    v.player_id = r.player_id;
    v.program_id = r.program_id;
    for (std::size_t i = 0; i < kStats; ++i) {
      v.values[i] = at[i] < kBattingCount ? r.batting[at[i]] : r.pitching[at[i] - kBattingCount];
    }
  }
  return out;
}

}  // namespace

// The year's rows are valued before they are written, so each goes in once with its WAR:
// the league totals summed from the rows in hand and the year's fielding rows, which are
// written first.
FieldingLineMap roll_up_player_seasons(SQLite::Database& db, std::int64_t year) {
  const std::vector<SeasonRow> rows = read_season_rows(db, year);
  const std::vector<PositionRow> positions = read_position_rows(db, year);
  {
    SQLite::Statement fielding(db, kInsertFielding);
    fielding.bind(1, year);
    fielding.exec();
  }

  engine::LeagueTotals totals;
  add_season_sums(rows, totals);
  totals.fielding = league_fielding(positions);
  {
    SQLite::Statement store(db, "INSERT OR REPLACE INTO league_years (year, totals) VALUES (?1, ?2)");
    store.bind(1, year);
    store.bind(2, serialize_league_totals(totals));
    store.exec();
  }

  const engine::LeagueContext context =
      engine::league_position_averages(totals.batting, totals.pitching, totals.fielding);
  FieldingLineMap fielding = fielding_lines(positions, context);

  static const std::vector<engine::FieldingLine> kNone;
  std::vector<engine::PlayerValue> values;
  values.reserve(rows.size());
  for (const SeasonRow& r : rows) {
    const auto lines = fielding.find(r.player_id);
    values.push_back(engine::season_war_value(&context, year, r.program_id, r.listed, batting_line(r),
                                              pitching_line(r), lines == fielding.end() ? kNone : lines->second));
  }
  insert_rows_in_order(db, kInsertSeasonHead, kSeasonColumns, rows.size(), kRowsPerInsert,
                       [&](SQLite::Statement& insert, int at, std::size_t i) {
                         const SeasonRow& r = rows[i];
                         const engine::PlayerValue& v = values[i];
                         insert.bind(at++, r.player_id);
                         insert.bind(at++, year);
                         insert.bind(at++, r.program_id);
                         for (std::int64_t c : r.batting) insert.bind(at++, c);
                         for (std::int64_t c : r.pitching) insert.bind(at++, c);
                         insert.bind(at++, to_thousandths(v.war));
                         insert.bind(at++, to_thousandths(v.fielding_runs));
                         insert.bind(at++, to_thousandths(v.arm_runs));
                         insert.bind(at++, to_thousandths(v.framing_runs));
                       });
  record_season_bests(db, year, best_values(rows));
  return fielding;
}

}  // namespace hm::app
