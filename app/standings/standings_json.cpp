/*
 * Builds the JSON array of conference tables from the structs build_standings returns. Conferences
 * and their rows keep the order they arrive in, as nothing is sorted here. Boost.JSON objects keep
 * insertion order, so the order of the assignments is the order of the keys in the output.
 */
#include "app/standings/standings_json.hpp"

#include <boost/json.hpp>

#include "app/save/json_forms.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Wins come first: a 7-3 stretch becomes [7, 3].
json::array pair_array(const WinLoss& p) { return {p.first, p.second}; }

json::object serialize_power(const StandingsPower& p) {
  json::object o;
  o["rank"] = p.rank;
  o["rating"] = p.rating;
  o["off"] = p.off;
  o["def"] = p.def;
  o["sos"] = p.sos;
  o["sos_rank"] = p.sos_rank;
  o["luck"] = p.luck;
  return o;
}

json::object serialize_row(const StandingsRow& r) {
  json::object o;
  o["program_id"] = r.program_id;
  o["school"] = r.school;
  o["conf_w"] = r.conf_w;
  o["conf_l"] = r.conf_l;
  o["w"] = r.w;
  o["l"] = r.l;
  o["rpi_rank"] = optional_json(r.rpi_rank);
  o["rpi_prior"] = optional_json(r.rpi_prior);
  o["rpi"] = optional_json(r.rpi);
  o["sos_rank"] = optional_json(r.sos_rank);
  o["vs_top50"] = pair_array(r.vs_top50);
  o["runs_for"] = r.runs_for;
  o["runs_against"] = r.runs_against;
  o["hits"] = r.hits;
  o["home_runs"] = r.home_runs;
  o["stolen_bases"] = r.stolen_bases;
  o["conf_rem"] = r.conf_rem;
  o["last10"] = pair_array(r.last10);
  o["streak"] = r.streak;
  // The berth and power keys are written even when there is no value, as null, so rows have the
  // same keys whether or not games have been played.
  if (r.berth) {
    o["berth"] = engine::berth_status_text(*r.berth);
  } else {
    o["berth"] = nullptr;
  }
  if (r.power) {
    o["power"] = serialize_power(*r.power);
  } else {
    o["power"] = nullptr;
  }
  return o;
}

}  // namespace

json::array serialize_standings(const std::vector<ConferenceStandings>& conferences) {
  json::array out;
  out.reserve(conferences.size());
  for (const ConferenceStandings& c : conferences) {
    json::object o;
    o["conference_id"] = c.conference_id;
    o["name"] = c.name;
    o["abbrev"] = c.abbrev;
    o["berths"] = c.berths;
    o["tier"] = optional_json(c.tier);
    o["up"] = c.up;
    o["down"] = c.down;
    json::array rows;
    rows.reserve(c.rows.size());
    for (const StandingsRow& r : c.rows) rows.push_back(serialize_row(r));
    // Moving hands the finished rows over instead of copying the nested objects.
    o["rows"] = std::move(rows);
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
