// mandate, spend_coach_points and coach_effects: the running season's mandate, placing
// coach points, and what a triple of ratings would give.
#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/career/career_commands.hpp"
#include "app/career/coach_ratings.hpp"
#include "app/career/mandate.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/game_row.hpp"
#include "app/season_state/head_coach.hpp"
#include "engine/career/coach_effects.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Replies with JSON null when coach_mandate_inputs has no mandate to give, so a caller must expect
// null as an ordinary answer and not as an error.
json::value mandate(CommandCall& call) {
  return with_open_save(call.session, [](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const std::optional<Mandate> m = coach_mandate_inputs(db, load_game_row(db));
    if (!m) return nullptr;
    return serialize_mandate(*m);
  });
}

// Order matters here: recruiting, scouting, development. The callers index the triple by position,
// so a swap would store or compute the wrong rating without any type error.
engine::CoachTriple read_triple(const ArgReader& args) {
  const std::int32_t recruiting = args.i32("recruiting");
  const std::int32_t scouting = args.i32("scouting");
  const std::int32_t development = args.i32("development");
  return {recruiting, scouting, development};
}

json::value spend_coach_points(CommandCall& call) {
  // The increments are read before the save is opened, so nothing in the database is touched until
  // all three arguments are in hand.
  const engine::CoachTriple increments = read_triple(call.args);
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const std::int64_t program = require_user_program(load_game_row(db));
    const std::optional<std::int64_t> coach = find_head_coach(db, program);
    if (!coach) throw AppError::fixed("choose a program first");
    const CoachRatings now = read_coach_ratings(db, *coach);
    // The placement is all or nothing. The engine sees current ratings, unplaced points and
    // increments together, and an empty ratings result means refusal, which throws before the
    // UPDATE is prepared.
    const engine::PointsPlacement placed =
        engine::apply_coach_points({now.recruiting, now.scouting, now.development}, now.points, increments);
    if (!placed.ratings) {
      throw AppError::fixed(placed.refusal == engine::PointsRefusal::rating_cap ? "ratings top out at 99"
                                                                                : "not that many points");
    }
    // Ratings are written as final values but points as a difference: with 5 points stored and 3
    // spent, the row keeps 2.
    SQLite::Statement update(db,
                             "UPDATE coaches SET recruiting = ?1, scouting = ?2, development = ?3, points = points - ?4 "
                             "WHERE id = ?5");
    update.bind(1, (*placed.ratings)[0]);
    update.bind(2, (*placed.ratings)[1]);
    update.bind(3, (*placed.ratings)[2]);
    update.bind(4, placed.spent);
    update.bind(5, *coach);
    update.exec();
    // Read back from the row, so the reply shows the stored values and not the ones computed
    // above.
    return serialize_coach_ratings(read_coach_ratings(db, *coach));
  });
}

// Pure arithmetic on its arguments: answered on the dispatcher's thread.
json::value coach_effects(CommandCall& call) {
  const engine::CoachTriple r = read_triple(call.args);
  const engine::CoachEffects e = engine::coach_effects(r[0], r[1], r[2]);
  json::object out;
  out["pitches"] = e.pitches;
  out["budget"] = e.budget;
  out["scouts"] = e.scouts;
  out["picks"] = e.picks;
  json::array next;
  // An empty entry becomes null instead of being skipped, so each position in the array still
  // matches its position in e.next.
  for (const std::optional<std::int32_t>& n : e.next) {
    if (n) {
      next.emplace_back(*n);
    } else {
      next.emplace_back(nullptr);
    }
  }
  out["next"] = std::move(next);
  return out;
}

}  // namespace

// The two commands that open the save run on the pool; coach_effects needs only its arguments and
// stays on the main thread.
void add_coach_points_commands(CommandTable& table) {
  table.add({"mandate", true, CommandThread::Pool, mandate});
  table.add({"spend_coach_points", true, CommandThread::Pool, spend_coach_points});
  table.add({"coach_effects", false, CommandThread::Main, coach_effects});
}

}  // namespace hm::app
