/*
 * Builds a then-and-now table of conferences from two tallies, one over the year's season rows and
 * one over the programs as they stand. Both tallies go through the same ranking, so the two ranks
 * of a row are comparable. A conference found on only one side still gets a row, with the other
 * side's optional values left empty. Rows are put in a fixed order before they are serialized,
 * since the hash maps they come from have none.
 */
#include "app/rivalry/conference_summary.hpp"

#include <algorithm>
#include <compare>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "engine/history/season_outcome.hpp"
#include "engine/invites/conference_invites.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// What the season rows of one conference add up to. The tally feeds the mean and the rank, while
// the rest describes its postseason.
struct BeforeTally {
  ConferenceTally tally;
  std::uint32_t bids = 0;
  std::uint32_t omaha = 0;
  engine::SeasonFinish best = engine::SeasonFinish::none;
};

// Needs a count above 0; callers test for that first, as an empty tally would divide zero by zero.
double mean_of(const ConferenceTally& t) { return static_cast<double>(t.sum) / static_cast<double>(t.count); }

// -1, 0 or 1 for a null-last comparison of two optional ranks.
int compare_ranks(const std::optional<std::uint32_t>& a, const std::optional<std::uint32_t>& b) {
  if (a && b) return *a < *b ? -1 : (*a > *b ? 1 : 0);
  if (a) return -1;
  if (b) return 1;
  return 0;
}

}  // namespace

bool conference_rank_order(const RankedConference& a, const RankedConference& b) {
  // strong_order gives every pair of doubles a definite order, NaN and signed zeros included,
  // which std::sort needs from its comparison. The plain operators would not order NaN
  // consistently.
  const std::strong_ordering by_mean = std::strong_order(a.mean, b.mean);
  if (by_mean != 0) return by_mean > 0;
  if ((a.names == nullptr) != (b.names == nullptr)) return a.names == nullptr;
  if (a.names != nullptr) {
    if (a.names->abbrev != b.names->abbrev) return a.names->abbrev < b.names->abbrev;
    if (a.names->name != b.names->name) return a.names->name < b.names->name;
  }
  // Ids are unique within a ranking, so this last step leaves no two entries equal and the ranks
  // do not depend on hash map order.
  return a.id < b.id;
}

// Means of 70, 70 and 55 become ranks 1, 2 and 3, the tie being settled by name. The list holds
// pointers into names, so that map must stay unchanged while the sort runs.
engine::RankMap rank_conferences(const ConferenceTallies& tallies, const ConferenceNames& names) {
  std::vector<RankedConference> list;
  list.reserve(tallies.size());
  for (const auto& [id, t] : tallies) {
    if (t.count <= 0) continue;
    const auto found = names.find(id);
    list.push_back({id, mean_of(t), found == names.end() ? nullptr : &found->second});
  }
  std::sort(list.begin(), list.end(), conference_rank_order);
  engine::RankMap ranks;
  for (std::size_t i = 0; i < list.size(); ++i) ranks[list[i].id] = static_cast<std::uint32_t>(i + 1);
  return ranks;
}

// A conference without a current rank goes after all those that have one. Among such conferences
// the earlier rank decides, so those that have lost their members keep their old order at the end.
bool conference_row_order(const ConferenceSummaryRow& a, const ConferenceSummaryRow& b) {
  if (const int c = compare_ranks(a.rank, b.rank); c != 0) return c < 0;
  if (const int c = compare_ranks(a.rank_before, b.rank_before); c != 0) return c < 0;
  return a.conference < b.conference;
}

