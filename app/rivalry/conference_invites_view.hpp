// The conference invitations of one program for the game year, as the season evaluation
// shows them. The invitations themselves are made at the season close and taken with
// accept_invite; this reads what the table holds.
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

struct GameRow;

struct InviteView {
  std::int64_t conference_id = 0;
  std::string abbrev;
  std::string name;
  std::int64_t members = 0;
  double prestige = 0.0;  // mean prestige of its members
  std::int64_t payout = 0;
  std::int64_t current_payout = 0;
  std::int64_t travel = 0;
  std::int64_t current_travel = 0;
  std::int64_t exit_fee = 0;
  std::int64_t swap_id = 0;
  std::string swap_school;
  std::string status;
};

struct ConferenceInvitesView {
  bool on = false;                  // the league makes invitations at all
  std::optional<std::int64_t> next;  // the first year a program that moved can be invited again
  bool champion = false;            // first in its conference this year
  std::string from;                 // abbreviation of the conference it would leave
  std::vector<InviteView> invites;  // strongest conference first
};

ConferenceInvitesView load_conference_invites_view(SQLite::Database& db, const GameRow& row, std::int64_t program_id);

// "invites": the view with keys on, next, champion, from, invites.
void serialize_conference_invites(boost::json::object& out, const ConferenceInvitesView& view);

}  // namespace hm::app
