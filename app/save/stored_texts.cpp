/*
 * Turns stored text into a position, phase or grade with the engine's parsers, and throws
 * AppError::damaged with the engine's own message when a parser gives no value.
 */
#include "app/save/stored_texts.hpp"

#include "app/lib/app_error.hpp"

namespace hm::app {

engine::Position stored_position(std::string_view text) {
  if (auto p = engine::parse_position(text)) return *p;
  throw AppError::damaged(engine::unknown_position_text(text));
}

engine::Phase stored_phase(std::string_view text) {
  if (auto p = engine::parse_phase(text)) return *p;
  throw AppError::damaged(engine::unknown_phase_text(text));
}

engine::Grade stored_grade(std::string_view text) {
  if (auto g = engine::parse_grade(text)) return *g;
  throw AppError::damaged(engine::unknown_grade_text(text));
}

}  // namespace hm::app
