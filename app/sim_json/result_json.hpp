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
// The key with an array of substitutions; [] when empty.
void serialize_subs_entry(boost::json::object& out, std::string_view key,
                          const std::vector<engine::Substitution>& subs);
boost::json::value serialize_batting_line(const engine::GameBattingLine& l);
boost::json::value serialize_pitching_line(const engine::GamePitchingLine& l);
boost::json::value serialize_game_result(const engine::GameResult& r);

class TokenReader;

// Readers throw JsonReadError; the text reader places its errors.
engine::Play read_play(TokenReader& in);
std::vector<engine::Play> read_plays_text(std::string_view text);

}  // namespace hm::app
