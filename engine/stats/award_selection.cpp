/*
 * Chooses award winners and finalists from a season's candidates, nationally and for each
 * conference. Candidates are valued against league averages and sorted into ranked lists, and each
 * award then goes to the first player in a list who fits it. Overall awards share one list by wins
 * above replacement, while the fielding and batting awards have lists of their own. Ranked lists
 * point into the caller's candidate vector, which must stay alive and unchanged while they are
 * used; the picks copy ids and do not depend on it.
 */
#include "engine/stats/award_selection.hpp"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/stats/league_context.hpp"

namespace hm::engine {

namespace {

using S = AwardSlot;

// Slots are filled in this order, so DH comes after the fielding positions and takes the best
// hitter they left over. A repeated slot means several players of that kind.
constexpr std::array<AwardSlot, 14> kTeamSlots = {S::C,  S::B1, S::B2, S::SS, S::B3,
                                                  S::OF, S::OF, S::OF, S::DH, S::SP,
                                                  S::SP, S::SP, S::SP, S::RP};
constexpr std::array<AwardSlot, 8> kGoldGloveSlots = {S::C,  S::B1, S::B2, S::SS,
                                                      S::B3, S::LF, S::CF, S::RF};
constexpr std::array<AwardSlot, 9> kSilverSluggerSlots = {S::C,  S::B1, S::B2, S::SS, S::B3,
                                                          S::OF, S::OF, S::OF, S::DH};

// Three outs make an inning, so the pitching minimums are 15 innings for a reliever and 40 for a
// starter, and the fielding minimum is 180.
constexpr std::uint32_t kRelieverOuts = 45;
constexpr std::uint32_t kStarterOuts = 120;
constexpr std::uint32_t kHitterPa = 100;
constexpr std::uint32_t kGoldGloveOuts = 540;

// The exact-position slots share their numbers with Position.
bool same_position(AwardSlot s, Position p) {
  return static_cast<std::uint8_t>(s) < 8 && static_cast<std::uint8_t>(s) == static_cast<std::uint8_t>(p);
}

// DH accepts any hitter here, whatever his position. In the position awards it takes only a player
// whose position is DH.
bool fits_team_slot(AwardSlot s, Position p) {
  switch (s) {
    case S::OF: return is_outfield(p);
    case S::DH: return !is_pitcher_position(p);
    case S::SP: return p == Position::SP;
    case S::RP: return p == Position::RP;
    default: return same_position(s, p);
  }
}

bool fits_position_slot(AwardSlot s, Position p) {
  switch (s) {
    case S::OF: return is_outfield(p);
    case S::DH: return p == Position::DH;
    case S::SP:
    case S::RP: return false;
    default: return same_position(s, p);
  }
}

// IEEE 754 totalOrder as a signed integer order.
std::int64_t total_order_key(double d) {
  std::int64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  return bits ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
}

void sort_candidates_by_value(RankedList& list) {
  std::stable_sort(list.begin(), list.end(), [](const RankedCandidate& a, const RankedCandidate& b) {
    const std::int64_t ka = total_order_key(a.value);
    const std::int64_t kb = total_order_key(b.value);
    if (ka != kb) return ka > kb;
    // Equal values go to the lower player id, so the result does not depend on the order of the
    // candidates.
    return a.candidate->player_id < b.candidate->player_id;
  });
}

// A candidate whose value function returns nothing is left out of the list rather than ranked
// last.
RankedList rank_by_value(const std::vector<AwardCandidate>& candidates,
                         const std::function<std::optional<double>(const AwardCandidate&)>& value) {
  RankedList out;
  for (const AwardCandidate& c : candidates) {
    if (const std::optional<double> v = value(c)) out.push_back({&c, *v});
  }
  sort_candidates_by_value(out);
  return out;
}

// Sums over all candidates, including those below the playing-time minimums, so the averages
// describe the whole group and not just the award contenders.
LeagueContext award_league_context(const std::vector<AwardCandidate>& candidates) {
  Batting batting;
  Pitching pitching;
  std::vector<Fielding> fielding;
  for (const AwardCandidate& c : candidates) {
    add_batting(batting, c.season.batting);
    add_pitching(pitching, c.season.pitching);
    fielding.insert(fielding.end(), c.season.fielding.begin(), c.season.fielding.end());
  }
  return league_position_averages(batting, pitching, fielding);
}

// The minimum follows the candidate's position: pitchers are measured by outs and everyone else by
// plate appearances.
bool qualifies(const AwardCandidate& c) {
  switch (c.position) {
    case Position::RP: return c.season.pitching.outs >= kRelieverOuts;
    case Position::SP: return c.season.pitching.outs >= kStarterOuts;
    default: return c.season.batting.pa >= kHitterPa;
  }
}

std::optional<double> gold_glove_value(const AwardCandidate& c, const LeagueContext& league) {
  if (is_pitcher_position(c.position)) return std::nullopt;
  const double league_fld = league.positions[index_of(c.position)].fld;
  bool any = false;
  std::uint64_t outs = 0;
  double value = 0;
  for (const Fielding& f : c.season.fielding) {
    if (f.position != c.position) continue;
    any = true;
    outs += f.outs;
    // Credits what he made beyond an average fielder over the same outs. With a league rate of
    // 0.01 per out, 600 outs and an fld of 9 give 9 - 6 = 3. Time at other positions counts
    // neither here nor toward the minimum.
    value += f.fld - static_cast<double>(f.outs) * league_fld;
  }
  if (!any || outs < kGoldGloveOuts) return std::nullopt;
  return value;
}

bool contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <std::size_t N>
void pick_position_awards(const RankedList& ranked, AwardKind kind,
                          const std::array<AwardSlot, N>& slots, std::optional<std::int64_t> scope,
                          std::vector<AwardPick>& picks) {
  // Keeps one outfielder from filling all three OF slots. The list is new for each call, so a
  // player can win both position awards, and both nationally and in his conference.
  std::vector<std::int64_t> taken;
  for (AwardSlot slot : slots) {
    for (const RankedCandidate& r : ranked) {
      const AwardCandidate& c = *r.candidate;
      if (scope && c.conference_id != *scope) continue;
      if (!fits_position_slot(slot, c.position) || contains(taken, c.player_id)) continue;
      taken.push_back(c.player_id);
      picks.push_back({scope, c.player_id, c.program_id, kind, slot, 1});
      break;
    }
  }
}

// Ranks start at 1 and count only eligible players. When fewer than n are eligible, the list is
// simply shorter.
void append_first(const RankedList& ranked, std::optional<std::int64_t> scope, AwardKind kind,
                  std::size_t n, const std::function<bool(const AwardCandidate&)>& eligible,
                  std::vector<AwardFinalistPick>& finalists) {
  std::uint8_t rank = 0;
  for (const RankedCandidate& r : ranked) {
    if (rank == n) break;
    if (!eligible(*r.candidate)) continue;
    ++rank;
    finalists.push_back({scope, r.candidate->player_id, r.candidate->program_id, kind, rank});
  }
}

bool is_hitter(const AwardCandidate& c) { return !is_pitcher_position(c.position); }
bool is_pitcher(const AwardCandidate& c) { return is_pitcher_position(c.position); }
bool is_freshman(const AwardCandidate& c) { return c.freshman; }

}  // namespace

RankedList rank_award_candidates(const std::vector<AwardCandidate>& candidates) {
  const LeagueContext league = award_league_context(candidates);
  return rank_by_value(candidates, [&](const AwardCandidate& c) -> std::optional<double> {
    if (!qualifies(c)) return std::nullopt;
    return player_war(league, c.season).war;
  });
}

// Filtering keeps the national order and values, so a conference is not measured against averages
// of its own.
RankedList conference_ranked_list(const RankedList& ranked, std::int64_t conference_id) {
  RankedList out;
  for (const RankedCandidate& r : ranked) {
    if (r.candidate->conference_id == conference_id) out.push_back(r);
  }
  return out;
}

// Each award scans from the top without regard to the others, so a freshman can be both player and
// freshman of the year. An award with no eligible candidate adds no pick.
void pick_single_award_winners(const RankedList& ranked, std::optional<std::int64_t> scope,
                               std::vector<AwardPick>& picks) {
  const std::pair<AwardKind, bool (*)(const AwardCandidate&)> scans[] = {
      {AwardKind::player_of_year, is_hitter},
      {AwardKind::pitcher_of_year, is_pitcher},
      {AwardKind::freshman_of_year, is_freshman}};
  for (const auto& [kind, eligible] : scans) {
    for (const RankedCandidate& r : ranked) {
      if (!eligible(*r.candidate)) continue;
      picks.push_back({scope, r.candidate->player_id, r.candidate->program_id, kind, std::nullopt, 1});
      break;
    }
  }
}

// The caller owns the taken list and passes the same one for successive teams, so each team draws
// from players the earlier ones left. If two catchers lead the ranking, the first takes C and the
// second can still take DH. A slot nobody fits is left out.
void pick_all_team(const RankedList& ranked, AwardKind kind, std::optional<std::int64_t> scope,
                   std::uint8_t team, std::vector<std::int64_t>& taken,
                   std::vector<AwardPick>& picks) {
  for (AwardSlot slot : kTeamSlots) {
    for (const RankedCandidate& r : ranked) {
      const AwardCandidate& c = *r.candidate;
      if (!fits_team_slot(slot, c.position) || contains(taken, c.player_id)) continue;
      taken.push_back(c.player_id);
      picks.push_back({scope, c.player_id, c.program_id, kind, slot, team});
      break;
    }
  }
}

std::vector<std::int64_t> distinct_conferences(const RankedList& ranked) {
  std::vector<std::int64_t> out;
  for (const RankedCandidate& r : ranked) out.push_back(r.candidate->conference_id);
  // std::unique removes only neighbouring duplicates, so the ids must be sorted first. This also
  // puts the conferences in ascending id order.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<AwardPick> select_awards(const std::vector<AwardCandidate>& candidates) {
  const LeagueContext league = award_league_context(candidates);
  const RankedList gloves = rank_by_value(
      candidates, [&](const AwardCandidate& c) { return gold_glove_value(c, league); });
  const RankedList sluggers =
      rank_by_value(candidates, [&](const AwardCandidate& c) -> std::optional<double> {
        if (is_pitcher_position(c.position) || c.season.batting.pa < kHitterPa) return std::nullopt;
        return player_war(league, c.season).batting_runs;
      });

  std::vector<std::optional<std::int64_t>> scopes = {std::nullopt};
  // The joined list serves only to collect conferences, so its mixed values do not matter. A
  // conference with a candidate in just one of the two lists is still visited.
  RankedList either = gloves;
  either.insert(either.end(), sluggers.begin(), sluggers.end());
  for (std::int64_t conference : distinct_conferences(either)) scopes.emplace_back(conference);

  std::vector<AwardPick> picks;
  for (const std::optional<std::int64_t>& scope : scopes) {
    pick_position_awards(gloves, AwardKind::gold_glove, kGoldGloveSlots, scope, picks);
    pick_position_awards(sluggers, AwardKind::silver_slugger, kSilverSluggerSlots, scope, picks);
  }
  return picks;
}

void pick_award_finalists(const RankedList& ranked, std::optional<std::int64_t> scope,
                          std::size_t n, std::vector<AwardFinalistPick>& finalists) {
  append_first(ranked, scope, AwardKind::player_of_year, n, is_hitter, finalists);
  append_first(ranked, scope, AwardKind::pitcher_of_year, n, is_pitcher, finalists);
  append_first(ranked, scope, AwardKind::freshman_of_year, n, is_freshman, finalists);
}

std::vector<AwardPick> choose_award_picks(const std::vector<AwardCandidate>& candidates) {
  const RankedList national = rank_award_candidates(candidates);
  std::vector<AwardPick> picks;
  pick_single_award_winners(national, std::nullopt, picks);
  // Shared by all three teams, so nobody is named twice. Each conference below starts with an
  // empty list, so an All-American can also make his conference team.
  std::vector<std::int64_t> all_americans;
  for (std::uint8_t team = 1; team <= 3; ++team) {
    pick_all_team(national, AwardKind::all_american, std::nullopt, team, all_americans, picks);
  }
  for (std::int64_t conference : distinct_conferences(national)) {
    const RankedList list = conference_ranked_list(national, conference);
    pick_single_award_winners(list, conference, picks);
    std::vector<std::int64_t> taken;
    pick_all_team(list, AwardKind::all_conference, conference, 1, taken, picks);
  }
  const std::vector<AwardPick> positions = select_awards(candidates);
  picks.insert(picks.end(), positions.begin(), positions.end());
  return picks;
}

// Uses the same ranking and eligibility tests as the single-award winners, so for the same
// candidates the finalist ranked 1 is the winner of that award in that scope.
std::vector<AwardFinalistPick> choose_finalist_picks(const std::vector<AwardCandidate>& candidates) {
  const RankedList national = rank_award_candidates(candidates);
  std::vector<AwardFinalistPick> finalists;
  pick_award_finalists(national, std::nullopt, 5, finalists);
  for (std::int64_t conference : distinct_conferences(national)) {
    pick_award_finalists(conference_ranked_list(national, conference), conference, 3, finalists);
  }
  return finalists;
}

}  // namespace hm::engine
