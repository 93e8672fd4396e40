// The questions the achievement check asks of a save, as SQL text. Each statement starts
// with the common table expressions `me` (the user's head coach) and `mine` (the
// program-years he coached) and takes no parameters.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace hm::app {

// One column of the questions' row: the achievement is earned when the integer there is
// at least `at_least`.
struct AchievementQuestion {
  std::string_view id;
  std::int64_t at_least;
};

// Every achievement but the two class ranks, asked in one statement that answers one row,
// a column per question in this order. One statement: the common table expressions are
// parsed and `mine` is built once, not two dozen times per check.
std::span<const AchievementQuestion> achievement_questions();
const std::string& achievement_questions_sql();

// Distinct (program id, year) of the commitments made to the coach's program-years.
const std::string& coached_classes_sql();

// The common table expressions followed by one blank and `statement`.
std::string with_coach_years(std::string_view statement);

}  // namespace hm::app
