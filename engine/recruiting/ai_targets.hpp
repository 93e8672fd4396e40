// The fixed rule by which the programs the user does not coach choose whom to pitch and
// which coach pitches whom; the suggestions and the auto-recruit week run it for the user.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/position.hpp"
#include "engine/recruiting/recruiting_world.hpp"

namespace hm::engine {

class Rng;

// The coach rating whose expected pitch gain the target rule plans with.
constexpr std::size_t kPlanningRating = 50;

struct AiWeights {
  double targets_per_open_slot = 2.0;
  double min_win_chance = 0.25;
  std::array<double, 5> star_value = {1.0, 1.7, 2.7, 4.2, 6.5};
  double position_repeat_factor = 0.5;

  // 0 stars read as 1, more than 5 as 5.
  double stars(std::uint8_t s) const;
};

struct TargetCandidate {
  std::int64_t recruit_id = 0;
  Position position = Position::C;
  double need = 1.0;
  double reach = 1.0;  // reach percent / 100, or 1.0 when built without reach
  std::int32_t own_interest = 0;
  std::int32_t rival_interest = 0;  // the best of every other program, 0 without one
  std::uint8_t stars = 1;
};

struct CoachSlot {
  std::int64_t coach_id = 0;
  std::uint8_t recruiting = 0;
  std::int32_t limit = 0;
};

struct PitchAssignment {
  std::int64_t recruit_id = 0;
  std::int64_t coach_id = 0;
};

// The two best interests of each recruit, so every program's best rival is one look-up.
struct InterestLeaders {
  std::vector<std::int32_t> best;
  std::vector<std::size_t> best_program;
  std::vector<std::int32_t> second;  // equal to best when two programs share it
  bool has_second = false;           // the world has two programs or more

  explicit InterestLeaders(const RecruitingWorld& world);
  std::int32_t rival_of(std::size_t recruit, std::size_t program) const;
};

// One candidate per class recruit, in class order, as the program at `program` sees him.
std::vector<TargetCandidate> target_candidates(const RecruitingWorld& world, std::size_t program,
                                               bool with_reach, const InterestLeaders& leaders);
std::vector<TargetCandidate> target_candidates(const RecruitingWorld& world, std::size_t program,
                                               bool with_reach);

// The chance the program wins him: a logistic of its lead over the best rival, scaled by
// the gain the weeks left can still bring (a deficit weighs more above its station).
double win_chance(const TargetCandidate& c, std::uint32_t weeks_left, double expected_gain);

// The kept targets it can still win (in candidate order), then new picks by score until
// it holds twice its open slots; a second target at a position counts half.
std::vector<std::int64_t> pick_ai_targets(std::span<const std::int64_t> kept,
                                          std::span<const TargetCandidate> candidates,
                                          std::uint64_t open_slots, std::uint32_t weeks_left,
                                          double expected_gain, const AiWeights& weights);

// The closest races first, each to the best coach with pitches left this week.
std::vector<PitchAssignment> assign_pitch_coaches(std::span<const std::int64_t> targets,
                                                  std::span<const TargetCandidate> candidates,
                                                  std::span<const CoachSlot> coaches,
                                                  std::uint32_t weeks_left, double expected_gain,
                                                  const AiWeights& weights);

// Expected gain of one pitch at reach 100 for ratings 0..100: 101 x 200 staff-played games
// from one generator seeded with the save seed and the curve tag. Depends on the seed only.
std::array<double, 101> pitch_gain_curve(std::int64_t seed);

// A stored gain around the expected x: two uniforms, spread 0.4x..1.6x, never below 0.
std::int32_t stochastic_gain(double x, Rng& rng);

}  // namespace hm::engine
