#include "engine/preview/projected_postseason.hpp"

#include <algorithm>

#include "engine/panic.hpp"
#include "engine/postseason/bracket_advance.hpp"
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

std::int64_t play_bracket(BracketFormat format, std::span<const std::int64_t> teams,
                          std::span<const double> ratings, Rng& rng) {
  std::vector<BracketGame> results;
  for (;;) {
    const BracketOutcome next = bracket_advance(format, teams, results);
    if (next.kind == BracketOutcome::Kind::champion) return next.champion;
    HM_ASSERT(next.kind == BracketOutcome::Kind::games, "every game is played at once");
    for (const NextGame& g : next.games) {
      const double u = rng.uniform();
      const double p = home_win_chance_by_rating(ratings[static_cast<std::size_t>(g.home)],
                                       ratings[static_cast<std::size_t>(g.away)]);
      const bool home_won = p > u;
      results.push_back(
          {home_won ? g.home : g.away, home_won ? g.away : g.home, g.slot});
    }
  }
}

std::int64_t play_conference_tournament(std::span<const std::int64_t> order,
                                        ConferenceTournaments rule, std::span<const double> ratings,
                                        Rng& rng, PostseasonTallies& tallies) {
  HM_ASSERT(!order.empty(), "a conference without teams");
  const TournamentSize size = tournament_size(rule, order.size());
  const std::vector<std::vector<std::int64_t>> pods = conference_tournament_pods(size, order);
  if (pods.empty()) return order.front();

  std::vector<std::int64_t> winners;
  for (const std::vector<std::int64_t>& pod : pods) {
    winners.push_back(play_bracket(BracketFormat::double_elim, pod, ratings, rng));
  }
  const std::int64_t champion = winners.size() == 1
                                    ? winners.front()
                                    : play_bracket(BracketFormat::single, winners, ratings, rng);
  count(tallies.conf_tournament, champion);
  return champion;
}

void select_projected_field(std::span<const std::int64_t> qualifiers,
                            std::span<const std::int64_t> ranked, std::uint64_t field_size,
                            std::vector<std::uint8_t>& in_field, std::vector<std::int64_t>& field) {
  const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(field_size, ranked.size()));
  for (std::int64_t q : qualifiers) in_field[static_cast<std::size_t>(q)] = 1;
  std::size_t kept = 0;
  if (qualifiers.size() > size) {
    for (std::int64_t t : ranked) {
      std::uint8_t& in = in_field[static_cast<std::size_t>(t)];
      if (in != 0 && kept++ >= size) in = 0;
    }
  } else {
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
  for (std::int64_t t : ranked) {
    std::uint8_t& in = in_field[static_cast<std::size_t>(t)];
    if (in != 0) field.push_back(t);
    in = 0;
  }
}

void play_national_tournament(std::vector<std::int64_t> teams, std::uint64_t field_size,
                              std::span<const double> ratings, Rng& rng,
                              PostseasonTallies& tallies) {
  if (teams.size() < field_size) return;

  const std::span<const NationalStage> stages = national_stages(field_size);
  const std::size_t seeds = stages.front() == NationalStage::regional
                                ? teams.size() / kRegionalSize
                                : std::min(kMostNonRegionalSeeds, teams.size());
  for (std::size_t place = 0; place < teams.size(); ++place) {
    count(tallies.field, teams[place]);
    if (place < seeds) count(tallies.national_seed, teams[place]);
    if (stages.front() == NationalStage::super) count(tallies.super_regional, teams[place]);
    if (stages.front() == NationalStage::cws) count(tallies.cws, teams[place]);
  }
  // Only the sizes the rules offer reach this with fewer than eight teams left for the CWS
  // when some other size is stored; such a field is counted but not played.
  if (teams.size() < kCwsTeams) return;

  std::vector<std::int64_t> winners;
  for (std::size_t round = 0; round < stages.size(); ++round) {
    winners.clear();
    for (const BracketPlan& plan : pairings(stages[round], teams)) {
      winners.push_back(play_bracket(plan.format, plan.seeds, ratings, rng));
    }
    if (round + 1 < stages.size()) {
      const NationalStage next = stages[round + 1];
      for (std::int64_t team : winners) {
        if (next == NationalStage::super) count(tallies.super_regional, team);
        if (next == NationalStage::cws) count(tallies.cws, team);
      }
    }
    teams.swap(winners);
  }
  count(tallies.champion, play_bracket(BracketFormat::series, teams, ratings, rng));
}

}  // namespace hm::engine
