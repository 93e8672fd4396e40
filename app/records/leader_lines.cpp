/*
 * Turns season rows, closed or live, into the lines that boards rank. A closed season brings its
 * stored value; a live one is valued here from its box-line totals, fielding, listed position and
 * the league context of the year. Each season gets its fip_base from that context, then becomes
 * either a leader line of its own, with minimums scaled by team games, or part of a career sum
 * held in CareerSums. load_leader_lines runs that path for a span and scope, while
 * load_live_season yields only the unfinished year with its game counts.
 */
#include "app/records/leader_lines.hpp"

#include <map>
#include <unordered_map>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/raw_rows.hpp"
#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"
#include "app/save/row_collectors.hpp"
#include "app/save/stored_texts.hpp"
#include "app/stats/fielding_lines.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/season_lines.hpp"
#include "engine/stats/thousandths.hpp"

namespace hm::app {

namespace {

using engine::Scope;
using engine::Span;

constexpr double kSeasonPaPerGame = 2.0;
constexpr double kSeasonOutsPerGame = 3.0;
// Career minimums are flat: they are set once per player and do not grow with the number of
// seasons added. 300 outs are 100 innings.
constexpr double kCareerPa = 300.0;
constexpr double kCareerOuts = 300.0;

// Closed seasons count their w + l; the live season its games played so far, any stage.
TeamGames team_games(SQLite::Database& db, const Span& span, std::int64_t current_year) {
  TeamGames games;
  // One season's rows through the index of years.
  const bool one_year = span.kind == Span::Kind::season;
  SQLite::Statement closed(db, one_year ? "SELECT program_id, year, w + l FROM seasons WHERE year = ?1"
                                        : "SELECT program_id, year, w + l FROM seasons");
  // Only the one-year text has a ?1, so binding without this test would fail on the all-years
  // statement.
  if (one_year) closed.bind(1, span.year);
  bool current_closed = false;
  while (closed.executeStep()) {
    const std::int64_t year = column_i64(closed, 1);
    games[{column_i64(closed, 0), year}] = season_columns::u32(closed, 2);
    // One row of the current year, from whichever program, is enough to treat that year as closed
    // and leave its games uncounted below.
    current_closed = current_closed || year == current_year;
  }
  // The games table is needed only when the span takes in the current year and no seasons row of
  // it was met.
  if ((span.kind == Span::Kind::season && span.year != current_year) || current_closed) return games;

  // Each game played counts for both its teams, read in one pass over the year's games.
  SQLite::Statement live(db, "SELECT home_id, away_id FROM games WHERE year = ?1 AND home_runs IS NOT NULL");
  live.bind(1, current_year);
  // A program's entry starts at zero on first sight, so 3 home games and 2 away games end as 5. A
  // program without a played game gets no entry.
  std::unordered_map<std::int64_t, std::uint32_t> played;
  while (live.executeStep()) {
    ++played[column_i64(live, 0)];
    ++played[column_i64(live, 1)];
  }
  for (const auto& [program, count] : played) games[{program, current_year}] = count;
  return games;
}

// Sums through a list of member pointers: a count added to BattingLine stays out of career totals
// until it is listed here too.
void add_counts(engine::BattingLine& into, const engine::BattingLine& b) {
  std::uint32_t engine::BattingLine::*const fields[] = {
      &engine::BattingLine::g,  &engine::BattingLine::pa,      &engine::BattingLine::ab,
      &engine::BattingLine::r,  &engine::BattingLine::h,       &engine::BattingLine::doubles,
      &engine::BattingLine::triples, &engine::BattingLine::hr, &engine::BattingLine::rbi,
      &engine::BattingLine::bb, &engine::BattingLine::so,      &engine::BattingLine::hbp,
      &engine::BattingLine::sb, &engine::BattingLine::cs,      &engine::BattingLine::sf};
  for (auto field : fields) into.*field += b.*field;
}

void add_counts(engine::PitchingLine& into, const engine::PitchingLine& p) {
  std::uint32_t engine::PitchingLine::*const fields[] = {
      &engine::PitchingLine::g,  &engine::PitchingLine::gs, &engine::PitchingLine::w,
      &engine::PitchingLine::l,  &engine::PitchingLine::sv, &engine::PitchingLine::outs,
      &engine::PitchingLine::h,  &engine::PitchingLine::r,  &engine::PitchingLine::er,
      &engine::PitchingLine::bb, &engine::PitchingLine::so, &engine::PitchingLine::hr,
      &engine::PitchingLine::hbp};
  for (auto field : fields) into.*field += p.*field;
  // Kept out of the list because it is not an integer count. Each season's share is already
  // weighted by its outs, so shares simply add: 90 outs at a constant of 3.1 give 93, 30 outs at
  // 3.4 give 34, and the career holds 127 over 120 outs.
  into.fip_base += p.fip_base;
}

void add_value(engine::PlayerValue& into, const engine::PlayerValue& v) {
  into.batting_runs += v.batting_runs;
  into.fielding_runs += v.fielding_runs;
  into.positional_runs += v.positional_runs;
  into.pitching_runs += v.pitching_runs;
  into.replacement_runs += v.replacement_runs;
  // Career war is the sum of the seasons' war, not worked out again from the summed runs.
  into.war += v.war;
  into.arm_runs += v.arm_runs;
  into.framing_runs += v.framing_runs;
}

// The value of a live season line, worked out against the year's league so far.
engine::PlayerValue live_value(const engine::SeasonWar& row, std::int64_t current_year,
                               const LeagueContexts& contexts, const FieldingLineMap& live_fielding,
                               const std::unordered_map<std::int64_t, std::string>& positions) {
  const auto text = positions.find(row.player_id);
  // A player with no position text is valued as a DH.
  const engine::Position listed = parse_position_column(
      text == positions.end() ? std::nullopt : std::optional(text->second), engine::Position::DH);
  // A lasting empty list lets the call below pass either branch by reference, without copying a
  // player's fielding.
  static const std::vector<engine::FieldingLine> kNoFielding;
  const auto fielding = live_fielding.find(row.player_id);
  return engine::season_war_value(context_of(contexts, current_year), current_year, row.program_id, listed,
                                  row.batting, row.pitching,
                                  fielding == live_fielding.end() ? kNoFielding : fielding->second);
}

}  // namespace

ProgramConferences load_program_conferences(SQLite::Database& db) {
  ProgramConferences conference_of;
  SQLite::Statement programs(db, "SELECT id, conference_id FROM programs");
  while (programs.executeStep()) {
    conference_of[column_i64(programs, 0)] = column_optional_i64(programs, 1);
  }
  return conference_of;
}

// A program without a conference holds an empty optional, which equals no id, so it falls outside
// every conference scope, as does a program missing from the map.
bool in_scope(const Scope& scope, std::int64_t program_id, const ProgramConferences& conference_of) {
  switch (scope.kind) {
    case Scope::Kind::national: return true;
    case Scope::Kind::program: return program_id == scope.id;
    case Scope::Kind::conference: {
      const auto found = conference_of.find(program_id);
      return found != conference_of.end() && found->second == scope.id;
    }
  }
  return false;
}

void add_to_career(engine::LeaderLine& c, const SeasonLine& s, bool fresh) {
  // Must run before the year comparisons below: a new line's years have to start from a real
  // season, or the minimum would be taken against the default.
  if (fresh) {
    c.player_id = s.player_id;
    c.program_id = s.program_id;
    c.first_season = c.last_season = s.year;
    c.min_pa = kCareerPa;
    c.min_outs = kCareerOuts;
  }
  add_counts(c.batting, s.batting);
  add_counts(c.pitching, s.pitching);
  add_value(c.value, s.value);
  c.first_season = std::min(c.first_season, s.year);
  // Seasons may come in any order. Adding 2003, 2001, then 2003 with another program gives the
  // years 2001 to 2003 and the program of the last one added.
  if (s.year >= c.last_season) {
    c.last_season = s.year;
    c.program_id = s.program_id;
  }
}

void CareerSums::add(const SeasonLine& s) {
  // A player already present, seeded ones included, is not fresh, so the program, years and
  // minimums held so far stay as the starting point.
  auto [it, fresh] = by_player_.try_emplace(s.player_id);
  add_to_career(it->second, s, fresh);
}

// Replaces whatever was summed for the player, so a seed has to come before that player's later
// seasons.
void CareerSums::seed(const engine::LeaderLine& career) { by_player_[career.player_id] = career; }

std::vector<engine::LeaderLine> CareerSums::lines() const {
  std::vector<engine::LeaderLine> out;
  out.reserve(by_player_.size());
  for (const auto& [player, line] : by_player_) out.push_back(line);
  return out;
}

namespace {

// The live year's lines by player and program as the box-line triggers keep them, read
// raw: batting counts from column 2, pitching from column 17, its def in thousandths last.
constexpr const char* kLiveLines =
    "SELECT player_id, program_id, b_g, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, "
    "sf, p_g, p_gs, p_w, p_l, p_sv, p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr, p_hbp, p_def "
    "FROM player_line_totals WHERE year = ?1 ORDER BY player_id, program_id";

// load_season_war's seasons of a year that is not closed: its live lines alone.
std::vector<engine::SeasonWar> live_lines(SQLite::Database& db, std::int64_t year) {
  std::vector<engine::SeasonWar> out;
  RawRows row(db, kLiveLines);
  row.bind(1, year);
  while (row.step()) {
    engine::SeasonWar& s = out.emplace_back();
    s.player_id = row.i64(0);
    s.program_id = row.i64(1);
    s.year = year;
    // Reads by position from column 2 on, so the column order of kLiveLines must match what this
    // reader expects.
    read_raw_counts(row, 2, s);
    // No stored value marks the season as one whose value the caller must work out.
    s.value.reset();
  }
  return out;
}

// The listed positions of the year's players, by id: only theirs, where the table holds
// every player of the save.
std::unordered_map<std::int64_t, std::string> live_positions(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement players(db,
                            "SELECT id, position FROM players WHERE id IN "
                            "(SELECT player_id FROM player_line_totals WHERE year = ?1)");
  players.bind(1, year);
  return collect_id_names(players);
}

}  // namespace

LiveSeason load_live_season(SQLite::Database& db, std::int64_t current_year, std::optional<std::int64_t> program) {
  LiveSeason live;
  if (season_archived(db, current_year)) return live;
  const Span this_season{Span::Kind::season, current_year};
  // Loaded before the lines are checked, so the game counts are returned even when no player has a
  // line yet.
  live.games = team_games(db, this_season, current_year);

  const std::vector<engine::SeasonWar> rows = program ? load_live_program_lines(db, current_year, *program)
                                                      : live_lines(db, current_year);
  if (rows.empty()) return live;  // before the first game: nothing to value
  LeagueContexts contexts;
  // Without a context the map stays empty, and the lines below keep the fip_base they were read
  // with.
  if (auto context = load_league_context(db, current_year, current_year)) contexts.emplace(current_year, *context);
  FieldingLineMap live_fielding;
  std::unordered_map<std::int64_t, std::string> positions;
  if (program) {
    // Only the program's players: each one's fielding of the year and position.
    FieldingLinesReader fielding(db, ByPlayerYear{0, current_year}, current_year);
    SQLite::Statement position(db, "SELECT id, position FROM players WHERE id = ?1");
    for (const engine::SeasonWar& row : rows) {
      // Fielding is loaded by player and year, not by program, so one load serves each of the
      // player's rows.
      if (live_fielding.contains(row.player_id)) continue;
      FieldingLineMap one = fielding.load(ByPlayerYear{row.player_id, current_year}, contexts);
      if (auto lines = one.find(row.player_id); lines != one.end()) live_fielding.emplace(row.player_id, std::move(lines->second));
      // The statement is reused for each player, and SQLite refuses a new binding on a stepped
      // statement until it is reset.
      position.reset();
      position.bind(1, row.player_id);
      positions.merge(collect_id_names(position));
    }
  } else {
    live_fielding = load_fielding_lines(db, ByYear{current_year}, current_year, contexts);
    positions = live_positions(db, current_year);
  }

  live.lines.reserve(rows.size());
  for (const engine::SeasonWar& row : rows) {
    SeasonLine& s = live.lines.emplace_back();
    s.player_id = row.player_id;
    s.program_id = row.program_id;
    s.year = row.year;
    s.batting = row.batting;
    s.pitching = row.pitching;
    s.value = live_value(row, current_year, contexts, live_fielding, positions);
    if (const engine::LeagueContext* c = context_of(contexts, row.year)) {
      // Innings times the league's constant: 90 outs at 3.1 give 93.
      s.pitching.fip_base = static_cast<double>(s.pitching.outs) * c->fip_constant / 3.0;
    }
  }
  return live;
}

engine::LeaderLine to_leader_line(const SeasonLine& s, std::uint32_t team_games) {
  // An unknown or zero game count is taken as one game, so the minimums never drop to zero: 0
  // games ask for 2 plate appearances and 3 outs, 50 games for 100 and 150.
  const double g = team_games == 0 ? 1.0 : static_cast<double>(team_games);
  engine::LeaderLine line;
  line.value = s.value;
  line.player_id = s.player_id;
  line.program_id = s.program_id;
  line.first_season = line.last_season = s.year;
  line.pitching = s.pitching;
  line.min_pa = kSeasonPaPerGame * g;
  line.min_outs = kSeasonOutsPerGame * g;
  line.batting = s.batting;
  return line;
}

engine::Position parse_position_column(const std::optional<std::string>& text,
                                       engine::Position fallback) {
  return text ? stored_position(*text) : fallback;
}

std::vector<engine::LeaderLine> load_leader_lines(SQLite::Database& db, const Span& span,
                                                  const Scope& scope, std::int64_t current_year) {
  const ProgramConferences conference_of = load_program_conferences(db);

  // Careers use the flat minimums, so no game counts are read for them.
  const TeamGames games = span.kind == Span::Kind::career ? TeamGames{} : team_games(db, span, current_year);
  const LeagueContexts contexts = load_league_totals(db, current_year);

  // The live season's values are worked out from its box lines and fielding.
  FieldingLineMap live_fielding;
  std::unordered_map<std::int64_t, std::string> positions;
  // Career and best-season spans cover all years, the current one included; a single season needs
  // the live inputs only when it is the current year.
  const bool takes_current = span.kind != Span::Kind::season || span.year == current_year;
  if (takes_current && !season_archived(db, current_year)) {
    live_fielding = load_fielding_lines(db, ByYear{current_year}, current_year, contexts);
    positions = live_positions(db, current_year);
  }

  const std::optional<std::int64_t> year_filter =
      span.kind == Span::Kind::season ? std::optional(span.year) : std::nullopt;
  const std::vector<engine::SeasonWar> rows = load_season_war(db, year_filter, current_year);
  const bool career = span.kind == Span::Kind::career;
  CareerSums careers;
  std::vector<engine::LeaderLine> lines;
  if (!career) lines.reserve(rows.size());
  // One object is reused for all rows, so each field has to be assigned again on every pass.
  SeasonLine s;
  for (const engine::SeasonWar& row : rows) {
    if (!in_scope(scope, row.program_id, conference_of)) continue;
    s.player_id = row.player_id;
    s.program_id = row.program_id;
    s.year = row.year;
    s.batting = row.batting;
    s.pitching = row.pitching;
    // Clears the previous row's value, which a row with neither a stored nor a live value would
    // otherwise inherit.
    s.value = {};
    // A stored value wins even for the current year; only a current-year row without one is valued
    // live.
    if (row.value) {
      s.value = *row.value;
    } else if (row.year == current_year) {
      s.value = live_value(row, current_year, contexts, live_fielding, positions);
    }
    if (const engine::LeagueContext* c = context_of(contexts, row.year)) {
      s.pitching.fip_base = static_cast<double>(s.pitching.outs) * c->fip_constant / 3.0;
    }
    if (career) {
      careers.add(s);
    } else {
      // A season with no game count passes 0, which to_leader_line treats as one game.
      const auto g = games.find({s.program_id, s.year});
      lines.push_back(to_leader_line(s, g == games.end() ? 0 : g->second));
    }
  }
  return career ? careers.lines() : lines;
}

}  // namespace hm::app
