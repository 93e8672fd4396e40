// A player's class year, derived from his high-school class and the current season.
#pragma once

#include <cstdint>
#include <string_view>

namespace hm::engine {

// "IN" in his high-school class's own year (a recruit or incoming player), "FR" to "SR"
// one to four years later, "--" for any other distance.
constexpr std::string_view class_year_text(std::int64_t hs_class, std::int64_t year) {
  switch (year - hs_class) {
    case 0: return "IN";
    case 1: return "FR";
    case 2: return "SO";
    case 3: return "JR";
    case 4: return "SR";
    default: return "--";
  }
}

// The class of a played season: "FR" to "SR" in its first to fourth season after the
// high-school class year, "--" otherwise (no season is played as an incoming player).
constexpr std::string_view season_class_text(std::int64_t hs_class, std::int64_t year) {
  return year == hs_class ? "--" : class_year_text(hs_class, year);
}

}  // namespace hm::engine
