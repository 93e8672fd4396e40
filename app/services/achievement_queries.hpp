// The questions the achievement check asks of a save, as SQL text. Each is complete: it
// starts with the common table expressions `me` (the user's head coach) and `mine` (the
// program-years he coached) and takes no parameters.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace hm::app {

struct AchievementCondition {
  std::string_view id;
  std::string sql;  // one row, one integer column: non-zero when the condition holds
};

// The conditions answered by one EXISTS, in the order they are tested.
std::span<const AchievementCondition> achievement_conditions();

// COUNT(*) of the coach's evaluations (`decade`) and of his national titles (`dynasty`).
const std::string& coached_seasons_sql();
const std::string& national_titles_sql();

// Distinct (program id, year) of the commitments made to the coach's program-years.
const std::string& coached_classes_sql();

// The common table expressions followed by one blank and `statement`.
std::string with_coach_years(std::string_view statement);

}  // namespace hm::app
