/*
 * Builds the JSON for odds: serialize_pa_odds gives the inner object, and the single entry and the
 * list entry both embed it under the caller's key.
 */
#include "app/sim_json/odds_json.hpp"

#include <boost/json.hpp>

namespace hm::app {

namespace json = boost::json;

json::object serialize_pa_odds(const engine::PaOdds& odds) {
  return {{"reach", odds.reach}, {"k", odds.k}, {"hr", odds.hr}};
}

void serialize_odds_entry(json::object& out, std::string_view key,
                          const std::optional<engine::PaOdds>& odds) {
  // The key is written even without odds, so a reader finds null rather than a missing key.
  if (odds) {
    out[key] = serialize_pa_odds(*odds);
  } else {
    out[key] = nullptr;
  }
}

void serialize_odds_list_entry(json::object& out, std::string_view key,
                               const std::vector<engine::PlayerOdds>& list) {
  json::array a;
  a.reserve(list.size());
  for (const engine::PlayerOdds& c : list) {
    a.push_back(json::object{{"id", c.id}, {"odds", serialize_pa_odds(c.odds)}});
  }
  out[key] = std::move(a);
}

}  // namespace hm::app
