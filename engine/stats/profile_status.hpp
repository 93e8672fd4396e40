// What the player page calls a player, from his stored status, and what it may show of him.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hm::engine {

enum class ProfileStatus : std::uint8_t { rostered, incoming, graduated, left, recruit, unsigned_ };

// "rostered", "incoming", "graduated", "left", "recruit", "unsigned".
std::string_view profile_status_text(ProfileStatus s);

// A rostered player of this year's high-school class is incoming; a departed one graduated
// when his last season (`last_season`, none without any) was his fourth after high school,
// and left otherwise. Any stored text other than rostered, departed or unsigned is a recruit.
ProfileStatus profile_status(std::string_view stored, std::int64_t hs_class, std::int64_t year,
                             std::optional<std::int64_t> last_season);

// "IN" for incoming, this year's class ("FR" to "SR", else "--") for rostered, "--" for the rest.
std::string_view profile_class_text(ProfileStatus s, std::int64_t hs_class, std::int64_t year);

// Recruits and unsigned recruits are not shown with their ratings, potential or history.
constexpr bool ratings_withheld(ProfileStatus s) {
  return s == ProfileStatus::recruit || s == ProfileStatus::unsigned_;
}

// Graduated and left players' careers are over.
constexpr bool career_over(ProfileStatus s) {
  return s == ProfileStatus::graduated || s == ProfileStatus::left;
}

}  // namespace hm::engine
