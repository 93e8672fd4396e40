// The Mount Rushmore careers, loaded once and kept between commands while the save's
// history stamp (app/db/write_watch.hpp) holds, with each scope's candidates as of the
// latest closed season made on first use. The seasons are held narrow (32 bytes each) and
// a scope's careers are made from them when a view needs them. Careers that take in the
// live season's lines (a season whose rows are being closed) are never kept.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_set>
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
  KeptRushmore(const WriteStamp& stamp, engine::RushmoreCareers careers, std::optional<std::int64_t> latest_year);

  WriteStamp stamp;
  std::optional<std::int64_t> latest_year;  // the latest closed season

  // The seasons in the scope, in the order loaded (of the given players only, when some
  // are given), and the players they belong to.
  engine::RushmoreCareers careers_in(const engine::Scope& scope,
                                     const std::unordered_set<std::int64_t>* players = nullptr) const;

  // rushmore_candidates_for_scope as of latest_year.
  const std::vector<engine::RushmoreCandidate>& candidates(const engine::Scope& scope) const;

 private:
  struct Season {
    double war = 0.0;
    std::int32_t player_id = 0;
    std::int32_t program_id = 0;
    std::int32_t conference_id = 0;
    std::uint32_t first_honor = 0;  // into honors_
    std::int16_t year = 0;
    std::uint8_t honor_count = 0;
    bool played = false;
    bool conference_title = false;
    engine::SeasonFinish finish = engine::SeasonFinish::none;
  };
  struct Player {
    std::int32_t id = 0;
    std::int32_t hs_class = 0;
    std::int32_t last_year = 0;  // when `seasons` is set
    bool departed = false;
  };

  bool narrow(const engine::RushmoreCareers& careers);

  std::vector<Season> seasons_;
  std::vector<engine::RushmoreHonor> honors_;
  std::vector<Player> players_;  // by id, those with a season
  // The careers as loaded, when a value does not fit the narrow form.
  std::optional<engine::RushmoreCareers> wide_;

  mutable std::mutex mutex_;
  mutable std::map<std::pair<int, std::int64_t>, std::vector<engine::RushmoreCandidate>> by_scope_;
};

// The kept careers of this connection's save (kept in the open save's slots, shared by its
// read connections: app/db/kept_place.hpp), loaded again when its history stamp moved;
// loaded for the one call, and not kept, while no stamp can vouch for them.
std::shared_ptr<const KeptRushmore> kept_rushmore(SQLite::Database& db);

}  // namespace hm::app
