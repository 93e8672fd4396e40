/*
 * Turns player-seasons into ranked candidate lists by scope. The shared selection drops the rows
 * of unfinished careers, then walks the rest one player at a time, adding each season to his
 * national, conference and program candidates and filing them when the player changes. Scoring
 * waits until the lists are complete, since a score is relative to the largest totals in its own
 * list. The public functions differ in how they gather rows and whether they ask for one scope.
 */
#include "engine/rushmore/rushmore_scores.hpp"

#include <algorithm>
#include <functional>
#include <tuple>
#include <unordered_map>

namespace hm::engine {

namespace {

constexpr double kWarWeight = 0.6;
constexpr double kHonorWeight = 0.3;
constexpr double kTitleWeight = 0.1;
constexpr std::int64_t kCollegeYears = 4;

// A player missing from the map counts as unfinished, so his seasons are dropped. For year 2030, a
// class of 2026 or earlier passes without a departure. last_year comes from the player and not
// from the rows, which are already cut at the year and could not show a later season.
bool career_over(const std::unordered_map<std::int64_t, RushmorePlayer>& players, std::int64_t player_id,
                 std::int64_t year) {
  const auto p = players.find(player_id);
  if (p == players.end()) return false;
  return p->second.last_year <= year && (p->second.hs_class <= year - kCollegeYears || p->second.departed);
}

double title_points(const RushmoreSeason& s) {
  // Only title points depend on having played; the season's WAR and honors are added either way.
  if (!s.played) return 0.0;
  return (s.conference_title ? 1.0 : 0.0) + finish_points(s.finish);
}

void add_season(RushmoreCandidate& c, const RushmoreSeason& s, double honors, double titles) {
  c.war += s.war;
  c.honor_points += honors;
  c.title_points += titles;
  ++c.seasons;
  c.first_year = std::min(c.first_year, s.year);
  // The comparison includes equality, so of two programs in one year the row walked last, the one
  // with the higher program id, sets program_id.
  if (s.year >= c.last_year) {
    c.last_year = s.year;
    c.program_id = s.program_id;
  }
}

// One player's candidates while his rows are walked; a player has few scopes.
struct PlayerCandidates {
  std::vector<std::pair<Scope, RushmoreCandidate>> by_scope;

  // The reference holds only until the next new scope is added, as the vector may then move its
  // elements; callers use it at once.
  RushmoreCandidate& of(const Scope& scope, const RushmoreSeason& first_row) {
    for (auto& [s, c] : by_scope) {
      if (s == scope) return c;
    }
    RushmoreCandidate c;
    c.player_id = first_row.player_id;
    // Both years start from a real row; left at 0, the minimum in add_season would keep first_year
    // at 0.
    c.first_year = first_row.year;
    c.last_year = first_row.year;
    c.program_id = first_row.program_id;
    return by_scope.emplace_back(scope, c).second;
  }
};

// A negative value counts as 0, and a list whose largest value is 0 gives 0 instead of dividing by
// it, so each term stays between 0 and its weight.
double term(double weight, double value, double largest) {
  return largest > 0.0 ? weight * std::max(value, 0.0) / largest : 0.0;
}

// Maxima start at 0, so negative totals never become the divisor. A candidate with 6 WAR against a
// best of 12, the most honor points and no title points scores 0.6 * 0.5 + 0.3 + 0 = 0.6.
void score_and_order(std::vector<RushmoreCandidate>& list) {
  double war = 0.0, honors = 0.0, titles = 0.0;
  for (const RushmoreCandidate& c : list) {
    war = std::max(war, c.war);
    honors = std::max(honors, c.honor_points);
    titles = std::max(titles, c.title_points);
  }
  for (RushmoreCandidate& c : list) {
    c.score = term(kWarWeight, c.war, war) + term(kHonorWeight, c.honor_points, honors) +
              term(kTitleWeight, c.title_points, titles);
  }
  std::sort(list.begin(), list.end(), [](const RushmoreCandidate& a, const RushmoreCandidate& b) {
    if (a.score != b.score) return a.score > b.score;
    return a.player_id < b.player_id;
  });
}

// The lists of a selection by scope, each found once: a long career's selection files some
// hundred thousand candidates into a few hundred lists.
class ScopeLists {
 public:
  explicit ScopeLists(RushmoreSelection& out) : out_(out) {}

  std::vector<RushmoreCandidate>& of(const Scope& scope) {
    const auto [at, added] = lists_.try_emplace(scope, nullptr);
    if (added) at->second = &out_[scope];  // a map's elements stay where they are
    return *at->second;
  }

 private:
  struct Hash {
    std::size_t operator()(const Scope& s) const {
      return std::hash<std::int64_t>()(s.id) * 3 + static_cast<std::size_t>(s.kind);
    }
  };
  RushmoreSelection& out_;
  std::unordered_map<Scope, std::vector<RushmoreCandidate>*, Hash> lists_;
};

// Player comes first so that each player's rows are adjacent, which the run detection and the
// filing in select rely on.
bool in_key_order(const RushmoreSeason* a, const RushmoreSeason* b) {
  return std::tie(a->player_id, a->year, a->program_id) < std::tie(b->player_id, b->year, b->program_id);
}

// The selection over `rows`, the seasons up to the year that count; with `only`, that
// scope's candidates alone.
RushmoreSelection select(std::vector<const RushmoreSeason*> rows,
                         const std::unordered_map<std::int64_t, RushmorePlayer>& players, std::int64_t year,
                         const Scope* only) {
  // Loaded careers come in key order already.
  if (!std::is_sorted(rows.begin(), rows.end(), in_key_order)) std::stable_sort(rows.begin(), rows.end(), in_key_order);
  // Whether a career is over depends on the player alone: asked once for each player's run.
  std::size_t kept = 0;
  std::size_t finished = 0;
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t end = i + 1;
    while (end < rows.size() && rows[end]->player_id == rows[i]->player_id) ++end;
    if (career_over(players, rows[i]->player_id, year)) {
      ++finished;
      // Compacts in place: kept never passes i, so no row is overwritten before it has been read.
      for (; i < end; ++i) rows[kept++] = rows[i];
    }
    i = end;
  }
  rows.resize(kept);

