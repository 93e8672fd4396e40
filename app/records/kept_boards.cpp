#include "app/records/kept_boards.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/kept_place.hpp"
#include "app/records/leader_lines.hpp"
#include "app/stats/league_totals.hpp"
#include "engine/history/stat_boards.hpp"
#include "engine/history/stat_definitions.hpp"

namespace hm::app {

namespace {

using engine::LeaderLine;
using engine::Scope;
using engine::Span;
using engine::StatDefinition;

constexpr std::size_t kWholeBoard = std::numeric_limits<std::size_t>::max();
// Lines made for the call come after every kept line, as the live season's lines come
// after the stored ones when all are read.
constexpr std::uint64_t kCallLine = std::uint64_t{1} << 32;

std::vector<BoardLine> ranked_call_lines(const std::vector<LeaderLine>& lines, const StatDefinition& stat,
                                         bool top_ten) {
  std::vector<BoardLine> out;
  const std::vector<engine::RankedLine> board = engine::rank_stat_board(lines, stat, top_ten);
  out.reserve(board.size());
  for (const engine::RankedLine& r : board) out.push_back(board_line(lines[r.line], r.value, kCallLine | r.line));
  return out;
}

// The qualified lines offered, in board order, cut to `limit`.
class Ranking {
 public:
  Ranking(const StatDefinition& stat, std::size_t limit, std::size_t offered) : stat_(stat), limit_(limit) {
    lines_.reserve(std::min(offered, held_at_most()));
  }

  void offer(const LeaderLine& line, std::uint64_t order) {
    if (!engine::meets_minimum(line, stat_)) return;
    if (const std::optional<double> v = stat_.value_fn(line.batting, line.pitching, line.value)) {
      lines_.push_back(board_line(line, *v, order));
      // A short board holds only its best lines so far; the order is total, so the same
      // ones are left as from every line.
      if (lines_.size() >= held_at_most()) keep_best();
    }
  }

  // The lines another ranking of the same board was offered, as if offered here.
  void take(Ranking&& other) { lines_.insert(lines_.end(), other.lines_.begin(), other.lines_.end()); }

  std::vector<BoardLine> lines() && {
    auto before = [&](const BoardLine& a, const BoardLine& b) { return board_before(stat_, a, b); };
    if (lines_.size() > limit_) {
      std::partial_sort(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(limit_), lines_.end(), before);
      lines_.resize(limit_);
    } else {
      std::sort(lines_.begin(), lines_.end(), before);
    }
    return std::move(lines_);
  }

 private:
  std::size_t held_at_most() const { return limit_ == kWholeBoard ? kWholeBoard : 2 * limit_ + 64; }

  void keep_best() {
    auto before = [&](const BoardLine& a, const BoardLine& b) { return board_before(stat_, a, b); };
    std::nth_element(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(limit_), lines_.end(), before);
    lines_.resize(limit_);
  }

