/*
 * Turns team totals and player season lines into the JSON of the three team statistics replies.
 * The rank and league replies start from the map of team_totals and walk a program query beside
 * it, which supplies the conference and, for the league table, the order that an unordered map
 * lacks. Both take their columns from engine::team_stat_columns(), and position in that table is
 * what ties a value or rank to its column. The player tables are built by team_season_lines and
 * only serialized here.
 */
#include "app/team_stats/team_stat_replies.hpp"

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/games/season_results.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/season_line_json.hpp"
#include "app/stats/team_season_lines.hpp"
#include "app/team_stats/team_totals.hpp"
#include "engine/team_stats/team_ranks.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

using engine::TeamStatColumn;

// A program counts in the conference of its season row of the year, else in its current one.
constexpr const char* kSeasonConference =
    "SELECT p.id, COALESCE(s.conference_id, p.conference_id) FROM programs p "
    "LEFT JOIN seasons s ON s.program_id = p.id AND s.year = ?1";

// The conference is chosen as in kSeasonConference, but the inner join on conferences drops a
// program whose conference id matches no row. The school order becomes the order of `teams` in the
// reply.
constexpr const char* kProgramsBySchool =
    "SELECT p.id, p.school, c.id, c.abbrev FROM programs p "
    "LEFT JOIN seasons s ON s.program_id = p.id AND s.year = ?1 "
    "JOIN conferences c ON c.id = COALESCE(s.conference_id, p.conference_id) ORDER BY p.school";

// Shared by the rank reply and the column table, so a stat carries the same key and texts in both.
// It writes into the caller's object, which then adds its own members.
void add_column_texts(json::object& o, const TeamStatColumn& c) {
  o["key"] = c.key;
  o["label"] = c.label;
  o["title"] = c.title;
  o["group"] = c.group;
  o["kind"] = c.kind;
}

// The years whose team totals are whole: every rolled-up year and the live one. A past
// year without season rows would be summed from box lines the preseason has pruned.
constexpr const char* kWholeYears =
    "SELECT DISTINCT year FROM player_seasons UNION "
    "SELECT year FROM games WHERE year = ?1 AND home_runs IS NOT NULL ORDER BY year DESC";

// The current year appears once it has season rows or a game with a score, so a season with
// neither is not offered. UNION removes the duplicate when it has both.
json::array whole_years(SQLite::Database& db, std::int64_t current_year) {
  json::array out;
  SQLite::Statement q(db, kWholeYears);
  q.bind(1, current_year);
  while (q.executeStep()) out.push_back(column_i64(q, 0));
  return out;
}

// Loops over the same table as the `values` arrays of the league reply, so values[3] of a team
// belongs to columns[3].
json::array column_table() {
  json::array out;
  for (const TeamStatColumn& c : engine::team_stat_columns()) {
    json::object o;
    add_column_texts(o, c);
    o["lower"] = c.lower;
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace

json::value team_ranks_reply(SQLite::Database& db, std::int64_t program_id) {
  const std::int64_t year = load_game_row(db).year;
  const TeamTotalsMap totals = team_totals(db, year);
  const auto self = totals.find(program_id);
  // Two cases end here: a program without any totals, and one with pitching lines only, whose
  // games are 0.
  if (self == totals.end() || self->second.games <= 0) return json::array();

  std::vector<engine::TeamEntry> teams;
  teams.reserve(totals.size());
  SQLite::Statement q(db, kSeasonConference);
  q.bind(1, year);
  while (q.executeStep()) {
    const auto it = totals.find(column_i64(q, 0));
    // A program without totals for the year is not entered, so it takes no place in the ranking.
    if (it != totals.end()) teams.push_back({it->first, column_i64(q, 1), it->second});
  }

  // `teams` is moved from here and must not be read afterwards.
  const std::vector<engine::TeamRank> ranks = engine::rank_team(std::move(teams), program_id);
  json::array out;
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    const engine::TeamRank& r = ranks[i];
    json::object o;
    // Pairs by index: rank_team has to return its ranks in column order and no more of them than
    // there are columns.
    add_column_texts(o, engine::team_stat_columns()[i]);
    o["value"] = r.value;
    o["league"] = r.league;
    o["national"] = optional_json(r.national);
    o["teams"] = r.teams;
    o["conference"] = optional_json(r.conference);
    o["conference_teams"] = r.conference_teams;
    out.push_back(std::move(o));
  }
  return out;
}

json::value league_team_stats_reply(SQLite::Database& db, std::optional<std::int64_t> season) {
  const std::int64_t current_year = load_game_row(db).year;
  const std::int64_t year = season ? *season : current_year;
  // With a current year of 2030, season 2030 passes at once, while 2029 passes only if it is
  // archived. Otherwise the totals stay empty, the loop below skips every program, and the reply
  // still carries its columns and years.
  const bool whole = year >= current_year || season_archived(db, year);
  const TeamTotalsMap totals = whole ? team_totals(db, year) : TeamTotalsMap{};
  const SeasonResults results = load_season_results(db, year);

  json::array teams;
  SQLite::Statement q(db, kProgramsBySchool);
  q.bind(1, year);
  while (q.executeStep()) {
    const std::int64_t program_id = column_i64(q, 0);
    const auto it = totals.find(program_id);
    // The query yields programs whether or not they played; those without totals or with 0 games
    // get no row.
    if (it == totals.end() || it->second.games <= 0) continue;
    const ProgramRecord record = record_of(results, program_id);
    json::array values;
    for (const TeamStatColumn& c : engine::team_stat_columns()) values.push_back(c.value(it->second));
    json::object o;
    o["program_id"] = program_id;
    o["school"] = column_text(q, 1);
    o["conference_id"] = column_i64(q, 2);
    o["conference"] = column_text(q, 3);
    o["w"] = record.w;
    o["l"] = record.l;
    o["conf_w"] = record.conf_w;
    o["conf_l"] = record.conf_l;
    o["values"] = std::move(values);
    teams.push_back(std::move(o));
  }

  json::object out;
  out["columns"] = column_table();
  out["teams"] = std::move(teams);
  // Built from the current year, not the requested one, so the list of years is the same whichever
  // season was asked for.
  out["years"] = whole_years(db, current_year);
  return out;
}

// The year comes from the save's game row, so these tables are always those of the current year.
json::value team_stats_reply(SQLite::Database& db, std::int64_t program_id) {
  const TeamSeasonLines lines = team_season_lines(db, program_id, load_game_row(db).year);
  json::array batting, pitching, fielding;
  for (const HitterSeasonLine& h : lines.batting) batting.push_back(serialize_hitter_season_line(h));
  for (const PitcherSeasonLine& p : lines.pitching) pitching.push_back(serialize_pitcher_season_line(p));
  for (const TeamFieldingRow& f : lines.fielding) {
    json::object o;
    o["player_id"] = f.player_id;
    o["name"] = f.name;
    // Flattens the fielding line into the row beside player_id and name; a member with one of
    // those keys would overwrite it. The loop keeps the returned object alive, so its values can
    // be moved out.
    for (auto& member : serialize_fielding_line(f.line)) o[member.key()] = std::move(member.value());
    fielding.push_back(std::move(o));
  }
  json::object out;
  out["batting"] = std::move(batting);
  out["pitching"] = std::move(pitching);
  out["fielding"] = std::move(fielding);
  return out;
}

}  // namespace hm::app
