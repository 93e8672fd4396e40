// JSON forms of Side, Hitter, Pitcher and Readiness (keys in declared order), and the
// stored text of a live game's two Sides.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include <boost/json/value.hpp>

#include "engine/sim/side.hpp"

namespace hm::app {

class TokenReader;

boost::json::value serialize_readiness(const engine::Readiness& r);
// The key with the hand letter "L", "R" or "S".
void serialize_hand_entry(boost::json::object& out, std::string_view key, engine::Hand hand);
boost::json::value serialize_hitter(const engine::Hitter& h);
boost::json::value serialize_pitcher(const engine::Pitcher& p);
boost::json::value serialize_side(const engine::Side& s);

// The compact text of both Sides, away first; reading it back gives the same Sides.
std::string serialize_sides(const std::array<engine::Side, 2>& sides);

// Readers of the next value; they throw JsonReadError.
engine::Readiness read_readiness(TokenReader& in);
engine::Hitter read_hitter(TokenReader& in);
engine::Pitcher read_pitcher(TokenReader& in);
engine::Side read_side(TokenReader& in);
engine::Position read_position(TokenReader& in);
engine::Hand read_hand(TokenReader& in);

// The stored text of both Sides: exactly two. Errors are placed in the text.
std::array<engine::Side, 2> read_sides_text(std::string_view text);

}  // namespace hm::app
