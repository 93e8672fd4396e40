/*
 * Parses position text through the table search in position_from_code and words the message for
 * unknown text.
 */
#include "engine/position.hpp"

namespace hm::engine {

std::optional<Position> parse_position(std::string_view text) { return position_from_code(text); }

std::string unknown_position_text(std::string_view text) {
  return "unknown position: " + std::string(text);
}

}  // namespace hm::engine
