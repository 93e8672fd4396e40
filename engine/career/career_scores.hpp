// The career score scale (15 to 99) shared by expectations, season scores and rank scores,
// and the classifications read off it. Pure arithmetic; nothing here is stored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hm::engine {

// Reach the championship series, a super regional, the tournament, or the RPI top N.
enum class MandateGoalKind : std::uint8_t { omaha, super, tournament, rpi };
inline constexpr std::array<std::string_view, 4> kMandateGoalTexts = {"omaha", "super", "tournament", "rpi"};

// The expected final rank for the first three kinds; the N of the RPI top N for `rpi`.
struct MandateGoal {
  MandateGoalKind kind = MandateGoalKind::rpi;
  std::uint64_t rank = 0;
  bool operator==(const MandateGoal&) const = default;
};

// The running season against the expectation; "no pace" is an absent value.
enum class Pace : std::uint8_t { ahead, on_track, behind };
inline constexpr std::array<std::string_view, 3> kPaceTexts = {"ahead", "on_track", "behind"};

enum class SeasonVerdict : std::uint8_t { exceeded, met, fell_short, failed };
inline constexpr std::array<std::string_view, 4> kVerdictTexts = {"exceeded", "met", "fell_short", "failed"};

// Bands of job security 0-100.
enum class JobSecurity : std::uint8_t { secure, stable, hot_seat, danger };
inline constexpr std::array<std::string_view, 4> kJobSecurityTexts = {"secure", "stable", "hot_seat", "danger"};

template <class E, std::size_t N>
constexpr std::string_view career_text(E value, const std::array<std::string_view, N>& texts) {
  return texts[static_cast<std::size_t>(value)];
}

// The score of standing `rank` (1 best, 0 counts as 1) among `programs`, with a bonus by
// how deep in a tournament of `field` programs the rank reaches.
double rank_score(std::uint64_t rank, std::uint64_t programs, std::uint64_t field);

// The mean of x and rank_score: the athletic director's expectation from a base x and the
// preseason poll rank.
double evaluation_score(double x, std::uint64_t rank, std::uint64_t programs, std::uint64_t field);

// The goal an expectation calls for: the worst rank whose rank score still meets it, and
// the kind of finish that rank means in a field of that size.
MandateGoal expected_finish(double expectation, std::uint64_t programs, std::uint64_t field);

// ahead more than 4 points over the expectation, on track within 4, behind otherwise
// (also when the difference is not a number).
Pace season_pace(std::uint64_t rank, std::uint64_t programs, std::uint64_t field, double expectation);

SeasonVerdict season_verdict(double grade);
JobSecurity security_status(std::int32_t security);

// The standing fraction of a final RPI rank: 0 without a rank, 1 when fewer than two
// programs, else 1 - (rank - 1) / (programs - 1).
double standing_fraction(std::optional<std::uint64_t> rank, std::uint64_t programs);

}  // namespace hm::engine
