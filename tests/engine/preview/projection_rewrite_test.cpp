// The projection as it was written before it was made faster (its postseason through
// bracket_advance, every team ordered by RPI, the RPI's terms worked out from the pairings
// each season), kept to show the faster one gives the same numbers bit for bit and leaves
// the generator where this one left it.
#include "engine/preview/season_projection.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/panic.hpp"
#include "engine/postseason/bracket_advance.hpp"
#include "engine/postseason/national_stage.hpp"
#include "engine/postseason/pairings.hpp"
#include "engine/postseason/tournament_size.hpp"
#include "engine/preview/projected_postseason.hpp"
#include "engine/preview/win_chance.hpp"
#include "engine/ranking.hpp"
#include "engine/rng.hpp"

namespace hm::engine {
namespace before {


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
    winners.push_back(before::play_bracket(BracketFormat::double_elim, pod, ratings, rng));
  }
  const std::int64_t champion = winners.size() == 1
                                    ? winners.front()
                                    : before::play_bracket(BracketFormat::single, winners, ratings, rng);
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
      winners.push_back(before::play_bracket(plan.format, plan.seeds, ratings, rng));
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
  count(tallies.champion, before::play_bracket(BracketFormat::series, teams, ratings, rng));
}



namespace {

// RPI weights of a win and a loss; in the projection the venue does not change them.
constexpr double kWinWeight = 0.6;
constexpr double kLossWeight = 1.4;

// One opponent of a team and the number of games between the two.
struct Pairing {
  std::size_t opponent = 0;
  std::uint32_t games = 0;
};

// Everything that stays the same from season to season.
struct Setup {
  std::vector<std::uint32_t> games_count;
  // Every team's opponents in the order the list first pairs them, team after team;
  // team t's run is [first_pairing[t], first_pairing[t + 1]).
  std::vector<Pairing> pairings;
  std::vector<std::size_t> first_pairing;
  // Per game, its pairing in the home team's run and in the away team's.
  std::vector<std::size_t> home_pairing;
  std::vector<std::size_t> away_pairing;
  std::vector<std::vector<std::size_t>> conferences;  // by conference id, teams in team order
  std::vector<double> home_chance;  // per game; used for the games to simulate
  std::vector<double> ratings;
  std::size_t histogram = 1;
  // weighted_wins[k]: kWinWeight added k times from zero, as the games add it.
  std::vector<double> weighted_wins;

