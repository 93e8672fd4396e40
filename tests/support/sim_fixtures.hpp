// Hand-made players and sides for simulation tests and benchmarks. Header
// only, so the benchmarks (which do not link the test support library) can
// use it too.
#pragma once

#include <cstdint>

#include "engine/rng.hpp"
#include "engine/sim/game.hpp"
#include "engine/sim/game_records.hpp"
#include "engine/sim/side.hpp"
#include "engine/staff/lineup_types.hpp"

namespace hm::test {

using engine::Hand;
using engine::Position;

// Every rating at `rating`, fully rested.
inline engine::Hitter make_hitter(std::int64_t id, Position listed, double rating = 50,
                                  Hand bats = Hand::R) {
  engine::Hitter h;
  h.id = id;
  h.listed = listed;
  h.bats = bats;
  h.ratings.fill(rating);
  h.condition = 100;
  return h;
}

inline engine::Pitcher make_pitcher(std::int64_t id, Position listed, double rating = 50,
                                    Hand throws = Hand::R) {
  engine::Pitcher p;
  p.id = id;
  p.listed = listed;
  p.throws = throws;
  p.ratings.fill(rating);
  return p;
}

// Nine hitters at C, 1B, 2B, SS, 3B, LF, CF, RF, DH in that batting order,
// four bench hitters, a starter and seven relievers; ids count up from
// `first_id` (hitters, then bench, then starter, then bullpen). Hands mix
// right, left and switch so both platoon sides come up.
inline engine::Side average_side(std::int64_t first_id, double hitter_rating = 50,
                                 double pitcher_rating = 50) {
  static constexpr Position kOrder[] = {Position::C,  Position::B1, Position::B2,
                                        Position::SS, Position::B3, Position::LF,
                                        Position::CF, Position::RF, Position::DH};
  static constexpr Hand kBats[] = {Hand::R, Hand::L, Hand::R, Hand::S, Hand::R,
                                   Hand::L, Hand::R, Hand::L, Hand::R};
  static constexpr Position kBench[] = {Position::C, Position::SS, Position::CF, Position::B1};
  engine::Side side;
  std::int64_t id = first_id;
  for (std::size_t i = 0; i < 9; ++i) {
    side.lineup.push_back({make_hitter(id++, kOrder[i], hitter_rating, kBats[i]), kOrder[i]});
  }
  for (Position p : kBench) {
    side.bench.push_back(make_hitter(id++, p, hitter_rating, p == Position::SS ? Hand::L : Hand::R));
  }
  side.starter = make_pitcher(id++, Position::SP, pitcher_rating);
  for (int i = 0; i < 7; ++i) {
    side.bullpen.push_back(
        make_pitcher(id++, Position::RP, pitcher_rating, i % 3 == 1 ? Hand::L : Hand::R));
  }
  return side;
}

// A program's game roster in roster order: hitters listed C, 1B, 2B, SS, 3B,
// LF, CF, RF, DH at 55, then bench hitters C, SS, CF, 1B at 45; pitchers four
// SP at 60, 58, 56, 54, then seven RP from 52 down to 40 by twos. Ids count
// up from `first_id` in that order.
inline engine::GameRoster staff_roster(std::int64_t first_id = 1) {
  static constexpr Position kStarters[] = {Position::C,  Position::B1, Position::B2,
                                           Position::SS, Position::B3, Position::LF,
                                           Position::CF, Position::RF, Position::DH};
  static constexpr Position kBench[] = {Position::C, Position::SS, Position::CF, Position::B1};
  engine::GameRoster roster;
  std::int64_t id = first_id;
  for (Position p : kStarters) roster.hitters.push_back(make_hitter(id++, p, 55));
  for (Position p : kBench) roster.hitters.push_back(make_hitter(id++, p, 45));
  for (int i = 0; i < 4; ++i) roster.pitchers.push_back(make_pitcher(id++, Position::SP, 60 - 2 * i));
  for (int i = 0; i < 7; ++i) roster.pitchers.push_back(make_pitcher(id++, Position::RP, 52 - 2 * i));
  return roster;
}

// A game stopped in the middle of a half-inning, for setting up one event by
// hand: two average sides, inning 1, top, no outs, bases empty.
struct SimScene {
  engine::Side away = average_side(100);
  engine::Side home = average_side(200);
  engine::Rng rng{0};
  engine::SimGame game;

  SimScene() { reset(); }
  SimScene(const SimScene&) = delete;
  SimScene& operator=(const SimScene&) = delete;

  // Rebuilds the game from the (possibly edited) sides.
  void reset(bool run_rule = true) {
    game = engine::start_game(away, home, run_rule, rng);
    game.sides[0].line_score.push_back(0);
  }
  // Puts the game at an inning and half with the batting side's line score
  // started for it.
  void at(std::uint8_t inning, std::uint8_t half) {
    game.inning = inning;
    game.half = half;
    game.batting().line_score.push_back(0);
  }
  // A runner for the batting side's player in `slot`, charged to the
  // fielding side's current pitcher.
  engine::Runner runner(std::uint8_t slot, bool earned = true) const {
    const engine::SimSide& bat = game.batting();
    return {bat.slot_line[slot], game.fielding().current_pitcher_line(),
            bat.fielders[slot].hitter.ratings[engine::HitterRating::speed], earned};
  }
};

// The first seed from 0 whose generator satisfies `pred` (called on a copy),
// for tests that need draws to fall a given way.
template <typename Pred>
std::uint64_t seed_where(Pred pred) {
  for (std::uint64_t seed = 0; seed < 1000000; ++seed) {
    engine::Rng rng(seed);
    if (pred(rng)) return seed;
  }
  return ~0ULL;
}

// League totals over many games, for the sanity bands and the benchmark.
struct LeagueLines {
  std::uint64_t games = 0, pa = 0, ab = 0, runs = 0, hits = 0, hr = 0, bb = 0, so = 0, sb = 0,
                cs = 0, errors = 0, doubles = 0, triples = 0, hbp = 0, sf = 0, pitches = 0;

  void add(const engine::GameResult& r) {
    ++games;
    runs += r.away_runs + r.home_runs;
    errors += r.away_errors + r.home_errors;
    for (const auto* lines : {&r.away_batting, &r.home_batting}) {
      for (const engine::GameBattingLine& l : *lines) {
        pa += l.pa;
        ab += l.ab;
        hits += l.h;
        hr += l.hr;
        bb += l.bb;
        so += l.so;
        sb += l.sb;
        cs += l.cs;
        doubles += l.doubles;
        triples += l.triples;
        hbp += l.hbp;
        sf += l.sf;
      }
    }
    for (const auto* lines : {&r.away_pitching, &r.home_pitching}) {
      for (const engine::GamePitchingLine& l : *lines) pitches += l.pitches;
    }
  }

  // Per team and game.
  double per_team_game(std::uint64_t total) const {
    return games == 0 ? 0.0 : static_cast<double>(total) / (2.0 * games);
  }
  double avg() const { return ab == 0 ? 0.0 : static_cast<double>(hits) / ab; }
  double obp() const {
    const double den = static_cast<double>(ab + bb + hbp + sf);
    return den == 0 ? 0.0 : static_cast<double>(hits + bb + hbp) / den;
  }
};

}  // namespace hm::test
