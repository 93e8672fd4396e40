// One conference's honour roll, year by year: regular-season and tournament champions,
// national bids and the deepest national run.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <boost/json/array.hpp>

#include "app/history/history_seasons.hpp"

namespace hm::app {

struct ConferenceYear {
  std::int64_t year = 0;
  std::optional<SeasonStanding> regular;
  std::optional<SeasonStanding> tournament;
  std::uint32_t bids = 0;
  std::optional<SeasonStanding> deepest;
};

// Newest year first; a year is listed once any member has a closed season in it.
std::vector<ConferenceYear> conference_years(const std::vector<HistorySeason>& seasons,
                                             const std::vector<ConferenceTournamentChampion>& champions,
                                             std::int64_t conference_id);

boost::json::array serialize_conference_years(const std::vector<ConferenceYear>& years);

}  // namespace hm::app
