// The orders many readers share: national RPI ranks from a set of played games, and every
// conference's programs in standing order.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "app/games/season_results.hpp"
#include "engine/postseason/postseason_steps.hpp"
#include "engine/ranking.hpp"
#include "engine/rpi.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

// wins / (wins + losses), 0 without games.
double win_percentage(std::int64_t wins, std::int64_t losses);

// What a conference table sorts by before its own tie-breaks.
struct RecordKey {
  double conf_pct = 0.0;
  double pct = 0.0;
};
RecordKey record_key(std::int64_t conf_w, std::int64_t conf_l, std::int64_t w, std::int64_t l);

// Conference percentage, then (only while promotion is off) overall percentage, higher
// first, in the total order of doubles: negative when a goes first, positive when b does,
// 0 when level.
int compare_record_keys(const RecordKey& a, const RecordKey& b, bool overall_counts);

// Every program that is the program of an entry, ranked 1..n by RPI (highest first, equal
// RPI by lower id). No entries, no ranks.
engine::RankMap program_rank_map(std::span<const engine::PlayedGame> games);
// The same ranks from an RPI already computed.
engine::RankMap rank_by_rpi(const engine::RpiMap& rpi);

// `programs` in standing order, the order the conference tournaments are seeded in: the
// record keys, then RPI (0 when missing) higher first, then lower id. A program missing
// from `records` counts as 0-0.
std::vector<std::int64_t> standing_order(std::vector<std::int64_t> programs,
                                         const std::unordered_map<std::int64_t, ProgramRecord>& records,
                                         const engine::RpiMap& rpi, bool overall_counts);

// Conferences with programs, in ascending id, each with its programs in standing_order.
// Loads the rules itself.
std::vector<engine::ConferenceStanding> conference_members_by_standing(
    SQLite::Database& db, const std::unordered_map<std::int64_t, ProgramRecord>& records,
    const engine::RpiMap& rpi);

}  // namespace hm::app
