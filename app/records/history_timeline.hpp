// The league's history one closed season at a time: champion, runner-up and the final
// series, the championship-series field, the top of the final RPI and of the preseason
// rankings, the national awards and the season's stories.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/array.hpp>

#include "app/history/history_seasons.hpp"
#include "app/records/award_entries.hpp"
#include "app/records/timeline_stories.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct TimelineYear {
  std::int64_t year = 0;
  std::optional<SeasonStanding> champion;
  std::optional<SeasonStanding> runner_up;
  std::optional<std::string> final_series;  // the champion's wins and losses, "2-1"
  std::vector<SeasonStanding> omaha;         // deepest first, then by RPI rank
  std::optional<SeasonStanding> rpi_top;
  std::optional<SeasonStanding> preseason_top;
  std::vector<AwardEntry> awards;  // national player, pitcher and freshman of the year
  std::vector<TimelineStory> stories;
};

// Newest first; only years with closed seasons.
std::vector<TimelineYear> build_history_timeline(SQLite::Database& db);

boost::json::array serialize_timeline(const std::vector<TimelineYear>& years);

}  // namespace hm::app
