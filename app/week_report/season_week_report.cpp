/*
 * Builds the week report for the user's program over a span of weeks of the regular season. The
 * asked weeks are first clamped to what has been played and turned into two days, start and end;
 * nearly every figure is then taken from the games between them or by comparing the standings at
 * the one with those at the other. The odds for both days are projected on other threads while the
 * remaining tables are read, and are collected only when the JSON is put together. Values that
 * don't exist, such as a rank or a place, become null.
 */
#include "app/week_report/season_week_report.hpp"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <boost/json.hpp>

#include "app/career/career_json.hpp"
#include "app/career/mandate.hpp"
#include "app/lib/app_error.hpp"
#include "app/preview/odds_json.hpp"
#include "app/preview/standings_odds.hpp"
#include "app/results/day_standings.hpp"
#include "app/results/fill_text.hpp"
#include "app/results/program_results.hpp"
#include "app/results/week_notes.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/rules_store.hpp"
#include "app/week_report/weekly_leaders.hpp"
#include "engine/postseason/tournament_size.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// MAX without a GROUP BY gives one row even when no game matches, so the step needs no check; the
// value is then NULL and becomes nullopt.
std::optional<std::int32_t> max_day(SQLite::Database& db, const char* sql, std::int64_t year) {
  SQLite::Statement st(db, sql);
  st.bind(1, year);
  st.executeStep();
  if (st.getColumn(0).isNull()) return std::nullopt;
  return st.getColumn(0).getInt();
}

// Places count from 1: the program at the front of the order gets 1. Before play has started the
// order means nothing yet, so there is no place.
std::optional<std::uint32_t> place_in(const std::vector<std::int64_t>& order, std::int64_t id, bool started) {
  const auto it = std::find(order.begin(), order.end(), id);
  if (!started || it == order.end()) return std::nullopt;
  return static_cast<std::uint32_t>(it - order.begin() + 1);
}

// Gives figures known at both ends of the span one common shape.
json::object before_after(json::value before, json::value after) {
  json::object o;
  o["before"] = std::move(before);
  o["after"] = std::move(after);
  return o;
}

json::array serialize_series(const std::vector<WeekSeries>& series) {
  json::array out;
  for (const WeekSeries& s : series) {
    json::object o;
    o["week"] = s.week;
    o["opponent_id"] = s.opponent_id;
    o["opponent"] = s.opponent;
    o["home"] = s.home;
    o["conference"] = s.conference;
    o["rival"] = s.rival;
    json::array games;
    for (const SeriesGame& g : s.games)
      games.push_back(json::object{{"game_id", g.game_id},
                                   {"weekday", g.weekday},
                                   {"runs_for", g.runs_for},
                                   {"runs_against", g.runs_against}});
    o["games"] = std::move(games);
    o["verdict"] = optional_json(s.verdict);
    out.push_back(std::move(o));
  }
  return out;
}

json::array serialize_race(const std::vector<RaceRow>& race) {
  json::array out;
  for (const RaceRow& r : race) {
    json::object o;
    o["program_id"] = r.program_id;
    o["school"] = r.school;
    o["conf_w"] = r.conf_w;
    o["conf_l"] = r.conf_l;
    o["w"] = r.w;
    o["l"] = r.l;
    o["place"] = r.place;
    o["prior"] = optional_json(r.prior);
    out.push_back(std::move(o));
  }
  return out;
}

json::array serialize_next(const std::vector<NextGame>& next) {
  json::array out;
  for (const NextGame& g : next) {
    json::object o;
    o["week"] = g.week;
    o["weekday"] = g.weekday;
    o["opponent_id"] = g.opponent_id;
    o["opponent"] = g.opponent;
    o["home"] = g.home;
    o["conference"] = g.conference;
    out.push_back(std::move(o));
  }
  return out;
}

// A program without a rank gives nullopt, which the report shows as null.
std::optional<std::uint32_t> rank_in(const engine::RankMap& ranks, std::int64_t id) {
  const auto it = ranks.find(id);
  return it == ranks.end() ? std::nullopt : std::optional<std::uint32_t>(it->second);
}

}  // namespace

