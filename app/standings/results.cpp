/*
 * Turns win-loss records and RPI into national ranks and standing orders. Records become pairs of
 * percentages that are compared first; programs still level are separated by RPI and id through
 * the engine's ranking helpers. conference_members_by_standing ties it together: it reads the
 * programs grouped by conference, asks the rules whether overall percentage counts, and sorts each
 * group with standing_order.
 */
#include "app/standings/results.hpp"

#include <algorithm>
#include <compare>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/rules_store.hpp"

namespace hm::app {

namespace {

// strong_order ranks even NaN and signed zeros, so sorts built on this get a consistent order. The
// sign is turned round for higher first: better_first(0.6, 0.5) is -1.
int better_first(double a, double b) {
  const std::strong_ordering c = std::strong_order(a, b);
  if (c > 0) return -1;
  if (c < 0) return 1;
  return 0;
}

struct Member {
  std::int64_t id;
  RecordKey key;
  double rpi;
};

}  // namespace

double win_percentage(std::int64_t wins, std::int64_t losses) {
  const std::int64_t games = wins + losses;
  // Without the casts, integer division would turn 3-1 into 0 instead of 0.75.
  return games == 0 ? 0.0 : static_cast<double>(wins) / static_cast<double>(games);
}

RecordKey record_key(std::int64_t conf_w, std::int64_t conf_l, std::int64_t w, std::int64_t l) {
  return {win_percentage(conf_w, conf_l), win_percentage(w, l)};
}

int compare_record_keys(const RecordKey& a, const RecordKey& b, bool overall_counts) {
  if (const int c = better_first(a.conf_pct, b.conf_pct); c != 0) return c;
  // With promotion on, 2-1 and 4-2 in conference stay level here, and standing_order goes on to
  // RPI.
  return overall_counts ? better_first(a.pct, b.pct) : 0;
}

engine::RankMap rank_by_rpi(const engine::RpiMap& rpi) {
  return engine::rank_descending({rpi.begin(), rpi.end()});
}

engine::RankMap program_rank_map(std::span<const engine::PlayedGame> games) {
  return rank_by_rpi(engine::rpi_map(games));
}

std::vector<std::int64_t> standing_order(std::vector<std::int64_t> programs,
                                         const std::unordered_map<std::int64_t, ProgramRecord>& records,
                                         const engine::RpiMap& rpi, bool overall_counts) {
  std::vector<Member> members;
  members.reserve(programs.size());
  for (const std::int64_t id : programs) {
    const auto it = records.find(id);
    const ProgramRecord r = it == records.end() ? ProgramRecord{} : it->second;
    members.push_back({id, record_key(r.conf_w, r.conf_l, r.w, r.l), engine::rpi_of(rpi, id)});
  }
  std::stable_sort(members.begin(), members.end(), [&](const Member& a, const Member& b) {
    if (const int k = compare_record_keys(a.key, b.key, overall_counts); k != 0) return k < 0;
    return engine::ranks_before(a.rpi, a.id, b.rpi, b.id);
  });
  for (std::size_t i = 0; i < members.size(); ++i) programs[i] = members[i].id;
  return programs;
}

std::vector<engine::ConferenceStanding> conference_members_by_standing(
    SQLite::Database& db, const std::unordered_map<std::int64_t, ProgramRecord>& records,
    const engine::RpiMap& rpi) {
  SQLite::Statement st(db, "SELECT conference_id, id FROM programs ORDER BY conference_id, id");
  std::vector<engine::ConferenceStanding> out;
  while (st.executeStep()) {
    const std::int64_t conference = column_i64(st, 0);
    // A new id opens a new group, which relies on the query's ordering by conference; unordered
    // rows could split one conference over several entries.
    if (out.empty() || out.back().conference_id != conference) out.push_back({conference, {}});
    out.back().members.push_back(column_i64(st, 1));
  }
  const bool overall_counts = load_rules(db).promotion == 0;
  for (engine::ConferenceStanding& c : out) {
    c.members = standing_order(std::move(c.members), records, rpi, overall_counts);
  }
  return out;
}

}  // namespace hm::app
