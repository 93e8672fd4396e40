/*
 * Turns a GameView into JSON by walking it once from top to bottom. serialize_game_view writes the
 * game's own fields, then hands teams and players to the helpers here and the state of play, card
 * and odds to the shared serializers. A Boost.JSON object keeps its insertion order, so the order
 * of the assignments is the key order of the reply.
 */
#include "app/gameday/game_view_json.hpp"

#include <boost/json.hpp>

#include "app/gameday/game_view.hpp"
#include "app/gameday/live_state_json.hpp"
#include "app/lineup/card_json.hpp"
#include "app/save/json_forms.hpp"
#include "app/sim_json/odds_json.hpp"
#include "app/sim_json/season_line_entries.hpp"
#include "app/sim_json/side_json.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

json::object serialize_team(const ViewTeam& t) {
  json::object o;
  o["program_id"] = t.program_id;
  o["school"] = t.school;
  o["nickname"] = t.nickname;
  serialize_colors_entry(o, t.colors);
  o["w"] = t.w;
  o["l"] = t.l;
  return o;
}

json::array integers(const std::vector<std::int32_t>& values) {
  json::array a;
  a.reserve(values.size());
  for (std::int32_t v : values) a.emplace_back(v);
  return a;
}

// An unset condition, readiness or limit is written as null and not left out, so these keys are
// present for hitters and pitchers alike.
json::object serialize_player(const ViewPlayer& p) {
  json::object o;
  o["name"] = p.name;
  o["last"] = p.last;
  o["face_key"] = p.face_key;
  o["class"] = p.class_year;
  serialize_position_entry(o, "listed", p.listed);
  serialize_hand_entry(o, "hand", p.hand);
  o["ratings"] = integers(p.ratings);
  o["ovr"] = integers(p.ovr);
  if (p.condition) {
    // An eight-bit value goes in as a number, not as a character: a condition of 90 is written 90.
    o["condition"] = *p.condition;
  } else {
    o["condition"] = nullptr;
  }
  if (p.readiness) {
    o["readiness"] = serialize_readiness(*p.readiness);
  } else {
    o["readiness"] = nullptr;
  }
  if (p.limit) {
    o["limit"] = *p.limit;
  } else {
    o["limit"] = nullptr;
  }
  serialize_batting_line_entry(o, "batting", p.batting);
  serialize_pitching_line_entry(o, "pitching", p.pitching);
  return o;
}

}  // namespace

json::object serialize_game_view(const GameView& view) {
  json::object o;
  o["game_id"] = view.game_id;
  o["started"] = view.started;
  o["stage"] = view.stage;
  o["week"] = view.week;
  o["weekday"] = view.weekday;
  o["user_side"] = view.user_side;
  o["teams"] = json::array{serialize_team(view.teams[0]), serialize_team(view.teams[1])};
  json::object players;
  players.reserve(view.players.entries().size());
  // JSON keys must be strings, so the id 42 becomes "42". Players come out in the order they were
  // first put into the view.
  for (const auto& [id, player] : view.players.entries()) {
    players[std::to_string(id)] = serialize_player(player);
  }
  o["players"] = std::move(players);
  o["state"] = serialize_live_state(view.state);
  json::array starters;
  for (std::int64_t id : view.starters) starters.emplace_back(id);
  o["starters"] = std::move(starters);
  o["card"] = serialize_slots(view.card);
  serialize_odds_list_entry(o, "start_odds", view.start_odds);
  serialize_odds_list_entry(o, "bat_odds", view.bat_odds);
  return o;
}

}  // namespace hm::app