  // The decided games' share of a season, the same in every one: the counters of all of
  // them, and each team's weighted games over its games before its first one to simulate.
  std::vector<std::uint32_t> wins, conf_wins, conf_losses, opponent_wins;
  std::vector<double> weighted_games;
  // The games left to play each season, in list order: every game to simulate, and the
  // decided games that still add to some team's weighted games after that team's first
  // game to simulate (the sums must keep their order).
  struct Event {
    std::uint32_t home = 0;
    std::uint32_t away = 0;
    std::size_t home_pairing = 0;
    std::size_t away_pairing = 0;
    double home_chance = 0.0;
    bool simulate = false;
    bool conference = false;
    // Decided games only: the winner and loser and which of their sums this game adds to.
    bool home_won = false;
    bool winner_adds = false;
    bool loser_adds = false;
  };
  std::vector<Event> events;
};

Setup build_setup(std::span<const ProjectionTeam> teams, std::span<const ProjectionGame> games) {
  const std::size_t n = teams.size();
  Setup s;
  s.games_count.assign(n, 0);
  s.ratings.reserve(n);
  for (const ProjectionTeam& t : teams) s.ratings.push_back(t.rating);

  // Each team's pairings apart first, keyed (team, opponent) to the place in its run.
  std::vector<std::vector<Pairing>> runs(n);
  std::unordered_map<std::uint64_t, std::size_t> place;
  const auto pair_of = [&](std::size_t team, std::size_t opponent) {
    const std::uint64_t key = static_cast<std::uint64_t>(team) * n + opponent;
    const auto [it, fresh] = place.try_emplace(key, runs[team].size());
    if (fresh) runs[team].push_back({opponent, 0});
    ++runs[team][it->second].games;
    return it->second;
  };
  s.home_chance.reserve(games.size());
  s.home_pairing.reserve(games.size());
  s.away_pairing.reserve(games.size());
  for (const ProjectionGame& game : games) {
    HM_ASSERT(game.home < n && game.away < n, "a projected game names no team");
    ++s.games_count[game.home];
    ++s.games_count[game.away];
    s.home_pairing.push_back(pair_of(game.home, game.away));
    s.away_pairing.push_back(pair_of(game.away, game.home));
    s.home_chance.push_back(
        home_win_chance_by_rating(s.ratings[game.home], s.ratings[game.away]));
  }
  s.first_pairing.reserve(n + 1);
  for (std::size_t t = 0; t < n; ++t) {
    s.first_pairing.push_back(s.pairings.size());
    s.pairings.insert(s.pairings.end(), runs[t].begin(), runs[t].end());
  }
  s.first_pairing.push_back(s.pairings.size());
  for (std::size_t g = 0; g < games.size(); ++g) {
    s.home_pairing[g] += s.first_pairing[games[g].home];
    s.away_pairing[g] += s.first_pairing[games[g].away];
  }
  for (std::uint32_t c : s.games_count) s.histogram = std::max<std::size_t>(s.histogram, c + 1);

  s.weighted_wins.assign(s.histogram, 0.0);
  for (std::size_t k = 1; k < s.histogram; ++k) s.weighted_wins[k] = s.weighted_wins[k - 1] + kWinWeight;

  s.wins.assign(n, 0);
  s.conf_wins.assign(n, 0);
  s.conf_losses.assign(n, 0);
  s.opponent_wins.assign(s.pairings.size(), 0);
  s.weighted_games.assign(n, 0.0);
  std::vector<std::uint8_t> open(n, 1);  // no game to simulate yet
  for (std::size_t g = 0; g < games.size(); ++g) {
    const ProjectionGame& game = games[g];
    Setup::Event e;
    e.home = static_cast<std::uint32_t>(game.home);
    e.away = static_cast<std::uint32_t>(game.away);
    e.home_pairing = s.home_pairing[g];
    e.away_pairing = s.away_pairing[g];
    e.home_chance = s.home_chance[g];
    e.conference = game.conference;
    if (game.result == ProjectedResult::simulate) {
      e.simulate = true;
      open[game.home] = 0;
      open[game.away] = 0;
      s.events.push_back(e);
      continue;
    }
    e.home_won = game.result == ProjectedResult::home_won;
    const std::size_t winner = e.home_won ? game.home : game.away;
    const std::size_t loser = e.home_won ? game.away : game.home;
    ++s.wins[winner];
    if (game.conference) {
      ++s.conf_wins[winner];
      ++s.conf_losses[loser];
    }
    ++s.opponent_wins[e.home_won ? e.away_pairing : e.home_pairing];
    if (open[winner] != 0) {
      s.weighted_games[winner] += kWinWeight;
    } else {
      e.winner_adds = true;
    }
    if (open[loser] != 0) {
      s.weighted_games[loser] += kLossWeight;
    } else {
      e.loser_adds = true;
    }
    if (e.winner_adds || e.loser_adds) s.events.push_back(e);
  }

  std::map<std::int64_t, std::vector<std::size_t>> by_conference;
  for (std::size_t t = 0; t < n; ++t) by_conference[teams[t].conference_id].push_back(t);
  for (auto& [id, members] : by_conference) s.conferences.push_back(std::move(members));
  return s;
}

double share(std::uint32_t part, std::uint32_t whole) {
  return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

// The counters of one season and the sums over all of them.
class Projector {
 public:
  Projector(std::span<const ProjectionTeam> teams, std::span<const ProjectionGame> games,
            const ProjectionRules& rules)
      : teams_(teams),
        games_(games),
        rules_(rules),
        setup_(build_setup(teams, games)),
        n_(teams.size()),
        wins_(n_),
        conf_wins_(n_),
        conf_losses_(n_),
        weighted_wins_(n_),
        weighted_games_(n_),
        owp_(n_),
        rpi_(n_),
        opponent_wins_(setup_.pairings.size()),
        keys_(n_),
        ranked_(n_),
        in_field_(n_),
        sum_wins_(n_),
        sum_conf_wins_(n_),
        sum_conf_losses_(n_),
        sum_place_(n_),
        titles_(n_),
        win_totals_(n_ * setup_.histogram),
        tallies_(n_) {
    for (std::size_t t = 0; t < n_; ++t) ranked_[t] = static_cast<std::int64_t>(t);
  }

  void play(Rng& rng) {
    play_regular_season(rng);
    compute_rpi();
    compute_keys();
    qualifiers_.clear();
    for (const std::vector<std::size_t>& members : setup_.conferences) {
      play_conference(members, rng);
    }
    rank_by_rpi();
    before::select_projected_field(qualifiers_, ranked_, rules_.field, in_field_, field_);
    before::play_national_tournament(field_, rules_.field, setup_.ratings, rng, tallies_);
    for (std::size_t t = 0; t < n_; ++t) {
      sum_wins_[t] += wins_[t];
      sum_conf_wins_[t] += conf_wins_[t];
      sum_conf_losses_[t] += conf_losses_[t];
      ++win_totals_[t * setup_.histogram + wins_[t]];
    }
  }

  std::vector<SeasonProjection> results(std::uint32_t seasons) const {
    const auto mean = [seasons](std::uint64_t sum) {
      return static_cast<double>(sum) / static_cast<double>(seasons);
    };
    std::vector<SeasonProjection> out(n_);
    for (std::size_t t = 0; t < n_; ++t) {
      SeasonProjection& p = out[t];
      const std::uint64_t games = static_cast<std::uint64_t>(setup_.games_count[t]) * seasons;
      p.wins = mean(sum_wins_[t]);
      p.losses = mean(games - sum_wins_[t]);
      p.conf_wins = mean(sum_conf_wins_[t]);
      p.conf_losses = mean(sum_conf_losses_[t]);
      p.conf_place = mean(sum_place_[t]);
      p.win_counts.reserve(setup_.histogram);
      for (std::size_t w = 0; w < setup_.histogram; ++w) {
        p.win_counts.push_back(mean(win_totals_[t * setup_.histogram + w]));
      }
      p.conf_title = mean(titles_[t]);
      p.conf_tournament = mean(tallies_.conf_tournament[t]);
      p.field = mean(tallies_.field[t]);
      p.national_seed = mean(tallies_.national_seed[t]);
      p.super_regional = mean(tallies_.super_regional[t]);
      p.cws = mean(tallies_.cws[t]);
      p.champion = mean(tallies_.champion[t]);
    }
    return out;
  }

 private:
  // The regular season and the sums the RPI is made of, the games adding in list order.
  void play_regular_season(Rng& rng) {
    wins_ = setup_.wins;
    conf_wins_ = setup_.conf_wins;
    conf_losses_ = setup_.conf_losses;
    opponent_wins_ = setup_.opponent_wins;
    weighted_games_ = setup_.weighted_games;
    for (const Setup::Event& e : setup_.events) {
      if (!e.simulate) {
        const std::size_t winner = e.home_won ? e.home : e.away;
        const std::size_t loser = e.home_won ? e.away : e.home;
        if (e.winner_adds) weighted_games_[winner] += kWinWeight;
        if (e.loser_adds) weighted_games_[loser] += kLossWeight;
        continue;
      }
      // The outcome picks by index rather than by branch: it cannot be predicted.
      const std::size_t home_won = e.home_chance > rng.uniform() ? 1 : 0;
      const std::uint32_t sides[2] = {e.away, e.home};
      const std::size_t winner = sides[home_won];
      const std::size_t loser = sides[1 - home_won];
      const std::uint32_t conference = e.conference ? 1 : 0;
      ++wins_[winner];
      conf_wins_[winner] += conference;
      conf_losses_[loser] += conference;
      weighted_games_[winner] += kWinWeight;
      weighted_games_[loser] += kLossWeight;
      // The winner is the opponent in the loser's pairing.
      const std::size_t pairings[2] = {e.home_pairing, e.away_pairing};
      ++opponent_wins_[pairings[home_won]];
    }
    for (std::size_t t = 0; t < n_; ++t) weighted_wins_[t] = setup_.weighted_wins[wins_[t]];
  }

  void compute_rpi() {
    // Plain winning percentages of the opponents, without their games against the team.
    for (std::size_t t = 0; t < n_; ++t) {
      double sum = 0.0;
      for (std::size_t e = setup_.first_pairing[t]; e < setup_.first_pairing[t + 1]; ++e) {
        const Pairing& pair = setup_.pairings[e];
        const std::uint32_t others = setup_.games_count[pair.opponent] - pair.games;
        if (others == 0) continue;
        sum += static_cast<double>(pair.games) *
               static_cast<double>(wins_[pair.opponent] - opponent_wins_[e]) /
               static_cast<double>(others);
      }
      owp_[t] = sum / divisor(t);
    }
    for (std::size_t t = 0; t < n_; ++t) {
      double oowp = 0.0;
      for (std::size_t e = setup_.first_pairing[t]; e < setup_.first_pairing[t + 1]; ++e) {
        const Pairing& pair = setup_.pairings[e];
        oowp += static_cast<double>(pair.games) * owp_[pair.opponent];
      }
      oowp /= divisor(t);
      const double wp =
          weighted_games_[t] > 0.0 ? weighted_wins_[t] / weighted_games_[t] : 0.0;
      rpi_[t] = 0.25 * wp + 0.5 * owp_[t] + 0.25 * oowp;
    }
  }

  double divisor(std::size_t team) const {
    return setup_.games_count[team] == 0 ? 1.0 : static_cast<double>(setup_.games_count[team]);
  }

  void compute_keys() {
    for (std::size_t t = 0; t < n_; ++t) {
      keys_[t] = {share(conf_wins_[t], conf_wins_[t] + conf_losses_[t]),
                  share(wins_[t], setup_.games_count[t]), rpi_[t], teams_[t].program_id};
    }
  }

  // Every team in field order: higher RPI first in the total order of doubles, then the
  // lower index. The order is total, so last season's order is as good a start as any.
  void rank_by_rpi() {
    std::sort(ranked_.begin(), ranked_.end(), [this](std::int64_t a, std::int64_t b) {
      return ranks_before(rpi_[static_cast<std::size_t>(a)], a, rpi_[static_cast<std::size_t>(b)], b);
    });
  }

  void play_conference(const std::vector<std::size_t>& members, Rng& rng) {
    order_.assign(members.begin(), members.end());
    std::sort(order_.begin(), order_.end(), [this](std::int64_t a, std::int64_t b) {
      return engine::projected_conference_order(keys_[static_cast<std::size_t>(a)],
                                        keys_[static_cast<std::size_t>(b)]);
    });
    const double leader = keys_[static_cast<std::size_t>(order_.front())].conf_pct;
    for (std::size_t place = 0; place < order_.size(); ++place) {
      const auto t = static_cast<std::size_t>(order_[place]);
      sum_place_[t] += place + 1;
      if (std::strong_order(keys_[t].conf_pct, leader) == 0) ++titles_[t];
    }
    const std::int64_t champion = before::play_conference_tournament(
        order_, rules_.conference_tournaments, setup_.ratings, rng, tallies_);
    if (rules_.automatic_bids) qualifiers_.push_back(champion);
  }

  std::span<const ProjectionTeam> teams_;
  std::span<const ProjectionGame> games_;
  ProjectionRules rules_;
  Setup setup_;
  std::size_t n_;

  // One season.
  std::vector<std::uint32_t> wins_, conf_wins_, conf_losses_;
  std::vector<double> weighted_wins_, weighted_games_, owp_, rpi_;
  std::vector<std::uint32_t> opponent_wins_;  // per pairing: the opponent's wins in it
  std::vector<ConferenceOrderKey> keys_;
  std::vector<std::int64_t> order_;
  std::vector<std::int64_t> qualifiers_;
  std::vector<std::int64_t> ranked_, field_;
  std::vector<std::uint8_t> in_field_;

  // Every season.
  std::vector<std::uint64_t> sum_wins_, sum_conf_wins_, sum_conf_losses_, sum_place_;
  std::vector<std::uint32_t> titles_;
  std::vector<std::uint32_t> win_totals_;  // team-major, setup_.histogram per team
  PostseasonTallies tallies_;
};

}  // namespace

std::vector<SeasonProjection> project_season(std::span<const ProjectionTeam> teams,
                                             std::span<const ProjectionGame> games,
                                             const ProjectionRules& rules, Rng& rng) {
  if (teams.empty()) return {};
  Projector projector(teams, games, rules);
  for (std::uint32_t season = 0; season < kProjectedSeasons; ++season) projector.play(rng);
  return projector.results(kProjectedSeasons);
}


}  // namespace before

