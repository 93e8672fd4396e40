// pitch_start, pitch_play and pitch_auto: the user's pitch, card by card or played out by
// the staff, answered as the open save's pitch.
#include <optional>

#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/recruiting/pitch_json.hpp"
#include "app/recruiting/pitch_rules.hpp"
#include "app/recruiting/recruiting_commands.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Starting again for the recruit whose pitch is still open returns that same pitch, whichever
// coach is named, so nothing is dealt twice. Another recruit is refused until the open pitch ends;
// a finished pitch is simply replaced.
json::value pitch_start(CommandCall& call) {
  const std::int64_t recruit = call.args.i64("recruitId");
  const std::int64_t coach = call.args.i64("coachId");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    if (open_pitch(save) && open_pitch(save)->open()) {
      if (open_pitch(save)->recruit_id == recruit) return serialize_pitch(*open_pitch(save));
      throw AppError::fixed("finish the current pitch first");
    }
    open_pitch(save) = check_pitch_allowed(*save.conn, recruit, coach);
    return serialize_pitch(*open_pitch(save));
  });
}

json::value pitch_play(CommandCall& call) {
  // No card means the user stops and banks what the pitch has gained.
  const std::optional<std::uint32_t> card =
      call.args.optional_value("card").is_null() ? std::nullopt : std::optional(call.args.u32("card"));
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    // Read before the game moves, so a failure here leaves the pitch as it was.
    const std::int64_t program = require_user_program(load_game_row(*save.conn));
    if (!open_pitch(save)) throw AppError::fixed("no pitch in progress");
    Pitch& pitch = *open_pitch(save);
    if (card) {
      const auto played = engine::play_pitch_card(pitch.state, *card, pitch.rng);
      if (std::holds_alternative<engine::PitchError>(played)) throw AppError::fixed("that pitch is over");
    } else {
      // Banking only changes the status, so the check that the pitch is still open has to be made
      // here; for a card, play_pitch_card reports it.
      if (!pitch.open()) throw AppError::fixed("that pitch is over");
      pitch.state.status = engine::PitchStatus::banked;
    }
    // Called after every move: it returns at once while the pitch is open, so only the move that
    // ends the pitch writes a row.
    insert_recruit_pitch(*save.conn, pitch, program);
    return serialize_pitch(pitch);
  });
}

json::value pitch_auto(CommandCall& call) {
  const std::int64_t recruit = call.args.i64("recruitId");
  const std::int64_t coach = call.args.i64("coachId");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    if (open_pitch(save) && open_pitch(save)->open()) throw AppError::fixed("finish the current pitch first");
    const std::int64_t program = require_user_program(load_game_row(*save.conn));
    Pitch pitch = check_pitch_allowed(*save.conn, recruit, coach);
    engine::run_pitch(pitch.state, pitch.rng);
    insert_recruit_pitch(*save.conn, pitch, program);
    // Kept only after the insert succeeded: a failed write leaves the save's earlier pitch in
    // place, and the pitch kept here already carries its stored mark.
    open_pitch(save) = std::move(pitch);
    return serialize_pitch(*open_pitch(save));
  });
}

}  // namespace

void add_pitch_commands(CommandTable& table) {
  table.add({"pitch_start", true, CommandThread::Pool, pitch_start});
  table.add({"pitch_play", true, CommandThread::Pool, pitch_play});
  table.add({"pitch_auto", true, CommandThread::Pool, pitch_auto});
}

}  // namespace hm::app
