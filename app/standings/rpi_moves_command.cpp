// rpi_moves: every program's RPI rank after a regular-season week beside its rank before it.
#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/game_row.hpp"
#include "app/save/row_collectors.hpp"
#include "app/standings/results.hpp"
#include "app/standings/standings_commands.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Week 1 has no earlier week to rank against.
constexpr std::int32_t kFirstMoveWeek = 2;

struct Mover {
  std::int64_t program_id;
  std::uint32_t rank;
  std::uint32_t prior;
};

// One pass over the played games fills two lists: `through` up to the end of the week, `before` up
// to its start. Ranking both gives the two ranks to compare. A week outside the regular season
// gives an empty array.
json::array rpi_moves(SQLite::Database& db, std::int32_t week) {
  const GameRow row = load_game_row(db);
  if (week < kFirstMoveWeek || week > engine::kRegularSeasonWeeks) return {};

  // Day and id order, as the standings read the same games.
  SQLite::Statement st(db,
                       "SELECT day, home_id, away_id, home_runs, away_runs FROM games "
                       "WHERE year = ?1 AND stage = 'regular' AND day < ?2 "
                       "AND home_runs IS NOT NULL ORDER BY day, id");
  st.bind(1, row.year);
  st.bind(2, engine::kDaysPerWeek * week);
  // Day bounds are half open: week 3 runs from 2 x kDaysPerWeek up to, but not including, 3 x
  // kDaysPerWeek.
  const std::int32_t week_start = engine::kDaysPerWeek * (week - 1);
  std::vector<engine::PlayedGame> through;
  std::vector<engine::PlayedGame> before;
  while (st.executeStep()) {
    const std::int32_t day = season_columns::i32(st, 0);
    const std::int64_t home = column_i64(st, 1);
    const std::int64_t away = column_i64(st, 2);
    const bool home_won = column_i64(st, 3) > column_i64(st, 4);
    const engine::PlayedGame h{home, away, home_won, true};
    // A game is entered once from either side, because ranks and records are kept by the entry's
    // own program.
    const engine::PlayedGame a{away, home, !home_won, false};
    through.push_back(h);
    through.push_back(a);
    if (day < week_start) {
      before.push_back(h);
      before.push_back(a);
    }
  }
  const engine::RankMap current = program_rank_map(through);
  const engine::RankMap prior = program_rank_map(before);

  std::unordered_map<std::int64_t, std::pair<std::uint32_t, std::uint32_t>> records;
  // Pairs are wins, then losses. The two entries of a 5-3 game add one win to the winner and one
  // loss to the loser.
  for (const engine::PlayedGame& g : through) {
    auto& r = records[g.program_id];
    (g.won ? r.first : r.second) += 1;
  }

  SQLite::Statement schools_query(db, "SELECT id, school FROM programs");
  const auto schools = collect_id_names(schools_query);

  std::vector<Mover> movers;
  for (const auto& [id, rank] : current) {
    const auto p = prior.find(id);
    // A move needs both ranks, so a program whose first game falls in this week is left out, as is
    // an id without a programs row.
    if (p == prior.end() || !schools.contains(id)) continue;
    movers.push_back({id, rank, p->second});
  }
  // Ranks run 1..n without repeats, so rank alone settles the order.
  std::sort(movers.begin(), movers.end(),
            [](const Mover& a, const Mover& b) { return a.rank < b.rank; });

  json::array out;
  out.reserve(movers.size());
  for (const Mover& m : movers) {
    // Ranked ids come from the entries of `through`, which also filled `records`, and schools were
    // checked above, so both at() lookups find their key.
    const auto& record = records.at(m.program_id);
    json::object o;
    o["program_id"] = m.program_id;
    o["school"] = schools.at(m.program_id);
    o["w"] = record.first;
    o["l"] = record.second;
    o["rank"] = m.rank;
    o["prior"] = m.prior;
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace

void add_rpi_moves_command(CommandTable& table) {
  table.add({"rpi_moves", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               // The week is read before the save is opened; its range is checked later, in
               // rpi_moves.
               const std::int32_t week = call.args.i32("week");
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 return rpi_moves(*save.conn, week);
               });
             }});
}

}  // namespace hm::app