  const StatDefinition& stat_;
  std::size_t limit_;
  std::vector<BoardLine> lines_;
};

// The first `limit` lines of a kept top that `keep` takes; none when the top runs out
// before `limit` while the board goes on past it.
template <class Keep>
std::optional<std::vector<BoardLine>> walk_top(const KeptLeaderLines::Top& top, std::size_t limit, Keep&& keep) {
  std::vector<BoardLine> out;
  for (const BoardLine& line : top.lines) {
    if (out.size() >= limit) break;
    if (keep(line)) out.push_back(line);
  }
  if (out.size() < limit && !top.whole) return std::nullopt;
  return out;
}

// How many lines a board shows: the top ten of each, or the one board the filter takes
// whole.
std::size_t board_limit(const std::optional<StatFilter>& filter) {
  return filter ? kWholeBoard : engine::kLeadersPerBoard;
}

bool takes(const std::optional<StatFilter>& filter, const StatDefinition& stat) {
  return !filter || (stat.key == filter->key && stat.pitching == filter->pitching);
}

// The national career boards the filter takes, by definition: each its kept top's lines of
// the players `keep` takes, cut to its limit, or, where the top runs out before it, those
// players' kept careers ranked. Those boards are ranked together from one summing of the
// careers, in shares on threads of their own.
template <class Keep>
std::vector<std::vector<BoardLine>> national_career_lines(const KeptLeaderLines& kept,
                                                          const std::optional<StatFilter>& filter, Keep&& keep) {
  const std::size_t limit = board_limit(filter);
  std::vector<std::vector<BoardLine>> out(engine::stat_definitions.size());
  std::vector<std::size_t> short_boards;
  for (std::size_t i = 0; i < engine::stat_definitions.size(); ++i) {
    if (!takes(filter, engine::stat_definitions[i])) continue;
    if (std::optional<std::vector<BoardLine>> top =
            walk_top(kept.career_top(i), limit, [&](const BoardLine& line) { return keep(line.player_id); })) {
      out[i] = std::move(*top);
    } else {
      short_boards.push_back(i);
    }
  }
  if (short_boards.empty()) return out;
  const std::size_t shares = kept_history_threads();
  std::vector<std::vector<Ranking>> offered(shares);  // by share, then by short board
  for (std::vector<Ranking>& share : offered) {
    share.reserve(short_boards.size());
    for (const std::size_t i : short_boards) {
      share.emplace_back(engine::stat_definitions[i], limit, kept.career_count / shares + 1);
    }
  }
  kept.each_career(shares, keep, [&](std::size_t share, std::size_t place, const LeaderLine& career) {
    for (Ranking& ranking : offered[share]) ranking.offer(career, place);
  });
  for (std::size_t b = 0; b < short_boards.size(); ++b) {
    for (std::size_t s = 1; s < shares; ++s) offered[0][b].take(std::move(offered[s][b]));
    out[short_boards[b]] = std::move(offered[0][b]).lines();
  }
  return out;
}

// Competition ranks over the merged board, cut to `limit`.
std::vector<BoardEntry> merge_ranked(const std::vector<BoardLine>& kept, const std::vector<BoardLine>& call,
                                     const StatDefinition& stat, std::size_t limit) {
  // Merged straight into the entries, a kept line first between equals as std::merge takes it.
  std::vector<BoardEntry> out;
  out.reserve(std::min(limit, kept.size() + call.size()));
  auto k = kept.begin();
  auto c = call.begin();
  while (out.size() < limit && (k != kept.end() || c != call.end())) {
    const bool from_call = k == kept.end() || (c != call.end() && board_before(stat, *c, *k));
    const BoardLine& line = from_call ? *c++ : *k++;
    const std::size_t i = out.size();
    const std::uint64_t rank = i > 0 && line.value == out.back().line.value ? out.back().rank : i + 1;
    out.push_back({line, rank});
  }
  return out;
}

// Every board the filter takes (all of them without one), in the definitions' order: the
// kept lines `kept_of(index, stat, limit)` gives, merged with the call's own lines ranked.
template <class KeptOf>
std::vector<RankedBoard> rank_boards(const std::vector<LeaderLine>& lines, const std::optional<StatFilter>& filter,
                                     KeptOf&& kept_of) {
  const bool top_ten = !filter;
  const std::size_t limit = board_limit(filter);
  std::vector<RankedBoard> boards;
  for (std::size_t i = 0; i < engine::stat_definitions.size(); ++i) {
    const StatDefinition& stat = engine::stat_definitions[i];
    if (!takes(filter, stat)) continue;
    const std::vector<BoardLine> kept_lines = kept_of(i, stat, limit);
    boards.push_back({i, merge_ranked(kept_lines, ranked_call_lines(lines, stat, top_ten), stat, limit)});
  }
  return boards;
}

bool has_stored_seasons(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement q(db, "SELECT EXISTS (SELECT 1 FROM player_seasons WHERE year = ?1)");
  q.bind(1, year);
  return q.executeStep() && q.getColumn(0).getInt64() != 0;
}

// The whole league's live season, kept while no table of the save changes, so that boards
// asked one after another read it once; a program's own is read for the call.
struct KeptLiveSeason {
  WriteStamp stamp;
  std::int64_t year = 0;
  LiveSeason season;
};

std::shared_ptr<const LiveSeason> live_season_of(SQLite::Database& db, std::int64_t current_year,
                                                 std::optional<std::int64_t> program) {
  const KeptPlace place = program ? KeptPlace{} : kept_tables_place(db);
  if (!place.stamp) return std::make_shared<const LiveSeason>(load_live_season(db, current_year, program));
  auto& slot = place.slots->get<KeptValue<KeptLiveSeason>>();
  std::shared_ptr<const KeptLiveSeason> kept = slot.matching(*place.stamp);
  if (!kept || kept->year != current_year) {
    kept = std::make_shared<const KeptLiveSeason>(
        KeptLiveSeason{*place.stamp, current_year, load_live_season(db, current_year)});
    if (kept_tables_place(db).stamp == place.stamp) slot.store(kept);
  }
  return std::shared_ptr<const LiveSeason>(kept, &kept->season);
}

// The boards of the live year in the scope, from its live lines (a program's own only).
std::vector<RankedBoard> rank_live_boards(SQLite::Database& db, const Scope& scope, std::int64_t current_year,
                                          const std::optional<StatFilter>& filter) {
  const ProgramConferences conference_of =
      scope.kind == Scope::Kind::conference ? load_program_conferences(db) : ProgramConferences{};
  const std::optional<std::int64_t> program =
      scope.kind == Scope::Kind::program ? std::optional(scope.id) : std::nullopt;
  const std::shared_ptr<const LiveSeason> live = live_season_of(db, current_year, program);
  std::vector<LeaderLine> lines;
  lines.reserve(live->lines.size());
  for (const SeasonLine& s : live->lines) {
    if (!in_scope(scope, s.program_id, conference_of)) continue;
    const auto g = live->games.find({s.program_id, s.year});
    lines.push_back(to_leader_line(s, g == live->games.end() ? 0 : g->second));
  }
  return rank_boards(lines, filter, [](std::size_t, const StatDefinition&, std::size_t) {
    return std::vector<BoardLine>{};
  });
}

}  // namespace

void keep_live_season(SQLite::Database& db, std::int64_t current_year) {
  live_season_of(db, current_year, std::nullopt);
}

std::optional<std::vector<RankedBoard>> rank_kept_boards(SQLite::Database& db, const Span& span, const Scope& scope,
                                                         std::int64_t current_year,
                                                         const std::optional<StatFilter>& filter) {
  // The live year's own board needs no closed season: it is the live lines alone while
  // the year has no stored seasons.
  if (span.kind == Span::Kind::season && span.year == current_year) {
    if (has_stored_seasons(db, current_year)) return std::nullopt;
    return rank_live_boards(db, scope, current_year, filter);
  }
  // Best seasons and careers take in the live season, read first: right after the save is
  // opened, while the kept lines are still being read in the background. A program's
  // board values only its own live lines while the year has no stored seasons.
  const bool takes_current = span.kind != Span::Kind::season;
  if (takes_current && !kept_history_place(db).stamp) return std::nullopt;
  const std::optional<std::int64_t> live_program =
      scope.kind == Scope::Kind::program && takes_current && !has_stored_seasons(db, current_year)
          ? std::optional(scope.id)
          : std::nullopt;
  const std::shared_ptr<const LiveSeason> live_kept =
      takes_current ? live_season_of(db, current_year, live_program) : std::make_shared<const LiveSeason>();
  const LiveSeason& live_season = *live_kept;

  // One season reads only its year anew: not worth reading every season for, while none
  // are kept (a board of an earlier season right after the save is opened).
  std::shared_ptr<const KeptLeaderLines> kept = kept_leader_lines(db, current_year, span.kind != Span::Kind::season);
  if (!kept || !kept->fits) return std::nullopt;
  // A stored season of the current year without its values or its season rows is read as
  // the live season would be; the full reading knows how.
  if (kept->stored_years.contains(current_year) &&
      (kept->unvalued_years.contains(current_year) || !kept->season_row_years.contains(current_year))) {
    return std::nullopt;
  }

  const ProgramConferences conference_of =
      scope.kind == Scope::Kind::conference ? load_program_conferences(db) : ProgramConferences{};
  auto in = [&](std::int64_t program_id) { return in_scope(scope, program_id, conference_of); };
  const bool national = scope.kind == Scope::Kind::national;

  std::vector<const SeasonLine*> live;
  live.reserve(live_season.lines.size());
  for (const SeasonLine& s : live_season.lines) {
    if (in(s.program_id)) live.push_back(&s);
  }

  // The call's own lines: the year's, the live season's, or careers made for the call.
  std::vector<LeaderLine> lines;
  // Kept seasons in a scope that is not national, each made into a line once for every board.
  std::vector<std::pair<std::uint32_t, LeaderLine>> scoped;
  // The live season's players, sorted, for a national career board: their careers come in
  // with the call's lines.
  std::vector<std::int64_t> active_ids;
  if (span.kind == Span::Kind::best_seasons || span.kind == Span::Kind::season) {
    for (std::uint32_t i = 0; i < kept->seasons.size(); ++i) {
      if (span.kind == Span::Kind::season && kept->seasons.year(i) != span.year) continue;
      if (national && span.kind == Span::Kind::best_seasons) continue;
      if (!in(kept->seasons.program_id(i))) continue;
      if (span.kind == Span::Kind::season) {
        lines.push_back(kept->leader_line(i));
      } else {
        scoped.emplace_back(i, kept->leader_line(i));
      }
    }
    lines.reserve(lines.size() + live.size());
    for (const SeasonLine* s : live) {
      const auto g = live_season.games.find({s->program_id, s->year});
      lines.push_back(to_leader_line(*s, g == live_season.games.end() ? 0 : g->second));
    }
  } else if (national) {
    // The live players' kept careers, summed in shares on threads of their own, each with
    // the player's live seasons added.
    active_ids.reserve(live.size());
    for (const SeasonLine* s : live) active_ids.push_back(s->player_id);
    std::sort(active_ids.begin(), active_ids.end());
    active_ids.erase(std::unique(active_ids.begin(), active_ids.end()), active_ids.end());
    std::vector<std::vector<LeaderLine>> kept_careers(kept_history_threads());
    kept->each_career(
        kept_careers.size(),
        [&](std::int64_t player) { return std::binary_search(active_ids.begin(), active_ids.end(), player); },
        [&](std::size_t share, std::size_t, const LeaderLine& career) { kept_careers[share].push_back(career); });
    CareerSums careers;
    for (const std::vector<LeaderLine>& share : kept_careers) {
      for (const LeaderLine& career : share) careers.seed(career);
    }
    for (const SeasonLine* s : live) careers.add(*s);
    lines = careers.lines();
  } else {
    CareerSums careers;
    for (std::size_t i = 0; i < kept->seasons.size(); ++i) {
      if (in(kept->seasons.program_id(i))) careers.add(kept->season_line(i));
    }
    for (const SeasonLine* s : live) careers.add(*s);
    lines = careers.lines();
  }

  auto retired = [&](std::int64_t player_id) {
    return !std::binary_search(active_ids.begin(), active_ids.end(), player_id);
  };
  // The retired players' careers: the live season's players come in with the call's lines.
  std::vector<std::vector<BoardLine>> careers;
  if (span.kind == Span::Kind::career && national) {
    careers = national_career_lines(*kept, filter, retired);
  }

  return rank_boards(lines, filter, [&](std::size_t i, const StatDefinition& stat, std::size_t limit) {
    std::vector<BoardLine> kept_lines;
    if (span.kind == Span::Kind::best_seasons) {
      std::optional<std::vector<BoardLine>> top;
      if (national) top = walk_top(kept->season_top(i), limit, [](const BoardLine&) { return true; });
      if (top) {
        kept_lines = std::move(*top);
      } else {
        Ranking ranking(stat, limit, national ? kept->seasons.size() : scoped.size());
        if (national) {
          std::size_t at = kept->seasons.empty() ? 0 : kept->seasons.offset(0);
          for (std::uint32_t s = 0; s < kept->seasons.size(); ++s) ranking.offer(kept->leader_line(s, at), s);
        } else {
          for (const auto& [index, line] : scoped) ranking.offer(line, index);
        }
        kept_lines = std::move(ranking).lines();
      }
    } else if (span.kind == Span::Kind::career && national) {
      kept_lines = std::move(careers[i]);
    }
    return kept_lines;
  });
}

}  // namespace hm::app
