// The all-time table of every program with a closed season: record, national titles and
// deep runs, conference titles, best finish, last title and prestige then and now.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/json/array.hpp>

#include "app/history/history_seasons.hpp"

namespace hm::app {

struct LedgerRow {
  std::int64_t program_id = 0;
  std::string school;
  std::string conference;  // of its earliest season on record
  std::uint32_t seasons = 0, w = 0, l = 0;
  std::uint32_t titles = 0, finals = 0, omaha = 0, tourneys = 0;
  std::uint32_t conf_titles = 0, conf_tourneys = 0;
  engine::SeasonFinish best = engine::SeasonFinish::none;
  std::int64_t best_year = 0;
  std::optional<std::int64_t> last_title;
  std::int64_t prestige = 0;
  std::int64_t prestige_start = 0;
};

// Strongest first: titles, finals, Omaha trips, tournaments and wins, each most first,
// then school in byte order; full ties by program id.
std::vector<LedgerRow> program_ledger_rows(
    const std::vector<HistorySeason>& seasons,
    const std::vector<ConferenceTournamentChampion>& champions,
    const std::unordered_map<std::int64_t, std::int64_t>& prestige_now);

boost::json::array serialize_ledger_rows(const std::vector<LedgerRow>& rows);

}  // namespace hm::app
