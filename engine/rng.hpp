// The one random generator and keyed hash of the game.
//
// Rng is PCG32 (64-bit LCG state, XSH-RR output, 32-bit results). Every draw
// below is fixed bit for bit, including how many generator steps it takes:
// saves replay from their seed alone, so changing a draw changes every later
// result of every save.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>

namespace hm::engine {

inline constexpr std::uint64_t kPcgMultiplier = 0x5851f42d4c957f2dULL;
// The PCG reference stream 0xda3e39cb94b95bdb as an increment.
inline constexpr std::uint64_t kDefaultIncrement = 0xb47c73972972b7b7ULL;

// Named streams (ASCII words read big-endian) for generators built with
// Rng::with_stream.
namespace streams {
inline constexpr std::uint64_t gloves = 0x676c6f766573ULL;            // "gloves"
inline constexpr std::uint64_t profiles = 0x70726f66696c6573ULL;      // "profiles"
inline constexpr std::uint64_t world = 0x770e1dULL;                   // world creation, main
inline constexpr std::uint64_t finance = 0xb0d6e700ULL;               // finance set-up of a new world
}  // namespace streams

// Domain tags: the first part after the save seed in seed_hash, keeping the
// uses apart. The parts after the tag belong to each use.
namespace tags {
inline constexpr std::uint64_t game_sim = 0x9a3e0000ULL;          // then game id
inline constexpr std::uint64_t hitter_workload = 0xfa716eULL;     // then game id, player id
inline constexpr std::uint64_t scouting = 0x5c07ULL;              // then 1 or 2, then an id
inline constexpr std::uint64_t recruit_tiebreak = 0x1e7e4e57ULL;  // then recruit, program; mod 1000
inline constexpr std::uint64_t affinity = 0xf17ULL;               // then recruit, program; mod 11
inline constexpr std::uint64_t pitch_curve = 0x4ef0000ULL;
inline constexpr std::uint64_t user_pitch = 0x917c4000ULL;
inline constexpr std::uint64_t ai_pitches = 0xa17000ULL;
inline constexpr std::uint64_t walk_ons = 0x3a1c0000ULL;
inline constexpr std::uint64_t recruit_class = 0xc1a55000ULL;
inline constexpr std::uint64_t schedule = 0x5c4ed01eULL;
inline constexpr std::uint64_t season_odds = 0x94e71000ULL;
inline constexpr std::uint64_t training_gain = 0x7ea10000ULL;
inline constexpr std::uint64_t ai_training = 0x7ea10001ULL;
inline constexpr std::uint64_t development = 0xde7e1000ULL;
inline constexpr std::uint64_t program_books = 0xc0ac4e00ULL;
inline constexpr std::uint64_t boosters = 0xb0057e00ULL;
inline constexpr std::uint64_t coach_evaluation = 0x4e714e00ULL;
inline constexpr std::uint64_t coach_vacancies = 0x41e4e00ULL;
inline constexpr std::uint64_t backfill = 0x7e4e0e00ULL;
}  // namespace tags

// SplitMix64's output function.
constexpr std::uint64_t splitmix64(std::uint64_t x) {
  std::uint64_t z = x + 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Keyed hash of the seed and any number of integer parts, in order; negative
// parts enter in two's complement. seed_hash(s, a, b) =
// mix(mix(mix(s ^ G) ^ a) ^ b).
template <std::integral... Parts>
constexpr std::uint64_t seed_hash(std::uint64_t seed, Parts... parts) {
  std::uint64_t h = seed ^ 0x9e3779b97f4a7c15ULL;
  ((h = splitmix64(h) ^ static_cast<std::uint64_t>(parts)), ...);
  return splitmix64(h);
}

// Goes on mixing a seed_hash value with further parts, so a caller can keep the value
// after the first parts: continue_hash(seed_hash(s, a), b) == seed_hash(s, a, b).
template <std::integral... Parts>
constexpr std::uint64_t continue_hash(std::uint64_t h, Parts... parts) {
  ((h = splitmix64(h ^ static_cast<std::uint64_t>(parts))), ...);
  return h;
}

class Rng {
 public:
  std::uint64_t state = 0;
  std::uint64_t increment = kDefaultIncrement;

  // The default stream.
  constexpr explicit Rng(std::uint64_t seed)
      : state((seed + kDefaultIncrement) * kPcgMultiplier + kDefaultIncrement) {}

  static constexpr Rng with_stream(std::uint64_t seed, std::uint64_t stream) {
    Rng rng(0);
    rng.increment = (stream << 1) | 1;
    rng.state = (seed + rng.increment) * kPcgMultiplier + rng.increment;
    return rng;
  }

  // One step; the output comes from the state before the step.
  constexpr std::uint32_t next_u32() {
    const std::uint64_t old = state;
    state = old * kPcgMultiplier + increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rot = static_cast<std::uint32_t>(old >> 59);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
  }

  // Two steps, high half first.
  constexpr std::uint64_t next_u64() {
    const std::uint64_t high = next_u32();
    return (high << 32) | next_u32();
  }

  // [0, 1) with 24 bits; one step.
  constexpr double uniform() {
    return static_cast<double>(next_u32() >> 8) * 5.960464477539063e-8;
  }

  // Approximately standard normal in [-6, 6): twelve uniforms summed in draw
  // order, minus 6. Twelve steps.
  constexpr double normal() {
    double sum = uniform();
    for (int i = 1; i < 12; ++i) sum += uniform();
    return sum - 6.0;
  }

  // Uniform on lo..=hi by rejection from 64-bit draws; at least two steps,
  // also when lo == hi. Stops with "empty range lo..=hi" when hi < lo.
  std::int32_t range(std::int32_t lo, std::int32_t hi) {
    if (lo > hi) empty_range(lo, hi);
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
    const std::uint64_t zone = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t v = next_u64();
    while (v >= zone) v = next_u64();
    return static_cast<std::int32_t>(lo + static_cast<std::int64_t>(v % span));
  }

  // A yes/no event of probability p; one step.
  constexpr bool chance(double p) { return uniform() < p; }

  // Index j with probability weights[j] / total; one step. Stops with "no
  // weight to draw from" when the list is empty or its total is not positive.
  std::size_t weighted_index(std::span<const double> weights);

 private:
  [[noreturn]] static void empty_range(std::int32_t lo, std::int32_t hi);
};

// A uniform choice among n entries: range(0, n - 1). An empty list stops the
// program with "empty range 0..=-1".
inline std::size_t pick_index(Rng& rng, std::size_t n) {
  return static_cast<std::size_t>(rng.range(0, static_cast<std::int32_t>(n) - 1));
}

}  // namespace hm::engine
