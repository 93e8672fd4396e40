/*
 * Keeps the select list of a roster player, its reader and its JSON form together. The list and
 * the reader agree only by column position, so a column added or moved must change both, along
 * with kFirstRatingColumn and kRosterPlayerColumnCount. The overall is not stored but computed
 * from the ratings at each read.
 */
#include "app/world/roster_player.hpp"

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/read_ratings.hpp"
#include "app/save/stored_texts.hpp"
#include "engine/world/class_year.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// The facts fill columns 0 to 9, so contact, the first rating, is column 10.
constexpr int kFirstRatingColumn = 10;

}  // namespace

std::string roster_player_columns(std::string_view alias) {
  // Alias "pl" gives "pl.id, pl.first_name" and so on; an empty one gives bare names.
  const std::string a = alias.empty() ? "" : std::string(alias) + ".";
  std::string out;
  for (std::string_view column : {"id", "first_name", "last_name", "position", "hs_class", "bats", "throws",
                                  "hometown", "home_state", "potential", "contact", "power", "eye", "speed",
                                  "c_glove", "if_glove", "of_glove", "arm", "stamina", "fastball", "offspeed",
                                  "control", "iq"}) {
    if (!out.empty()) out += ", ";
    out += a;
    out += column;
  }
  return out;
}

RosterPlayer read_roster_player(SQLite::Statement& row, std::int64_t year) {
  RosterPlayer p;
  p.id = column_i64(row, 0);
  p.first_name = column_text(row, 1);
  p.last_name = column_text(row, 2);
  p.position = stored_position(column_text(row, 3));
  p.class_year = engine::class_year_text(column_i64(row, 4), year);
  p.bats = column_text(row, 5);
  p.throws = column_text(row, 6);
  p.hometown = column_text(row, 7);
  p.home_state = column_text(row, 8);
  p.potential = column_text(row, 9);
  // Needs the position read above, which both the ratings and the overall depend on.
  p.ratings = read_ratings(row, kFirstRatingColumn, p.position);
  p.ovr = engine::overall_rating(p.position, p.ratings);
  return p;
}

json::object serialize_roster_player(const RosterPlayer& p) {
  json::object out;
  out["id"] = p.id;
  out["first_name"] = p.first_name;
  out["last_name"] = p.last_name;
  serialize_position_entry(out, "position", p.position);
  out["class"] = p.class_year;
  out["bats"] = p.bats;
  out["throws"] = p.throws;
  out["hometown"] = p.hometown;
  out["home_state"] = p.home_state;
  out["potential"] = p.potential;
  out["ovr"] = p.ovr;
  json::array ratings;
  // The ratings go out as bare numbers in their stored order, without names.
  for (std::int32_t r : p.ratings) ratings.push_back(r);
  out["ratings"] = std::move(ratings);
  return out;
}

}  // namespace hm::app
