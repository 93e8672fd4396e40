// JSON forms of what a game records: plays, substitutions, box lines and the
// whole result. Keys in declared order; absent values are null.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

#include "engine/sim/game_records.hpp"

namespace hm::app {

inline constexpr std::array<std::string_view, engine::kPlayEventCount> kPlayEventCodes = {
    "strikeout",       "walk",          "hit_by_pitch",    "single",       "double",
    "triple",          "home_run",      "ground_out",      "fielders_choice", "double_play",
    "fly_out",         "sac_fly",       "line_out",        "reached_on_error", "stolen_base",
    "caught_stealing", "wild_pitch",    "sac_bunt",        "intentional_walk"};
inline constexpr std::array<std::string_view, 5> kSubstitutionKindCodes = {
    "pitcher", "pinch_hitter", "pinch_runner", "defense", "switch"};
inline constexpr std::array<std::string_view, 3> kEnteredCodes = {"pinch_hitter", "pinch_runner",
                                                                  "defense"};
inline constexpr std::array<std::string_view, 3> kDecisionCodes = {"W", "L", "S"};

boost::json::value serialize_play(const engine::Play& p);
boost::json::value serialize_plays(const std::vector<engine::Play>& plays);
boost::json::value serialize_substitution(const engine::Substitution& s);
boost::json::value serialize_batting_line(const engine::GameBattingLine& l);
boost::json::value serialize_pitching_line(const engine::GamePitchingLine& l);
boost::json::value serialize_game_result(const engine::GameResult& r);

// Throw SimJsonError.
engine::Play read_play(const boost::json::value& v);
std::vector<engine::Play> read_plays(const boost::json::value& v);

}  // namespace hm::app
