/*
 * Derives the status shown for a player from his stored status text, high-school class and last
 * season, and the class label from that status. Nothing is kept between calls; the status from
 * profile_status is what the other functions take.
 */
#include "engine/stats/profile_status.hpp"

#include <array>

#include "engine/world/class_year.hpp"

namespace hm::engine {

namespace {

// A class's seasons run from its first year after high school to its fourth.
constexpr std::int64_t kCollegeSeasons = 4;

}  // namespace

std::string_view profile_status_text(ProfileStatus s) {
  // Indexed by the enumerator's value, so the texts must stay in the order of ProfileStatus.
  static constexpr std::array<std::string_view, 6> kTexts = {
      "rostered", "incoming", "graduated", "left", "recruit", "unsigned"};
  return kTexts[static_cast<std::size_t>(s)];
}

ProfileStatus profile_status(std::string_view stored, std::int64_t hs_class, std::int64_t year,
                             std::optional<std::int64_t> last_season) {
  if (stored == "rostered") return hs_class == year ? ProfileStatus::incoming : ProfileStatus::rostered;
  if (stored == "departed") {
    // For the class of 2020 a last season of 2024 is graduated; 2023, or no season at all, is
    // left.
    return last_season && *last_season == hs_class + kCollegeSeasons ? ProfileStatus::graduated
                                                                     : ProfileStatus::left;
  }
  if (stored == "unsigned") return ProfileStatus::unsigned_;
  return ProfileStatus::recruit;
}

std::string_view profile_class_text(ProfileStatus s, std::int64_t hs_class, std::int64_t year) {
  if (s == ProfileStatus::incoming) return "IN";
  if (s == ProfileStatus::rostered) return season_class_text(hs_class, year);
  return "--";
}

}  // namespace hm::engine
