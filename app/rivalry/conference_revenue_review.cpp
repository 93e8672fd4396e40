/*
 * Compares the payout a conference's present strength would earn with the amount the program's
 * budget recorded a year earlier. Loading first settles the conference, then averages its members,
 * and last looks up the old budget. Serializing turns each missing value, or a missing review,
 * into a JSON null.
 */
#include "app/rivalry/conference_revenue_review.hpp"

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "engine/invites/conference_invites.hpp"

namespace hm::app {

namespace json = boost::json;

std::optional<ConferenceRevenueReview> load_conference_revenue_review(SQLite::Database& db, std::int64_t program_id,
                                                                      std::int64_t year) {
  // The conference is the one the program belongs to now, even if the season was played in
  // another. The EXISTS test is what holds the review back until a season row for the year is
  // there.
  SQLite::Statement conference(db,
                               "SELECT c.id, c.abbrev, c.name FROM programs p JOIN conferences c ON c.id = "
                               "p.conference_id\n"
                               "WHERE p.id = ?1 AND EXISTS (SELECT 1 FROM seasons WHERE program_id = p.id AND year = ?2)");
  conference.bind(1, program_id);
  conference.bind(2, year);
  if (!conference.executeStep()) return std::nullopt;
  ConferenceRevenueReview r;
  r.conference_id = column_i64(conference, 0);
  r.conference = column_text(conference, 1);
  r.name = column_text(conference, 2);

  // The left join keeps members without a season row in the count. COUNT of a column skips nulls,
  // so 12 members with 11 starting values give a null starting average instead of one over a
  // partial set.
  SQLite::Statement members(db,
                            "SELECT COUNT(*), AVG(p.prestige),\n"
                            "CASE WHEN COUNT(s.prestige_before) = COUNT(*) THEN AVG(s.prestige_before) END\n"
                            "FROM programs p LEFT JOIN seasons s ON s.program_id = p.id AND s.year = ?2\n"
                            "WHERE p.conference_id = ?1");
  members.bind(1, r.conference_id);
  members.bind(2, year);
  // An aggregate without GROUP BY returns one row, and the program itself is among the members, so
  // the count is at least 1.
  members.executeStep();
  r.members = column_i64(members, 0);
  r.average_prestige = column_f64(members, 1);
  if (!members.isColumnNull(2)) r.starting_average_prestige = column_f64(members, 2);
  r.projected_payout = engine::conference_payout(r.average_prestige);

  // The budget is looked up by program, so it shows what this program received even if it was then
  // in a different conference. No budget row leaves the value empty.
  SQLite::Statement books(db, "SELECT conference FROM budgets WHERE program_id = ?1 AND year = ?2");
  books.bind(1, program_id);
  books.bind(2, year - 1);
  if (books.executeStep()) r.previous_payout = column_i64(books, 0);
  return r;
}

json::value serialize_conference_revenue_review(const std::optional<ConferenceRevenueReview>& review) {
  if (!review) return nullptr;
  const ConferenceRevenueReview& r = *review;
  json::object o;
  o["conference_id"] = r.conference_id;
  o["conference"] = r.conference;
  o["name"] = r.name;
  o["members"] = r.members;
  o["average_prestige"] = r.average_prestige;
  o["starting_average_prestige"] = optional_json(r.starting_average_prestige);
  o["projected_payout"] = r.projected_payout;
  o["previous_payout"] = optional_json(r.previous_payout);
  return o;
}

}  // namespace hm::app
