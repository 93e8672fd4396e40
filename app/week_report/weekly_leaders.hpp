// Batting and pitching lines of one conference summed over a span of regular-season days,
// scored, and the week's picks: the conference's honors, the user's best and coldest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

struct WeekHitterLine {
  std::string name;
  std::string position;
  std::string school;
  std::int64_t player_id = 0, program_id = 0;
  double ops = 0.0;
  double score = 0.0;
  std::uint32_t pa = 0, ab = 0, h = 0, doubles = 0, triples = 0, hr = 0, rbi = 0, r = 0, bb = 0,
                sb = 0, so = 0;
};

struct WeekPitcherLine {
  std::string name;
  std::string school;
  std::int64_t player_id = 0, program_id = 0;
  double score = 0.0;
  std::uint32_t games = 0, starts = 0, outs = 0, h = 0, er = 0, bb = 0, so = 0, w = 0, l = 0, sv = 0;
};

// Grouped by player, then program; start <= day < end.
std::vector<WeekHitterLine> load_week_batting(SQLite::Database& db, std::int64_t year, std::int32_t start,
                                              std::int32_t end, std::int64_t conference_id);
std::vector<WeekPitcherLine> load_week_pitching(SQLite::Database& db, std::int64_t year, std::int32_t start,
                                                std::int32_t end, std::int64_t conference_id);

// The ops and score of a line from its sums (hbp and sf only feed on-base).
void score_week_hitter(WeekHitterLine& line, std::uint32_t hbp, std::uint32_t sf);
double pitcher_score(const WeekPitcherLine& line);

std::optional<WeekHitterLine> pick_honor_hitter(const std::vector<WeekHitterLine>& lines);
std::optional<WeekPitcherLine> pick_honor_pitcher(const std::vector<WeekPitcherLine>& lines);
std::vector<WeekHitterLine> keep_program_hitters(const std::vector<WeekHitterLine>& lines,
                                                 std::int64_t program_id);
void sort_week_hitters(std::vector<WeekHitterLine>& lines);
std::vector<WeekHitterLine> take_top_hitters(const std::vector<WeekHitterLine>& sorted);
std::optional<WeekHitterLine> pick_cold_hitter(const std::vector<WeekHitterLine>& sorted);
std::optional<WeekPitcherLine> pick_program_pitcher(const std::vector<WeekPitcherLine>& lines,
                                                    std::int64_t program_id);

boost::json::value serialize_week_hitter(const std::optional<WeekHitterLine>& line);
boost::json::value serialize_week_pitcher(const std::optional<WeekPitcherLine>& line);

}  // namespace hm::app