namespace {

using R = ProjectedResult;

// A league of conferences of the given sizes, ratings spread over 35-65, each conference
// playing two rounds among itself and every team a few games outside; `decided` of every
// ten games in list order already have a result.
struct League {
  std::vector<ProjectionTeam> teams;
  std::vector<ProjectionGame> games;
};

League league(const std::vector<std::size_t>& conference_sizes, std::size_t decided) {
  League l;
  std::vector<std::size_t> first;
  for (std::size_t c = 0; c < conference_sizes.size(); ++c) {
    first.push_back(l.teams.size());
    for (std::size_t i = 0; i < conference_sizes[c]; ++i) {
      const std::size_t t = l.teams.size();
      l.teams.push_back({static_cast<std::int64_t>(3 * t + 5), static_cast<std::int64_t>(100 - c),
                         35.0 + static_cast<double>((t * 37) % 61) * 0.5});
    }
  }
  // Teams are passed in ascending program id, and conference ids run downwards.
  const std::size_t n = l.teams.size();
  const auto add = [&](std::size_t home, std::size_t away, bool conference) {
    const std::size_t k = l.games.size();
    const R result = k % 10 >= decided ? R::simulate : (k * 7 % 3 == 0 ? R::away_won : R::home_won);
    l.games.push_back({home, away, result, conference});
  };
  for (std::size_t round = 0; round < 2; ++round) {
    for (std::size_t c = 0; c < conference_sizes.size(); ++c) {
      for (std::size_t a = 0; a < conference_sizes[c]; ++a) {
        for (std::size_t b = 0; b < conference_sizes[c]; ++b) {
          if (a != b) add(first[c] + a, first[c] + b, true);
        }
      }
    }
    for (std::size_t t = 0; t < n; ++t) {
      add(t, (t * 11 + 7 + round) % n == t ? (t + 1) % n : (t * 11 + 7 + round) % n, false);
      add((t * 5 + 3) % n == t ? (t + 2) % n : (t * 5 + 3) % n, t, false);
    }
  }
  return l;
}

void expect_same_bits(const std::vector<SeasonProjection>& now,
                      const std::vector<SeasonProjection>& then) {
  ASSERT_EQ(now.size(), then.size());
  const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
  for (std::size_t t = 0; t < now.size(); ++t) {
    SCOPED_TRACE(t);
    const SeasonProjection& a = now[t];
    const SeasonProjection& b = then[t];
    const std::pair<const char*, double SeasonProjection::*> fields[] = {
        {"wins", &SeasonProjection::wins},
        {"losses", &SeasonProjection::losses},
        {"conf_wins", &SeasonProjection::conf_wins},
        {"conf_losses", &SeasonProjection::conf_losses},
        {"conf_place", &SeasonProjection::conf_place},
        {"conf_title", &SeasonProjection::conf_title},
        {"conf_tournament", &SeasonProjection::conf_tournament},
        {"field", &SeasonProjection::field},
        {"national_seed", &SeasonProjection::national_seed},
        {"super_regional", &SeasonProjection::super_regional},
        {"cws", &SeasonProjection::cws},
        {"champion", &SeasonProjection::champion},
    };
    for (const auto& [name, field] : fields) EXPECT_EQ(bits(a.*field), bits(b.*field)) << name;
    ASSERT_EQ(a.win_counts.size(), b.win_counts.size());
    for (std::size_t w = 0; w < a.win_counts.size(); ++w) {
      EXPECT_EQ(bits(a.win_counts[w]), bits(b.win_counts[w])) << "win_counts " << w;
    }
  }
}

TEST(ProjectionRewrite, GivesTheNumbersAndDrawsOfTheOldCode) {
  struct Case {
    const char* name;
    std::vector<std::size_t> conferences;
    ProjectionRules rules;
  };
  using CT = ConferenceTournaments;
  const std::vector<std::size_t> seventy = {12, 10, 9, 8, 7, 6, 5, 4, 3, 3, 2, 1};
  const Case cases[] = {
      {"64, standard, bids", seventy, {CT::standard, true, 64}},
      {"64, four-team, no bids", seventy, {CT::four_team, false, 64}},
      {"32, standard", {10, 9, 8, 6, 4, 3}, {CT::standard, true, 32}},
      {"16, none", {8, 8, 6, 4}, {CT::none, true, 16}},
      {"8, more qualifiers than places", {3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 1}, {CT::standard, true, 8}},
      {"field larger than the league", {10, 6}, {CT::standard, true, 64}},
  };
  for (const Case& c : cases) {
    // The opening, mid-season and the last games left to play.
    for (const std::size_t decided : {0u, 4u, 9u}) {
      SCOPED_TRACE(std::string(c.name) + ", decided " + std::to_string(decided));
      const League l = league(c.conferences, decided);
      Rng now(0x5eed + decided);
      Rng then = now;
      const auto fresh = project_season(l.teams, l.games, c.rules, now);
      const auto old = before::project_season(l.teams, l.games, c.rules, then);
      EXPECT_EQ(now.state, then.state);
      expect_same_bits(fresh, old);
    }
  }
}

}  // namespace
}  // namespace hm::engine
