/*
 * Builds one year's standings from a single read of its games. That pass fills a tally per program
 * and gathers the game lists from which RPI, schedule strength and power ratings are computed for
 * the whole year. Each program then becomes a row under its conference, copying its tally and
 * ranks, so every tally must be complete before rows are made. Sorting, promotion lines and berths
 * come last, because they depend on the full set of rows in a conference.
 */
#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/raw_rows.hpp"
#include "app/save/column_values.hpp"
#include "app/promotion/tier_ladder.hpp"
#include "app/save/columns.hpp"
#include "app/save/rules_store.hpp"
#include "app/games/season_results.hpp"
#include "app/standings/results.hpp"
#include "app/standings/standings.hpp"
#include "engine/postseason/tournament_size.hpp"
#include "engine/power/power_ratings.hpp"
#include "engine/schedule/calendar.hpp"
#include "engine/rpi.hpp"

namespace hm::app {

namespace {

// Inclusive: an opponent ranked exactly 50 counts, 51 does not.
constexpr std::uint32_t kTopRanks = 50;
// Must stay below 32, since the results are masked with a shift inside a 32-bit value.
constexpr std::uint32_t kLastGames = 10;

// What one pass over the played games gives each program.
struct ProgramTally {
  std::uint32_t runs_for = 0;
  std::uint32_t runs_against = 0;
  // Regular-season conference games without a result; each one adds 1 to both sides.
  std::uint32_t conf_rem = 0;
  // The three batting counts come from add_batting_totals, not from the game scores.
  std::uint32_t hits = 0;
  std::uint32_t home_runs = 0;
  std::uint32_t stolen_bases = 0;
  // Wins first, losses second. Filled after the games pass, because it needs the RPI ranks of the
  // whole year.
  WinLoss vs_top50{0, 0};
  // The last ten results as bits, the newest lowest; `recent` counts them up to ten.
  std::uint32_t last_results = 0;
  std::uint32_t recent = 0;
  // Positive for a run of wins, negative for a run of losses, 0 before the first result.
  std::int32_t streak = 0;

