// A player's ratings in whole points and the overall rating at a position.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/position.hpp"

namespace hm::engine {

// Hitters carry the eight hitting ratings, pitchers (SP, RP) the five pitching ratings.
inline constexpr std::size_t kHittingRatingCount = 8;
inline constexpr std::size_t kPitchingRatingCount = 5;

// The thirteen rating columns of `players`, spliced into queries as one run: the hitting
// list, then the pitching list, so the pitching set starts eight columns after `contact`.
inline constexpr std::string_view hitting_columns =
    "contact, power, eye, speed, c_glove, if_glove, of_glove, arm";
inline constexpr std::string_view pitching_columns = "stamina, fastball, offspeed, control, iq";
inline constexpr std::size_t kPitchingColumnOffset = kHittingRatingCount;

// The same column names one by one, in set order.
inline constexpr std::array<std::string_view, kHittingRatingCount> kHittingColumnNames = {
    "contact", "power", "eye", "speed", "c_glove", "if_glove", "of_glove", "arm"};
inline constexpr std::array<std::string_view, kPitchingRatingCount> kPitchingColumnNames = {
    "stamina", "fastball", "offspeed", "control", "iq"};

// The column names of the set a position carries.
inline std::span<const std::string_view> rating_column_names(bool pitcher) {
  if (pitcher) return kPitchingColumnNames;
  return kHittingColumnNames;
}

// Whole points in the set's index order: eight values for a hitter, five for a pitcher.
struct Ratings {
  std::array<std::int32_t, kHittingRatingCount> values{};
  std::uint8_t count = 0;

  std::span<const std::int32_t> view() const { return {values.data(), count}; }
  std::size_t size() const { return count; }
  std::int32_t operator[](std::size_t i) const { return values[i]; }
  void push_back(std::int32_t v) { values[count++] = v; }
  const std::int32_t* begin() const { return values.data(); }
  const std::int32_t* end() const { return values.data() + count; }
  friend bool operator==(const Ratings& a, const Ratings& b) {
    return a.view().size() == b.view().size() &&
           std::equal(a.begin(), a.end(), b.begin());
  }
};

// Stored tenths to whole points, a half tenth rounding up: 204 -> 20, 205 -> 21.
constexpr std::int32_t tenths_to_points(std::int32_t tenths) {
  const std::int32_t n = tenths + 5;
  return n >= 0 ? n / 10 : -((-n + 9) / 10);
}

// Each value of a set in tenths as whole points.
inline Ratings ratings_to_points(const Ratings& tenths) {
  Ratings out;
  for (std::int32_t t : tenths) out.push_back(tenths_to_points(t));
  return out;
}

// The position's weights, one per rating of its set, summing to 100.
std::span<const std::int32_t> rating_weights(Position p);

// The weighted average of the ratings at the position, a half point rounding up. The
// list must be the position's set (eight for C to DH, five for SP and RP); anything else
// is a defect of the caller and panics.
std::int32_t overall_rating(Position p, std::span<const std::int32_t> ratings);
inline std::int32_t overall_rating(Position p, const Ratings& ratings) {
  return overall_rating(p, ratings.view());
}

}  // namespace hm::engine
