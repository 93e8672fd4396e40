#include "engine/preview/season_projection.hpp"

#include <algorithm>
#include <bit>
#include <compare>
#include <map>

#include "engine/panic.hpp"
#include "engine/preview/projected_postseason.hpp"
#include "engine/preview/win_chance.hpp"
#include "engine/rng.hpp"

namespace hm::engine {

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
  // The RPI's terms per team, its pairings in order, with their counts as doubles: the
  // opponents' percentages leave out pairings whose opponent played nobody else, which add
  // nothing; team t's are [first_owp[t], first_owp[t + 1]) and its opponents' percentages
  // weigh all of its pairings, [first_pairing[t], first_pairing[t + 1]).
  struct OwpTerm {
    std::uint32_t opponent = 0;
    std::uint32_t pairing = 0;
    double games = 0.0;
    double others = 0.0;  // the opponent's games against the rest
  };
  std::vector<OwpTerm> owp_terms;
  std::vector<std::size_t> first_owp;
  struct OowpTerm {
    std::uint32_t opponent = 0;
    double games = 0.0;
  };
  std::vector<OowpTerm> oowp_terms;  // one per pairing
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
    double home_chance = 0.0;
    std::uint32_t home = 0;
    std::uint32_t away = 0;
    std::uint32_t home_pairing = 0;
    std::uint32_t away_pairing = 0;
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

