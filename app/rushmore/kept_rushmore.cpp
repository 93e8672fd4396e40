#include "app/rushmore/kept_rushmore.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/kept_place.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/save/game_row.hpp"
#include "engine/rushmore/rushmore_scores.hpp"

namespace hm::app {

namespace {

// load_rushmore_careers reads the live season's lines only while the current year has
// program seasons and no stored player seasons: the middle of a season close.
bool reads_live_lines(SQLite::Database& db) {
  SQLite::Statement q(db,
                      "SELECT EXISTS (SELECT 1 FROM seasons s JOIN programs p ON p.id = s.program_id "
                      "WHERE s.year = ?1) AND NOT EXISTS (SELECT 1 FROM player_seasons WHERE year = ?1)");
  q.bind(1, load_game_row(db).year);
  return q.executeStep() && q.getColumn(0).getInt64() != 0;
}

std::shared_ptr<KeptRushmore> load_kept(SQLite::Database& db, const WriteStamp& stamp) {
  auto out = std::make_shared<KeptRushmore>();
  out->stamp = stamp;
  out->careers = load_rushmore_careers(db);
  out->latest_year = latest_season_year(db);
  return out;
}

}  // namespace

const std::vector<engine::RushmoreCandidate>& KeptRushmore::candidates(const engine::Scope& scope) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::pair<int, std::int64_t> key{static_cast<int>(scope.kind), scope.id};
  auto found = by_scope_.find(key);
  if (found == by_scope_.end()) {
    found = by_scope_.emplace(key, engine::rushmore_candidates_for_scope(careers, latest_year, scope)).first;
  }
  return found->second;
}

std::shared_ptr<const KeptRushmore> kept_rushmore(SQLite::Database& db) {
  const KeptPlace place = kept_history_place(db);
  const std::optional<WriteStamp> before = place.stamp;
  if (!before) return load_kept(db, WriteStamp{});
  auto& slot = place.slots->get<KeptValue<KeptRushmore>>();
  if (auto kept = slot.matching(*before)) return kept;
  std::lock_guard<std::mutex> loading(slot.loading);
  if (auto kept = slot.matching(*before)) return kept;
  const bool keep = !reads_live_lines(db);
  std::shared_ptr<const KeptRushmore> fresh = load_kept(db, *before);
  if (keep && kept_history_place(db).stamp == before) slot.store(fresh);
  return fresh;
}

}  // namespace hm::app
