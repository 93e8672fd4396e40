/*
 * Builds the cards that let the user compare each of the year's invitations with staying put. It
 * reads the invitations, then the programs' locations, conferences and prestige, and puts an
 * accepted swap back in memory so that the figures still describe the choice as it stood. Each
 * card then sets the payout and travel of the new conference, with the user in and the swap out,
 * beside those of the old one. A separate step writes the finished view as JSON.
 */
#include "app/rivalry/conference_invites_view.hpp"

#include <algorithm>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/rivalry/conference_moves.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/row_collectors.hpp"
#include "app/save/rules_store.hpp"
#include "engine/invites/conference_invites.hpp"
#include "engine/world/program_distances.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

struct Site {
  engine::ProgramLocation location;
  std::int64_t conference_id = 0;
  std::int64_t prestige = 0;
};

// An empty group gives 0 rather than a division by zero.
double mean_prestige(const std::vector<const Site*>& group) {
  if (group.empty()) return 0.0;
  double sum = 0.0;
  for (const Site* s : group) sum += static_cast<double>(s->prestige);
  return sum / static_cast<double>(group.size());
}

std::int64_t payout_of(const std::vector<const Site*>& group) {
  return engine::conference_payout(mean_prestige(group));
}

std::int64_t travel_of(const Site& program, const std::vector<const Site*>& group) {
  std::vector<engine::ProgramLocation> places;
  places.reserve(group.size());
  for (const Site* s : group) places.push_back(s->location);
  return engine::program_distances(program.location, places);
}

// The pointers lead into sites, so that vector must be complete before the first call and must not
// grow afterwards.
std::vector<const Site*> members_of(const std::vector<Site>& sites, std::int64_t conference_id) {
  std::vector<const Site*> out;
  for (const Site& s : sites) {
    if (s.conference_id == conference_id) out.push_back(&s);
  }
  return out;
}

}  // namespace

ConferenceInvitesView load_conference_invites_view(SQLite::Database& db, const GameRow& row, std::int64_t program_id) {
  ConferenceInvitesView view;
  const Rules rules = load_rules(db);
  // Invitations count as on only while the promotion rule is 0, even if their own rule is set.
  view.on = rules.conference_invites && rules.promotion == 0;
  view.next = next_invite_year(db, program_id, row.year);

  // The old conference is needed for the figures but isn't part of the card, so it travels beside
  // it.
  struct Row {
    InviteView card;
    std::int64_t from_conference_id = 0;
  };
  std::vector<Row> rows;
  SQLite::Statement read(db,
                         "SELECT i.conference_id, k.abbrev, k.name, i.from_conference_id, i.swap_id, p.school, "
                         "i.exit_fee, i.status\n"
                         "FROM conference_invites i JOIN conferences k ON k.id = i.conference_id JOIN programs p ON "
                         "p.id = i.swap_id\n"
                         "WHERE i.year = ?1 AND i.program_id = ?2");
  read.bind(1, row.year);
  read.bind(2, program_id);
  while (read.executeStep()) {
    // This reference is used only within the pass, since the next emplace_back may move the rows.
    Row& r = rows.emplace_back();
    r.card.conference_id = column_i64(read, 0);
    r.card.abbrev = column_text(read, 1);
    r.card.name = column_text(read, 2);
    r.from_conference_id = column_i64(read, 3);
    r.card.swap_id = column_i64(read, 4);
    r.card.swap_school = column_text(read, 5);
    r.card.exit_fee = column_i64(read, 6);
    r.card.status = column_text(read, 7);
  }

  std::vector<Site> sites;
  SQLite::Statement places(db, "SELECT id, conference_id, prestige, lat, lon FROM programs ORDER BY id");
  // The loop ends alike on the last row and on a failed one, so the error has to be checked after
  // it.
  std::optional<AppError> error;
  while (const auto p = read_int3_real2_row(places, error)) {
    // The integers arrive as id, conference and prestige, the reals as latitude and longitude,
    // following the column order of the query.
    sites.push_back({{p->ints[0], p->reals[0], p->reals[1]}, p->ints[1], p->ints[2]});
  }
  if (error) throw *error;
  // Figures stand against the league as it was before an accepted move of the year.
  for (const Row& r : rows) {
    if (r.card.status != "accepted") continue;
    for (Site& s : sites) {
      // Undoes the swap in memory only. If the user went from conference 1 to 2 and the swap from
      // 2 to 1, they are put back in 1 and 2.
      if (s.location.id == program_id) s.conference_id = r.from_conference_id;
      if (s.location.id == r.card.swap_id) s.conference_id = r.card.conference_id;
    }
    break;
  }
  const auto self = std::find_if(sites.begin(), sites.end(), [&](const Site& s) { return s.location.id == program_id; });
  if (self == sites.end()) throw AppError::fixed("no such program");

  // The invitation's own record of the old conference is preferred; without invitations the
  // program's present one is used.
  const std::int64_t from = rows.empty() ? self->conference_id : rows.front().from_conference_id;
  const std::vector<const Site*> from_members = members_of(sites, from);
  view.from = load_conference_abbrev(db, from);
  for (Row& r : rows) {
    InviteView& card = r.card;
    const std::vector<const Site*> members = members_of(sites, card.conference_id);
    card.members = static_cast<std::int64_t>(members.size());
    // Prestige describes the members as they are, with the swap still among them, while the payout
    // uses the line-up after the exchange. With members at 60, 50 and 40, the swap at 40 and the
    // user at 70, the card shows 50 but the payout comes from a mean of 60.
    card.prestige = mean_prestige(members);
    std::vector<const Site*> lineup;
    for (const Site* s : members) {
      if (s->location.id != card.swap_id) lineup.push_back(s);
    }
    lineup.push_back(&*self);
    card.payout = payout_of(lineup);
    card.current_payout = payout_of(from_members);
    card.travel = travel_of(*self, lineup);
    card.current_travel = travel_of(*self, from_members);
    // The card is moved out of its row, so nothing may read r.card after this.
    view.invites.push_back(std::move(card));
  }
  // Highest prestige first; equal ones keep the order in which they were read.
  std::stable_sort(view.invites.begin(), view.invites.end(),
                   [](const InviteView& a, const InviteView& b) { return a.prestige > b.prestige; });
  view.champion = was_conference_champion(db, program_id, row.year);
  return view;
}

void serialize_conference_invites(json::object& out, const ConferenceInvitesView& view) {
  json::object o;
  o["on"] = view.on;
  // Writes an explicit null, so the key is there even without a next year.
  if (view.next) {
    o["next"] = *view.next;
  } else {
    o["next"] = nullptr;
  }
  o["champion"] = view.champion;
  o["from"] = view.from;
  json::array cards;
  for (const InviteView& c : view.invites) {
    json::object card;
    card["conference_id"] = c.conference_id;
    card["abbrev"] = c.abbrev;
    card["name"] = c.name;
    card["members"] = c.members;
    card["prestige"] = c.prestige;
    card["payout"] = c.payout;
    card["current_payout"] = c.current_payout;
    card["travel"] = c.travel;
    card["current_travel"] = c.current_travel;
    card["exit_fee"] = c.exit_fee;
    card["swap_id"] = c.swap_id;
    card["swap_school"] = c.swap_school;
    card["status"] = c.status;
    cards.push_back(std::move(card));
  }
  o["invites"] = std::move(cards);
  // The outer "invites" is the whole view, and the list of cards sits inside it under the same
  // key.
  out["invites"] = std::move(o);
}

}  // namespace hm::app
