/*
 * Turns lists that are already loaded into JSON arrays and stores each under a key the caller
 * chooses. The writers share one pattern: build an object per entry, move it into the list, then
 * move the list into the caller's object. They do no database work and keep the order of the
 * input, so sorting and filtering belong to the loaders.
 */
#include "app/profile/profile_lists_json.hpp"

#include <boost/json.hpp>

#include "app/profile/career_lines.hpp"
#include "app/profile/game_log.hpp"
#include "app/profile/player_awards.hpp"
#include "app/profile/rating_history.hpp"
#include "app/save/json_forms.hpp"
#include "app/stats/season_line_json.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// No batting line gives null, which differs from a line full of zeros: he did not bat in the game,
// rather than batting without result.
json::value game_batting(const std::optional<GameLogBatting>& line) {
  if (!line) return nullptr;
  const GameLogBatting& b = *line;
  json::object o;
  o["position"] = b.position;
  o["ab"] = b.ab;
  o["r"] = b.r;
  o["h"] = b.h;
  o["doubles"] = b.doubles;
  o["triples"] = b.triples;
  o["hr"] = b.hr;
  o["rbi"] = b.rbi;
  o["bb"] = b.bb;
  o["so"] = b.so;
  o["sb"] = b.sb;
  return o;
}

// Null when he did not pitch. The decision inside can be null on its own, for an outing without a
// win, loss or save.
json::value game_pitching(const std::optional<GameLogPitching>& line) {
  if (!line) return nullptr;
  const GameLogPitching& p = *line;
  json::object o;
  o["started"] = p.started;
  o["outs"] = p.outs;
  o["h"] = p.h;
  o["r"] = p.r;
  o["er"] = p.er;
  o["bb"] = p.bb;
  o["so"] = p.so;
  o["hr"] = p.hr;
  o["pitches"] = p.pitches;
  o["decision"] = optional_json(p.decision);
  return o;
}

}  // namespace

// Writes the lines as they stand. In player_profile, war and the pitching fip_base are filled in
// before this call, so calling it earlier would write unfinished values.
void serialize_career_lines_entry(json::object& out, std::string_view key,
                                  const std::vector<CareerLine>& lines) {
  json::array list;
  list.reserve(lines.size());
  for (const CareerLine& line : lines) {
    json::object o;
    o["year"] = line.year;
    o["program_id"] = line.program_id;
    o["school"] = line.school;
    o["class"] = line.class_text;
    json::object batting;
    add_batting_counts(batting, line.batting);
    o["batting"] = std::move(batting);
    json::object pitching;
    add_pitching_counts(pitching, line.pitching);
    o["pitching"] = std::move(pitching);
    o["war"] = line.war;
    list.push_back(std::move(o));
  }
  // Assigning by key replaces a member of that name if the object already has one, so each list
  // needs its own key.
  out[key] = std::move(list);
}

// The entry's day is not written; week and weekday carry the date. Every game has both the batting
// and the pitching member, even when one is null.
void serialize_game_log_entry(json::object& out, std::string_view key,
                              const std::vector<GameLogEntry>& games) {
  json::array list;
  list.reserve(games.size());
  for (const GameLogEntry& g : games) {
    json::object o;
    o["game_id"] = g.game_id;
    o["week"] = g.week;
    o["weekday"] = g.weekday;
    o["stage"] = g.stage;
    o["home"] = g.home;
    o["opponent"] = g.opponent;
    o["opponent_id"] = g.opponent_id;
    o["runs_for"] = g.runs_for;
    o["runs_against"] = g.runs_against;
    o["batting"] = game_batting(g.batting);
    o["pitching"] = game_pitching(g.pitching);
    list.push_back(std::move(o));
  }
  out[key] = std::move(list);
}

void serialize_rating_history_entry(json::object& out, std::string_view key,
                                    const std::vector<RatingPoint>& points) {
  json::array list;
  list.reserve(points.size());
  for (const RatingPoint& p : points) {
    json::object o;
    o["year"] = p.year;
    o["class"] = p.class_text;
    o["ovr"] = p.ovr;
    json::array ratings;
    ratings.reserve(p.ratings.size());
    // Unknown ratings are written as null rather than skipped, so each number keeps its place in
    // the list.
    for (const std::optional<std::int32_t>& r : p.ratings) ratings.push_back(optional_json(r));
    o["ratings"] = std::move(ratings);
    list.push_back(std::move(o));
  }
  out[key] = std::move(list);
}

void serialize_honors_entry(json::object& out, std::string_view key,
                            const std::vector<PlayerAward>& awards) {
  json::array list;
  list.reserve(awards.size());
  for (const PlayerAward& a : awards) {
    json::object o;
    o["year"] = a.year;
    // This helper receives the entry's object and writes the kind into it itself, unlike the plain
    // assignments around it.
    serialize_award_kind_entry(o, a.kind);
    o["conference"] = optional_json(a.conference);
    o["team"] = a.team;
    o["slot"] = optional_json(a.slot);
    list.push_back(std::move(o));
  }
  out[key] = std::move(list);
}

}  // namespace hm::app
