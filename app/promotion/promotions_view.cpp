/*
 * Builds the JSON of the current year's promotions and relegations, grouped by the conference each
 * program leaves. The tiered conferences are read first as empty groups in tier order, each move
 * is then filed in its group by comparing rungs, and groups without moves are left out. The
 * program asked for affects only "home"; the rest is the same whichever program asks.
 */
#include "app/promotion/promotions_view.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/promotion/tier_ladder.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/rules_store.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// The head waits apart from the two arrays, so moves can be matched on the plain conference_id and
// the object is put together only for a tier that has some.
struct TierMoves {
  std::int64_t conference_id = 0;
  json::object head;
  json::array promoted;
  json::array relegated;
};

}  // namespace

json::value promotions_view(SQLite::Database& db, std::int64_t program_id) {
  const std::int64_t year = load_game_row(db).year;
  const auto rung = tier_index_by_conference(db);
  std::vector<TierMoves> tiers;
  {
    SQLite::Statement q(db, "SELECT id, abbrev, name, tier FROM conferences WHERE tier IS NOT NULL ORDER BY tier");
    while (q.executeStep()) {
      TierMoves t;
      t.conference_id = column_i64(q, 0);
      t.head = {{"conference_id", t.conference_id},
                {"abbrev", column_text(q, 1)},
                {"name", column_text(q, 2)},
                {"tier", column_i64(q, 3)}};
      tiers.push_back(std::move(t));
    }
  }
  // The joined conference is the destination, so "to" shows its abbreviation. The record and ranks
  // come from the season of the moves' own year, and a program without that seasons row is not
  // listed. Rows are appended as they arrive, so the ordering here is also the order within each
  // array.
  SQLite::Statement moves(db,
                          "SELECT m.program_id, p.school, s.conf_w, s.conf_l, s.conf_rank, s.rpi_rank, k.abbrev,\n"
                          "m.from_conference_id, m.to_conference_id FROM promotions m\n"
                          "JOIN programs p ON p.id = m.program_id JOIN conferences k ON k.id = m.to_conference_id\n"
                          "JOIN seasons s ON s.program_id = m.program_id AND s.year = m.year\n"
                          "WHERE m.year = ?1 ORDER BY s.conf_rank");
  moves.bind(1, year);
  while (moves.executeStep()) {
    const std::int64_t from = column_i64(moves, 7);
    const std::int64_t to = column_i64(moves, 8);
    auto tier = std::find_if(tiers.begin(), tiers.end(), [&](const TierMoves& t) { return t.conference_id == from; });
    const auto from_rung = rung.find(from);
    // A move out of a conference that has no tier now has no group to go in and is skipped.
    if (tier == tiers.end() || from_rung == rung.end()) continue;
    const auto to_rung = rung.find(to);
    json::object row{{"program_id", column_i64(moves, 0)},
                     {"school", column_text(moves, 1)},
                     {"conf_w", column_i64(moves, 2)},
                     {"conf_l", column_i64(moves, 3)},
                     {"conf_rank", column_i64(moves, 4)},
                     {"rpi_rank", optional_json(column_optional_i64(moves, 5))},
                     {"to", column_text(moves, 6)}};
    // A smaller rung is higher: from rung 1 to rung 0 is a promotion, from rung 1 to rung 2 a
    // relegation. A destination off the ladder counts as a relegation.
    const bool up = to_rung != rung.end() && to_rung->second < from_rung->second;
    (up ? tier->promoted : tier->relegated).push_back(std::move(row));
  }
  json::array out_tiers;
  for (TierMoves& t : tiers) {
    if (t.promoted.empty() && t.relegated.empty()) continue;
    json::object o = std::move(t.head);
    o["promoted"] = std::move(t.promoted);
    o["relegated"] = std::move(t.relegated);
    out_tiers.push_back(std::move(o));
  }
  std::optional<std::int64_t> home;
  {
    // Read from the year's season and not from programs, whose conference_id changes once the
    // moves are applied. Without a row, or with a NULL conference, home stays empty.
    SQLite::Statement q(db, "SELECT conference_id FROM seasons WHERE program_id = ?1 AND year = ?2");
    q.bind(1, program_id);
    q.bind(2, year);
    if (q.executeStep()) home = column_optional_i64(q, 0);
  }
  json::object out;
  // The number set in the rules, not a count of the moves listed.
  out["moving"] = static_cast<std::uint64_t>(load_rules(db).promotion);
  out["home"] = optional_json(home);
  out["tiers"] = std::move(out_tiers);
  return out;
}

}  // namespace hm::app
