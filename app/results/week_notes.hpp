// Short notes about the league's regular-season week: new conference leaders, long winning
// streaks and top-10 programs that lost a weekend series. Built from the results each time.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/json/fwd.hpp>

#include "engine/ranking.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

struct RaceRow;

struct WeekNote {
  std::int64_t program_id = 0;
  std::string school;
  std::string label;
  std::string title;
  bool operator==(const WeekNote&) const = default;
};

struct NoteProgram {
  std::int64_t id = 0;
  std::string school;
  std::int64_t conference_id = 0;
};

struct NoteRecord {
  std::uint32_t wins = 0, losses = 0, conf_w = 0, conf_l = 0;
  std::uint32_t streak = 0;
  bool won_in_week = false;
};

using LeaderMap = std::unordered_map<std::int64_t, std::int64_t>;  // conference -> program

// Conference-race notes, then up to three winning-streak notes; empty outside weeks 1-14.
std::vector<WeekNote> weekly_notes(SQLite::Database& db, std::int64_t year, std::int32_t week);

// Programs visited in list order; those without conference games are skipped.
LeaderMap conference_leaders(const std::vector<NoteProgram>& programs,
                             const std::unordered_map<std::int64_t, NoteRecord>& records);

// "Upset" notes for programs ranked 1-10 that lost a weekend series (the Friday to Sunday of
// the week that opens on first_day).
std::vector<WeekNote> weekend_series_notes(SQLite::Database& db, std::int64_t year,
                                           std::int32_t first_day, const engine::RankMap& ranks);

engine::RankMap ranks_at_week_start(SQLite::Database& db, std::int64_t year, std::int32_t week,
                                    const engine::RankMap& cached_ranks, std::int32_t cached_day);

// Drops the conference-race notes of programs not in the race.
std::vector<WeekNote> filter_race_notes(const std::vector<WeekNote>& notes,
                                        const std::vector<RaceRow>& race);

boost::json::array serialize_week_notes(const std::vector<WeekNote>& notes);

}  // namespace hm::app
