/*
 * Narrows one program's schedule step by step: scored regular games first, then a range of days,
 * then counts, a streak or series grouped by week and opponent. The lists passed between these
 * steps hold references into the caller's ProgramGame vector, which must outlive them and must not
 * be resized meanwhile. The look ahead to the next week starts again from the full schedule,
 * because it needs the games that the first step leaves out.
 */
#include "app/results/program_results.hpp"

#include "app/results/fill_text.hpp"

namespace hm::app {

// A game without both scores gives false, the same answer as a defeat, so callers that count
// losses must filter to played games first.
bool game_won(const ProgramGame& g) {
  return g.runs_for && g.runs_against && *g.runs_for > *g.runs_against;
}

GameRefs played_regular_games(const std::vector<ProgramGame>& games) {
  GameRefs out;
  for (const ProgramGame& g : games)
    if (g.stage == "regular" && g.runs_for) out.emplace_back(g);
  return out;
}

// The end day is left out so that adjoining ranges share no game: 7 to 14 takes days 7 through 13,
// and 14 to 21 starts on the next one.
GameRefs games_between_days(const GameRefs& played, std::int32_t start, std::int32_t end) {
  GameRefs out;
  for (const ProgramGame& g : played)
    if (g.day >= start && g.day < end) out.emplace_back(g);
  return out;
}

GameRefs games_before_day(const GameRefs& played, std::int32_t end) {
  GameRefs out;
  for (const ProgramGame& g : played)
    if (g.day < end) out.emplace_back(g);
  return out;
}

namespace {

// A loss is whatever game_won rejects, so wins and losses add up to the number of games looked at.
std::uint32_t count_if_games(const GameRefs& games, bool conference_only, bool wins) {
  std::uint32_t n = 0;
  for (const ProgramGame& g : games)
    if ((!conference_only || g.conference) && game_won(g) == wins) ++n;
  return n;
}

}  // namespace

std::uint32_t count_wins(const GameRefs& games) { return count_if_games(games, false, true); }
std::uint32_t count_losses(const GameRefs& games) { return count_if_games(games, false, false); }
std::uint32_t count_conference_wins(const GameRefs& games) { return count_if_games(games, true, true); }
std::uint32_t count_conference_losses(const GameRefs& games) {
  return count_if_games(games, true, false);
}

// Walks back from the newest game until the result changes, so the list must be in playing order.
// Win, loss, loss gives -2.
std::int32_t current_streak(const GameRefs& games) {
  if (games.empty()) return 0;
  const bool last = game_won(games.back());
  std::int32_t n = 0;
  for (auto it = games.rbegin(); it != games.rend() && game_won(*it) == last; ++it) ++n;
  return last ? n : -n;
}

namespace {

std::uint32_t series_wins(const WeekSeries& s) {
  std::uint32_t w = 0;
  for (const SeriesGame& g : s.games)
    if (g.runs_for > g.runs_against) ++w;
  return w;
}

}  // namespace

// Sweeps are tested first, since 3-0 would also pass the w > l test. The program's own wins come
// first in the text, so losing all three reads "Swept 0-3".
std::string series_verdict(const WeekSeries& s) {
  const std::uint32_t w = series_wins(s);
  const std::uint32_t l = static_cast<std::uint32_t>(s.games.size()) - w;
  if (l == 0) return fill_text("Swept {}-0", w);
  if (w == 0) return fill_text("Swept 0-{}", l);
  if (w > l) return fill_text("Won series {}-{}", w, l);
  if (w < l) return fill_text("Lost series {}-{}", w, l);
  return fill_text("Split {}-{}", w, l);
}

std::vector<WeekSeries> group_week_series(const GameRefs& games) {
  std::vector<WeekSeries> out;
  for (const ProgramGame& g : games) {
    // Only the latest series is compared, so games against A, A, B, A in one week make three
    // series, not two.
    if (out.empty() || out.back().week != g.week || out.back().opponent_id != g.opponent_id)
      out.push_back({g.week, g.opponent_id, g.opponent, g.home, g.conference, g.rival, {}, {}});
    out.back().games.push_back({g.id, g.weekday, g.runs_for.value_or(0), g.runs_against.value_or(0)});
  }
  // Verdicts wait until the grouping is done, because a series keeps growing while its games are
  // read.
  for (WeekSeries& s : out)
    if (s.games.size() >= 2) s.verdict = series_verdict(s);
  return out;
}

// The result points into the given vector and is valid only as long as that vector is neither
// changed nor destroyed. It is null when no series has two games.
const WeekSeries* longest_week_series(const std::vector<WeekSeries>& series) {
  const WeekSeries* best = nullptr;
  for (const WeekSeries& s : series)
    if (s.games.size() >= 2 && (!best || s.games.size() >= best->games.size())) best = &s;
  return best;
}

// Names the larger share of the games: one win in three away games gives "Dropped 2 of 3 at" and
// the opponent, two wins give "Took 2 of 3 at". An even split leaves out the venue.
std::string series_headline(const WeekSeries& s) {
  const std::uint32_t n = static_cast<std::uint32_t>(s.games.size());
  const std::uint32_t w = series_wins(s);
  const std::uint32_t l = n - w;
  const std::string_view place = s.home ? "vs" : "at";
  if (w == n) return fill_text("Swept {}", s.opponent);
  if (w == 0) return fill_text("Swept by {}", s.opponent);
  if (l < w) return fill_text("Took {} of {} {} {}", w, n, place, s.opponent);
  if (w < l) return fill_text("Dropped {} of {} {} {}", l, n, place, s.opponent);
  return fill_text("Split with {}", s.opponent);
}

// Keeps the lowest week seen instead of stopping at the first match, so the schedule need not be
// sorted.
std::optional<std::int32_t> next_regular_week(const std::vector<ProgramGame>& games, std::int32_t day) {
  std::optional<std::int32_t> week;
  for (const ProgramGame& g : games)
    if (g.stage == "regular" && !g.runs_for && g.day >= day && (!week || g.week < *week)) week = g.week;
  return week;
}

// Selects by week alone, so unplayed games of that week are listed whatever their day.
std::vector<NextGame> next_week_games(const std::vector<ProgramGame>& games, std::int32_t week) {
  std::vector<NextGame> out;
  for (const ProgramGame& g : games)
    if (g.stage == "regular" && !g.runs_for && g.week == week)
      out.push_back({g.week, g.weekday, g.opponent_id, g.opponent, g.home, g.conference});
  return out;
}

}  // namespace hm::app
