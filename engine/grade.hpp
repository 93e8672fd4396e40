// Letter grades, best first: A+ is 0, D- is 11.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hm::engine {

enum class Grade : std::uint8_t { APlus, A, AMinus, BPlus, B, BMinus, CPlus, C, CMinus, DPlus, D, DMinus };

inline constexpr std::size_t kGradeCount = 12;

inline constexpr std::array<std::string_view, kGradeCount> kGradeTexts = {
    "A+", "A", "A-", "B+", "B", "B-", "C+", "C", "C-", "D+", "D", "D-"};

constexpr std::string_view grade_text(Grade g) { return kGradeTexts[static_cast<std::size_t>(g)]; }

// The first of the twelve texts, A+ to D-, that equals the whole text.
std::optional<Grade> parse_grade(std::string_view text);

// "unknown grade: {text}"
std::string unknown_grade_text(std::string_view text);

}  // namespace hm::engine
