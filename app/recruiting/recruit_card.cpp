/*
 * Builds one recruit's card as JSON from two sources: the kept recruiting world for ratings,
 * interest and reach, and the save's database for his hands and pitch history. build_recruit_card
 * asks for the board row first, and an id without one ends the call before any index is used. The
 * recruit's place in world.recruits then drives the rest. interest_line writes the same shape for
 * the leading programs and for the user's own line, so both read alike.
 */
#include "app/recruiting/recruit_card.hpp"

#include <algorithm>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/save/columns.hpp"
#include "engine/recruiting/commitment.hpp"
#include "engine/recruiting/interest.hpp"
#include "engine/recruiting/pitch_session.hpp"
#include "engine/recruiting/scouting.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

constexpr std::size_t kTopLines = 10;

// The inner join means a pitch shows only while its coach still has a row in coaches.
json::array pitch_history(SQLite::Database& db, std::int64_t year, std::int64_t recruit, std::int64_t program) {
  SQLite::Statement rows(db,
                         "SELECT p.week, c.first_name || ' ' || c.last_name, p.gain, p.busted FROM "
                         "recruit_pitches p JOIN coaches c ON c.id = p.coach_id WHERE p.year = ?1 AND "
                         "p.recruit_id = ?2 AND p.program_id = ?3 ORDER BY p.week");
  rows.bind(1, year);
  rows.bind(2, recruit);
  rows.bind(3, program);
  json::array out;
  while (rows.executeStep()) {
    json::object row;
    row["week"] = column_i64(rows, 0);
    row["coach"] = column_text(rows, 1);
    row["gain"] = column_i64(rows, 2);
    row["busted"] = column_i64(rows, 3) != 0;
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace

// `recruit` and `program` are places in the world's vectors, not ids; interest_at takes those
// places, while pitch_gain takes the ids. The rank is written as given, so the caller must have
// worked it out.
json::object interest_line(const engine::RecruitingWorld& world, std::size_t recruit, std::size_t program,
                           std::uint64_t rank) {
  const engine::ClassRecruit& r = world.recruits[recruit];
  const engine::RecruitingProgram& p = world.programs[program];
  const engine::InterestParts parts = engine::recruit_interest_parts(world.seed, r, p);
  json::object out;
  out["program_id"] = p.id;
  out["school"] = p.school;
  out["rank"] = rank;
  out["parts"] = json::object{{"prestige", parts.prestige},
                              {"location", parts.location},
                              {"playing_time", parts.playing_time},
                              {"fit", parts.fit},
                              {"facilities", parts.facilities}};
  out["pitches"] = world.pitch_gain(r.id, p.id);
  out["total"] = world.interest_at(recruit, program);
  return out;
}

json::object build_recruit_card(SQLite::Database& db, std::int64_t recruit_id) {
  const auto kept = kept_recruiting_world(db);
  const engine::RecruitingWorld& world = *kept;
  const std::optional<BoardRow> row = build_board_row(db, world, recruit_id);
  if (!row) throw AppError::fixed("not a recruit in this class");

  SQLite::Statement hands(db, "SELECT bats, throws FROM players WHERE id = ?1");
  hands.bind(1, recruit_id);
  if (!hands.executeStep()) throw AppError::database(kNoRowsText);
  const std::size_t i = *world.recruit_index(recruit_id);
  const engine::ClassRecruit& r = world.recruits[i];

  json::object card;
  card["recruit"] = serialize_board_row(*row);
  card["bats"] = column_text(hands, 0);
  card["throws"] = column_text(hands, 1);
  // The bands are worked out again from the world's seed and the recruit's ratings on each call;
  // an unscouted recruit gets null.
  if (row->scouted) {
    json::array bands;
    for (const engine::RatingRange& b : engine::scout_estimate(world.seed, r.id, r.ovr, r.ratings).ratings)
      bands.push_back(json::object{{"lo", b.lo}, {"hi", b.hi}});
    card["ratings"] = std::move(bands);
  } else {
    card["ratings"] = nullptr;
  }

  const std::vector<std::int64_t> order = engine::preference_order(world, i);
  const auto user = world.user_index();
  bool user_in_top = false;
  json::array top;
  // The order holds program ids, best first, and ranks count from 1. A user program at j = 9 is
  // listed with rank 10 and leaves "mine" null; at j = 10 the loop stops before it, and "mine"
  // carries its line instead.
  for (std::size_t j = 0; j < order.size() && j < kTopLines; ++j) {
    const std::size_t p = *world.program_index(order[j]);
    user_in_top = user_in_top || (user && *user == p);
    top.push_back(interest_line(world, i, p, j + 1));
  }
  card["top"] = std::move(top);
  card["mine"] = user && !user_in_top ? json::value(interest_line(world, i, *user, engine::interest_rank(world, i, *user)))
                                      : json::value(nullptr);
  card["pitches"] = pitch_history(db, world.year, r.id, *world.user_program_id);
  // Reach depends on the user program's prestige, so without such a program in the world it is
  // null.
  card["reach"] = user ? json::value(engine::reach_percent(r.stars, world.programs[*user].prestige))
                       : json::value(nullptr);
  return card;
}

}  // namespace hm::app
