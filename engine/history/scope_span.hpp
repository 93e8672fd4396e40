// What the statistics views rank: the population (the nation, one conference's current
// members, one program) and the time frame (one season, every single season, careers).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace hm::engine {

struct Scope {
  enum class Kind : std::uint8_t { national, conference, program };
  Kind kind = Kind::national;
  std::int64_t id = 0;  // the conference or program; 0 for the nation
  bool operator==(const Scope&) const = default;
};

struct Span {
  enum class Kind : std::uint8_t { season, best_seasons, career };
  Kind kind = Kind::season;
  std::int64_t year = 0;  // the season's year; 0 otherwise
  bool operator==(const Span&) const = default;
};

inline constexpr std::array<std::string_view, 3> kScopeTags = {"national", "conference", "program"};
inline constexpr std::array<std::string_view, 3> kSpanTags = {"season", "best_seasons", "career"};

}  // namespace hm::engine
