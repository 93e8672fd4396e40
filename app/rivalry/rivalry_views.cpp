/*
 * Turns the stored `rivalries` rows and the played games into two JSON views: a summary for each
 * rival of a program, and one rivalry in detail. Both start from load_rivals, fetch the games
 * against the wanted opponents in a single query and fold them in memory. Everything is told from
 * the asking program's side, so a win here is a loss when the rival asks. Games stay oldest first
 * throughout, and the last-ten, streak and last-game figures depend on that order.
 */
#include "app/rivalry/rivalry_views.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/columns.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// One game seen from the asking program's side: runs_for is that program's score whether it played
// at home or away.
struct HeadToHead {
  std::int64_t game_id = 0;
  std::int64_t year = 0;
  std::string stage;
  bool home = false;
  std::int64_t runs_for = 0;
  std::int64_t runs_against = 0;
  // There is no third outcome: equal runs would count as a loss in every tally below.
  bool won() const { return runs_for > runs_against; }
  bool post() const { return stage != "regular"; }
};

using GamesByOpponent = std::unordered_map<std::int64_t, std::vector<HeadToHead>>;

// Every played game of the program against the listed opponents, in recency order.
GamesByOpponent load_head_to_head_games(SQLite::Database& db, std::int64_t program,
                                        const std::unordered_set<std::int64_t>& opponents) {
  // The game's two sides are swapped in SQL where the program was the visitor. Ascending order
  // puts the newest game last, which rival_summary relies on.
  SQLite::Statement q(db,
                      "SELECT id, year, stage, home_id = ?1, CASE WHEN home_id = ?1 THEN away_id ELSE home_id END,\n"
                      "CASE WHEN home_id = ?1 THEN home_runs ELSE away_runs END,\n"
                      "CASE WHEN home_id = ?1 THEN away_runs ELSE home_runs END\n"
                      "FROM games WHERE (home_id = ?1 OR away_id = ?1) AND home_runs IS NOT NULL\n"
                      "ORDER BY year, day, slot, id");
  q.bind(1, program);
  GamesByOpponent out;
  while (q.executeStep()) {
    const std::int64_t opponent = column_i64(q, 4);
    // The query reads all the program's played games and other opponents are dropped here. A
    // listed opponent without a game gets no entry in the map, so callers must allow for a missing
    // key.
    if (!opponents.contains(opponent)) continue;
    out[opponent].push_back({column_i64(q, 0), column_i64(q, 1), column_text(q, 2), column_i64(q, 3) != 0,
                             column_i64(q, 5), column_i64(q, 6)});
  }
  return out;
}

// The maximum is taken over the whole table, not one program's rivalries, so heat shares compare
// across programs. COALESCE turns an empty table into 0.
double max_rivalry_heat(SQLite::Database& db) {
  SQLite::Statement q(db, "SELECT COALESCE(MAX(heat), 0) FROM rivalries");
  q.executeStep();
  return column_f64(q, 0);
}

json::object game_json(const HeadToHead& g) {
  return {{"game_id", g.game_id}, {"year", g.year},         {"stage", g.stage},
          {"home", g.home},       {"runs_for", g.runs_for}, {"runs_against", g.runs_against}};
}

// `names` is a prepared kNamesSql statement that the caller may reuse from rival to rival; `games`
// must be oldest first and may be empty. A rival without a program or conference row throws.
json::object rival_summary(SQLite::Statement& names, const RivalRow& row, double max_heat,
                           const std::vector<HeadToHead>& games) {
  names.reset();
  names.bind(1, row.rival);
  if (!names.executeStep()) throw SQLite::Exception(kNoRowsText);
  std::int64_t w = 0, l = 0, l10w = 0, l10l = 0, pw = 0, pl = 0, cw = 0, cl = 0;
  for (std::size_t i = 0; i < games.size(); ++i) {
    const HeadToHead& g = games[i];
    const bool won = g.won();
    (won ? w : l) += 1;
    // With 25 games this counts indexes 15 to 24; with ten or fewer it counts them all. Adding to
    // i, rather than subtracting from the unsigned size, avoids wrapping below zero on short
    // lists.
    if (i + 10 >= games.size()) (won ? l10w : l10l) += 1;
    if (g.post()) (won ? pw : pl) += 1;
    if (std::abs(g.runs_for - g.runs_against) == 1) (won ? cw : cl) += 1;
  }
  // Counts back from the newest game while the result stays the same, and is negative for losses:
  // win, loss, loss gives -2. Without games it stays 0.
  std::int32_t streak = 0;
  if (!games.empty()) {
    const bool last = games.back().won();
    for (auto it = games.rbegin(); it != games.rend() && it->won() == last; ++it) ++streak;
    if (!last) streak = -streak;
  }
  json::object out;
  out["program_id"] = row.rival;
  out["school"] = column_text(names, 0);
  out["conference"] = column_text(names, 1);
  out["since"] = row.since;
  out["heat"] = row.heat;
  // The hottest rivalry in the save has share 1; the test avoids dividing by zero when there is no
  // heat.
  out["heat_share"] = max_heat > 0 ? row.heat / max_heat : 0.0;
  out["w"] = w;
  out["l"] = l;
  out["last10_w"] = l10w;
  out["last10_l"] = l10l;
  out["streak"] = streak;
  out["post_w"] = pw;
  out["post_l"] = pl;
  out["close_w"] = cw;
  out["close_l"] = cl;
  out["last"] = games.empty() ? json::value(nullptr) : json::value(game_json(games.back()));
  return out;
}

