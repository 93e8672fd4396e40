/*
 * Finds a grade by its position in the text table, whose order therefore has to match the enum.
 */
#include "engine/grade.hpp"

namespace hm::engine {

std::optional<Grade> parse_grade(std::string_view text) {
  for (std::size_t i = 0; i < kGradeCount; ++i) {
    if (kGradeTexts[i] == text) return static_cast<Grade>(i);
  }
  return std::nullopt;
}

std::string unknown_grade_text(std::string_view text) {
  return "unknown grade: " + std::string(text);
}

}  // namespace hm::engine
