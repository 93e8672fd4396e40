/*
 * Turns a finished lineup view into the JSON object that the lineup commands reply with.
 * serialize_lineup_view writes the top-level keys in turn and hands the cards, players, sits and
 * weekly starts to a helper each. Nothing is computed or looked up here: ratings arrive already
 * rounded, and lists keep the order they have in the view. Nested arrays are built first and then
 * moved into the object, which spares a deep copy.
 */
#include "app/lineup/lineup_view_json.hpp"

#include <boost/json.hpp>

#include "app/lineup/card_json.hpp"
#include "app/save/json_forms.hpp"
#include "app/sim_json/season_line_entries.hpp"
#include "app/sim_json/side_json.hpp"
#include "app/stats/season_line_json.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// The length is part of the type, so a list such as ovr_at has the same number of entries for each
// player, and a reader can go by index.
template <std::size_t N>
json::array integers(const std::array<std::int32_t, N>& values) {
  json::array a;
  a.reserve(N);
  for (std::int32_t v : values) a.emplace_back(v);
  return a;
}

json::object serialize_hitter(const LineupHitter& h) {
  json::object o;
  o["player_id"] = h.player_id;
  o["name"] = h.name;
  serialize_position_entry(o, "listed", h.listed);
  serialize_hand_entry(o, "bats", h.bats);
  o["ovr_at"] = integers(h.ovr_at);
  o["batting"] = integers(h.batting);
  o["fielding"] = integers(h.fielding);
  serialize_batting_line_entry(o, "stats", h.stats);
  serialize_fielding_lines_entry(o, "fielding_stats", h.fielding_stats);
  // Held in eight unsigned bits, but Boost.JSON stores it as a number, not as a character.
  o["condition"] = h.condition;
  return o;
}

json::object serialize_pitcher(const LineupPitcher& p) {
  json::object o;
  o["player_id"] = p.player_id;
  o["name"] = p.name;
  serialize_position_entry(o, "listed", p.listed);
  o["sp"] = p.sp;
  o["rp"] = p.rp;
  o["stamina"] = p.stamina;
  o["pitching"] = integers(p.pitching);
  serialize_pitching_line_entry(o, "stats", p.stats);
  // Nested as an object of its own, unlike the two limits below, which are plain numbers beside
  // it.
  o["readiness"] = serialize_readiness(p.readiness);
  o["start_limit"] = p.start_limit;
  o["relief_limit"] = p.relief_limit;
  return o;
}

}  // namespace

// Keeps the batting order of the sits. With nobody sitting, the result is an empty array, not
// null.
json::array serialize_sits(const std::vector<Sit>& sits) {
  json::array a;
  for (const Sit& s : sits) {
    json::object o;
    o["player_id"] = s.player_id;
    o["replaced_by"] = s.replaced_by;
    serialize_position_entry(o, "position", s.position);
    a.push_back(std::move(o));
  }
  return a;
}

json::array serialize_weekly_starts(const engine::WeeklyStartsTable& table) {
  json::array rows;
  rows.reserve(table.size());
  // Row and column counts come from the table itself, so a change of its size needs no change
  // here. The values are written as doubles, without rounding.
  for (const auto& row : table) {
    json::array values;
    values.reserve(row.size());
    for (double v : row) values.emplace_back(v);
    rows.push_back(std::move(values));
  }
  return rows;
}

json::object serialize_lineup_view(const LineupView& view) {
  json::object o;
  o["custom"] = view.custom;
  // Both cards are written on every reply, in the same form. When custom is false they are equal,
  // because the view then copies the staff's card into the one in force.
  o["card"] = serialize_card(view.card);
  o["auto"] = serialize_card(view.auto_card);
  json::array hitters;
  hitters.reserve(view.hitters.size());
  for (const LineupHitter& h : view.hitters) hitters.push_back(serialize_hitter(h));
  o["hitters"] = std::move(hitters);
  json::array pitchers;
  pitchers.reserve(view.pitchers.size());
  for (const LineupPitcher& p : view.pitchers) pitchers.push_back(serialize_pitcher(p));
  o["pitchers"] = std::move(pitchers);
  o["readiness_day"] = view.readiness_day;
  if (view.next_game_day) {
    o["next_game_day"] = *view.next_game_day;
  } else {
    // Written as an explicit null, so the key is present even when the program has no game left to
    // play.
    o["next_game_day"] = nullptr;
  }
  o["sits"] = serialize_sits(view.sits);
  o["weekly_starts"] = serialize_weekly_starts(view.weekly_starts);
  return o;
}

}  // namespace hm::app