  RushmoreSelection out;
  // Every finished career is one candidate of the nation's list.
  constexpr Scope kNation{Scope::Kind::national, 0};
  // Indexing creates the list, so this is skipped when no career is finished or another scope is
  // asked for; otherwise an empty or unwanted national entry would appear.
  if (finished > 0 && (!only || *only == kNation)) out[kNation].reserve(finished);
  ScopeLists lists(out);
  PlayerCandidates current;
  // Clearing is what makes the next player start from fresh candidates.
  auto flush = [&] {
    for (auto& [scope, c] : current.by_scope) lists.of(scope).push_back(c);
    current.by_scope.clear();
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RushmoreSeason& s = *rows[i];
    if (i > 0 && rows[i - 1]->player_id != s.player_id) flush();
    double honors = 0.0;
    for (const RushmoreHonor& h : s.honors) honors += honor_points(h);
    const double titles = title_points(s);
    // A player who changed programs gets a separate candidate for each program, holding only the
    // seasons he had there, while his national candidate holds them all.
    const Scope scopes[] = {{Scope::Kind::national, 0},
                            {Scope::Kind::conference, s.conference_id},
                            {Scope::Kind::program, s.program_id}};
    for (const Scope& scope : scopes) {
      if (only && scope != *only) continue;
      add_season(current.of(scope, s), s, honors, titles);
    }
  }
  // The last player has no following row to trigger his filing.
  flush();
  for (auto& [scope, list] : out) score_and_order(list);
  return out;
}

// The seasons up to `year` that pass `keep`, in their order.
template <class Keep>
std::vector<const RushmoreSeason*> rows_of(const std::vector<RushmoreSeason>& seasons, std::int64_t year, Keep keep) {
  std::vector<const RushmoreSeason*> rows;
  rows.reserve(seasons.size());
  for (const RushmoreSeason& s : seasons) {
    // The pointers refer into the caller's vector, which must outlive the rows; the candidates
    // built from them are copies.
    if (s.year <= year && keep(s)) rows.push_back(&s);
  }
  return rows;
}

}  // namespace

double honor_points(const RushmoreHonor& honor) {
  switch (honor.kind) {
    case AwardKind::player_of_year:
    case AwardKind::pitcher_of_year: return honor.national ? 10.0 : 4.0;
    case AwardKind::freshman_of_year: return honor.national ? 4.0 : 2.0;
    // Any team other than 1 or 2, including the default 0, earns 3 points.
    case AwardKind::all_american: return honor.team == 1 ? 6.0 : honor.team == 2 ? 4.0 : 3.0;
    case AwardKind::all_conference: return 2.0;
    case AwardKind::gold_glove:
    case AwardKind::silver_slugger: return honor.national ? 3.0 : 1.0;
  }
  return 0.0;
}

double finish_points(SeasonFinish finish) {
  switch (finish) {
    case SeasonFinish::none:
    case SeasonFinish::conference: return 0.0;
    case SeasonFinish::regional: return 2.0;
    case SeasonFinish::super: return 3.0;
    case SeasonFinish::cws: return 5.0;
    case SeasonFinish::finals: return 7.0;
    case SeasonFinish::champion: return 10.0;
  }
  return 0.0;
}

bool season_in_scope(const RushmoreSeason& season, const Scope& scope) {
  switch (scope.kind) {
    case Scope::Kind::national: return true;
    case Scope::Kind::conference: return season.conference_id == scope.id;
    case Scope::Kind::program: return season.program_id == scope.id;
  }
  return false;
}

RushmoreSelection select_rushmore_faces(const std::vector<RushmoreSeason>& seasons,
                                        const std::unordered_map<std::int64_t, RushmorePlayer>& players,
                                        std::int64_t year) {
  return select(rows_of(seasons, year, [](const RushmoreSeason&) { return true; }), players, year, nullptr);
}

RushmoreSelection select_rushmore_faces(std::vector<const RushmoreSeason*> seasons,
                                        const std::unordered_map<std::int64_t, RushmorePlayer>& players,
                                        std::int64_t year) {
  // Trims the function's own vector of pointers; the seasons themselves are not touched.
  std::erase_if(seasons, [&](const RushmoreSeason* s) { return s->year > year; });
  return select(std::move(seasons), players, year, nullptr);
}

std::vector<RushmoreCandidate> rushmore_candidates_for_scope(const RushmoreCareers& careers,
                                                             std::optional<std::int64_t> year,
                                                             const Scope& scope) {
  if (!year) return {};
  // Filtering the rows is not enough: a program's season would also feed its conference and
  // national lists, so the scope is passed on as well. The scores match the full selection's,
  // because each list is scaled by its own maxima.
  RushmoreSelection one =
      select(rows_of(careers.seasons, *year, [&](const RushmoreSeason& s) { return season_in_scope(s, scope); }),
             careers.players, *year, &scope);
  const auto list = one.find(scope);
  // A scope without finished careers has no entry, which gives an empty list.
  return list == one.end() ? std::vector<RushmoreCandidate>{} : std::move(list->second);
}

}  // namespace hm::engine
