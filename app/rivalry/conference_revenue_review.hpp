// What a program's conference will pay it next year against what it paid last year.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

struct ConferenceRevenueReview {
  std::int64_t conference_id = 0;
  std::string conference;  // abbreviation
  std::string name;
  std::int64_t members = 0;
  double average_prestige = 0.0;
  std::optional<double> starting_average_prestige;  // only when every member has a season row of the year
  std::int64_t projected_payout = 0;
  std::optional<std::int64_t> previous_payout;  // the books of the year before
};

// Nothing until the program's season of `year` has been closed, or for an unknown program.
std::optional<ConferenceRevenueReview> load_conference_revenue_review(SQLite::Database& db, std::int64_t program_id,
                                                                      std::int64_t year);

boost::json::value serialize_conference_revenue_review(const std::optional<ConferenceRevenueReview>& review);

}  // namespace hm::app
