/*
 * Groups all programs by conference and sorts each group on keys worked out beforehand. The
 * query's conference order makes the grouping a single pass, with one key list growing beside each
 * output entry.
 */
#include "app/standings/conference_standing.hpp"

#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/rules_store.hpp"

namespace hm::app {

namespace {

// 3-1 gives 0.75. Without the zero check, 0-0 would give NaN, which breaks the ordering the sort
// relies on.
double percentage(std::int32_t w, std::int32_t l) {
  const std::int32_t games = w + l;
  return games == 0 ? 0.0 : static_cast<double>(w) / games;
}

struct Key {
  std::int64_t id;
  double conf_pct;
  double pct;
  double rpi;
};

}  // namespace

std::vector<engine::ConferenceStanding> conference_members_by_standing(
    SQLite::Database& db, const std::unordered_map<std::int64_t, ProgramRecord>& records,
    const engine::RpiMap& rpi) {
  const bool overall_counts = load_rules(db).promotion == 0;
  SQLite::Statement st(db, "SELECT conference_id, id FROM programs ORDER BY conference_id, id");
  std::vector<engine::ConferenceStanding> out;
  std::vector<std::vector<Key>> keys;
  while (st.executeStep()) {
    const std::int64_t conference = column_i64(st, 0);
    const std::int64_t id = column_i64(st, 1);
    // A changed conference id starts a new group; both vectors grow together so that keys[c]
    // always belongs to out[c].
    if (out.empty() || out.back().conference_id != conference) {
      out.push_back({conference, {}});
      keys.emplace_back();
    }
    auto it = records.find(id);
    const ProgramRecord r = it == records.end() ? ProgramRecord{} : it->second;
    keys.back().push_back(
        {id, percentage(r.conf_w, r.conf_l), percentage(r.w, r.l), engine::rpi_of(rpi, id)});
  }
  for (std::size_t c = 0; c < out.size(); ++c) {
    std::vector<Key>& members = keys[c];
    std::sort(members.begin(), members.end(), [&](const Key& a, const Key& b) {
      if (a.conf_pct != b.conf_pct) return a.conf_pct > b.conf_pct;
      if (overall_counts && a.pct != b.pct) return a.pct > b.pct;
      if (a.rpi != b.rpi) return a.rpi > b.rpi;
      // Ids are unique, so no two members tie and the unstable sort still gives one fixed order.
      return a.id < b.id;
    });
    out[c].members.reserve(members.size());
    for (const Key& k : members) out[c].members.push_back(k.id);
  }
  return out;
}

}  // namespace hm::app
