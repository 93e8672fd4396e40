/*
 * Builds what the Game Day page shows of a game: both teams, their players, and before the start
 * the user's card, starters and odds. Players are first put into the view from the two sides, then
 * names and season lines are filled in on the entries already there. Index 0 is the away side and
 * 1 the home side throughout, in sides, teams and user_side. The order in build_game_view matters,
 * since later steps look up what earlier ones stored.
 */
#include "app/gameday/game_view.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/lineup/card_check.hpp"
#include "app/lineup/game_roster.hpp"
#include "app/lineup/shown_ratings.hpp"
#include "app/lineup/workload.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/games/season_results.hpp"
#include "engine/schedule/calendar.hpp"
#include "engine/sim/game_ops.hpp"
#include "engine/staff/auto_lineup.hpp"
#include "engine/staff/day_lineup.hpp"
#include "engine/staff/pitcher_rankings.hpp"
#include "engine/staff/roster_shortage.hpp"
#include "engine/world/class_year.hpp"

namespace hm::app {

namespace {

using engine::Hitter;
using engine::Pitcher;

// Ratings pass through the shown_ratings helpers, so the view carries shown values and not the
// engine's own. Name, class and season lines stay empty until read_names and add_season_lines.
ViewPlayer hitter_player(const Hitter& h) {
  ViewPlayer p;
  p.listed = h.listed;
  p.hand = h.bats;
  for (double r : h.ratings) p.ratings.push_back(shown_rating(r));
  const auto values = shown_position_values(h);
  p.ovr.assign(values.begin(), values.end());
  p.condition = h.condition;
  return p;
}

// The limit comes from the caller because the same pitcher has one limit as a starter and another
// in relief.
ViewPlayer pitcher_player(const Pitcher& pitcher, std::uint32_t limit) {
  ViewPlayer p;
  p.listed = pitcher.listed;
  p.hand = pitcher.throws;
  for (double r : pitcher.ratings) p.ratings.push_back(shown_rating(r));
  const auto overalls = shown_pitcher_overalls(pitcher);
  p.ovr.assign(overalls.begin(), overalls.end());
  p.readiness = pitcher.readiness;
  p.limit = limit;
  return p;
}

// A later put replaces an earlier one with the same id, so a player listed both as a hitter and as
// a pitcher ends up with the pitcher's entry.
void put_side(ViewPlayers& players, const engine::Side& side) {
  for (const engine::LineupEntry& e : side.lineup) players.put(e.hitter.id, hitter_player(e.hitter));
  for (const Hitter& h : side.bench) players.put(h.id, hitter_player(h));
  players.put(side.starter.id, pitcher_player(side.starter, engine::start_limit(side.starter)));
  for (const Pitcher& p : side.bullpen) players.put(p.id, pitcher_player(p, engine::relief_limit(p)));
}

// Copies the hitters out of their lineup entries, in lineup order, because average_lineup_odds
// takes a plain run of Hitter.
std::vector<Hitter> lineup_hitters(const engine::Side& side) {
  std::vector<Hitter> out;
  out.reserve(side.lineup.size());
  for (const engine::LineupEntry& e : side.lineup) out.push_back(e.hitter);
  return out;
}

void read_teams(SQLite::Database& db, const GameRow& row, const TodayGame& game, GameView& view) {
  const SeasonResults results = load_season_results(db, row.year);
  SQLite::Statement st(db,
                       "SELECT school, nickname, primary_color, secondary_color FROM programs "
                       "WHERE id = ?1");
  // Away first, to match the side indexes; add_pregame later reads teams[user_side] for the
  // school's name.
  const std::int64_t ids[] = {game.away_id, game.home_id};
  for (std::size_t i = 0; i < 2; ++i) {
    // The one statement runs for both programs, and must be reset before it can be bound again.
    st.reset();
    st.bind(1, ids[i]);
    if (!st.executeStep()) throw AppError::database(kNoRowsText);
    ViewTeam& t = view.teams[i];
    t.program_id = ids[i];
    t.school = column_text(st, 0);
    t.nickname = column_text(st, 1);
    t.colors = {column_text(st, 2), column_text(st, 3)};
    const ProgramRecord record = record_of(results, ids[i]);
    t.w = static_cast<std::uint32_t>(record.w);
    t.l = static_cast<std::uint32_t>(record.l);
  }
}

// The user's card, his starter candidates with their start limits, and the odds of both.
void add_pregame(SQLite::Database& db, const GameRow& row, const TodayGame& game,
                 const SidePair& sides, std::int64_t user, GameView& view) {
  const engine::Side& mine = sides[view.user_side];
  const engine::Side& theirs = sides[1 - view.user_side];
  const GameRosters rosters = load_rostered_players(db, user);
  const auto roster = rosters.find(user);
  // Without a roster for the user, the card, the starters and their odds stay empty, but the
  // batting odds below are still worked out from the sides.
  if (roster != rosters.end()) {
    const auto cards = load_saved_cards(db, rosters);
    const std::vector<Hitter>& hitters = roster->second.hitters;
    std::vector<engine::LineupSlot> lineup;
    // A saved card comes first, then one made by auto_lineup; if neither can be had, the whole
    // view fails with the shortage message.
    if (const auto card = cards.find(user); card != cards.end()) {
      lineup = card->second.lineup;
    } else if (auto staff = engine::auto_lineup(hitters)) {
      lineup = std::move(*staff);
    } else {
      throw AppError::fixed(engine::roster_shortage_text(
          engine::RosterShortage::fewer_than_nine_hitters, view.teams[view.user_side].school));
    }
    // A slot holds an index into the roster's hitters, not a player id, so the card must be read
    // against the same roster it was loaded with.
    for (const engine::LineupSlot& s : lineup) view.card.push_back({hitters[s.hitter].id, s.position});

    const std::vector<std::int64_t> players = roster_player_ids({&roster->second});
    // Readiness is worked out for the day of the game, from a log that starts kWorkloadWindow days
    // before it and covers only this roster's players.
    const std::vector<Pitcher> candidates = engine::attach_readiness(
        roster->second.pitchers, load_pitch_log(db, row.year, game.day - kWorkloadWindow, &players),
        game.day);
    const std::vector<Hitter> opponents = lineup_hitters(theirs);
    // These batters are the opponents, so they are at home exactly when the user is the away side
    // (0).
    const bool batters_home = view.user_side == 0;
    // The order is a list of indexes into candidates; starters and start_odds are both filled in
    // it, so their entries line up.
    for (std::size_t i : engine::start_candidate_order(candidates)) {
      const Pitcher& p = candidates[i];
      const std::uint32_t limit = engine::start_limit(p);
      // A reliever was put in with his relief limit. As a candidate he needs his start limit, so
      // it is overwritten here and the rest of his entry is kept.
      if (ViewPlayer* known = view.players.find(p.id)) {
        known->limit = limit;
      } else {
        view.players.put(p.id, pitcher_player(p, limit));
      }
      view.starters.push_back(p.id);
      view.start_odds.push_back({p.id, engine::average_lineup_odds(opponents, p, batters_home)});
    }
  }
  // Now the user's own hitters bat, so home follows the user's side, the reverse of batters_home
  // above.
  const bool home = view.user_side == 1;
  // A span of one hitter makes the lineup average that hitter's own odds against the opposing
  // starter.
  const auto odds = [&](const Hitter& h) {
    view.bat_odds.push_back({h.id, engine::average_lineup_odds(std::span<const Hitter>(&h, 1),
                                                               theirs.starter, home)});
  };
  for (const engine::LineupEntry& e : mine.lineup) odds(e.hitter);
  for (const Hitter& h : mine.bench) odds(h);
}

void read_names(SQLite::Database& db, const GameRow& row, const TodayGame& game, GameView& view) {
  // The second condition brings in players who batted in this game but whose program_id is now
  // neither team's. Without it they would stay nameless in the view.
  SQLite::Statement st(db,
                       "SELECT id, first_name, last_name, hometown, home_state, hs_class "
                       "FROM players WHERE program_id IN (?1, ?2) "
                       "OR id IN (SELECT player_id FROM batting_lines WHERE game_id = ?3)");
  st.bind(1, game.away_id);
  st.bind(2, game.home_id);
  st.bind(3, game.id);
  while (st.executeStep()) {
    const std::int64_t id = column_i64(st, 0);
    ViewPlayer* p = view.players.find(id);
    // The query covers whole programs, so players who are not in the view are passed over.
    if (p == nullptr) continue;
    const std::string first = column_text(st, 1);
    p->last = column_text(st, 2);
    p->name = first + " " + p->last;
    // The key has the form id|First Last|Hometown, State, so a change in any of these parts gives
    // a different key.
    p->face_key = std::to_string(id) + "|" + p->name + "|" + column_text(st, 3) + ", " +
                  column_text(st, 4);
    p->class_year = engine::season_class_text(column_i64(st, 5), row.year);
  }
}

// Lines of players outside the view are dropped. A player with both kinds of line gets both, since
// each goes to its own field.
void add_season_lines(SQLite::Database& db, const GameRow& row, const TodayGame& game,
                      GameView& view) {
  for (std::int64_t program : {game.away_id, game.home_id}) {
    TeamSeasonLines lines = team_season_lines(db, program, row.year);
    for (HitterSeasonLine& line : lines.batting) {
      if (ViewPlayer* p = view.players.find(line.player_id)) p->batting = std::move(line);
    }
    for (PitcherSeasonLine& line : lines.pitching) {
      if (ViewPlayer* p = view.players.find(line.player_id)) p->pitching = std::move(line);
    }
  }
}

}  // namespace

void ViewPlayers::put(std::int64_t id, ViewPlayer player) {
  // The index offered is the place a new entry would take at the end. If the id is already known,
  // try_emplace keeps the old index, and the player is replaced without losing his place in the
  // order.
  const auto [it, added] = index_.try_emplace(id, entries_.size());
  if (added) {
    entries_.emplace_back(id, std::move(player));
  } else {
    entries_[it->second].second = std::move(player);
  }
}

// Null for an unknown id. Callers here use the pointer at once and do not hold it across a put.
ViewPlayer* ViewPlayers::find(std::int64_t id) {
  const auto it = index_.find(id);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

GameView build_game_view(SQLite::Database& db, const GameRow& row, const TodayGame& game,
                         const SidePair& sides, const engine::ManagerOptions& state,
                         bool started) {
  const std::int64_t user = require_user_program(row);
  GameView view;
  view.game_id = game.id;
  view.started = started;
  view.stage = game.stage;
  // Day div 7 rounded down, plus 1.
  view.week = game.day / engine::kDaysPerWeek + (game.day % engine::kDaysPerWeek < 0 ? 0 : 1);
  view.weekday = engine::weekday_name(game.day);
  view.user_side = user_side_of(game, user);
  // Must come before the names and season lines, which only fill in entries that exist; a put made
  // after them would replace an entry and lose them.
  for (const engine::Side& side : sides) put_side(view.players, side);
  read_teams(db, row, game, view);
  // Runs after read_teams, whose school name its error message uses, and before read_names, so
  // that starters added here get names too. Once the game has started, the card, starters and odds
  // stay empty.
  if (!started) add_pregame(db, row, game, sides, user, view);
  read_names(db, row, game, view);
  add_season_lines(db, row, game, view);
  view.state = state;
  return view;
}

}  // namespace hm::app