json::object season_week_report(SQLite::Database& db, std::int32_t from_week_arg, std::int32_t to_week_arg,
                                KeptProjections* kept) {
  const GameRow row = load_game_row(db);
  const std::int64_t user = require_user_program(row);
  if (row.phase != engine::Phase::regular_season)
    throw AppError::fixed("the week report is for the regular season");
  const std::int64_t year = row.year;
  // Only games with a score count as played, so the latest result, not the calendar, limits the
  // weeks that can be reported.
  const auto last_played = max_day(
      db, "SELECT MAX(day) FROM games WHERE year = ?1 AND stage = 'regular' AND home_runs IS NOT NULL", year);
  const auto last_scheduled = max_day(db, "SELECT MAX(day) FROM games WHERE year = ?1 AND stage = 'regular'", year);
  // This has to come before the clamping, which reads last_played.
  if (!last_played) throw AppError::fixed("no games played yet");
  // Without a week left to report there is no span to build.
  if (to_week_arg < 1) throw AppError::fixed("no such week");

  const std::int32_t last_week = engine::week_of_day(*last_played);
  // With results up to week 5, asking for weeks 7 to 9 gives 5 to 5, and asking for 0 to 3 gives 1
  // to 3. After this from_week is at least 1 and never later than to_week.
  const std::int32_t to_week = std::min(to_week_arg, last_week);
  const std::int32_t from_week = from_week_arg <= 0 ? 1 : std::min(from_week_arg, to_week);
  // Weeks count from 1 but days from 0. Weeks 2 to 3 give a start of one week's days and an end of
  // three, so end is the start of the week after the span and start is 0 for week 1.
  const std::int32_t start = engine::kDaysPerWeek * (from_week - 1);
  const std::int32_t end = engine::kDaysPerWeek * to_week;

  std::int64_t conference_id = 0;
  std::string conference;
  {
    SQLite::Statement st(db,
                         "SELECT c.id, c.abbrev FROM programs p JOIN conferences c ON c.id = p.conference_id "
                         "WHERE p.id = ?1");
    st.bind(1, user);
    if (!st.executeStep()) throw SQLite::Exception("the user's program has no conference");
    conference_id = st.getColumn(0).getInt64();
    conference = st.getColumn(1).getString();
  }

  // The full schedule is kept because both ends of the report need it: the played games for the
  // results and the coming ones for the next week.
  const std::vector<ProgramGame> schedule = program_schedule(db, user, year);
  const GameRefs played = played_regular_games(schedule);
  const GameRefs span = games_between_days(played, start, end);
  const std::vector<WeekSeries> series = group_week_series(span);
  const std::uint32_t w = count_wins(span);
  // Every game in the span that isn't a win counts as a loss.
  const std::uint32_t l = static_cast<std::uint32_t>(span.size()) - w;

  std::string title;
  // Only a report on a single week can take its title from a series. A longer span, or a week
  // without such a series, gets the plain count, for example "Went 3-1".
  const WeekSeries* longest = from_week == to_week ? longest_week_series(series) : nullptr;
  if (span.empty())
    title = "Idle week";
  else if (longest)
    title = series_headline(*longest);
  else
    title = fill_text("Went {}-{}", w, l);
  // The season stops at end, not at the latest game, so a report on an earlier week shows the
  // record as it stood then.
  const GameRefs season = games_before_day(played, end);

  // The standings at start leave out the whole span and those at end take it in, so their
  // difference is what the span changed.
  const DayStandings before = standings_to_day(db, year, start);
  const DayStandings after = standings_to_day(db, year, end);
  const auto before_order = conference_order(db, conference_id, before.records, before.rpi);
  const auto after_order = conference_order(db, conference_id, after.records, after.rpi);
  const bool before_started = conference_play_started(before_order, before.records);
  const bool after_started = conference_play_started(after_order, after.records);

  // Half the sum of the leader's extra wins and the user's extra losses: a leader at 10-2 and the
  // user at 7-4 give (3 + 2) / 2 = 2.5. It stays 0 when the user has no record or the conference
  // has no order, and is 0 for the leader.
  double games_back = 0.0;
  if (after.records.contains(user) && !after_order.empty()) {
    const ProgramRecord lead = record_in(after.records, after_order.front());
    const ProgramRecord me = record_in(after.records, user);
    games_back = double((lead.conf_w - me.conf_w) + (me.conf_l - lead.conf_l)) / 2.0;
  }
  const std::vector<RaceRow> race = build_race_rows(db, after_order, after.records, before_order, before_started);
  const Rules rules = load_rules(db);
  // The number of places follows from the conference tournament rule and the number of teams in
  // the race.
  const auto berths = static_cast<std::uint32_t>(engine::tournament_places(
      engine::tournament_size(rules.conference_tournaments, race.size())));
  const auto rpi_before = rank_in(before.ranks, user);
  const auto rpi_after = rank_in(after.ranks, user);
  // Both states are projected on other threads while the rest of the report is read; the
  // odds are stored as they would be before anything after this point, even when it fails.
  PendingOdds pending_before(db, user, start, kept);
  std::optional<PendingOdds> pending_after;
  try {
    // The second projection is given the first, so the first must be built earlier; as the later
    // declaration, the second is also destroyed first.
    pending_after.emplace(db, user, end, kept, &pending_before);
    std::optional<std::uint64_t> goal_rpi;
    std::optional<engine::Pace> pace_before, pace_after;
    // Without a mandate the goal and both paces stay empty and are reported as missing.
    if (const auto mandate = coach_mandate_inputs(db, row)) {
      SQLite::Statement count(db, "SELECT COUNT(*) FROM programs");
      count.executeStep();
      const auto programs = static_cast<std::uint64_t>(count.getColumn(0).getInt64());
      goal_rpi = mandate->goal.rank;
      // A pace is worked out from a rank, so a day on which the user has none gets no pace.
      if (rpi_before) pace_before = engine::season_pace(*rpi_before, programs, rules.field, mandate->expectation);
      if (rpi_after) pace_after = engine::season_pace(*rpi_after, programs, rules.field, mandate->expectation);
    }

    // These lines cover the whole conference: the honors choose from all of them, while the user's
    // own players are picked out further down.
    const auto batting = load_week_batting(db, year, start, end, conference_id);
    const auto pitching = load_week_pitching(db, year, start, end, conference_id);
    std::optional<WeekHitterLine> honor_hitter;
    std::optional<WeekPitcherLine> honor_pitcher;
    // The honors are for one week, so a report on several weeks has none.
    if (from_week == to_week) {
      honor_hitter = pick_honor_hitter(batting);
      honor_pitcher = pick_honor_pitcher(pitching);
    }
    std::vector<WeekHitterLine> mine = keep_program_hitters(batting, user);
    // The sort comes before the top and cold hitters are chosen from this list further down.
    sort_week_hitters(mine);

    // Notes are for the last week of the span only, and the weekly ones are narrowed to the race
    // before the weekend series notes are added.
    std::vector<WeekNote> notes = filter_race_notes(weekly_notes(db, year, to_week), race);
    const engine::RankMap weekend_ranks = ranks_at_week_start(db, year, to_week, before.ranks, start);
    // In a report on one week this is the same day as start; in a longer one it is later, so the
    // ranks at the start of the span wouldn't fit the last weekend.
    const std::int32_t last_week_start = engine::kDaysPerWeek * (to_week - 1);
    for (WeekNote& n : weekend_series_notes(db, year, last_week_start, weekend_ranks)) {
      notes.push_back(std::move(n));
    }

    // When no regular week follows end, the list of next games is empty and so are the records
    // made from it.
    const auto next_week = next_regular_week(schedule, end);
    const std::vector<NextGame> next = next_week ? next_week_games(schedule, *next_week) : std::vector<NextGame>{};
    json::array next_records;
    std::unordered_set<std::int64_t> seen;
    for (const NextGame& g : next) {
      // A series lists the same opponent several times, so only the first meeting adds a record.
      // Each entry is an array of id, wins, losses and rank, in that order, with null for a
      // missing rank.
      if (!seen.insert(g.opponent_id).second) continue;
      const ProgramRecord r = record_in(after.records, g.opponent_id);
      next_records.push_back(json::array{g.opponent_id, static_cast<std::uint32_t>(r.w),
                                         static_cast<std::uint32_t>(r.l),
                                         optional_json(rank_in(after.ranks, g.opponent_id))});
    }

    json::object out;
    out["from_week"] = from_week;
    out["to_week"] = to_week;
    out["title"] = title;
    out["series"] = serialize_series(series);
    out["w"] = w;
    out["l"] = l;
    // The plain conf_w and conf_l count the span alone, while record and conf_record below count
    // the season up to end.
    out["conf_w"] = count_conference_wins(span);
    out["conf_l"] = count_conference_losses(span);
    out["record"] = json::array{count_wins(season), count_losses(season)};
    out["conf_record"] = json::array{count_conference_wins(season), count_conference_losses(season)};
    out["streak"] = current_streak(season);
    out["conference"] = conference;
    out["rpi"] = before_after(optional_json(rpi_before), optional_json(rpi_after));
    out["place"] = before_after(optional_json(place_in(before_order, user, before_started)),
                                optional_json(place_in(after_order, user, after_started)));
    out["games_back"] = games_back;
    json::object odds;
    // The projections are asked for only here, after the last read of the database in this
    // function, so they have that whole time to run.
    serialize_odds_field(odds, "before", pending_before.get());
    serialize_odds_field(odds, "after", pending_after->get());
    out["odds"] = std::move(odds);
    json::object pace;
    serialize_pace_field(pace, "before", pace_before);
    serialize_pace_field(pace, "after", pace_after);
    out["pace"] = std::move(pace);
    out["goal_rpi"] = optional_json(goal_rpi);
    json::array hitters;
    for (const WeekHitterLine& h : take_top_hitters(mine)) hitters.push_back(serialize_week_hitter(h));
    out["hitters"] = std::move(hitters);
    out["pitcher"] = serialize_week_pitcher(pick_program_pitcher(pitching, user));
    out["cold"] = serialize_week_hitter(pick_cold_hitter(mine));
    out["honor_hitter"] = serialize_week_hitter(honor_hitter);
    out["honor_pitcher"] = serialize_week_pitcher(honor_pitcher);
    out["race"] = serialize_race(race);
    out["berths"] = berths;
    out["notes"] = serialize_week_notes(notes);
    out["next"] = serialize_next(next);
    out["next_records"] = std::move(next_records);
    // True when no regular game is scheduled on day end or later, which makes this the season's
    // last report.
    out["last"] = !last_scheduled || end > *last_scheduled;
    return out;
  } catch (...) {
    // When the rest of the report fails, the projections are still collected so that their odds
    // are stored, and then the first error goes on. If collecting throws as well, that newer error
    // leaves in its place. pending_after is empty when its own construction was what failed.
    if (!pending_before.failed()) {
      pending_before.get();
      if (pending_after) pending_after->get();
    }
    throw;
  }
}

}  // namespace hm::app
