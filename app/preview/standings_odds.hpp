// Three chances per program, kept per state of the season (year, regular-season games
// played league-wide; -1 is the opening line) so that a state is projected once.
#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <unordered_map>

#include "app/preview/season_odds.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct TeamOdds {
  double conf_title = 0.0;
  double field = 0.0;
  double cws = 0.0;

  bool operator==(const TeamOdds&) const = default;
};

using OddsSet = std::unordered_map<std::int64_t, TeamOdds>;

inline constexpr std::int64_t kOpeningLine = -1;

// The three chances of every projected program.
OddsSet odds_of(const SeasonProjections& projections);

// The stored set of one state; empty when nothing is stored for it.
OddsSet read_cached_odds(SQLite::Database& db, std::int64_t year, std::int64_t played);

// In one transaction: drops earlier years, writes (or replaces) the set's rows, and keeps
// of the year the opening line and the two highest played counts.
void store_standings_odds(SQLite::Database& db, std::int64_t year, std::int64_t played,
                          const OddsSet& odds);

// Regular-season games of the year with a stored result, all of them or only those on
// days before `before_day`.
std::int64_t count_played_games(SQLite::Database& db, std::int64_t year,
                                std::optional<std::int32_t> before_day);

// The program's odds from the games played before the day, from the cache or projected
// (through `kept` when given) and stored; none outside the regular season or when the
// program has none.
std::optional<TeamOdds> refresh_standings_odds(SQLite::Database& db, std::int64_t program_id,
                                               std::int32_t before_day,
                                               KeptProjections* kept = nullptr);

// refresh_standings_odds in two steps, so the caller can read on while a projection is
// made: the constructor reads the cache or the projection's inputs and projects on another
// thread; get() waits for it and stores the new odds, once. A state equal to `same` (the
// same games played) takes its odds from it instead of the cache.
class PendingOdds {
 public:
  PendingOdds(SQLite::Database& db, std::int64_t program_id, std::int32_t before_day,
              KeptProjections* kept, PendingOdds* same = nullptr);
  PendingOdds(const PendingOdds&) = delete;
  PendingOdds& operator=(const PendingOdds&) = delete;

  std::optional<TeamOdds> get();
  // Whether get() was called and failed.
  bool failed() const { return failed_; }

 private:
  SQLite::Database& db_;
  std::int64_t program_id_;
  bool regular_season_ = false;
  std::int64_t year_ = 0;
  std::int64_t played_ = -1;
  PendingOdds* same_ = nullptr;
  OddsSet odds_;
  std::future<KeptProjections::Result> projecting_;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace hm::app
