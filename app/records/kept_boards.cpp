#include "app/records/kept_boards.hpp"

#include <algorithm>
#include <compare>
#include <limits>
#include <unordered_set>
#include <utility>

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

struct Entry {
  const LeaderLine* line = nullptr;
  double value = 0;
  std::uint64_t order = 0;  // the line's place among all lines, the last tie-break
};

// The board order of engine::rank_stat_board.
bool before(const StatDefinition& stat, const Entry& a, const Entry& b) {
  const std::strong_ordering by_value =
      stat.lower_is_better ? std::strong_order(a.value, b.value) : std::strong_order(b.value, a.value);
  if (by_value != 0) return by_value < 0;
  if (a.line->player_id != b.line->player_id) return a.line->player_id < b.line->player_id;
  if (a.line->first_season != b.line->first_season) return a.line->first_season < b.line->first_season;
  return a.order < b.order;
}

std::vector<Entry> ranked_call_lines(const std::vector<LeaderLine>& lines, const StatDefinition& stat,
                                     bool top_ten) {
  std::vector<Entry> out;
  const std::vector<engine::RankedLine> board = engine::rank_stat_board(lines, stat, top_ten);
  out.reserve(board.size());
  for (const engine::RankedLine& r : board) out.push_back({&lines[r.line], r.value, kCallLine | r.line});
  return out;
}

// The first `limit` kept lines of a board that `keep` takes, in board order.
template <class Keep>
std::vector<Entry> walk_kept(const std::vector<LeaderLine>& lines, const std::vector<std::uint32_t>& order,
                             const StatDefinition& stat, std::size_t limit, Keep&& keep) {
  std::vector<Entry> out;
  if (limit == kWholeBoard) out.reserve(order.size());
  for (const std::uint32_t index : order) {
    if (out.size() >= limit) break;
    const LeaderLine& line = lines[index];
    if (!keep(line)) continue;
    out.push_back({&line, *stat.value_fn(line.batting, line.pitching, line.value), index});
  }
  return out;
}

// Competition ranks over the merged board, cut to `limit`.
std::vector<BoardEntry> merge_ranked(const std::vector<Entry>& kept, const std::vector<Entry>& call,
                                     const StatDefinition& stat, std::size_t limit) {
  std::vector<Entry> merged;
  merged.reserve(std::min(limit, kept.size() + call.size()));
  std::merge(kept.begin(), kept.end(), call.begin(), call.end(), std::back_inserter(merged),
             [&](const Entry& a, const Entry& b) { return before(stat, a, b); });
  if (merged.size() > limit) merged.resize(limit);
  std::vector<BoardEntry> out;
  out.reserve(merged.size());
  for (std::size_t i = 0; i < merged.size(); ++i) {
    const std::uint64_t rank = i > 0 && merged[i].value == merged[i - 1].value ? out.back().rank : i + 1;
    out.push_back({merged[i].line, merged[i].value, rank});
  }
  return out;
}

SeasonLine season_line_of(const LeaderLine& kept) {
  return {kept.player_id, kept.program_id, kept.first_season, kept.pitching, kept.batting, kept.value};
}

}  // namespace

std::optional<KeptBoards> rank_kept_boards(SQLite::Database& db, const Span& span, const Scope& scope,
                                           std::int64_t current_year, const std::optional<StatFilter>& filter) {
  // One season reads only its year anew: not worth reading every season for, while none
  // are kept (the Home screen's leaders, for one, right after the save is opened).
  std::shared_ptr<const KeptLeaderLines> kept = kept_leader_lines(db, current_year, span.kind != Span::Kind::season);
  if (!kept) return std::nullopt;
  // A stored season of the current year without its values or its season rows is read as
  // the live season would be; the full reading knows how.
  if (kept->seasons_of_year.contains(current_year) &&
      (kept->unvalued_years.contains(current_year) || !kept->season_row_years.contains(current_year))) {
    return std::nullopt;
  }

  KeptBoards out;
  out.kept = kept;
  const ProgramConferences conference_of =
      scope.kind == Scope::Kind::conference ? load_program_conferences(db) : ProgramConferences{};
  auto in = [&](std::int64_t program_id) { return in_scope(scope, program_id, conference_of); };

  const bool takes_current = span.kind != Span::Kind::season || span.year == current_year;
  if (takes_current) out.live = load_live_season(db, current_year);
  std::vector<const SeasonLine*> live;
  live.reserve(out.live.lines.size());
  for (const SeasonLine& s : out.live.lines) {
    if (in(s.program_id)) live.push_back(&s);
  }

  // Merged boards: best seasons, and national careers. Otherwise the call's own lines.
  const bool merged = span.kind == Span::Kind::best_seasons ||
                      (span.kind == Span::Kind::career && scope.kind == Scope::Kind::national);
  std::unordered_set<std::int64_t> active;
  if (span.kind == Span::Kind::best_seasons || span.kind == Span::Kind::season) {
    if (span.kind == Span::Kind::season) {
      if (const auto year = kept->seasons_of_year.find(span.year); year != kept->seasons_of_year.end()) {
        out.lines.reserve(year->second.size() + live.size());
        for (const std::uint32_t index : year->second) {
          if (in(kept->seasons[index].program_id)) out.lines.push_back(kept->seasons[index]);
        }
      }
    }
    out.lines.reserve(out.lines.size() + live.size());
    for (const SeasonLine* s : live) {
      const auto g = out.live.games.find({s->program_id, s->year});
      out.lines.push_back(to_leader_line(*s, g == out.live.games.end() ? 0 : g->second));
    }
  } else if (merged) {
    CareerSums careers;
    for (const SeasonLine* s : live) {
      if (active.insert(s->player_id).second) {
        if (const auto c = kept->career_of.find(s->player_id); c != kept->career_of.end()) {
          careers.seed(kept->careers[c->second]);
        }
      }
      careers.add(*s);
    }
    out.lines = careers.lines();
  } else {
    CareerSums careers;
    for (const LeaderLine& s : kept->seasons) {
      if (in(s.program_id)) careers.add(season_line_of(s));
    }
    for (const SeasonLine* s : live) careers.add(*s);
    out.lines = careers.lines();
  }

  const bool top_ten = !filter;
  const std::size_t limit = top_ten ? engine::kLeadersPerBoard : kWholeBoard;
  for (std::size_t i = 0; i < engine::stat_definitions.size(); ++i) {
    const StatDefinition& stat = engine::stat_definitions[i];
    if (filter && (stat.key != filter->key || stat.pitching != filter->pitching)) continue;
    std::vector<Entry> kept_entries;
    if (span.kind == Span::Kind::best_seasons) {
      kept_entries = walk_kept(kept->seasons, kept->season_order(i), stat, limit,
                               [&](const LeaderLine& line) { return in(line.program_id); });
    } else if (merged) {
      kept_entries = walk_kept(kept->careers, kept->career_order(i), stat, limit,
                               [&](const LeaderLine& line) { return !active.contains(line.player_id); });
    }
    out.boards.push_back({i, merge_ranked(kept_entries, ranked_call_lines(out.lines, stat, top_ten), stat, limit)});
  }
  return out;
}

}  // namespace hm::app
