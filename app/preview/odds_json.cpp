/*
 * Writes a team's chances as JSON, alone or as a member of a larger object, where missing odds
 * still get their key with a null.
 */
#include "app/preview/odds_json.hpp"

namespace hm::app {

boost::json::object serialize_odds(const TeamOdds& odds) {
  boost::json::object o;
  o["conf_title"] = odds.conf_title;
  o["field"] = odds.field;
  o["cws"] = odds.cws;
  return o;
}

void serialize_odds_field(boost::json::object& out, std::string_view key,
                          const std::optional<TeamOdds>& odds) {
  if (odds) {
    out[key] = serialize_odds(*odds);
  } else {
    out[key] = nullptr;
  }
}

}  // namespace hm::app
