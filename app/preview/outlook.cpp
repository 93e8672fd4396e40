/*
 * Turns a finished season preview into one to five sentences. The poll sentence is unconditional;
 * the others are added when their data exist and, for most, when a threshold is passed. The first
 * departure and the first breakout stand for their whole lists, so those lists must arrive with
 * the most notable entry in front.
 */
#include "app/preview/outlook.hpp"

#include <cmath>

#include "app/preview/number_text.hpp"
#include "app/preview/season_preview.hpp"
#include "engine/ordinal.hpp"

namespace hm::app {

namespace {

constexpr std::uint32_t kRanked = 25;
constexpr std::uint32_t kWeakUnit = 100;
constexpr std::uint32_t kVeryWeakUnit = 200;
constexpr double kNotableDeparture = 1.5;
constexpr std::uint32_t kNotableGain = 5;
constexpr std::uint32_t kHardSchedule = 4;

std::string poll_sentence(const SeasonPreview& p) {
  // A missing rank and one past 25 read alike, as unranked.
  const std::string first = p.poll_rank && *p.poll_rank <= kRanked
                                ? "No. " + std::to_string(*p.poll_rank) + " in the preseason poll"
                                : "Unranked in the preseason poll";
  return first + ", picked " + engine::ordinal_number(p.conf_poll_rank) + " in the " +
         p.conference + ".";
}

std::optional<std::string> unit_sentence(const std::vector<UnitRow>& units) {
  if (units.empty()) return std::nullopt;
  const UnitRow* best = &units.front();
  const UnitRow* worst = &units.front();
  for (const UnitRow& u : units) {
    if (u.national < best->national) best = &u;
    // Ties go to the later unit here and to the earlier one for the best, so two units level at
    // 40th are not both the same row.
    if (u.national >= worst->national) worst = &u;
  }
  const auto short_form = [](const UnitRow& u) {
    return "The " + std::string(u.label) + " ranks " + engine::ordinal_number(u.national) +
           " nationally";
  };
  // Best 12th and worst 150th names both; 12th and 80th names the best alone; 60th and 230th names
  // the worst; 60th and 150th says nothing.
  if (best->national <= kRanked && worst->national > kWeakUnit) {
    return short_form(*best) + "; the " + std::string(worst->label) + ", " +
           engine::ordinal_number(worst->national) + ".";
  }
  if (best->national <= kRanked) return short_form(*best) + ".";
  if (worst->national > kVeryWeakUnit) return short_form(*worst) + ".";
  return std::nullopt;
}

std::string returning_sentence(const SeasonPreview& p, double share) {
  const auto percent = static_cast<long long>(std::round(share * 100.0));
  std::string out = std::to_string(percent) + "% of last season's WAR returns.";
  const std::vector<PreviewPlayer>& gone = p.roster.departures;
  if (!gone.empty() && gone.front().war && *gone.front().war >= kNotableDeparture) {
    out += " " + gone.front().name + " (" + fixed_decimals(*gone.front().war, 1) + ") does not.";
  }
  return out;
}

}  // namespace

std::vector<std::string> build_outlook(const SeasonPreview& preview) {
  std::vector<std::string> out;
  out.push_back(poll_sentence(preview));
  if (auto units = unit_sentence(preview.units)) out.push_back(std::move(*units));
  if (preview.roster.war_returning) {
    out.push_back(returning_sentence(preview, *preview.roster.war_returning));
  }
  if (!preview.roster.breakouts.empty()) {
    const Breakout& riser = preview.roster.breakouts.front();
    // The first test guards the subtraction: compared with an unsigned limit, a drop would count
    // as a huge gain. A gain of 5 is passed over, 6 is told.
    if (riser.after > riser.before && riser.after - riser.before > kNotableGain) {
      out.push_back(riser.name + " gained " + std::to_string(riser.after - riser.before) +
                    " points this offseason, to " + std::to_string(riser.after) + ".");
    }
  }
  if (preview.ranked_series >= kHardSchedule) {
    out.push_back(std::to_string(preview.ranked_series) + " series against ranked teams.");
  }
  return out;
}

}  // namespace hm::app
