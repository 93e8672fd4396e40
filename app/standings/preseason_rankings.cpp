/*
 * Freezes a preseason poll once per year and reads it back with each program's previous season.
 * Freezing rates every team, orders the teams by rating plus a pull from prestige, and stores the
 * ratings as whole tenths. Loading divides those tenths by ten again, so values come back rounded
 * to one decimal.
 */
#include "app/standings/preseason_rankings.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/transaction.hpp"
#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/standings/team_strengths.hpp"
#include "engine/ranking.hpp"

namespace hm::app {

namespace {

constexpr std::int64_t kNeutralPrestige = 50;
// Score points per point of prestige away from neutral: prestige 80 adds 1.2 and prestige 30 takes
// off 0.8.
constexpr double kPrestigePull = 0.04;

// `score` only decides the order; `power`, without the prestige pull, is what gets stored.
struct PollEntry {
  engine::TeamStrength units;
  std::int64_t program_id = 0;
  double power = 0.0;
  double score = 0.0;
};

bool has_poll(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db, "SELECT EXISTS (SELECT 1 FROM preseason_rankings WHERE year = ?1)");
  st.bind(1, year);
  st.executeStep();
  return column_i64(st, 0) != 0;
}

std::unordered_map<std::int64_t, std::int64_t> read_prestige(SQLite::Database& db) {
  SQLite::Statement st(db, "SELECT id, prestige FROM programs");
  std::unordered_map<std::int64_t, std::int64_t> out;
  while (st.executeStep()) out[column_i64(st, 0)] = column_i64(st, 1);
  return out;
}

// The inverse of to_tenths, apart from the rounding: a stored 73 reads as 7.3.
double from_tenths(SQLite::Statement& st, int index) {
  return static_cast<double>(column_i64(st, index)) / 10.0;
}

}  // namespace

// Halves round away from zero, so 7.25 becomes 73. NaN becomes 0 and values out of range stop at
// the integer limits, because casting them directly would be undefined.
std::int64_t to_tenths(double value) {
  if (std::isnan(value)) return 0;
  const double t = std::round(value * 10.0);
  // 2^63 is the first double beyond the range; every double below it converts exactly.
  constexpr double kLimit = 9223372036854775808.0;
  if (t >= kLimit) return std::numeric_limits<std::int64_t>::max();
  // Strictly less, because -2^63 itself fits the integer type.
  if (t < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(t);
}

void freeze_preseason_rankings(SQLite::Database& db) {
  const GameRow row = load_game_row(db);
  if (row.phase != engine::Phase::preseason) return;
  // Written whole or not at all: any row makes the year count as frozen.
  Transaction tx(db);
  // Checked inside the transaction, so a second call in the same preseason leaves the stored poll
  // as it is.
  if (has_poll(db, row.year)) return;
  const auto prestige = read_prestige(db);

  std::vector<PollEntry> entries;
  for (const auto& [id, units] : team_strengths(db, std::nullopt)) {
    PollEntry e{units, id, engine::team_rating(units), 0.0};
    const auto p = prestige.find(id);
    // A program without a prestige entry is ordered by its rating alone.
    const double pull =
        p == prestige.end() ? 0.0 : static_cast<double>(p->second - kNeutralPrestige) * kPrestigePull;
    e.score = e.power + pull;
    entries.push_back(e);
  }
  std::sort(entries.begin(), entries.end(), [](const PollEntry& a, const PollEntry& b) {
    return engine::ranks_before(a.score, a.program_id, b.score, b.program_id);
  });

  SQLite::Statement insert(db,
                           "INSERT INTO preseason_rankings (year, program_id, rank, power, "
                           "lineup, defense, rotation, bullpen) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const PollEntry& e = entries[i];
    insert.bind(1, row.year);
    insert.bind(2, e.program_id);
    // Ranks are positions from 1, so equal scores still get different ranks.
    insert.bind(3, static_cast<std::int64_t>(i + 1));
    insert.bind(4, to_tenths(e.power));
    insert.bind(5, to_tenths(e.units.lineup));
    insert.bind(6, to_tenths(e.units.defense));
    insert.bind(7, to_tenths(e.units.rotation));
    insert.bind(8, to_tenths(e.units.bullpen));
    insert.exec();
    // The statement must be reset before it can take the next row's values.
    insert.reset();
  }
  tx.commit();
}

// The previous season supplies the record and finish, while the poll year's own season row, if
// there is one, decides the conference shown.
std::vector<PollRow> load_poll_rows(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db,
                       "SELECT r.rank, p.id, p.school, c.abbrev, p.prestige, r.power, r.lineup, "
                       "r.defense, r.rotation, r.bullpen, s.w, s.l, s.rpi_rank, s.finish "
                       "FROM preseason_rankings r JOIN programs p ON p.id = r.program_id "
                       "LEFT JOIN seasons s ON s.program_id = r.program_id AND s.year = r.year - 1 "
                       "LEFT JOIN seasons cur ON cur.program_id = r.program_id "
                       "AND cur.year = r.year "
                       "JOIN conferences c ON c.id = COALESCE(cur.conference_id, p.conference_id) "
                       "WHERE r.year = ?1 ORDER BY r.rank");
  st.bind(1, year);
  std::vector<PollRow> rows;
  while (st.executeStep()) {
    PollRow r;
    r.rank = season_columns::u32(st, 0);
    r.program_id = column_i64(st, 1);
    r.school = column_text(st, 2);
    r.conference = column_text(st, 3);
    r.prestige = column_i64(st, 4);
    r.power = from_tenths(st, 5);
    r.units = {from_tenths(st, 6), from_tenths(st, 7), from_tenths(st, 8), from_tenths(st, 9)};
    // The left join gives null wins when no season before is stored; `last` then stays empty.
    if (!st.isColumnNull(10)) {
      PollLastSeason last;
      last.w = season_columns::u32(st, 10);
      last.l = season_columns::u32(st, 11);
      last.rpi_rank = season_columns::optional_u32(st, 12);
      // Finish text that cannot be parsed counts as no finish instead of failing the whole poll.
      last.finish = engine::parse_finish(column_text(st, 13)).value_or(engine::SeasonFinish::none);
      r.last = last;
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

// The values carry no names, so their order is the contract: lineup, defense, rotation, bullpen.
void serialize_units(boost::json::object& out, const engine::TeamStrength& units) {
  out["units"] = boost::json::array{units.lineup, units.defense, units.rotation, units.bullpen};
}

}  // namespace hm::app
