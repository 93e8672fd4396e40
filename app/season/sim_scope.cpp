/*
 * Turns the scope argument of a sim request into a SimScope, and a SimScope into the last day to
 * play. A bare word and a key with a null value go through the same name lookup, while to_week is
 * read apart because it carries a number. Malformed input throws with a text that names the
 * accepted forms.
 */
#include "app/season/sim_scope.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <boost/json.hpp>

#include "app/lib/args.hpp"
#include "app/save/json_forms.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// The order must match SimScope::Kind, because find_unit casts the index to it: "week" at index 1
// becomes Kind::week. to_week stays last so that the lookup can leave it out.
constexpr std::array<std::string_view, 5> kScopeNames = {"day", "week", "round", "phase",
                                                         "to_week"};
constexpr std::int64_t kNoDayLimit = std::numeric_limits<std::int32_t>::max();

std::optional<SimScope> find_unit(std::string_view name) {
  // Stops one short of the end: to_week needs a number, so it is not accepted as a bare word.
  for (std::size_t i = 0; i + 1 < kScopeNames.size(); ++i) {
    if (kScopeNames[i] == name) return SimScope{static_cast<SimScope::Kind>(i), 0};
  }
  return std::nullopt;
}

SimScope unit(std::string_view name) {
  if (auto found = find_unit(name)) return *found;
  throw ArgTypeError(unknown_variant_text(name, kScopeNames));
}

std::int32_t held(std::int64_t day) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      day, std::numeric_limits<std::int32_t>::min(), kNoDayLimit));
}

}  // namespace

SimScope read_sim_scope(const json::value& v) {
  if (const json::string* s = v.if_string()) return unit(*s);
  if (const json::object* o = v.if_object(); o != nullptr && o->size() == 1) {
    const auto& [key, value] = *o->begin();
    if (key == "to_week") return {SimScope::Kind::to_week, json_to_u32(value)};
    // {"day": null} means the same as "day".
    if (value.is_null()) return unit(key);
    // A known word given a value ({"day": 1}): calling the word unknown would puzzle.
    if (find_unit(key)) {
      throw ArgTypeError("`" + std::string(key) + "` takes no value; expected one of \"day\", \"week\", "
                         "\"round\", \"phase\" or {\"to_week\": N}");
    }
    throw ArgTypeError(unknown_variant_text(key, kScopeNames));
  }
  throw ArgTypeError(invalid_type(v, "enum SimScope with variants `day`, `week`, `round`, "
                                     "`phase`, `to_week`"));
}

std::int32_t scope_last_day(const SimScope& scope, engine::Phase phase, std::int32_t d) {
  const std::int64_t day = d;
  switch (scope.kind) {
    case SimScope::Kind::day: return d;
    // From day 10 the regular season gives 7 * 1 + 6 = 13, and the postseason 10 + 6 = 16.
    case SimScope::Kind::week:
      // The regular season ends a week on its Sunday; the postseason plays seven days.
      if (phase == engine::Phase::regular_season) return held(7 * (day / 7) + 6);
      return held(day + 6);
    case SimScope::Kind::round:
    case SimScope::Kind::phase: return static_cast<std::int32_t>(kNoDayLimit);
    // Week 5 gives 7 * 5 - 8 = 27, the last day of week 4. Week 0 gives -8, before any day, and
    // the largest week number is held at the 32-bit maximum.
    case SimScope::Kind::to_week: return held(7 * static_cast<std::int64_t>(scope.week) - 8);
  }
  return d;
}

}  // namespace hm::app