constexpr const char* kNamesSql =
    "SELECT p.school, c.abbrev FROM programs p JOIN conferences c ON c.id = p.conference_id WHERE p.id = ?1";

}  // namespace

// A pair is stored in one row with the program on either side, so the CASE picks whichever id is
// not the program's own.
std::vector<RivalRow> load_rivals(SQLite::Database& db, std::int64_t program) {
  SQLite::Statement q(db,
                      "SELECT CASE WHEN program_a = ?1 THEN program_b ELSE program_a END, since, heat FROM rivalries\n"
                      "WHERE program_a = ?1 OR program_b = ?1 ORDER BY heat DESC");
  q.bind(1, program);
  std::vector<RivalRow> out;
  while (q.executeStep()) out.push_back({column_i64(q, 0), column_i64(q, 1), column_f64(q, 2)});
  return out;
}

json::value rivals_view(SQLite::Database& db, std::int64_t program) {
  const std::vector<RivalRow> rows = load_rivals(db, program);
  std::unordered_set<std::int64_t> opponents;
  for (const RivalRow& r : rows) opponents.insert(r.rival);
  const GamesByOpponent games = load_head_to_head_games(db, program, opponents);
  const double max_heat = max_rivalry_heat(db);
  SQLite::Statement names(db, kNamesSql);
  // Stands in for rivals without a played game, so that the summary can take a reference without
  // copying a list.
  static const std::vector<HeadToHead> kNone;
  json::array out;
  for (const RivalRow& r : rows) {
    const auto it = games.find(r.rival);
    out.push_back(rival_summary(names, r, max_heat, it == games.end() ? kNone : it->second));
  }
  return out;
}

json::value rivalry_series_view(SQLite::Database& db, std::int64_t program, std::int64_t rival) {
  const std::vector<RivalRow> rows = load_rivals(db, program);
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const RivalRow& r) { return r.rival == rival; });
  // A pair without a stored rivalry gives null, even if the two have played each other.
  if (row == rows.end()) return nullptr;
  GamesByOpponent by = load_head_to_head_games(db, program, {rival});
  // Indexing creates an empty list when the two have not met, which leaves the seasons and
  // postseason arrays empty.
  const std::vector<HeadToHead>& games = by[rival];

  struct YearLine {
    std::int64_t w = 0, l = 0, runs_for = 0, runs_against = 0;
  };
  // Keyed by year in ascending order, so walking it backwards below lists the newest season first.
  std::map<std::int64_t, YearLine> years;
  for (const HeadToHead& g : games) {
    YearLine& y = years[g.year];
    (g.won() ? y.w : y.l) += 1;
    y.runs_for += g.runs_for;
    y.runs_against += g.runs_against;
  }
  json::array seasons;
  for (auto it = years.rbegin(); it != years.rend(); ++it) {
    seasons.push_back({{"year", it->first},
                       {"w", it->second.w},
                       {"l", it->second.l},
                       {"runs_for", it->second.runs_for},
                       {"runs_against", it->second.runs_against}});
  }

  // The loss ended the loser's closed season: no later played game that year.
  SQLite::Statement ended(db,
                          "SELECT EXISTS (SELECT 1 FROM seasons WHERE program_id = ?1 AND year = ?2)\n"
                          "AND NOT EXISTS (SELECT 1 FROM games g, games x WHERE x.id = ?3 AND g.year = ?2\n"
                          "AND (g.home_id = ?1 OR g.away_id = ?1) AND g.home_runs IS NOT NULL\n"
                          "AND (g.day, g.slot, g.id) > (x.day, x.slot, x.id))");
  json::array postseason;
  for (auto it = games.rbegin(); it != games.rend(); ++it) {
    if (!it->post()) continue;
    ended.reset();
    // The loser is the rival when the program won, else the program itself. If the loser played
    // again on a later day, slot or id that year, the game did not eliminate it.
    ended.bind(1, it->won() ? rival : program);
    ended.bind(2, it->year);
    ended.bind(3, it->game_id);
    ended.executeStep();
    json::object g = game_json(*it);
    g["eliminated"] = column_i64(ended, 0) != 0;
    postseason.push_back(std::move(g));
  }
  SQLite::Statement names(db, kNamesSql);
  json::object out;
  out["rival"] = rival_summary(names, *row, max_rivalry_heat(db), games);
  out["seasons"] = std::move(seasons);
  out["postseason"] = std::move(postseason);
  return out;
}

}  // namespace hm::app
