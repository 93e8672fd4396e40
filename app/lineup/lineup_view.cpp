/*
 * Builds the lineup view of one program from its roster, saved card, season lines and recent
 * workload. The saved card is checked against the current roster and used only if it passes;
 * otherwise the staff's card stands in. The readiness day is settled next, because pitcher
 * readiness, hitter condition and the day's lineup all depend on it. Hitters and pitchers are then
 * written out from the copies that carry those day values, not from the loaded roster. Engine
 * lineups refer to hitters by index, while the view and the cards use player ids, so the helpers
 * translate between the two.
 */
#include "app/lineup/lineup_view.hpp"

#include <unordered_map>
#include <variant>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "app/game_state/schedule_queries.hpp"
#include "app/lineup/card_check.hpp"
#include "app/lineup/game_roster.hpp"
#include "app/lineup/roster_shortage_error.hpp"
#include "app/lineup/shown_ratings.hpp"
#include "app/lineup/workload.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "engine/sim/game_ops.hpp"
#include "engine/staff/auto_lineup.hpp"
#include "engine/staff/day_lineup.hpp"
#include "engine/staff/depth_chart.hpp"
#include "engine/staff/pitcher_rankings.hpp"

namespace hm::app {

namespace {

using engine::Hitter;
using engine::Pitcher;

std::unordered_map<std::int64_t, std::string> roster_names(SQLite::Database& db,
                                                           std::int64_t program) {
  SQLite::Statement st(db,
                       "SELECT id, first_name, last_name FROM players WHERE program_id = ?1 AND "
                       "status = 'rostered'");
  st.bind(1, program);
  std::unordered_map<std::int64_t, std::string> names;
  while (st.executeStep()) names[column_i64(st, 0)] = column_text(st, 1) + " " + column_text(st, 2);
  return names;
}

// A slot's hitter is an index, so `hitters` must be the same list, in the same order, that the
// lineup was made from.
std::vector<Slot> slots_of(const std::vector<Hitter>& hitters,
                           const std::vector<engine::LineupSlot>& lineup) {
  std::vector<Slot> out;
  for (const engine::LineupSlot& s : lineup) out.push_back({hitters[s.hitter].id, s.position});
  return out;
}

// The staff's card: its lineup, the four best starters, and the two best relievers outside
// them as closer and setup man.
Card staff_card(const engine::GameRoster& roster, const std::vector<engine::LineupSlot>& lineup) {
  Card card;
  card.order = slots_of(roster.hitters, lineup);
  const std::vector<std::size_t> rotation = engine::pick_rotation(roster.pitchers);
  for (std::size_t i : rotation) card.rotation.push_back(roster.pitchers[i].id);
  // The ranking is best first and may be short. With a single reliever outside the rotation he
  // becomes closer and the setup man stays empty; with none, both stay empty.
  const std::vector<std::size_t> bullpen = engine::rank_bullpen(roster.pitchers, rotation);
  if (!bullpen.empty()) card.closer = roster.pitchers[bullpen[0]].id;
  if (bullpen.size() > 1) card.setup = roster.pitchers[bullpen[1]].id;
  card.depth = depth_entries(roster.hitters, engine::auto_depth_chart(roster.hitters, lineup));
  return card;
}

// Runs a query for a single day. MIN and MAX over no games still return one row, holding null, so
// "no such day" arrives as a null column rather than as a missing row. The program is bound to ?2,
// so it may be passed only with a text that has that parameter.
std::optional<std::int32_t> optional_day(SQLite::Database& db, const char* sql, std::int64_t year,
                                         std::optional<std::int64_t> program = std::nullopt) {
  SQLite::Statement st(db, sql);
  st.bind(1, year);
  if (program) st.bind(2, *program);
  if (!st.executeStep()) return std::nullopt;
  return season_columns::optional_i32(st, 0);
}

// The program's next game; else the league's next day; else the day after the last game
// played, or 0 before any.
std::int32_t readiness_day_of(SQLite::Database& db, std::int64_t year,
                              std::optional<std::int32_t> next_game) {
  if (next_game) return *next_game;
  if (const auto day = next_unplayed_day(db, year)) return *day;
  const auto last = optional_day(
      db, "SELECT MAX(day) FROM games WHERE year = ?1 AND home_runs IS NOT NULL", year);
  // If the last game was played on day 41 and none is left, the answer is 42.
  return last ? *last + 1 : 0;
}

LineupHitter lineup_hitter(const Hitter& h, const std::string* name) {
  LineupHitter out;
  out.player_id = h.id;
  if (name != nullptr) out.name = *name;
  out.listed = h.listed;
  out.bats = h.bats;
  out.ovr_at = shown_position_values(h);
  // Ratings sit in the column order of the roster select: indexes 0 to 3 are contact, power, eye
  // and speed, and 4 to 7 are the three gloves and the arm.
  for (std::size_t i = 0; i < 4; ++i) {
    out.batting[i] = shown_rating(h.ratings[i]);
    out.fielding[i] = shown_rating(h.ratings[4 + i]);
  }
  out.condition = h.condition;
  return out;
}

// Expects a pitcher who has been through attach_readiness; one straight from the roster would show
// the readiness he was loaded with.
LineupPitcher lineup_pitcher(const Pitcher& p, const std::string* name) {
  LineupPitcher out;
  out.player_id = p.id;
  if (name != nullptr) out.name = *name;
  out.listed = p.listed;
  const auto overalls = shown_pitcher_overalls(p);
  out.sp = overalls[0];
  out.rp = overalls[1];
  out.stamina = shown_rating(p.ratings[engine::PitcherRating::stamina]);
  for (std::size_t i = 0; i < out.pitching.size(); ++i) out.pitching[i] = shown_rating(p.ratings[i]);
  out.readiness = p.readiness;
  out.start_limit = engine::start_limit(p);
  out.relief_limit = engine::relief_limit(p);
  return out;
}

// Moves the lines out of the vector, whose elements should not be read afterwards. If a player
// appeared twice, his first line would be kept.
template <class Line>
std::unordered_map<std::int64_t, Line> by_player(std::vector<Line>& lines) {
  std::unordered_map<std::int64_t, Line> out;
  for (Line& line : lines) out.emplace(line.player_id, std::move(line));
  return out;
}

}  // namespace

LineupView build_lineup_view(SQLite::Database& db, std::int64_t program) {
  const engine::GameRoster roster = load_program_roster(db, program);
  const auto names = roster_names(db, program);
  // Returns a pointer into `names`, or null for an unknown id, which leaves the shown name empty.
  const auto name_of = [&](std::int64_t id) -> const std::string* {
    const auto it = names.find(id);
    return it == names.end() ? nullptr : &it->second;
  };

  std::optional<Card> saved;
  std::optional<engine::CheckedCard> checked;
  if (auto cards = load_lineup_cards(db, program); cards.contains(program)) {
    saved = std::move(cards.at(program));
    // Checked on every view, since the roster may have changed after the card was stored. A card
    // that fails leaves `checked` empty, and everything below then follows the staff's card.
    auto result = validate_lineup_card(*saved, roster);
    if (auto* ok = std::get_if<engine::CheckedCard>(&result)) checked = std::move(*ok);
  }

  // Must come before auto_lineup: this call throws the message meant for the user, whereas value()
  // on an empty result would throw a general one.
  require_playable_roster(db, roster, program);
  const std::vector<engine::LineupSlot> staff_lineup = engine::auto_lineup(roster.hitters).value();
  LineupView view;
  view.auto_card = staff_card(roster, staff_lineup);
  view.custom = checked.has_value();
  if (checked) {
    view.card = *saved;
    // The depth comes from the checked card and not from the stored rows, which may be empty when
    // the staff is to set the chart.
    view.card.depth = depth_entries(roster.hitters, checked->depth);
  } else {
    view.card = view.auto_card;
  }

  const GameRow row = load_game_row(db);
  TeamSeasonLines lines = team_season_lines(db, program, row.year);
  auto batting = by_player(lines.batting);
  auto pitching = by_player(lines.pitching);
  // Unlike batting and pitching, fielding can have several lines for one player, so they are
  // grouped in a list.
  std::unordered_map<std::int64_t, std::vector<engine::FieldingLine>> fielding;
  for (const TeamFieldingRow& r : lines.fielding) fielding[r.player_id].push_back(r.line);

  view.next_game_day = optional_day(
      db,
      "SELECT MIN(day) FROM games WHERE year = ?1 AND home_runs IS NULL AND "
      "(home_id = ?2 OR away_id = ?2)",
      row.year, program);
  view.readiness_day = readiness_day_of(db, row.year, view.next_game_day);

  // Pitch log and appearances are both read from this day on, so pitchers and hitters are judged
  // over the same window.
  const std::int32_t first_day = view.readiness_day - kWorkloadWindow;
  const std::vector<std::int64_t> players = roster_player_ids({&roster});
  const std::vector<Pitcher> pitchers = engine::attach_readiness(
      roster.pitchers, load_pitch_log(db, row.year, first_day, &players), view.readiness_day);
  // Null tells the engine that no valid saved card exists.
  const engine::CheckedCard* card = checked ? &*checked : nullptr;
  // Worked out even without a next game, because the hitters' condition shown below comes from it.
  const engine::DayLineup day =
      engine::lineup_for_day(roster.hitters, card,
                             load_appearances(db, row.year, first_day, &players),
                             view.readiness_day)
          .value();

  if (view.next_game_day) {
    const std::vector<engine::LineupSlot>& listed = card ? card->lineup : staff_lineup;
    // Both lineups are compared slot by slot. If slot 2 lists hitter index 5 and the day has index
    // 9 there, 5 is reported as sitting, replaced by 9, at the position listed for slot 2. The
    // listed indexes are also used on day.hitters, so that list must keep the roster's order.
    for (std::size_t slot = 0; slot < listed.size(); ++slot) {
      if (listed[slot].hitter == day.lineup[slot].hitter) continue;
      view.sits.push_back({day.hitters[listed[slot].hitter].id,
                           day.hitters[day.lineup[slot].hitter].id, listed[slot].position});
    }
  }
  view.weekly_starts = engine::weekly_starts_table();

  // These copies carry the day's condition; the hitters in `roster` still have the 100 they were
  // loaded with.
  for (const Hitter& h : day.hitters) {
    LineupHitter& out = view.hitters.emplace_back(lineup_hitter(h, name_of(h.id)));
    // The line can be moved out because each player is visited once. A player without a line keeps
    // empty stats.
    if (auto it = batting.find(h.id); it != batting.end()) out.stats = std::move(it->second);
    if (auto it = fielding.find(h.id); it != fielding.end()) out.fielding_stats = std::move(it->second);
  }
  for (const Pitcher& p : pitchers) {
    LineupPitcher& out = view.pitchers.emplace_back(lineup_pitcher(p, name_of(p.id)));
    if (auto it = pitching.find(p.id); it != pitching.end()) out.stats = std::move(it->second);
  }
  return view;
}

}  // namespace hm::app
