// Every conference as it played the game year's season beside the same conference now:
// members, mean prestige, the payout it buys, its rank by that mean and its postseason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/json/fwd.hpp>

#include "engine/ranking.hpp"
#include "engine/season_finish.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// Programs counted under a conference and the sum of their prestige.
struct ConferenceTally {
  std::int64_t count = 0;
  std::int64_t sum = 0;
};
using ConferenceTallies = std::unordered_map<std::int64_t, ConferenceTally>;

struct ConferenceName {
  std::string abbrev;
  std::string name;
};
using ConferenceNames = std::unordered_map<std::int64_t, ConferenceName>;

// One conference to rank: its mean and its names (null when it has none).
struct RankedConference {
  std::int64_t id = 0;
  double mean = 0.0;
  const ConferenceName* names = nullptr;
};

// Higher mean first (total order of doubles), then abbreviation, then name, byte by byte;
// a conference without names before one with them; last the lower id.
bool conference_rank_order(const RankedConference& a, const RankedConference& b);

// Ranks 1..n over the conferences with a count above 0; ties get their own ranks.
engine::RankMap rank_conferences(const ConferenceTallies& tallies, const ConferenceNames& names);

struct ConferenceSummaryRow {
  std::int64_t conference_id = 0;
  std::string conference;  // abbreviation
  std::string name;
  std::int64_t members_before = 0;
  std::int64_t members = 0;
  std::optional<double> prestige_before;
  std::optional<double> prestige;
  std::optional<std::int64_t> payout_before;
  std::optional<std::int64_t> payout;
  std::optional<std::uint32_t> rank_before;
  std::optional<std::uint32_t> rank;
  std::uint32_t bids = 0;   // regional or deeper
  std::uint32_t omaha = 0;  // the final site or deeper
  engine::SeasonFinish best_finish = engine::SeasonFinish::none;
};

// rank ascending, then rank_before ascending (null after every number), then abbreviation.
bool conference_row_order(const ConferenceSummaryRow& a, const ConferenceSummaryRow& b);

// The season rows of `year` (each under the conference it was played in) against the
// programs now; conferences in neither are left out.
std::vector<ConferenceSummaryRow> load_conference_summary(SQLite::Database& db, std::int64_t year);

boost::json::array serialize_conference_summary(const std::vector<ConferenceSummaryRow>& rows);

}  // namespace hm::app
