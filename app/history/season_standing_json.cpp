/*
 * Converts a season standing to a JSON object, and lets callers write one under a key of a larger
 * object even when there is none.
 */
#include "app/history/season_standing_json.hpp"

#include "app/save/json_forms.hpp"

namespace hm::app {

namespace json = boost::json;

json::object serialize_season_standing(const SeasonStanding& s) {
  json::object o;
  o["program_id"] = s.program_id;
  o["school"] = s.school;
  o["conference"] = s.conference;
  o["w"] = s.w;
  o["l"] = s.l;
  o["conf_w"] = s.conf_w;
  o["conf_l"] = s.conf_l;
  o["rpi_rank"] = optional_json(s.rpi_rank);
  serialize_finish(o, "finish", s.finish);
  return o;
}

void serialize_optional_standing(json::object& out, std::string_view key, const SeasonStanding* s) {
  if (s) {
    out[key] = serialize_season_standing(*s);
  } else {
    // The key is written as null instead of being left out, so readers find it either way.
    out[key] = nullptr;
  }
}

}  // namespace hm::app