  // Must be called from the oldest game to the newest. Win, win, loss leaves the bits 110, recent
  // 3 and streak -1.
  void result(bool won) {
    // The mask, 1023 for ten games, drops the eleventh result back as a new one is shifted in.
    last_results = ((last_results << 1) | (won ? 1u : 0u)) & ((1u << kLastGames) - 1);
    recent = std::min(recent + 1, kLastGames);
    if (won) {
      // A change of direction restarts the count: a win after a streak of -3 gives 1, not -2.
      streak = streak > 0 ? streak + 1 : 1;
    } else {
      streak = streak < 0 ? streak - 1 : -1;
    }
  }
  // Each set bit is a win and no more than `recent` bits can be set, so the subtraction cannot
  // wrap. Bits 110 with recent 3 give 2-1.
  WinLoss last10() const {
    const auto wins = static_cast<std::uint32_t>(std::popcount(last_results));
    return {wins, recent - wins};
  }
};

using Tallies = std::unordered_map<std::int64_t, ProgramTally>;

// One side's view of a game, so each played regular-season game yields two entries; the day lets
// prior_ranks cut the list by week.
struct RegularEntry {
  engine::PlayedGame game;
  std::int32_t day;
};

// The year's games in one pass: the played ones in day and id order feed the runs, results
// and power-rating games, the regular-season ones the entries of the prior ranks, the
// unplayed ones the conference games left.
struct YearGames {
  SeasonResults results;  // as load_season_results reads it
  // The regular season's games alone, once it is over and postseason games were played;
  // until then `results` holds exactly these.
  SeasonResults regular_results;
  // One entry per played game, postseason included.
  std::vector<engine::GameScore> scores;
  std::vector<RegularEntry> regular;
  // Separates two states: prior ranks exist only while this is true, a final seeding only while it
  // is false.
  bool unplayed_regular = false;
  bool postseason_played = false;
};

// A played game held back until the whole query is read, so that the results can be added in id
// order although the rows arrive in day order.
struct IdGame {
  std::int64_t id, home, away;
  bool home_won, conference, regular;
};

// Adds to `tallies` rather than resetting them, so the caller passes an empty map. Day order is
// what makes the streaks and last ten results correct.
YearGames read_year_games(SQLite::Database& db, std::int64_t year, Tallies& tallies) {
  SQLite::Statement st(db,
                       "SELECT id, home_id, away_id, home_runs, away_runs, day, "
                       "stage = 'regular', conference FROM games WHERE year = ?1 "
                       "ORDER BY day, id");
  st.bind(1, year);
  YearGames out;
  std::vector<IdGame> by_id;
  while (st.executeStep()) {
    const std::int64_t home = column_i64(st, 1);
    const std::int64_t away = column_i64(st, 2);
    const bool regular = season_columns::flag(st, 6);
    const bool conference = season_columns::flag(st, 7);
    // A null home score marks an unplayed game. It can only add to the games left and must not
    // reach the score handling below.
    if (st.isColumnNull(3)) {
      out.unplayed_regular = out.unplayed_regular || regular;
      if (regular && conference) {
        tallies[home].conf_rem += 1;
        tallies[away].conf_rem += 1;
      }
      continue;
    }
    // Here `home_runs` is the home side's score, unlike the field of the same name in the tally.
    const std::uint32_t home_runs = season_columns::u32(st, 3);
    const std::uint32_t away_runs = season_columns::u32(st, 4);
    const bool home_won = away_runs < home_runs;
    ProgramTally& h = tallies[home];
    h.runs_for += home_runs;
    h.runs_against += away_runs;
    h.result(home_won);
    ProgramTally& a = tallies[away];
    a.runs_for += away_runs;
    a.runs_against += home_runs;
    a.result(!home_won);
    out.scores.push_back({home, away, home_runs, away_runs});
    by_id.push_back({column_i64(st, 0), home, away, home_won, conference, regular});
    out.postseason_played = out.postseason_played || !regular;
    if (regular) {
      const std::int32_t day = season_columns::i32(st, 5);
      // The same game from both sides, with the result inverted; the last value is true for the
      // home side's entry.
      out.regular.push_back({{home, away, home_won, true}, day});
      out.regular.push_back({{away, home, !home_won, false}, day});
    }
  }
  // From here on the order is by id, not by day; the streaks are already done.
  std::sort(by_id.begin(), by_id.end(), [](const IdGame& x, const IdGame& y) { return x.id < y.id; });
  out.results.games.reserve(by_id.size() * 2);
  for (const IdGame& g : by_id) add_played_game(out.results, g.home, g.away, g.home_won, g.conference);
  // Otherwise regular_results stays empty and final_seeding reads `results` instead, which then
  // holds no postseason game.
  if (!out.unplayed_regular && out.postseason_played) {
    for (const IdGame& g : by_id) {
      if (g.regular) add_played_game(out.regular_results, g.home, g.away, g.home_won, g.conference);
    }
  }
  return out;
}

// What the conference tournaments are seeded on: the regular season's records and RPI.
struct Seeding {
  std::unordered_map<std::int64_t, ProgramRecord> records;
  engine::RpiMap rpi;
};

// Only once every regular-season game has a result: until then the order can still change.
std::optional<Seeding> final_seeding(const YearGames& games, const engine::RpiMap& rpi) {
  // The second test is needed because a year with no regular-season games at all also has none
  // unplayed.
  if (games.unplayed_regular || games.regular.empty()) return std::nullopt;
  if (!games.postseason_played) return Seeding{games.results.records, rpi};
  // The given RPI includes postseason games by now, so it is computed again from the regular
  // season alone.
  return Seeding{games.regular_results.records, engine::rpi_map(games.regular_results.games)};
}

// Ranks before the latest game week: only while the regular season runs and once a week
// before the latest one has results.
engine::RankMap prior_ranks(const YearGames& games) {
  const std::vector<RegularEntry>& regular = games.regular;
  if (regular.empty() || !games.unplayed_regular) return {};
  // The query's day order puts the latest day at the back. Integer division finds the start of its
  // week: with seven-day weeks, day 23 gives 23 / 7 * 7 = 21, so only days up to 20 count.
  const std::int32_t cutoff = regular.back().day / engine::kDaysPerWeek * engine::kDaysPerWeek;
  // The latest results are still in the first week, so there is no earlier week to rank.
  if (cutoff <= 0) return {};
  std::vector<engine::PlayedGame> before;
  before.reserve(regular.size());
  for (const RegularEntry& e : regular) {
    if (e.day < cutoff) before.push_back(e.game);
  }
  return program_rank_map(before);
}

// The year's hits, home runs and steals of every program, from the line totals the box-line
// triggers keep.
void add_batting_totals(SQLite::Database& db, std::int64_t year, Tallies& tallies) {
  RawRows rows(db, "SELECT program_id, h, hr, sb FROM team_line_totals WHERE year = ?1");
  rows.bind(1, year);
  while (rows.step()) {
    // Creates a tally for a program that has batting totals but no game in the year.
    ProgramTally& t = tallies[rows.i64(0)];
    t.hits += rows.u32(1);
    t.home_runs += rows.u32(2);
    t.stolen_bases += rows.u32(3);
  }
}

// A program missing from the ranks gives nullopt, which sort_rows places after the ranked ones.
std::optional<std::uint32_t> rank_of(const engine::RankMap& ranks, std::int64_t id) {
  const auto it = ranks.find(id);
  if (it == ranks.end()) return std::nullopt;
  return it->second;
}

// The member pointer chooses which figure to rank, so the rating and the schedule strength share
// this code.
engine::RankMap rank_power(const std::unordered_map<std::int64_t, engine::PowerRating>& power,
                           double engine::PowerRating::*metric) {
  std::vector<std::pair<std::int64_t, double>> values;
  values.reserve(power.size());
  for (const auto& [id, p] : power) values.emplace_back(id, p.*metric);
  return engine::rank_descending(std::move(values));
}

// `tier IS NULL` is 0 or 1 in SQL, which puts conferences without a tier last. The order set here
// is the order build_standings returns.
std::vector<ConferenceStandings> read_conferences(SQLite::Database& db) {
  SQLite::Statement st(db,
                       "SELECT id, name, abbrev, tier FROM conferences "
                       "ORDER BY tier IS NULL, tier, name");
  std::vector<ConferenceStandings> out;
  while (st.executeStep()) {
    ConferenceStandings c;
    c.conference_id = column_i64(st, 0);
    c.name = column_text(st, 1);
    c.abbrev = column_text(st, 2);
    if (const auto tier = column_optional_i64(st, 3)) c.tier = static_cast<std::uint32_t>(*tier);
    out.push_back(std::move(c));
  }
  return out;
}

// Conference first, then (without promotion) overall record, then RPI rank, unranked last,
// then program id.
void sort_rows(std::vector<StandingsRow>& rows, bool overall_counts) {
  std::stable_sort(rows.begin(), rows.end(), [&](const StandingsRow& a, const StandingsRow& b) {
    const int k = compare_record_keys(record_key(a.conf_w, a.conf_l, a.w, a.l),
                                      record_key(b.conf_w, b.conf_l, b.w, b.l), overall_counts);
    if (k != 0) return k < 0;
    if (a.rpi_rank != b.rpi_rank) {
      // The ranks differ, so at most one is missing, and the row that has one goes first. Two
      // missing ranks compare equal and fall through to the id.
      if (!a.rpi_rank || !b.rpi_rank) return a.rpi_rank.has_value();
      return *a.rpi_rank < *b.rpi_rank;
    }
    return a.program_id < b.program_id;
  });
}

// Conferences outside the ladder, or a ladder with a single rung, keep their default lines.
void set_promotion_lines(ConferenceStandings& c, std::uint8_t promotion,
                         const std::unordered_map<std::int64_t, std::size_t>& ladder) {
  const auto rung = ladder.find(c.conference_id);
  if (ladder.size() < 2 || rung == ladder.end()) return;
  // At most half the rows may move, so the two zones cannot overlap: 7 rows with promotion 4 give
  // min(3, 4) = 3.
  const auto m = std::min<std::uint32_t>(static_cast<std::uint32_t>(c.rows.size() / 2), promotion);
  // Rung 0 has nowhere to go up and the last rung nowhere to go down. On a ladder of three, only
  // the middle rung gets both lines.
  c.up = rung->second == 0 ? 0 : m;
  c.down = rung->second + 1 >= ladder.size() ? 0 : m;
}

// With the regular season over the race is decided by the seeding order, tie-breaks and
// all: the places that go are clinched and the rest are out. Before that a program tied
// at the cut line stays alive.
void set_berths(ConferenceStandings& c, engine::ConferenceTournaments rule, bool overall_counts,
                const std::optional<Seeding>& seeding) {
  c.berths = static_cast<std::uint32_t>(
      engine::tournament_places(engine::tournament_size(rule, c.rows.size())));
  // Without a cut line inside the table every row keeps its default status. This also keeps the
  // slice of the first `berths` ids below shorter than the table.
  if (c.berths == 0 || c.berths >= c.rows.size()) return;
  if (seeding) {
    std::vector<std::int64_t> ids;
    ids.reserve(c.rows.size());
    for (const StandingsRow& r : c.rows) ids.push_back(r.program_id);
    const std::vector<std::int64_t> order =
        standing_order(std::move(ids), seeding->records, seeding->rpi, overall_counts);
    const std::vector<std::int64_t> going(order.begin(), order.begin() + c.berths);
    // Rows are matched by id because the seeding order can differ from the displayed order, which
    // includes postseason results.
    for (StandingsRow& r : c.rows) {
      const bool goes = std::find(going.begin(), going.end(), r.program_id) != going.end();
      r.berth = goes ? engine::BerthStatus::clinched : engine::BerthStatus::out;
    }
    return;
  }
  // Lines are built in row order so that status[i] belongs to rows[i].
  std::vector<engine::BerthLine> lines;
  lines.reserve(c.rows.size());
  for (const StandingsRow& r : c.rows) lines.push_back({r.conf_w, r.conf_l, r.conf_rem});
  const std::vector<engine::BerthStatus> status = engine::berth_status(lines, c.berths);
  for (std::size_t i = 0; i < c.rows.size(); ++i) c.rows[i].berth = status[i];
}

}  // namespace

std::vector<ConferenceStandings> build_standings(SQLite::Database& db, std::int64_t year) {
  Tallies tallies;
  const YearGames played = read_year_games(db, year, tallies);
  const SeasonResults& results = played.results;
  const engine::RankMap prior = prior_ranks(played);
  add_batting_totals(db, year, tallies);

  const auto rpi = engine::compute_rpi(results.games);
  engine::RpiMap rpi_values;
  std::vector<std::pair<std::int64_t, double>> sos_values;
  rpi_values.reserve(rpi.size());
  sos_values.reserve(rpi.size());
  for (const auto& [id, e] : rpi) {
    rpi_values.emplace(id, e.rpi);
    // Opponents' winning percentage weighs twice their opponents': .600 and .540 give (1.2 + 0.54)
    // / 3 = .580.
    sos_values.emplace_back(id, (2.0 * e.owp + e.oowp) / 3.0);
  }
  const engine::RankMap rpi_rank = rank_by_rpi(rpi_values);
  const engine::RankMap sos_rank = engine::rank_descending(std::move(sos_values));

  // Each entry credits only its own program. Opponents are judged by their rank over all results
  // so far, not by their rank on the day of the game.
  for (const engine::PlayedGame& g : results.games) {
    const auto opponent = rpi_rank.find(g.opponent_id);
    if (opponent == rpi_rank.end() || opponent->second > kTopRanks) continue;
    WinLoss& top = tallies[g.program_id].vs_top50;
    (g.won ? top.first : top.second) += 1;
  }

  const auto power = engine::compute_power_ratings(played.scores);
  const engine::RankMap power_rank = rank_power(power, &engine::PowerRating::rating);
  const engine::RankMap power_sos_rank = rank_power(power, &engine::PowerRating::sos);

  std::vector<ConferenceStandings> conferences = read_conferences(db);
  // Holds positions in `conferences`, so that vector must not be reordered or shrunk until all
  // rows are attached.
  std::unordered_map<std::int64_t, std::size_t> conference_at;
  for (std::size_t i = 0; i < conferences.size(); ++i) {
    conference_at.emplace(conferences[i].conference_id, i);
  }

  // The conference stored for the requested year wins over the program's current one; the left
  // join keeps programs without a season row.
  SQLite::Statement programs(db,
                             "SELECT p.id, p.school, COALESCE(s.conference_id, p.conference_id) "
                             "FROM programs p LEFT JOIN seasons s "
                             "ON s.program_id = p.id AND s.year = ?1");
  programs.bind(1, year);
  while (programs.executeStep()) {
    const auto conference = conference_at.find(column_i64(programs, 2));
    // A program whose conference was not read gets no row.
    if (conference == conference_at.end()) continue;
    StandingsRow r;
    r.program_id = column_i64(programs, 0);
    r.school = column_text(programs, 1);
    const ProgramRecord record = record_of(results, r.program_id);
    r.w = static_cast<std::uint32_t>(record.w);
    r.l = static_cast<std::uint32_t>(record.l);
    r.conf_w = static_cast<std::uint32_t>(record.conf_w);
    r.conf_l = static_cast<std::uint32_t>(record.conf_l);
    r.rpi_rank = rank_of(rpi_rank, r.program_id);
    r.rpi_prior = rank_of(prior, r.program_id);
    if (const auto it = rpi.find(r.program_id); it != rpi.end()) r.rpi = it->second.rpi;
    r.sos_rank = rank_of(sos_rank, r.program_id);
    // Without a tally the row keeps its default figures.
    if (const auto it = tallies.find(r.program_id); it != tallies.end()) {
      const ProgramTally& t = it->second;
      r.vs_top50 = t.vs_top50;
      r.runs_for = t.runs_for;
      r.runs_against = t.runs_against;
      r.hits = t.hits;
      r.home_runs = t.home_runs;
      r.stolen_bases = t.stolen_bases;
      r.conf_rem = t.conf_rem;
      r.last10 = t.last10();
      r.streak = t.streak;
    }
    if (const auto it = power.find(r.program_id); it != power.end()) {
      const engine::PowerRating& p = it->second;
      // Both rank maps are built from the ids in `power`; at() would throw if one were missing.
      // The last value is wins above expectation: 30 wins against 26.5 expected give 3.5, so r.w
      // must be set first.
      r.power = StandingsPower{power_rank.at(r.program_id), p.rating, p.off, p.def, p.sos,
                               power_sos_rank.at(r.program_id),
                               static_cast<double>(r.w) - p.expected_wins};
    }
    conferences[conference->second].rows.push_back(std::move(r));
  }

  const Rules rules = load_rules(db);
  const auto ladder = tier_index_by_conference(db);
  const std::optional<Seeding> seeding = final_seeding(played, rpi_values);
  for (ConferenceStandings& c : conferences) {
    // The overall record breaks ties only while promotion is off, and set_berths gets the same
    // condition so that table and berths follow one rule.
    sort_rows(c.rows, rules.promotion == 0);
    set_promotion_lines(c, rules.promotion, ladder);
    set_berths(c, rules.conference_tournaments, rules.promotion == 0, seeding);
  }
  // Safe to shrink only now, as the stored positions are no longer used.
  std::erase_if(conferences, [](const ConferenceStandings& c) { return c.rows.empty(); });
  return conferences;
}

}  // namespace hm::app