std::vector<ConferenceSummaryRow> load_conference_summary(SQLite::Database& db, std::int64_t year) {
  std::unordered_map<std::int64_t, BeforeTally> before;
  // A season row without its own conference is counted under the program's present one.
  SQLite::Statement seasons(db,
                            "SELECT COALESCE(s.conference_id, p.conference_id), s.prestige_before, s.finish\n"
                            "FROM seasons s JOIN programs p ON p.id = s.program_id WHERE s.year = ?1");
  seasons.bind(1, year);
  while (seasons.executeStep()) {
    BeforeTally& b = before[column_i64(seasons, 0)];
    b.tally.count += 1;
    b.tally.sum += column_i64(seasons, 1);
    // A finish that cannot be parsed counts as none: the program still adds to the members and the
    // mean, but not to the postseason counts.
    const engine::SeasonFinish f = engine::parse_finish(column_text(seasons, 2)).value_or(engine::SeasonFinish::none);
    if (engine::made_tournament(f)) ++b.bids;
    if (engine::reached_cws(f)) ++b.omaha;
    // std::max compares the enumerators' values, so the best finish relies on deeper finishes
    // being declared later in SeasonFinish.
    b.best = std::max(b.best, f);
  }

  ConferenceTallies now;
  SQLite::Statement programs(db, "SELECT conference_id, COUNT(*), SUM(prestige) FROM programs GROUP BY conference_id");
  while (programs.executeStep()) now[column_i64(programs, 0)] = {column_i64(programs, 1), column_i64(programs, 2)};

  ConferenceNames names;
  SQLite::Statement conferences(db, "SELECT id, abbrev, name FROM conferences");
  while (conferences.executeStep()) {
    names[column_i64(conferences, 0)] = {column_text(conferences, 1), column_text(conferences, 2)};
  }

  // Only the count and sum are copied out, so that rank_conferences can take either side.
  ConferenceTallies before_tallies;
  for (const auto& [id, b] : before) before_tallies[id] = b.tally;
  const engine::RankMap ranks_before = rank_conferences(before_tallies, names);
  const engine::RankMap ranks_now = rank_conferences(now, names);

  std::vector<ConferenceSummaryRow> rows;
  // Rows are made only for conferences in the conferences table. An id found only in the tallies
  // is still ranked, so the rank numbers shown can skip one.
  for (const auto& [id, n] : names) {
    const auto b = before.find(id);
    const auto c = now.find(id);
    const bool played = b != before.end() && b->second.tally.count > 0;
    const bool has_members = c != now.end() && c->second.count > 0;
    if (!played && !has_members) continue;
    ConferenceSummaryRow& row = rows.emplace_back();
    row.conference_id = id;
    row.conference = n.abbrev;
    row.name = n.name;
    if (played) {
      const BeforeTally& t = b->second;
      row.members_before = t.tally.count;
      row.prestige_before = mean_of(t.tally);
      // Both payouts are worked out from the mean by the same formula, not read from budgets, so
      // they differ only as the mean prestige does.
      row.payout_before = engine::conference_payout(*row.prestige_before);
      // The lookup cannot throw: played requires a count above 0, which is also the condition for
      // getting a rank.
      row.rank_before = ranks_before.at(id);
      row.bids = t.bids;
      row.omaha = t.omaha;
      row.best_finish = t.best;
    }
    if (has_members) {
      row.members = c->second.count;
      row.prestige = mean_of(c->second);
      row.payout = engine::conference_payout(*row.prestige);
      row.rank = ranks_now.at(id);
    }
  }
  // The map's order is arbitrary: settle it by id before the stable sort.
  std::sort(rows.begin(), rows.end(),
            [](const ConferenceSummaryRow& a, const ConferenceSummaryRow& b) { return a.conference_id < b.conference_id; });
  // Rows that tie on both ranks and abbreviation keep the id order set just above.
  std::stable_sort(rows.begin(), rows.end(), conference_row_order);
  return rows;
}

// Keys are written for every row. A side without programs shows 0 members and null for its
// prestige, payout and rank, so a reader can tell no value from a zero.
json::array serialize_conference_summary(const std::vector<ConferenceSummaryRow>& rows) {
  json::array out;
  out.reserve(rows.size());
  for (const ConferenceSummaryRow& r : rows) {
    json::object o;
    o["conference_id"] = r.conference_id;
    o["conference"] = r.conference;
    o["name"] = r.name;
    o["members_before"] = r.members_before;
    o["members"] = r.members;
    o["prestige_before"] = optional_json(r.prestige_before);
    o["prestige"] = optional_json(r.prestige);
    o["payout_before"] = optional_json(r.payout_before);
    o["payout"] = optional_json(r.payout);
    o["rank_before"] = optional_json(r.rank_before);
    o["rank"] = optional_json(r.rank);
    o["bids"] = r.bids;
    o["omaha"] = r.omaha;
    serialize_finish(o, "best_finish", r.best_finish);
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
