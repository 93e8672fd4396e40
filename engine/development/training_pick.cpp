/*
 * Handles one training pick: translating between labels and set indices, and working out the new
 * rating. The expected gain comes from potential and multiplier, the caller supplies the roll, and
 * the shared growth curve applies the result. No random draw is made here.
 */
#include "engine/development/training_pick.hpp"

#include <algorithm>

#include "engine/panic.hpp"

namespace hm::engine {

std::string_view training_rating_label(Position position, std::size_t index) {
  if (is_pitcher_position(position)) {
    HM_ASSERT(index < kPitchingTrainingLabels.size(), "no such pitching rating");
    return kPitchingTrainingLabels[index];
  }
  HM_ASSERT(index < kHittingTrainingLabels.size(), "no such hitting rating");
  return kHittingTrainingLabels[index];
}

std::optional<std::size_t> training_rating_index(bool pitcher, std::string_view label) {
  // Generic because the two label arrays differ in length and so in type.
  const auto find = [&](const auto& labels) -> std::optional<std::size_t> {
    const auto it = std::find(labels.begin(), labels.end(), label);
    if (it == labels.end()) return std::nullopt;
    return static_cast<std::size_t>(it - labels.begin());
  };
  return pitcher ? find(kPitchingTrainingLabels) : find(kHittingTrainingLabels);
}

double training_expected_gain(Grade potential, double multiplier, const GrowthTuning& tuning) {
  const double g = static_cast<double>(static_cast<std::uint8_t>(potential));
  // Equals the mean of the grade term and the base training gain, times the multiplier: index 6 at
  // default tuning gives (3 + 2.5) / 2 = 2.75 points.
  return ((12.0 - g) * 0.5 / tuning.training_gain * 0.5 + 0.5) * tuning.training_gain * multiplier;
}

std::int32_t trained_rating(std::int32_t old_tenths, Grade potential, double multiplier, double roll,
                            const GrowthTuning& tuning) {
  // Points become tenths here, and a negative product counts as no gain.
  const double raw = std::max(roll * training_expected_gain(potential, multiplier, tuning) * 10.0, 0.0);
  return soft_capped_rating(old_tenths, raw, tuning);
}

}  // namespace hm::engine
