#include "app/rushmore/kept_rushmore.hpp"

#include <algorithm>
#include <limits>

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

template <class Narrow>
bool narrow_into(Narrow& into, std::int64_t value) {
  if (value < std::numeric_limits<Narrow>::min() || value > std::numeric_limits<Narrow>::max()) return false;
  into = static_cast<Narrow>(value);
  return true;
}

std::shared_ptr<KeptRushmore> load_kept(SQLite::Database& db, const WriteStamp& stamp) {
  return std::make_shared<KeptRushmore>(stamp, load_rushmore_careers(db), latest_season_year(db));
}

}  // namespace

KeptRushmore::KeptRushmore(const WriteStamp& stamp_, engine::RushmoreCareers careers,
                           std::optional<std::int64_t> latest)
    : stamp(stamp_), latest_year(latest) {
  if (!narrow(careers)) {
    seasons_ = {};
    honors_ = {};
    players_ = {};
    wide_ = std::move(careers);
  }
}

bool KeptRushmore::narrow(const engine::RushmoreCareers& careers) {
  seasons_.reserve(careers.seasons.size());
  for (const engine::RushmoreSeason& s : careers.seasons) {
    Season& k = seasons_.emplace_back();
    k.war = s.war;
    k.played = s.played;
    k.conference_title = s.conference_title;
    k.finish = s.finish;
    if (!narrow_into(k.player_id, s.player_id) || !narrow_into(k.program_id, s.program_id) ||
        !narrow_into(k.conference_id, s.conference_id) || !narrow_into(k.year, s.year) ||
        !narrow_into(k.first_honor, static_cast<std::int64_t>(honors_.size())) ||
        !narrow_into(k.honor_count, static_cast<std::int64_t>(s.honors.size()))) {
      return false;
    }
    honors_.insert(honors_.end(), s.honors.begin(), s.honors.end());
  }
  for (const Season& s : seasons_) {
    const auto p = careers.players.find(s.player_id);
    if (p == careers.players.end()) return false;  // never: a season's player is loaded with it
    Player k;
    k.id = s.player_id;
    k.departed = p->second.departed;
    if (!narrow_into(k.hs_class, p->second.hs_class) || !narrow_into(k.last_year, p->second.last_year)) return false;
    players_.push_back(k);
  }
  std::sort(players_.begin(), players_.end(), [](const Player& a, const Player& b) { return a.id < b.id; });
  players_.erase(std::unique(players_.begin(), players_.end(), [](const Player& a, const Player& b) { return a.id == b.id; }),
                 players_.end());
  seasons_.shrink_to_fit();
  honors_.shrink_to_fit();
  players_.shrink_to_fit();
  return true;
}

engine::RushmoreCareers KeptRushmore::careers_in(const engine::Scope& scope,
                                                 const std::unordered_set<std::int64_t>* players) const {
  engine::RushmoreCareers out;
  auto wanted = [&](std::int64_t player_id) { return !players || players->contains(player_id); };
  if (wide_) {
    for (const engine::RushmoreSeason& s : wide_->seasons) {
      if (!engine::season_in_scope(s, scope) || !wanted(s.player_id)) continue;
      out.seasons.push_back(s);
      out.players.emplace(s.player_id, wide_->players.at(s.player_id));
    }
    return out;
  }
  for (const Season& k : seasons_) {
    engine::RushmoreSeason s;
    s.player_id = k.player_id;
    s.year = k.year;
    s.program_id = k.program_id;
    s.conference_id = k.conference_id;
    if (!engine::season_in_scope(s, scope) || !wanted(s.player_id)) continue;
    s.war = k.war;
    s.played = k.played;
    s.conference_title = k.conference_title;
    s.finish = k.finish;
    s.honors.assign(honors_.begin() + k.first_honor, honors_.begin() + k.first_honor + k.honor_count);
    out.seasons.push_back(std::move(s));
    if (out.players.contains(k.player_id)) continue;
    const auto p = std::lower_bound(players_.begin(), players_.end(), k.player_id,
                                    [](const Player& a, std::int32_t id) { return a.id < id; });
    out.players.emplace(k.player_id, engine::RushmorePlayer{p->hs_class, p->departed, p->last_year});
  }
  return out;
}

const std::vector<engine::RushmoreCandidate>& KeptRushmore::candidates(const engine::Scope& scope) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::pair<int, std::int64_t> key{static_cast<int>(scope.kind), scope.id};
  auto found = by_scope_.find(key);
  if (found == by_scope_.end()) {
    found = by_scope_.emplace(key, engine::rushmore_candidates_for_scope(careers_in(scope), latest_year, scope)).first;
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
