#include "app/records/kept_leader_lines.hpp"

#include <algorithm>
#include <compare>
#include <optional>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/kept_place.hpp"
#include "app/save/column_values.hpp"
#include "app/records/leader_lines.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/season_lines.hpp"
#include "app/stats/stat_columns.hpp"

namespace hm::app {

namespace {

struct BoardKey {
  double value = 0;
  std::int64_t player_id = 0;
  std::int64_t first_season = 0;
  std::uint32_t index = 0;
};

std::shared_ptr<KeptLeaderLines> read_kept_lines(SQLite::Database& db, std::int64_t current_year,
                                                 const WriteStamp& stamp) {
  auto out = std::make_shared<KeptLeaderLines>();
  out->stamp = stamp;

  TeamGames games;
  SQLite::Statement closed(db, "SELECT program_id, year, w + l FROM seasons");
  while (closed.executeStep()) {
    const std::int64_t year = column_i64(closed, 1);
    games[{column_i64(closed, 0), year}] = season_columns::u32(closed, 2);
    out->season_row_years.insert(year);
  }
  const LeagueContexts contexts = load_league_totals(db, current_year);

  out->seasons.reserve(count_stored_seasons(db));
  CareerSums careers;
  SeasonLine s;
  for_each_stored_season(db, std::nullopt, [&](const engine::SeasonWar& row) {
    s.player_id = row.player_id;
    s.program_id = row.program_id;
    s.year = row.year;
    s.batting = row.batting;
    s.pitching = row.pitching;
    s.value = row.value.value_or(engine::PlayerValue{});
    if (!row.value) out->unvalued_years.insert(row.year);
    if (const engine::LeagueContext* c = context_of(contexts, row.year)) {
      s.pitching.fip_base = static_cast<double>(s.pitching.outs) * c->fip_constant / 3.0;
    }
    careers.add(s);
    const auto g = games.find({s.program_id, s.year});
    out->seasons_of_year[s.year].push_back(static_cast<std::uint32_t>(out->seasons.size()));
    out->seasons.push_back(to_leader_line(s, g == games.end() ? 0 : g->second));
  });
  out->careers = careers.lines();
  out->career_of.reserve(out->careers.size());
  for (std::size_t i = 0; i < out->careers.size(); ++i) {
    out->career_of.emplace(out->careers[i].player_id, static_cast<std::uint32_t>(i));
  }
  return out;
}

}  // namespace

const std::vector<std::uint32_t>& KeptLeaderLines::order_of(Orders& orders,
                                                            const std::vector<engine::LeaderLine>& lines,
                                                            std::size_t stat) const {
  std::call_once(orders.made[stat], [&] {
    const engine::StatDefinition& def = engine::stat_definitions[stat];
    std::vector<BoardKey> keys;
    keys.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const engine::LeaderLine& line = lines[i];
      if (!engine::meets_minimum(line, def)) continue;
      if (const std::optional<double> v = def.value_fn(line.batting, line.pitching, line.value)) {
        keys.push_back({*v, line.player_id, line.first_season, static_cast<std::uint32_t>(i)});
      }
    }
    // engine::rank_stat_board's order, on keys held side by side rather than looked up.
    std::sort(keys.begin(), keys.end(), [&](const BoardKey& a, const BoardKey& b) {
      const std::strong_ordering by_value =
          def.lower_is_better ? std::strong_order(a.value, b.value) : std::strong_order(b.value, a.value);
      if (by_value != 0) return by_value < 0;
      if (a.player_id != b.player_id) return a.player_id < b.player_id;
      if (a.first_season != b.first_season) return a.first_season < b.first_season;
      return a.index < b.index;
    });
    std::vector<std::uint32_t>& order = orders.order[stat];
    order.reserve(keys.size());
    for (const BoardKey& k : keys) order.push_back(k.index);
  });
  return orders.order[stat];
}

const std::vector<std::uint32_t>& KeptLeaderLines::season_order(std::size_t stat) const {
  return order_of(season_orders_, seasons, stat);
}

const std::vector<std::uint32_t>& KeptLeaderLines::career_order(std::size_t stat) const {
  return order_of(career_orders_, careers, stat);
}

std::shared_ptr<const KeptLeaderLines> kept_leader_lines(SQLite::Database& db, std::int64_t current_year,
                                                         bool read_if_stale) {
  const KeptPlace place = kept_history_place(db);
  const std::optional<WriteStamp> before = place.stamp;
  if (!before) return nullptr;
  auto& slot = place.slots->get<KeptValue<KeptLeaderLines>>();
  if (auto kept = slot.matching(*before)) return kept;
  if (!read_if_stale) return nullptr;
  std::lock_guard<std::mutex> loading(slot.loading);
  if (auto kept = slot.matching(*before)) return kept;
  std::shared_ptr<const KeptLeaderLines> fresh = read_kept_lines(db, current_year, *before);
  if (kept_history_place(db).stamp == before) slot.store(fresh);
  return fresh;
}

void warm_kept_leader_lines(SQLite::Database& db, std::int64_t current_year) {
  const std::shared_ptr<const KeptLeaderLines> lines = kept_leader_lines(db, current_year);
  if (!lines) return;
  for (std::size_t stat = 0; stat < engine::kStatDefinitionCount; ++stat) {
    lines->season_order(stat);
    lines->career_order(stat);
  }
}

}  // namespace hm::app
