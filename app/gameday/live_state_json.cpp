/*
 * Writes the state of play at a stop as JSON. serialize_live_state puts down the shared situation,
 * nests one serialize_team_state object for each side, away first, and leaves plays,
 * substitutions, calls, advice and odds to the shared serializers. Nothing is computed beyond
 * turning paused into over, so the output is as complete as the ManagerOptions it is given.
 */
#include "app/gameday/live_state_json.hpp"

#include <boost/json.hpp>

#include "app/sim_json/action_json.hpp"
#include "app/sim_json/odds_json.hpp"
#include "app/sim_json/result_json.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

json::array ids(const std::vector<std::int64_t>& list) {
  json::array a;
  a.reserve(list.size());
  for (std::int64_t id : list) a.emplace_back(id);
  return a;
}

}  // namespace

// Some keys differ from the fields behind them: up is next_slot, passed on with its numbering
// unchanged, and the pitcher's limit is his budget. Lineup, bench and bullpen keep the order they
// have in the SideState.
json::object serialize_team_state(const engine::SideState& team) {
  json::object o;
  json::array lineup;
  for (const auto& [id, position] : team.lineup) {
    lineup.push_back(json::object{{"id", id}, {"position", engine::position_code(position)}});
  }
  o["lineup"] = std::move(lineup);
  o["up"] = static_cast<std::uint64_t>(team.next_slot);
  o["pitcher"] = json::object{{"id", team.pitcher.id},
                              {"pitches", team.pitcher.pitches},
                              {"limit", team.pitcher.budget},
                              {"fatigue", team.pitcher.fatigue}};
  o["bench"] = ids(team.bench);
  o["bullpen"] = ids(team.bullpen);
  o["runs"] = team.runs;
  o["hits"] = team.hits;
  o["errors"] = team.errors;
  json::array innings;
  // The runs are eight-bit values and are written as numbers, one entry for each inning in the
  // line score; a team with no entries yet gets an empty array.
  for (std::uint8_t runs : team.line_score) innings.emplace_back(runs);
  o["innings"] = std::move(innings);
  json::array batting;
  batting.reserve(team.batting.size());
  for (const engine::GameBattingLine& l : team.batting) batting.push_back(serialize_batting_line(l));
  o["batting"] = std::move(batting);
  json::array pitching;
  pitching.reserve(team.pitching.size());
  for (const engine::GamePitchingLine& l : team.pitching) {
    pitching.push_back(serialize_pitching_line(l));
  }
  o["pitching"] = std::move(pitching);
  return o;
}

json::object serialize_live_state(const engine::ManagerOptions& state) {
  json::object o;
  o["inning"] = state.inning;
  o["top"] = state.top;
  o["outs"] = state.outs;
  // A game that isn't paused at a stop has ended, so over is simply the opposite of paused.
  o["over"] = !state.paused;
  json::array bases;
  // An empty base is written as null, not skipped, so the place in the array still tells the base:
  // with a runner in the second entry alone, the array begins null, then his id.
  for (const std::optional<std::int64_t>& runner : state.runners) {
    if (runner) {
      bases.emplace_back(*runner);
    } else {
      bases.emplace_back(nullptr);
    }
  }
  o["bases"] = std::move(bases);
  o["teams"] = json::array{serialize_team_state(state.sides[0]), serialize_team_state(state.sides[1])};
  o["plays"] = serialize_plays(state.plays);
  // These helpers are given the object and the key and add the entry themselves; their order here
  // sets the key order.
  serialize_subs_entry(o, "subs", state.subs);
  serialize_calls_entry(o, "calls", state.calls);
  serialize_advice_entry(o, "advice", state.advice);
  serialize_odds_entry(o, "odds", state.odds);
  serialize_odds_list_entry(o, "bench_odds", state.bench_odds);
  serialize_odds_list_entry(o, "pen_odds", state.pen_odds);
  return o;
}

}  // namespace hm::app
