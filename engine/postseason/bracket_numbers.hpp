// Bracket numbering and the postseason calendar.
//
// A conference bracket is numbered conference id * 10 + role: 1 for the single
// four-team bracket or the first pod, 2 for the second pod, 0 for the one-game
// final between the two pod winners. National brackets are numbered 1..n in
// pairing order; the national final is 1.
#pragma once

#include <cstdint>

namespace hm::engine {

inline constexpr std::int64_t kConferenceFinalRole = 0;
inline constexpr std::int64_t kFirstPodRole = 1;
inline constexpr std::int64_t kSecondPodRole = 2;
inline constexpr std::int64_t kNationalFinalNumber = 1;

constexpr std::int64_t conference_bracket_number(std::int64_t conference_id, std::int64_t role) {
  return conference_id * 10 + role;
}
constexpr std::int64_t bracket_conference(std::int64_t number) { return number / 10; }
constexpr std::int64_t bracket_role(std::int64_t number) { return number % 10; }

// Every conference tournament bracket starts on the Tuesday of week 15, the
// week after the regular season.
inline constexpr std::int32_t kConferenceTournamentFirstDay = 99;
// Days after the last scheduled day of the year at which a new bracket starts.
inline constexpr std::int32_t kConferenceFinalGap = 1;
inline constexpr std::int32_t kNationalBracketGap = 2;

}  // namespace hm::engine