  // Each team's pairings apart first; a run is short, and a series meets the opponent of
  // the game before, so the place of an opponent is looked for from the run's end.
  std::vector<std::vector<Pairing>> runs(n);
  const auto pair_of = [&](std::size_t team, std::size_t opponent) {
    std::vector<Pairing>& run = runs[team];
    std::size_t place = run.size();
    while (place > 0 && run[place - 1].opponent != opponent) --place;
    if (place == 0) {
      run.push_back({opponent, 0});
      place = run.size();
    }
    ++run[place - 1].games;
    return place - 1;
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
  for (std::size_t t = 0; t < n; ++t) {
    s.first_owp.push_back(s.owp_terms.size());
    for (std::size_t e = s.first_pairing[t]; e < s.first_pairing[t + 1]; ++e) {
      const Pairing& pair = s.pairings[e];
      const auto opponent = static_cast<std::uint32_t>(pair.opponent);
      s.oowp_terms.push_back({opponent, static_cast<double>(pair.games)});
      const std::uint32_t others = s.games_count[pair.opponent] - pair.games;
      if (others == 0) continue;
      s.owp_terms.push_back({opponent, static_cast<std::uint32_t>(e), static_cast<double>(pair.games),
                             static_cast<double>(others)});
    }
  }
  s.first_owp.push_back(s.owp_terms.size());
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
    e.home_pairing = static_cast<std::uint32_t>(s.home_pairing[g]);
    e.away_pairing = static_cast<std::uint32_t>(s.away_pairing[g]);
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

// Smaller for the value higher in the total order of doubles (the order std::strong_order
// gives), so an ascending sort of keys puts the highest value first.
std::uint64_t descending_key(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  return (bits >> 63) != 0 ? bits : ~(bits | (std::uint64_t{1} << 63));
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
        rank_keys_(n_),
        in_field_(n_),
        sum_wins_(n_),
        sum_conf_wins_(n_),
        sum_conf_losses_(n_),
        sum_place_(n_),
        titles_(n_),
        win_totals_(n_ * setup_.histogram),
        tallies_(n_),
        postseason_(setup_.ratings) {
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
    select_field();
    postseason_.play_national_tournament(field_, rules_.field, rng, tallies_);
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
      const std::uint32_t pairings[2] = {e.home_pairing, e.away_pairing};
      ++opponent_wins_[pairings[home_won]];
    }
    for (std::size_t t = 0; t < n_; ++t) weighted_wins_[t] = setup_.weighted_wins[wins_[t]];
  }

  void compute_rpi() {
    // Plain winning percentages of the opponents, without their games against the team.
    for (std::size_t t = 0; t < n_; ++t) {
      double sum = 0.0;
      for (std::size_t e = setup_.first_owp[t]; e < setup_.first_owp[t + 1]; ++e) {
        const Setup::OwpTerm& term = setup_.owp_terms[e];
        sum += term.games *
               static_cast<double>(wins_[term.opponent] - opponent_wins_[term.pairing]) /
               term.others;
      }
      owp_[t] = sum / divisor(t);
    }
    for (std::size_t t = 0; t < n_; ++t) {
      double oowp = 0.0;
      for (std::size_t e = setup_.first_pairing[t]; e < setup_.first_pairing[t + 1]; ++e) {
        const Setup::OowpTerm& term = setup_.oowp_terms[e];
        oowp += term.games * owp_[term.opponent];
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
  // lower index; sorted by packed keys, which order the same way.
  void rank_by_rpi() {
    for (std::size_t t = 0; t < n_; ++t) rank_keys_[t] = rank_key(t);
    std::sort(rank_keys_.begin(), rank_keys_.end());
    for (std::size_t i = 0; i < n_; ++i) ranked_[i] = team_of(rank_keys_[i]);
  }

  // Ascending keys are field order.
  unsigned __int128 rank_key(std::size_t team) const {
    return static_cast<unsigned __int128>(descending_key(rpi_[team])) << 64 | team;
  }
  static std::int64_t team_of(unsigned __int128 key) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(key));
  }

  // The field select_projected_field picks from the teams in field order, without ordering
  // them all: with no more qualifiers than places it is the qualifiers and the best of the
  // rest by RPI up to the field's size, in field order.
  void select_field() {
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(rules_.field, n_));
    if (qualifiers_.size() > size) {
      rank_by_rpi();
      select_projected_field(qualifiers_, ranked_, rules_.field, in_field_, field_);
      return;
    }
    for (std::int64_t q : qualifiers_) in_field_[static_cast<std::size_t>(q)] = 1;
    field_keys_.clear();
    at_large_keys_.clear();
    for (std::size_t t = 0; t < n_; ++t) {
      (in_field_[t] != 0 ? field_keys_ : at_large_keys_).push_back(rank_key(t));
      in_field_[t] = 0;
    }
    const std::size_t at_large = std::min(size - field_keys_.size(), at_large_keys_.size());
    std::nth_element(at_large_keys_.begin(), at_large_keys_.begin() + static_cast<std::ptrdiff_t>(at_large),
                     at_large_keys_.end());
    field_keys_.insert(field_keys_.end(), at_large_keys_.begin(),
                       at_large_keys_.begin() + static_cast<std::ptrdiff_t>(at_large));
    std::sort(field_keys_.begin(), field_keys_.end());
    field_.clear();
    for (const unsigned __int128 key : field_keys_) field_.push_back(team_of(key));
  }

  void play_conference(const std::vector<std::size_t>& members, Rng& rng) {
    // projected_conference_order by packed keys.
    conference_keys_.clear();
    for (std::size_t t : members) {
      const ConferenceOrderKey& k = keys_[t];
      conference_keys_.push_back({descending_key(k.conf_pct), descending_key(k.pct),
                                  descending_key(k.rpi), k.program_id, static_cast<std::uint32_t>(t)});
    }
    std::sort(conference_keys_.begin(), conference_keys_.end(),
              [](const ConferenceKey& a, const ConferenceKey& b) {
                if (a.conf_pct != b.conf_pct) return a.conf_pct < b.conf_pct;
                if (a.pct != b.pct) return a.pct < b.pct;
                if (a.rpi != b.rpi) return a.rpi < b.rpi;
                return a.program_id < b.program_id;
              });
    order_.clear();
    for (const ConferenceKey& k : conference_keys_) order_.push_back(k.team);
    const double leader = keys_[static_cast<std::size_t>(order_.front())].conf_pct;
    for (std::size_t place = 0; place < order_.size(); ++place) {
      const auto t = static_cast<std::size_t>(order_[place]);
      sum_place_[t] += place + 1;
      if (std::strong_order(keys_[t].conf_pct, leader) == 0) ++titles_[t];
    }
    const std::int64_t champion =
        postseason_.play_conference_tournament(order_, rules_.conference_tournaments, rng, tallies_);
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
  std::vector<unsigned __int128> rank_keys_;  // descending_key of the RPI, then the team
  std::vector<unsigned __int128> field_keys_, at_large_keys_;
  struct ConferenceKey {
    std::uint64_t conf_pct = 0, pct = 0, rpi = 0;
    std::int64_t program_id = 0;
    std::uint32_t team = 0;
  };
  std::vector<ConferenceKey> conference_keys_;
  std::vector<std::uint8_t> in_field_;

  // Every season.
  std::vector<std::uint64_t> sum_wins_, sum_conf_wins_, sum_conf_losses_, sum_place_;
  std::vector<std::uint32_t> titles_;
  std::vector<std::uint32_t> win_totals_;  // team-major, setup_.histogram per team
  PostseasonTallies tallies_;
  ProjectedPostseason postseason_;
};

}  // namespace

bool projected_conference_order(const ConferenceOrderKey& a, const ConferenceOrderKey& b) {
  if (const auto c = std::strong_order(a.conf_pct, b.conf_pct); c != 0) return c > 0;
  if (const auto c = std::strong_order(a.pct, b.pct); c != 0) return c > 0;
  if (const auto c = std::strong_order(a.rpi, b.rpi); c != 0) return c > 0;
  return a.program_id < b.program_id;
}

std::vector<SeasonProjection> project_season(std::span<const ProjectionTeam> teams,
                                             std::span<const ProjectionGame> games,
                                             const ProjectionRules& rules, Rng& rng) {
  if (teams.empty()) return {};
  Projector projector(teams, games, rules);
  for (std::uint32_t season = 0; season < kProjectedSeasons; ++season) projector.play(rng);
  return projector.results(kProjectedSeasons);
}

}  // namespace hm::engine
