/*
 * Writes a preview out as one JSON object, with a small function for each kind of nested part.
 * Nothing is computed, rounded or sorted here, so numbers and list orders are those of the
 * preview. A missing season row or record is written as null, which keeps its key present. The
 * roster sections are lifted to the top level beside the other parts, with no object of their own.
 */
#include "app/preview/season_preview_json.hpp"

#include <boost/json.hpp>

#include "app/preview/season_preview.hpp"
#include "app/save/json_forms.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// A two-element array, wins first: 34 wins and 22 losses become [34, 22], and no record becomes
// null, which a reader can tell from [0, 0].
json::value pair_json(const std::optional<SeriesRecord>& pair) {
  if (!pair) return nullptr;
  return json::array{pair->first, pair->second};
}

json::object unit_json(const UnitRow& u) {
  json::object o;
  o["label"] = u.label;
  o["value"] = u.value;
  o["national"] = u.national;
  o["conference"] = u.conference;
  o["last"] = optional_json(u.last);
  return o;
}

json::object projection_json(const engine::SeasonProjection& p) {
  json::object o;
  o["wins"] = p.wins;
  o["losses"] = p.losses;
  o["conf_wins"] = p.conf_wins;
  o["conf_losses"] = p.conf_losses;
  o["conf_place"] = p.conf_place;
  o["win_counts"] = json::value_from(p.win_counts);
  o["conf_title"] = p.conf_title;
  o["conf_tournament"] = p.conf_tournament;
  o["field"] = p.field;
  o["national_seed"] = p.national_seed;
  o["super_regional"] = p.super_regional;
  o["cws"] = p.cws;
  o["champion"] = p.champion;
  return o;
}

json::object table_row_json(const ConferenceTableRow& r) {
  json::object o;
  o["program_id"] = r.program_id;
  o["school"] = r.school;
  o["poll_rank"] = optional_json(r.poll_rank);
  o["power"] = r.power;
  o["wins"] = r.wins;
  o["losses"] = r.losses;
  o["conf_wins"] = r.conf_wins;
  o["conf_losses"] = r.conf_losses;
  o["conf_title"] = r.conf_title;
  o["field"] = r.field;
  return o;
}

json::object series_json(const ScheduleSeries& s) {
  json::object o;
  o["week"] = s.week;
  json::array days;
  // The JSON array makes its own strings from the views, so the output does not depend on where
  // the labels are stored.
  for (std::string_view d : s.days) days.emplace_back(d);
  o["days"] = std::move(days);
  o["opponent_id"] = s.opponent_id;
  o["opponent"] = s.opponent;
  o["home"] = s.home;
  o["conference"] = s.conference;
  o["poll_rank"] = optional_json(s.poll_rank);
  o["power"] = s.power;
  o["win_prob"] = s.win_prob;
  o["expected_wins"] = s.expected_wins;
  o["record"] = pair_json(s.record);
  return o;
}

json::object newcomer_json(const Newcomer& n) {
  json::object o;
  o["id"] = n.id;
  o["name"] = n.name;
  // The helper writes the entry into the object under the given key, so it is called for its
  // effect and takes its place among the assignments.
  serialize_position_entry(o, "position", n.position);
  o["ovr"] = n.ovr;
  o["stars"] = optional_json(n.stars);
  o["potential"] = n.potential;
  return o;
}

json::object player_json(const PreviewPlayer& p) {
  json::object o;
  o["id"] = p.id;
  o["name"] = p.name;
  serialize_position_entry(o, "position", p.position);
  // The key is shorter than the field's name because class is a reserved word in C++ but not in
  // JSON.
  o["class"] = p.class_year;
  o["ovr"] = p.ovr;
  o["line"] = p.line;
  o["war"] = optional_json(p.war);
  return o;
}

// The player is nested under its slot, so lineup and staff entries carry the same player object as
// the departures do.
json::array slots_json(const std::vector<PreviewSlot>& slots) {
  json::array out;
  for (const PreviewSlot& s : slots) {
    json::object o;
    o["slot"] = s.slot;
    o["player"] = player_json(s.player);
    out.push_back(std::move(o));
  }
  return out;
}

json::object breakout_json(const Breakout& b) {
  json::object o;
  o["id"] = b.id;
  o["name"] = b.name;
  serialize_position_entry(o, "position", b.position);
  o["before"] = b.before;
  o["after"] = b.after;
  return o;
}

// Calls write once per item and keeps the order of the vector; an empty vector gives an empty
// array, not null. Whatever write returns must convert to a JSON value.
template <class T, class Write>
json::array list_json(const std::vector<T>& items, Write write) {
  json::array out;
  out.reserve(items.size());
  for (const T& item : items) out.push_back(write(item));
  return out;
}

}  // namespace

json::object serialize_season_preview(const SeasonPreview& p) {
  json::object o;
  o["year"] = p.year;
  o["school"] = p.school;
  o["conference"] = p.conference;
  o["poll_rank"] = optional_json(p.poll_rank);
  o["conf_poll_rank"] = p.conf_poll_rank;
  o["conf_size"] = p.conf_size;
  o["power"] = p.power;
  o["power_rank"] = p.power_rank;
  o["units"] = list_json(p.units, unit_json);
  o["projection"] = projection_json(p.projection);
  o["conference_table"] = list_json(p.conference_table, table_row_json);
  // serialize_season_row takes the row itself, so the missing case has to be settled here.
  if (p.last) {
    o["last"] = serialize_season_row(*p.last);
  } else {
    o["last"] = nullptr;
  }
  o["last_regular"] = pair_json(p.last_regular);
  o["last_poll_rank"] = optional_json(p.last_poll_rank);
  o["schedule"] = list_json(p.schedule, series_json);
  o["sos_rank"] = p.sos_rank;
  o["home_games"] = p.home_games;
  o["away_games"] = p.away_games;
  o["ranked_series"] = p.ranked_series;
  // From here to the breakouts the values come from p.roster, written as keys of the whole
  // preview, so a new roster field must not reuse a name already taken above.
  o["returning"] = p.roster.returning;
  o["newcomers"] = list_json(p.roster.newcomers, newcomer_json);
  o["departures"] = list_json(p.roster.departures, player_json);
  o["war_returning"] = optional_json(p.roster.war_returning);
  o["lineup"] = slots_json(p.roster.lineup);
  o["staff"] = slots_json(p.roster.staff);
  o["breakouts"] = list_json(p.roster.breakouts, breakout_json);
  json::array outlook;
  // The sentences are copied, as the preview is const and stays usable by the caller.
  for (const std::string& s : p.outlook) outlook.emplace_back(s);
  o["outlook"] = std::move(outlook);
  return o;
}

}  // namespace hm::app
