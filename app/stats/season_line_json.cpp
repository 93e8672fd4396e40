/*
 * Builds the JSON objects for hitter, pitcher and fielding lines. Members appear in the order they
 * are assigned, so the hitter and pitcher forms write the player's identity, call the shared count
 * helper and then add war last.
 */
#include "app/stats/season_line_json.hpp"

#include "app/save/json_forms.hpp"
#include "app/stats/team_season_lines.hpp"

namespace hm::app {

namespace json = boost::json;

void add_batting_counts(json::object& o, const engine::BattingLine& b) {
  o["g"] = b.g;
  o["pa"] = b.pa;
  o["ab"] = b.ab;
  o["r"] = b.r;
  o["h"] = b.h;
  o["doubles"] = b.doubles;
  o["triples"] = b.triples;
  o["hr"] = b.hr;
  o["rbi"] = b.rbi;
  o["bb"] = b.bb;
  o["so"] = b.so;
  o["hbp"] = b.hbp;
  o["sb"] = b.sb;
  o["cs"] = b.cs;
  o["sf"] = b.sf;
}

// Shares the keys g, h, r, er or not, as the batting counts do for several names: g, r, h, hr, bb,
// so and hbp occur in both. Using both helpers on one object would overwrite the earlier values.
void add_pitching_counts(json::object& o, const engine::PitchingLine& l) {
  o["g"] = l.g;
  o["gs"] = l.gs;
  o["w"] = l.w;
  o["l"] = l.l;
  o["sv"] = l.sv;
  o["outs"] = l.outs;
  o["h"] = l.h;
  o["r"] = l.r;
  o["er"] = l.er;
  o["bb"] = l.bb;
  o["so"] = l.so;
  o["hr"] = l.hr;
  o["hbp"] = l.hbp;
  o["fip_base"] = l.fip_base;
}

json::object serialize_hitter_season_line(const HitterSeasonLine& h) {
  json::object o;
  o["player_id"] = h.player_id;
  o["name"] = h.name;
  o["position"] = h.position;
  add_batting_counts(o, h.line);
  o["war"] = h.war;
  return o;
}

json::object serialize_pitcher_season_line(const PitcherSeasonLine& p) {
  json::object o;
  o["player_id"] = p.player_id;
  o["name"] = p.name;
  o["position"] = p.position;
  add_pitching_counts(o, p.line);
  o["war"] = p.war;
  return o;
}

// The reals are written as they stand in the line, so any conversion relative to the league must
// be done before this call.
json::object serialize_fielding_line(const engine::FieldingLine& f) {
  json::object o;
  o["year"] = f.year;
  o["program_id"] = f.program_id;
  serialize_position_entry(o, "position", f.position);
  o["g"] = f.g;
  o["pa"] = f.pa;
  o["outs"] = f.outs;
  o["po"] = f.po;
  o["a"] = f.a;
  o["e"] = f.e;
  o["oaa"] = f.oaa;
  o["fld"] = f.fld;
  o["rng"] = f.rng;
  o["arm"] = f.arm;
  o["frm"] = f.frm;
  return o;
}

// Builds the whole list before assigning it, and replaces an earlier value under the same key.
void serialize_fielding_lines_entry(json::object& out, std::string_view key,
                                    const std::vector<engine::FieldingLine>& lines) {
  json::array list;
  list.reserve(lines.size());
  for (const engine::FieldingLine& f : lines) list.push_back(serialize_fielding_line(f));
  out[key] = std::move(list);
}

void serialize_optional_position_entry(json::object& out, std::string_view key,
                                       std::optional<engine::Position> position) {
  if (position) {
    serialize_position_entry(out, key, *position);
  } else {
    // The key is written even without a position, so readers find null and not a missing member.
    out[key] = nullptr;
  }
}

}  // namespace hm::app
