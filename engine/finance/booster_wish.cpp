/*
 * Draws what a booster wants and turns a wish into its stored key, its display text and back from
 * the key. Writing and parsing share the same key constants, so a changed constant also makes keys
 * stored earlier unreadable. The draw compares one uniform number with rising thresholds and takes
 * a second random pick only to choose a facility.
 */
#include "engine/finance/booster_wish.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "engine/rng.hpp"

namespace hm::engine {

namespace {

constexpr std::string_view kConferenceTitle = "conference_title";
constexpr std::string_view kPostseason = "postseason";
constexpr std::string_view kCws = "cws";
constexpr std::string_view kWinsPrefix = "wins";
constexpr std::string_view kProjectPrefix = "project";

// These three are cumulative limits for the same draw, not separate chances, and must stay in
// ascending order: 40 % project, 15 % conference title, 20 % postseason or cws, and the remaining
// 25 % wins.
constexpr double kProjectChance = 0.4;
constexpr double kTitleChance = 0.55;
constexpr double kPostseasonChance = 0.75;
constexpr std::int64_t kCwsPrestige = 55;
constexpr std::int64_t kMostWins = 45;

// from_chars accepts no leading plus, so one is removed first. Empty text, a lone "+", a minus
// sign, trailing characters and numbers beyond 32 bits all give no count.
std::optional<std::uint32_t> parse_count(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint32_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

std::string wish_key(const BoosterWish& wish) {
  switch (wish.kind) {
    case WishKind::project: return std::string(kProjectPrefix) + ":" + std::string(facility_key(wish.facility));
    case WishKind::conference_title: return std::string(kConferenceTitle);
    case WishKind::postseason: return std::string(kPostseason);
    case WishKind::cws: return std::string(kCws);
    case WishKind::wins: return std::string(kWinsPrefix) + ":" + std::to_string(wish.wins);
  }
  // Reached only by a value outside the enum, which then reads as the default kind.
  return std::string(kPostseason);
}

std::string wish_text(const BoosterWish& wish) {
  switch (wish.kind) {
    case WishKind::project: return "Build: " + std::string(facility_label(wish.facility));
    case WishKind::conference_title: return "Win the conference";
    case WishKind::postseason: return "Make the NCAA tournament";
    case WishKind::cws: return "Reach Omaha";
    case WishKind::wins: return "Win " + std::to_string(wish.wins) + " games";
  }
  return "Make the NCAA tournament";
}

std::optional<BoosterWish> parse_booster_wish(std::string_view text) {
  if (text == kConferenceTitle) return BoosterWish{WishKind::conference_title};
  if (text == kPostseason) return BoosterWish{WishKind::postseason};
  if (text == kCws) return BoosterWish{WishKind::cws};
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view prefix = text.substr(0, colon);
  const std::string_view rest = text.substr(colon + 1);
  if (prefix == kWinsPrefix) {
    // The facility keeps its default value, so a parsed wish compares equal to one drawn with the
    // same number of wins.
    if (auto n = parse_count(rest)) return BoosterWish{WishKind::wins, FacilityKind::stadium, *n};
    return std::nullopt;
  }
  if (prefix == kProjectPrefix) {
    if (auto kind = parse_facility_kind(rest)) return BoosterWish{WishKind::project, *kind};
  }
  return std::nullopt;
}

BoosterWish draw_booster_wish(std::int64_t prestige, std::span<const FacilityLevel> facilities, Rng& rng) {
  const double u = rng.uniform();
  if (u < kProjectChance) {
    std::vector<double> weights;
    weights.reserve(facilities.size());
    double total = 0.0;
    for (const auto& [kind, level] : facilities) {
      // Level 0 weighs 5 and level 4 weighs 1; level 5 weighs nothing. Higher levels are held at 0
      // because the formula would turn negative.
      const double w = level < 6 ? 5.0 - static_cast<double>(level) : 0.0;
      weights.push_back(w);
      total += w;
    }
    // With no facility left to grow, u is still below 0.4 and so falls into the next test: the
    // wish becomes the conference title, without a second draw.
    if (total > 0.0) return BoosterWish{WishKind::project, facilities[rng.weighted_index(weights)].first};
  }
  if (u < kTitleChance) return BoosterWish{WishKind::conference_title};
  if (u < kPostseasonChance) return BoosterWish{prestige >= kCwsPrestige ? WishKind::cws : WishKind::postseason};
  // Prestige 50 asks for 12 + 28 = 40 wins, and from 68 up the cap of 45 holds. The lower bound
  // keeps a negative number from wrapping in the unsigned cast.
  const std::int64_t wins = std::clamp<std::int64_t>(prestige / 4 + 28, 0, kMostWins);
  return BoosterWish{WishKind::wins, FacilityKind::stadium, static_cast<std::uint32_t>(wins)};
}

}  // namespace hm::engine
