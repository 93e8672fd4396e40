// The Mount Rushmore careers, loaded once and kept between commands while the save's
// history stamp (app/db/write_watch.hpp) holds, with each scope's candidates as of the
// latest closed season made on first use. Careers that take in the live season's lines
// (a season whose rows are being closed) are never kept.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "app/db/write_watch.hpp"
#include "engine/history/scope_span.hpp"
#include "engine/rushmore/rushmore_careers.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

class KeptRushmore {
 public:
  WriteStamp stamp;
  engine::RushmoreCareers careers;
  std::optional<std::int64_t> latest_year;  // the latest closed season

  // rushmore_candidates_for_scope as of latest_year.
  const std::vector<engine::RushmoreCandidate>& candidates(const engine::Scope& scope) const;

 private:
  mutable std::mutex mutex_;
  mutable std::map<std::pair<int, std::int64_t>, std::vector<engine::RushmoreCandidate>> by_scope_;
};

// The kept careers of this connection's save (kept in the open save's slots, shared by its
// read connections: app/db/kept_place.hpp), loaded again when its history stamp moved;
// loaded for the one call, and not kept, while no stamp can vouch for them.
std::shared_ptr<const KeptRushmore> kept_rushmore(SQLite::Database& db);

}  // namespace hm::app
