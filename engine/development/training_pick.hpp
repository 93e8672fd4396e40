// One preseason training pick on one rating: its roll, expected gain and the new value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/development/growth.hpp"
#include "engine/grade.hpp"
#include "engine/position.hpp"

namespace hm::engine {

// The stored labels of the training ratings, by index in the position's set.
inline constexpr std::array<std::string_view, kHittingRatingCount> kHittingTrainingLabels = {
    "Contact", "Power", "Eye", "Speed", "C Glove", "IF Glove", "OF Glove", "Arm"};
inline constexpr std::array<std::string_view, kPitchingRatingCount> kPitchingTrainingLabels = {
    "Stamina", "Fastball", "Offspeed", "Control", "IQ"};

// The label of rating `index` of the position's set; an index outside the set panics.
std::string_view training_rating_label(Position position, std::size_t index);
// The index of a label among the set's labels (pitching set when `pitcher`), or none.
std::optional<std::size_t> training_rating_index(bool pitcher, std::string_view label);

// Expected gain in points before the roll: ((12 - g) x 0.5 / 2.5 x 0.5 + 0.5) x 2.5 x m,
// 4.25 for A+ down to 1.5 for D- at multiplier 1.
double training_expected_gain(Grade potential, double multiplier, const GrowthTuning& tuning);

// The rating (tenths) after a pick with this roll: a raw gain of roll x expected x 10
// tenths on the growth curve.
std::int32_t trained_rating(std::int32_t old_tenths, Grade potential, double multiplier, double roll,
                            const GrowthTuning& tuning);

}  // namespace hm::engine
