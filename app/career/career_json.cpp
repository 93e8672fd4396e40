/*
 * Writes career values into a JSON object supplied by the caller, with enumerations turned into
 * text through the engine's tables.
 */
#include "app/career/career_json.hpp"

#include <boost/json.hpp>

namespace hm::app {

namespace json = boost::json;

void serialize_goal(json::object& out, const engine::MandateGoal& goal) {
  json::object g;
  g["kind"] = engine::career_text(goal.kind, engine::kMandateGoalTexts);
  g["rpi"] = goal.rank;
  out["goal"] = std::move(g);
}

// Without a pace the key is still written, as null, so that a reader finds the field in either
// case.
void serialize_pace_field(json::object& out, std::string_view key, std::optional<engine::Pace> pace) {
  if (pace) {
    out[key] = engine::career_text(*pace, engine::kPaceTexts);
  } else {
    out[key] = nullptr;
  }
}

void serialize_security_status(json::object& out, engine::JobSecurity status) {
  out["status"] = engine::career_text(status, engine::kJobSecurityTexts);
}

void serialize_verdict(json::object& out, engine::SeasonVerdict verdict) {
  out["verdict"] = engine::career_text(verdict, engine::kVerdictTexts);
}

}  // namespace hm::app
