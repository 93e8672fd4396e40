// How far a program went in a year, worst first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hm::engine {

// For 1 to 5 the number equals the depth of the bracket stage of the same meaning
// (the stage is `final`, the finish `finals`); `champion` won the final.
enum class SeasonFinish : std::uint8_t {
  none,
  conference,
  regional,
  super,
  cws,
  finals,
  champion,
};

inline constexpr std::size_t kSeasonFinishCount = 7;

inline constexpr std::array<std::string_view, kSeasonFinishCount> kSeasonFinishTexts = {
    "none", "conference", "regional", "super", "cws", "finals", "champion"};

constexpr std::string_view finish_text(SeasonFinish f) {
  return kSeasonFinishTexts[static_cast<std::size_t>(f)];
}

// The finish of a program whose furthest stage had this depth (0 to 5).
SeasonFinish finish_from_depth(std::uint8_t depth);

// Exact match, or none; readers take no finish as `none`.
std::optional<SeasonFinish> parse_finish(std::string_view text);

}  // namespace hm::engine
