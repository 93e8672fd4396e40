/*
 * Builds and serialises the coming-week view from the games table. One query supplies the
 * program's unplayed games in calendar order, a second step cuts that list to its first week, and
 * each game left is run through the pregame sides to learn who would start, after which one shared
 * reader fetches both pitchers' lines. The rank history is computed separately from the year's
 * played games, so it doesn't depend on anything being left to play.
 */
#include "app/season_views/home_week.hpp"

#include <array>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"
#include "app/lineup/pregame_sides.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/standings/results.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

struct Coming {
  TodayGame game;
  bool conference = false;
};

// A null home_runs marks a game as unplayed. The order by day, then id matters to shown_games,
// which takes the front of the list as the next game.
std::vector<Coming> unplayed_games(SQLite::Database& db, std::int64_t year, std::int64_t program) {
  SQLite::Statement st(db,
                       "SELECT id, stage, home_id, away_id, day, managed, conference FROM games "
                       "WHERE year = ?1 AND home_runs IS NULL AND (home_id = ?2 OR away_id = ?2) "
                       "ORDER BY day, id");
  st.bind(1, year);
  st.bind(2, program);
  std::vector<Coming> out;
  while (st.executeStep()) {
    Coming& c = out.emplace_back();
    c.game.id = column_i64(st, 0);
    c.game.stage = column_text(st, 1);
    c.game.home_id = column_i64(st, 2);
    c.game.away_id = column_i64(st, 3);
    c.game.day = season_columns::i32(st, 4);
    c.game.managed = season_columns::flag(st, 5);
    c.conference = season_columns::flag(st, 6);
  }
  return out;
}

// Zero-based, so that it can index an array of weeks; 1 is added back wherever the result is
// stored as a week number.
std::int32_t week_index(std::int32_t day) { return engine::week_of_day(day) - 1; }

// The first game's run of regular-season games in its week, or a postseason game alone.
std::vector<Coming> shown_games(std::vector<Coming> games) {
  if (games.empty()) return games;
  const Coming& first = games.front();
  if (first.game.stage != "regular") return {first};
  // The list is sorted by day, so the wanted games form a prefix and counting can stop at the
  // first misfit. The first game matches itself, so at least one stays.
  std::size_t n = 0;
  while (n < games.size() && games[n].game.stage == "regular" &&
         week_index(games[n].game.day) == week_index(first.game.day)) {
    ++n;
  }
  games.resize(n);
  return games;
}

std::vector<RpiWeek> rpi_weeks(SQLite::Database& db, std::int64_t year, std::int64_t program) {
  SQLite::Statement st(db,
                       "SELECT day, home_id, away_id, home_runs > away_runs FROM games "
                       "WHERE year = ?1 AND stage = 'regular' AND home_runs IS NOT NULL "
                       "ORDER BY day, id");
  st.bind(1, year);
  std::array<std::vector<engine::PlayedGame>, engine::kRegularSeasonWeeks> buckets;
  while (st.executeStep()) {
    const std::int32_t week = week_index(season_columns::i32(st, 0));
    // Keeps a day outside the regular weeks from indexing past the array.
    if (week < 0 || week >= engine::kRegularSeasonWeeks) continue;
    const std::int64_t home = column_i64(st, 1);
    const std::int64_t away = column_i64(st, 2);
    const bool home_won = season_columns::flag(st, 3);
    auto& bucket = buckets[static_cast<std::size_t>(week)];
    // A game is entered once from either side: a 5-3 home win gives the home team a won home entry
    // and the visitor a lost away entry.
    bucket.push_back({home, away, home_won, true});
    bucket.push_back({away, home, !home_won, false});
  }
  std::vector<RpiWeek> out;
  std::vector<engine::PlayedGame> through;
  for (std::size_t w = 0; w < buckets.size(); ++w) {
    // A week without games is skipped, as it would only repeat the ranks before it.
    if (buckets[w].empty()) continue;
    // Results accumulate, so the rank for week 3 rests on weeks 1 to 3, not on week 3 alone.
    through.insert(through.end(), buckets[w].begin(), buckets[w].end());
    const engine::RankMap ranks = program_rank_map(through);
    if (const auto it = ranks.find(program); it != ranks.end()) {
      out.push_back({static_cast<std::int32_t>(w + 1), it->second});
    }
  }
  return out;
}

}  // namespace

HomeWeek build_home_week(SQLite::Database& db, std::int64_t program) {
  const GameRow row = load_game_row(db);
  const std::vector<Coming> games = shown_games(unplayed_games(db, row.year, program));
  HomeWeek out;
  StarterLineReader starters(db);
  for (const Coming& c : games) {
    const SidePair sides =
        build_pregame_sides(db, row, c.game, row.user_program_id.value_or(0), nullptr);
    const bool home = c.game.home_id == program;
    WeekGame& g = out.games.emplace_back();
    // The sides are indexed away 0, home 1, so our starter is at 1 when the program hosts.
    g.ours = starters.load(sides[home ? 1 : 0].starter.id, row.year);
    g.theirs = starters.load(sides[home ? 0 : 1].starter.id, row.year);
    g.game_id = c.game.id;
    g.day = c.game.day;
    g.week = week_index(games.front().game.day) + 1;
    g.weekday = engine::weekday_name(c.game.day);
    g.stage = c.game.stage;
    g.home = home;
    g.conference = c.conference;
    g.opponent_id = home ? c.game.away_id : c.game.home_id;
  }
  out.rpi = rpi_weeks(db, row.year, program);
  return out;
}

json::object serialize_home_week(const HomeWeek& week) {
  json::array games;
  for (const WeekGame& g : week.games) {
    json::object o;
    o["game_id"] = g.game_id;
    o["day"] = g.day;
    o["week"] = g.week;
    o["weekday"] = g.weekday;
    o["stage"] = g.stage;
    o["home"] = g.home;
    o["conference"] = g.conference;
    o["opponent_id"] = g.opponent_id;
    o["ours"] = serialize_starter_line(g.ours);
    o["theirs"] = serialize_starter_line(g.theirs);
    games.push_back(std::move(o));
  }
  json::array rpi;
  for (const RpiWeek& r : week.rpi) rpi.push_back(json::object{{"week", r.week}, {"rank", r.rank}});
  json::object out;
  out["games"] = std::move(games);
  out["rpi"] = std::move(rpi);
  return out;
}

}  // namespace hm::app
