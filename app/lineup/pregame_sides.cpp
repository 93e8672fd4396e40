/*
 * Builds the two sides of one game and reads the user's pregame pick from JSON. The data both
 * teams need is gathered once into a single struct, then each side is built from it, away before
 * home. The pick reaches only the side whose program is the user's. A picked batting order is
 * checked before the side is built, while a picked starter is checked afterwards by a separate
 * call, which compares him with the finished side.
 */
#include "app/lineup/pregame_sides.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/app_error.hpp"
#include "app/lib/args.hpp"
#include "app/lineup/card_check.hpp"
#include "app/lineup/card_json.hpp"
#include "app/lineup/game_roster.hpp"
#include "app/lineup/roster_shortage_error.hpp"
#include "app/lineup/workload.hpp"
#include "app/save/game_row.hpp"
#include "engine/staff/side_for_game.hpp"
#include "engine/staff/validate_lineup.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {


// JSON null means no pick; a value of any other kind goes to json_to_i64.
std::optional<std::int64_t> read_starter(const json::value& v) {
  if (v.is_null()) return std::nullopt;
  return json_to_i64(v);
}

std::optional<std::vector<Slot>> read_order(const json::value& v) {
  if (v.is_null()) return std::nullopt;
  return read_slots(v);
}

// Everything read from the save for one game, keyed by program or player id, so that both sides
// are built from the same reading.
struct Gathered {
  GameRosters rosters;
  std::unordered_map<std::int64_t, engine::CheckedCard> cards;
  engine::PitchLogs logs;
  engine::AppearanceLists appearances;
  // True only for a game whose stage is "regular"; it is handed on to the side builder.
  bool regular = false;
};

// Turns the pick into the engine's terms and lets the engine fill in what was not picked. Problems
// leave as AppError; the returned side is moved out of the engine's result.
engine::Side build_team_side(SQLite::Database& db, const Gathered& in, const TodayGame& game,
                             std::int64_t program, bool users, const Pregame* pick) {
  const auto roster = in.rosters.find(program);
  if (roster == in.rosters.end()) throw AppError::fixed("no roster");
  // The other team is built without the pick even when one was given.
  const bool applies = users && pick != nullptr;
  std::vector<engine::LineupSlot> order;
  if (applies && pick->order) {
    const std::vector<engine::Hitter>& hitters = roster->second.hitters;
    for (const Slot& slot : *pick->order) {
      // The engine's slot holds the hitter's index in the roster, not his id. With hitters 11, 14,
      // 20, a slot naming 20 becomes index 2, and an id not found ends the search at 3, the list's
      // size.
      std::size_t i = 0;
      while (i < hitters.size() && hitters[i].id != slot.player_id) ++i;
      if (i == hitters.size()) throw AppError::fixed("he isn't on your roster");
      order.push_back({i, slot.position});
    }
    // The order is checked only after every id has been resolved, so an unknown player is reported
    // before any lineup rule.
    if (const auto refusal = engine::validate_lineup(order)) {
      throw AppError::fixed(std::string(*refusal));
    }
  }
  const auto card = in.cards.find(program);
  std::optional<std::int64_t> starter;
  if (applies) starter = pick->starter;
  // The span only points into the local order vector, which therefore has to outlive the engine
  // call below.
  std::optional<std::span<const engine::LineupSlot>> order_pick;
  if (applies && pick->order) order_pick = std::span<const engine::LineupSlot>(order);
  // A program without a saved card passes null, and an empty starter or order passes no pick.
  auto built = engine::ai_side_for_game(roster->second,
                                        card == in.cards.end() ? nullptr : &card->second, in.logs,
                                        in.appearances, game.day, in.regular, starter, order_pick);
  if (const auto* shortage = std::get_if<engine::RosterShortage>(&built)) {
    throw roster_shortage_error(db, *shortage, program);
  }
  return std::move(std::get<engine::Side>(built));
}

}  // namespace

// The object form ignores unknown keys and treats a missing key like null, but the array form goes
// by position and must hold two values, so a missing starter there has to be written as null.
Pregame read_pregame(const json::value& v) {
  Pregame pick;
  if (const json::array* a = v.if_array()) {
    if (a->size() != 2) {
      throw ArgTypeError("invalid length " + std::to_string(a->size()) +
                         ", expected struct Pregame with 2 elements");
    }
    pick.starter = read_starter((*a)[0]);
    pick.order = read_order((*a)[1]);
    return pick;
  }
  const json::object* o = v.if_object();
  if (o == nullptr) throw ArgTypeError(invalid_type(v, "struct Pregame"));
  if (const json::value* s = o->if_contains("starter")) pick.starter = read_starter(*s);
  if (const json::value* order = o->if_contains("order")) pick.order = read_order(*order);
  return pick;
}

// The result is also the index into a SidePair. A user program that plays in neither team gives 0
// as well.
std::uint8_t user_side_of(const TodayGame& game, std::int64_t user_program) {
  return game.home_id == user_program ? 1 : 0;
}

SidePair build_pregame_sides(SQLite::Database& db, const GameRow& row, const TodayGame& game,
                             std::int64_t user_program, const Pregame* pick) {
  Gathered in;
  for (std::int64_t program : {game.away_id, game.home_id}) {
    GameRosters one = load_rostered_players(db, program);
    // merge moves the entries over, so after both passes the map holds the rosters of the two
    // programs.
    in.rosters.merge(one);
  }
  in.cards = load_saved_cards(db, in.rosters);
  std::vector<const engine::GameRoster*> teams;
  for (const auto& [program, roster] : in.rosters) teams.push_back(&roster);
  // The ids limit both workload queries to the players of these two teams.
  const std::vector<std::int64_t> players = roster_player_ids(teams);
  // The window opens six days before the game day: for day 20 it starts at day 14.
  in.logs = load_pitch_log(db, row.year, game.day - kWorkloadWindow, &players);
  in.appearances = load_appearances(db, row.year, game.day - kWorkloadWindow, &players);
  in.regular = game.stage == "regular";
  SidePair sides;
  sides[0] = build_team_side(db, in, game, game.away_id, game.away_id == user_program, pick);
  sides[1] = build_team_side(db, in, game, game.home_id, game.home_id == user_program, pick);
  return sides;
}

// Compares the pick with the side that was actually built, so call it after build_pregame_sides
// with the same pick. No pick, or a pick without a starter, passes.
void check_picked_starter(const SidePair& sides, std::uint8_t user_side, const Pregame* pick) {
  if (pick == nullptr || !pick->starter) return;
  if (sides[user_side].starter.id != *pick->starter) throw AppError::fixed("he isn't on your staff");
}

}  // namespace hm::app
