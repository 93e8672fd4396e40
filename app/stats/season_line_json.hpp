// JSON forms of season lines shared by the team statistics, the lineup view, the live game
// and the player profile. Reals that are not finite are written null by the reply writer.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <boost/json/object.hpp>

#include "engine/position.hpp"
#include "engine/stats/season_lines.hpp"

namespace hm::app {

struct HitterSeasonLine;
struct PitcherSeasonLine;

// The members g, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf.
void add_batting_counts(boost::json::object& out, const engine::BattingLine& line);
// The members g, gs, w, l, sv, outs, h, r, er, bb, so, hr, hbp, fip_base; def is not written.
void add_pitching_counts(boost::json::object& out, const engine::PitchingLine& line);

// player_id, name, position, g, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb,
// cs, sf, war.
boost::json::object serialize_hitter_season_line(const HitterSeasonLine& line);
// player_id, name, position, g, gs, w, l, sv, outs, h, r, er, bb, so, hr, hbp, fip_base,
// war; def is not written.
boost::json::object serialize_pitcher_season_line(const PitcherSeasonLine& line);

// One fielding line: year, program_id, position, g, pa, outs, po, a, e, then oaa, fld,
// rng, arm, frm relative to the league.
boost::json::object serialize_fielding_line(const engine::FieldingLine& line);
// out[key] = the list of fielding line objects ([] when empty).
void serialize_fielding_lines_entry(boost::json::object& out, std::string_view key,
                                    const std::vector<engine::FieldingLine>& lines);
// out[key] = the position's code, or null.
void serialize_optional_position_entry(boost::json::object& out, std::string_view key,
                                       std::optional<engine::Position> position);

}  // namespace hm::app
