// A face's record within one scope: honors counted by kind, championships, trips to the
// championship series and the best season.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/rushmore/rushmore_careers.hpp"

namespace hm::engine {

struct HonorCount {
  AwardKind kind = AwardKind::player_of_year;
  bool national = false;
  std::uint32_t count = 0;
  bool operator==(const HonorCount&) const = default;
};

// The honors that are counted, in the order they are listed; others are not counted.
inline constexpr std::array<std::pair<AwardKind, bool>, 12> kFaceHonorOrder = {{
    {AwardKind::player_of_year, true},
    {AwardKind::pitcher_of_year, true},
    {AwardKind::all_american, true},
    {AwardKind::freshman_of_year, true},
    {AwardKind::gold_glove, true},
    {AwardKind::silver_slugger, true},
    {AwardKind::player_of_year, false},
    {AwardKind::pitcher_of_year, false},
    {AwardKind::all_conference, false},
    {AwardKind::freshman_of_year, false},
    {AwardKind::gold_glove, false},
    {AwardKind::silver_slugger, false},
}};

struct FaceRecord {
  std::vector<HonorCount> honors;  // in kFaceHonorOrder, counts above 0 only
  std::uint32_t titles = 0;        // played seasons that ended as champion
  std::uint32_t omaha = 0;         // played seasons that reached the championship series
  SeasonFinish best_finish = SeasonFinish::none;
  std::optional<std::int64_t> best_year;  // when the best finish is regional or better
  bool operator==(const FaceRecord&) const = default;
};

// Honors come from every season; titles, trips and the best season from played ones only.
// The best season is the deepest finish, the later year between equals, the later in the
// list between equal years.
FaceRecord face_record(const std::vector<const RushmoreSeason*>& seasons);

}  // namespace hm::engine
