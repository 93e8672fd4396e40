/*
 * Plays one season's conference and national brackets by random draws and adds what each team
 * reached to the caller's tallies. Bracket shapes are worked out over places in a list, not over
 * teams, and kept in the object; play_plan puts the current teams into a shape and play_bracket
 * picks the format. Every game ends in home_wins, which takes one draw and looks up or computes
 * the chance. The free functions do the same with an object made for one call, so a caller with
 * many seasons should hold one object instead.
 */
#include "engine/preview/projected_postseason.hpp"

#include <algorithm>
#include <string>

#include "engine/panic.hpp"
#include "engine/postseason/national_stage.hpp"
#include "engine/postseason/pairings.hpp"
#include "engine/postseason/tournament_size.hpp"
#include "engine/preview/win_chance.hpp"
#include "engine/rng.hpp"

namespace hm::engine {

namespace {

// National seeds lead the regionals; without regionals at most eight are seeded.
constexpr std::size_t kRegionalSize = 4;
constexpr std::size_t kMostNonRegionalSeeds = 8;
// The CWS brackets take the first eight teams of their round.
constexpr std::size_t kCwsTeams = 8;

void count(std::vector<std::uint32_t>& tally, std::int64_t team) {
  ++tally[static_cast<std::size_t>(team)];
}

}  // namespace

PostseasonTallies::PostseasonTallies(std::size_t teams)
    : conf_tournament(teams),
      field(teams),
      national_seed(teams),
      super_regional(teams),
      cws(teams),
      champion(teams) {}

// Keeps a view of the ratings, not a copy: they must outlive the object and stay unchanged, or the
// kept win chances no longer match them.
ProjectedPostseason::ProjectedPostseason(std::span<const double> ratings)
    : ratings_(ratings), n_(ratings.size()), chances_(kChances) {}

bool ProjectedPostseason::home_wins(std::int64_t home, std::int64_t away, Rng& rng) {
  // The draw comes before the lookup and happens for every game, so the random sequence does not
  // depend on which chances are already held.
  const double u = rng.uniform();
  // Home and away are not interchangeable: with 300 teams, 2 hosting 5 is pair 606 and 5 hosting 2
  // is pair 1503. The + 1 keeps 0 free to mark an unused entry.
  const std::uint64_t pair = static_cast<std::uint64_t>(home) * n_ + static_cast<std::uint64_t>(away) + 1;
  // The product wraps at 64 bits and its top kChanceBits bits are the index, so it stays below
  // kChances. Two pairings can share an entry, hence the comparison of the full pair before its
  // chance is used.
  Chance& c = chances_[(pair * 0x9e3779b97f4a7c15ULL) >> (64 - kChanceBits)];
  if (c.pair != pair) {
    c = {pair, home_win_chance_by_rating(ratings_[static_cast<std::size_t>(home)],
                                         ratings_[static_cast<std::size_t>(away)])};
  }
  return c.home > u;
}

// The rules of bracket_advance played straight through, by the seeds' places: 1v4 and
// 2v3, then the losers' game and the winners' game with the better seed at home, the
// elimination game, and the final the unbeaten team hosts and its opponent must win twice.
std::int64_t ProjectedPostseason::play_double_elim(const std::array<std::int64_t, 4>& seeds,
                                                   Rng& rng) {
  // Holds places in the seeds, not team indices, so that seeded can compare two places to find the
  // better seed.
  struct Result {
    std::size_t winner, loser;
  };
  const auto game = [&](std::size_t home, std::size_t away) {
    return home_wins(seeds[home], seeds[away], rng) ? Result{home, away} : Result{away, home};
  };
  const auto seeded = [&](std::size_t a, std::size_t b) {
    return a < b ? game(a, b) : game(b, a);
  };
  // The games must stay in this order, since each takes the next draw. If the better seed always
  // wins, g3 is 2 against 3, g4 is 0 against 1, g5 is 1 against 2 and g6 is 0 against 1: place 0
  // is champion after six draws. A loss by the unbeaten team in g6 costs a seventh.
  const Result g1 = game(0, 3);
  const Result g2 = game(1, 2);
  const Result g3 = seeded(g1.loser, g2.loser);
  const Result g4 = seeded(g1.winner, g2.winner);
  const Result g5 = seeded(g4.loser, g3.winner);
  const Result g6 = game(g4.winner, g5.winner);
  if (g6.winner == g4.winner) return seeds[g4.winner];
  return seeds[game(g4.winner, g5.winner).winner];
}

// The first team hosts every game. One side gains a win each time, so the loop ends after two or
// three draws.
std::int64_t ProjectedPostseason::play_series(std::int64_t first, std::int64_t second, Rng& rng) {
  std::array<int, 2> wins{};
  for (;;) {
    ++wins[home_wins(first, second, rng) ? 0 : 1];
    if (wins[0] >= 2) return first;
    if (wins[1] >= 2) return second;
  }
}

std::int64_t ProjectedPostseason::play_bracket(BracketFormat format,
                                               std::span<const std::int64_t> teams, Rng& rng) {
  // The cases below index the teams directly, up to teams[3], so the count has to match the format
  // first.
  HM_ASSERT(teams.size() == bracket_team_count(format),
            std::string(bracket_format_name(format)) + " bracket needs " +
                std::to_string(bracket_team_count(format)) + " seeds, has " +
                std::to_string(teams.size()));
  switch (format) {
    case BracketFormat::double_elim:
      return play_double_elim({teams[0], teams[1], teams[2], teams[3]}, rng);
    case BracketFormat::series:
      return play_series(teams[0], teams[1], rng);
    case BracketFormat::single:
      return home_wins(teams[0], teams[1], rng) ? teams[0] : teams[1];
  }
  HM_PANIC("unknown bracket format");
}

std::int64_t ProjectedPostseason::play_plan(const Plan& plan, std::span<const std::int64_t> teams,
                                            Rng& rng) {
  std::array<std::int64_t, 4> seeds{};
  // With places 0 and 3, the teams 17, 4, 9, 22 give the seeds 17 and 22.
  for (std::size_t i = 0; i < plan.size; ++i) seeds[i] = teams[plan.places[i]];
  return play_bracket(plan.format, std::span<const std::int64_t>(seeds.data(), plan.size), rng);
}

namespace {

// The places 0..n-1 as a list of teams, to lay out brackets by place.
std::vector<std::int64_t> places(std::size_t n) {
  // Passed where a team list is expected, this makes the bracket functions hand back places, which
  // fit any later list of the same length.
  std::vector<std::int64_t> out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::int64_t>(i);
  return out;
}

}  // namespace

ProjectedPostseason::Plan ProjectedPostseason::plan_of(BracketFormat format,
                                                       std::span<const std::int64_t> places) {
  // Plan and the seeds of play_plan both hold four entries.
  HM_ASSERT(places.size() <= 4, "a bracket of more than four teams");
  Plan plan{format, static_cast<std::uint8_t>(places.size()), {}};
  for (std::size_t i = 0; i < places.size(); ++i) plan.places[i] = static_cast<std::uint32_t>(places[i]);
  return plan;
}

std::int64_t ProjectedPostseason::play_conference_tournament(std::span<const std::int64_t> order,
                                                             ConferenceTournaments rule, Rng& rng,
                                                             PostseasonTallies& tallies) {
  HM_ASSERT(!order.empty(), "a conference without teams");
  const TournamentSize size = tournament_size(rule, order.size());
  std::vector<Pods>& by_count = pods_by_size_[static_cast<std::size_t>(size)];
  // The member count is itself the index, so 12 members need 13 entries. The resize has to come
  // before the reference below, which it would invalidate.
  if (by_count.size() <= order.size()) by_count.resize(order.size() + 1);
  Pods& pods = by_count[order.size()];
  // A flag rather than a test for empty pods, because a size without a tournament has no pods and
  // would otherwise be laid out again every season.
  if (!pods.known) {
    for (const std::vector<std::int64_t>& pod : conference_tournament_pods(size, places(order.size()))) {
      pods.pods.push_back(plan_of(BracketFormat::double_elim, pod));
    }
    pods.known = true;
  }
  // No tournament is held: the leader is returned without a draw and without a count.
  if (pods.pods.empty()) return order.front();

  std::array<std::int64_t, 2> winners{};
  HM_ASSERT(pods.pods.size() <= winners.size(), "more than two conference tournament pods");
  for (std::size_t i = 0; i < pods.pods.size(); ++i) winners[i] = play_plan(pods.pods[i], order, rng);
  // With two pods, the first pod's winner is listed first and so hosts the deciding game.
  const std::int64_t champion =
      pods.pods.size() == 1
          ? winners[0]
          : play_bracket(BracketFormat::single, std::span<const std::int64_t>(winners.data(), 2), rng);
  count(tallies.conf_tournament, champion);
  return champion;
}

void ProjectedPostseason::lay_out_national(std::uint64_t field_size) {
  national_field_ = field_size;
  rounds_.clear();
  std::size_t teams = static_cast<std::size_t>(field_size);
  for (NationalStage stage : national_stages(field_size)) {
    std::vector<Plan>& round = rounds_.emplace_back();
    for (const BracketPlan& plan : pairings(stage, places(teams))) {
      round.push_back(plan_of(plan.format, plan.seeds));
    }
    // Each bracket sends on one winner, so the next round has as many places as this one has
    // brackets.
    teams = round.size();
  }
}

void ProjectedPostseason::play_national_tournament(std::span<const std::int64_t> teams,
                                                   std::uint64_t field_size, Rng& rng,
                                                   PostseasonTallies& tallies) {
  // Returns before any count or draw.
  if (teams.size() < field_size) return;

  const std::span<const NationalStage> stages = national_stages(field_size);
  // A field of 64 that opens with regionals has 64 / 4 = 16 national seeds, the first 16 places.
  const std::size_t seeds = stages.front() == NationalStage::regional
                                ? teams.size() / kRegionalSize
                                : std::min(kMostNonRegionalSeeds, teams.size());
  for (std::size_t place = 0; place < teams.size(); ++place) {
    count(tallies.field, teams[place]);
    if (place < seeds) count(tallies.national_seed, teams[place]);
    // Only the opening stage is counted here, as the whole field is in it; later stages are
    // counted below from the winners that reach them.
    if (stages.front() == NationalStage::super) count(tallies.super_regional, teams[place]);
    if (stages.front() == NationalStage::cws) count(tallies.cws, teams[place]);
  }
  // Only the sizes the rules offer reach this with fewer than eight teams left for the CWS
  // when some other size is stored; such a field is counted but not played.
  if (teams.size() < kCwsTeams) return;

  // The places of every round are fixed by the field's size; the teams fill them.
  if (national_field_ != field_size || rounds_.empty()) lay_out_national(field_size);
  round_teams_.assign(teams.begin(), teams.end());
  for (std::size_t round = 0; round < stages.size(); ++round) {
    winners_.clear();
    // Winners are collected in plan order, because the next round's plans refer to positions in
    // this list.
    for (const Plan& plan : rounds_[round]) winners_.push_back(play_plan(plan, round_teams_, rng));
    if (round + 1 < stages.size()) {
      const NationalStage next = stages[round + 1];
      for (std::int64_t team : winners_) {
        if (next == NationalStage::super) count(tallies.super_regional, team);
        if (next == NationalStage::cws) count(tallies.cws, team);
      }
    }
    round_teams_.swap(winners_);
  }
  // The series needs exactly two teams, so the last round must have had two brackets; play_bracket
  // checks this.
  count(tallies.champion, play_bracket(BracketFormat::series, round_teams_, rng));
}

std::int64_t play_bracket(BracketFormat format, std::span<const std::int64_t> teams,
                          std::span<const double> ratings, Rng& rng) {
  return ProjectedPostseason(ratings).play_bracket(format, teams, rng);
}

std::int64_t play_conference_tournament(std::span<const std::int64_t> order,
                                        ConferenceTournaments rule, std::span<const double> ratings,
                                        Rng& rng, PostseasonTallies& tallies) {
  return ProjectedPostseason(ratings).play_conference_tournament(order, rule, rng, tallies);
}

// The flags must come in all zero, and ranked must name every qualifier: a team it leaves out
// would never enter the field or have its flag cleared.
void select_projected_field(std::span<const std::int64_t> qualifiers,
                            std::span<const std::int64_t> ranked, std::uint64_t field_size,
                            std::vector<std::uint8_t>& in_field, std::vector<std::int64_t>& field) {
  const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(field_size, ranked.size()));
  for (std::int64_t q : qualifiers) in_field[static_cast<std::size_t>(q)] = 1;
  std::size_t kept = 0;
  if (qualifiers.size() > size) {
    for (std::int64_t t : ranked) {
      std::uint8_t& in = in_field[static_cast<std::size_t>(t)];
      // Only flagged teams advance kept, as the test stops early for the others. With two places
      // and the qualifiers ranked 5, 1, 7, teams 5 and 1 stay and 7 is dropped.
      if (in != 0 && kept++ >= size) in = 0;
    }
  } else {
    // Relies on distinct qualifiers; a repeated one would count twice and leave a place unfilled.
    kept = qualifiers.size();
    for (std::size_t i = 0; i < ranked.size() && kept < size; ++i) {
      std::uint8_t& in = in_field[static_cast<std::size_t>(ranked[i])];
      if (in == 0) {
        in = 1;
        ++kept;
      }
    }
  }
  field.clear();
  // Walking the ranking puts the field in ranked order, whichever way a team got in, and resets
  // the flags for the next call.
  for (std::int64_t t : ranked) {
    std::uint8_t& in = in_field[static_cast<std::size_t>(t)];
    if (in != 0) field.push_back(t);
    in = 0;
  }
}

void play_national_tournament(std::vector<std::int64_t> teams, std::uint64_t field_size,
                              std::span<const double> ratings, Rng& rng,
                              PostseasonTallies& tallies) {
  ProjectedPostseason(ratings).play_national_tournament(teams, field_size, rng, tallies);
}

}  // namespace hm::engine
