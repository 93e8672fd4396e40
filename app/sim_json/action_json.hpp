// JSON form of an Action: an object tagged by "kind", then the variant's fields; and the
// stored text of a live game's action list.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

#include "engine/sim/game_records.hpp"

namespace hm::app {

class TokenReader;

inline constexpr std::array<std::string_view, 7> kActionKindCodes = {
    "pitcher", "pinch_hit", "pinch_run", "defense", "switch", "call", "staff"};
inline constexpr std::array<std::string_view, 4> kPlayCallCodes = {"normal", "bunt", "steal",
                                                                   "walk"};
inline constexpr std::array<std::string_view, 3> kPlayUntilCodes = {"pause", "half", "end"};

boost::json::value serialize_action(const engine::Action& a);
// The key with the action object, or null.
void serialize_advice_entry(boost::json::object& out, std::string_view key,
                            const std::optional<engine::Action>& advice);
// The key with an array of call texts.
void serialize_calls_entry(boost::json::object& out, std::string_view key,
                           const std::vector<engine::PlayCall>& calls);
// The compact text of the list: "[]" when empty.
std::string serialize_actions(const std::vector<engine::Action>& actions);

// The next value as an Action: an object holding "kind" exactly once among its keys (the
// variant's other fields required, unknown keys skipped), or an array of the kind and the
// variant's fields. A fault in the fields is placed after the whole action, which is
// read before its fields are. Throws JsonReadError.
engine::Action read_action(TokenReader& in);

// The stored text of the list. Errors are placed in the text.
std::vector<engine::Action> read_actions_text(std::string_view text);

// An Action given as a parsed value (a command argument); errors carry no place.
engine::Action read_action_value(const boost::json::value& v);

}  // namespace hm::app
