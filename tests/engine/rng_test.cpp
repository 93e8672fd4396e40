/*
 * Pins the generator's exact output to fixed values, so that a change in seeding, output or draw
 * count fails here. An Rng is a plain value with a state and an increment; copying one forks the
 * sequence, and the tests use copies to replay or peek at draws without moving the original. The
 * raw stream is compared with a reference generator, and the derived draws are checked for values,
 * steps consumed, limits and error messages.
 */
#include "engine/rng.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <pcg_random.hpp>
#include <vector>

#include "engine/panic.hpp"

namespace hm::engine {
namespace {

using ::testing::HasSubstr;

// Multiplier of the generator's 64-bit step. Seeding computes (seed + increment) * M + increment,
// which is seed * M + increment * (M + 1); the constants added in the seeding test are that second
// term modulo 2^64.
constexpr std::uint64_t M = 0x5851f42d4c957f2dULL;

TEST(Rng, DefaultStreamSeedsAndFirstDraws) {
  Rng rng(0);
  EXPECT_EQ(rng.state, 0xfc29a8339d43cbe2ULL);
  EXPECT_EQ(rng.increment, 0xb47c73972972b7b7ULL);

  Rng a = rng;
  EXPECT_EQ(a.next_u32(), 0x0a65ce7dU);
  EXPECT_EQ(a.next_u32(), 0x97a1773eU);
  EXPECT_EQ(a.next_u32(), 0xc03f123aU);

  // The first 32-bit draw becomes the high half of the 64-bit one.
  Rng b = rng;
  EXPECT_EQ(b.next_u64(), 0x0a65ce7d97a1773eULL);
}

TEST(Rng, SeedingFormulas) {
  const std::uint64_t seeds[] = {0, 1, 42, 0x8000000000000000ULL, UINT64_MAX};
  for (std::uint64_t seed : seeds) {
    SCOPED_TRACE(seed);
    EXPECT_EQ(Rng(seed).state, seed * M + 0xfc29a8339d43cbe2ULL);
    const Rng gloves = Rng::with_stream(seed, streams::gloves);
    EXPECT_EQ(gloves.increment, 0xced8deeccae7ULL);
    EXPECT_EQ(gloves.state, seed * M + 0xa945a43933a80e82ULL);
  }
  struct StreamCase {
    std::uint64_t stream;
    std::uint64_t increment;
  };
  const StreamCase cases[] = {
      {0x676c6f766573ULL, 0xced8deeccae7ULL},
      {0x70726f66696c6573ULL, 0xe0e4deccd2d8cae7ULL},
      {0x770e1dULL, 0xee1c3bULL},
      {0xb0d6e700ULL, 0x161adce01ULL},
  };
  // The increment is the stream shifted left by one with the low bit set, so it is odd: 0x770e1d
  // becomes 0xee1c3b.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stream);
    EXPECT_EQ(Rng::with_stream(7, c.stream).increment, c.increment);
  }
}

// The published reference implementation must agree step for step.
TEST(Rng, MatchesReferencePcg32) {
  struct Case {
    std::uint64_t seed;
    std::uint64_t stream;
  };
  const Case cases[] = {{0, 0xda3e39cb94b95bdbULL}, {42, 54}, {UINT64_MAX, streams::profiles}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    pcg32 reference(c.seed, c.stream);
    Rng ours = Rng::with_stream(c.seed, c.stream);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(ours.next_u32(), reference());
  }
}

TEST(Rng, RangeAndNormalVectors) {
  Rng r(0);
  // The span is 2^24, so the result equals the low 24 bits of the first 64-bit draw: 0xa1773e is
  // 10581822.
  EXPECT_EQ(r.range(0, 16777215), 10581822);
  EXPECT_EQ(r.state, 0x0c03f22355fe1694ULL);

  Rng n(0);
  EXPECT_EQ(n.normal(), 1.6579508185386658);
  EXPECT_EQ(n.state, 0xacff108dd8ad1bbeULL);
}

// One copy makes the draw while another takes the stated number of single steps; equal states
// prove the count. range costs two steps even when only one value is possible, so a caller cannot
// skip it without shifting all later draws.
TEST(Rng, StepCountsOfEachDraw) {
  struct Case {
    const char* draw;
    int steps;
    void (*run)(Rng&);
  };
  const Case cases[] = {
      {"next_u32", 1, [](Rng& r) { r.next_u32(); }},
      {"next_u64", 2, [](Rng& r) { r.next_u64(); }},
      {"uniform", 1, [](Rng& r) { r.uniform(); }},
      {"chance", 1, [](Rng& r) { r.chance(0.5); }},
      {"normal", 12, [](Rng& r) { r.normal(); }},
      {"range(5, 5)", 2, [](Rng& r) { EXPECT_EQ(r.range(5, 5), 5); }},
      {"full i32 range", 2, [](Rng& r) { r.range(INT32_MIN, INT32_MAX); }},
      {"weighted_index", 1,
       [](Rng& r) {
         const double w[] = {1.0, 2.0};
         r.weighted_index(w);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    Rng drawn(99);
    Rng stepped = drawn;
    c.run(drawn);
    for (int i = 0; i < c.steps; ++i) stepped.next_u32();
    EXPECT_EQ(drawn.state, stepped.state);
  }
}

TEST(Rng, SeedHashVectors) {
  EXPECT_EQ(seed_hash(0), 0x6e789e6aa1b965f4ULL);
  EXPECT_EQ(seed_hash(0, tags::game_sim, 1), 0x7834a05b87b5dc17ULL);
  // With no parts it is one mix of the seed xor the golden constant.
  EXPECT_EQ(seed_hash(12345), splitmix64(12345 ^ 0x9e3779b97f4a7c15ULL));
  // Parts enter in order, negative ones in two's complement.
  EXPECT_EQ(seed_hash(5, 1, 2), splitmix64(splitmix64(splitmix64(5 ^ 0x9e3779b97f4a7c15ULL) ^ 1) ^ 2));
  EXPECT_NE(seed_hash(5, 1, 2), seed_hash(5, 2, 1));
  EXPECT_EQ(seed_hash(5, std::int64_t{-1}), seed_hash(5, UINT64_MAX));
  static_assert(seed_hash(0) == 0x6e789e6aa1b965f4ULL);
}

TEST(Rng, UniformStaysBelowOneAtTheLargestOutput) {
  Rng r(0);
  // The top five bits are zero, so the output is not rotated. Bits 41 to 58 are set, and the xor
  // with the state shifted right by 18 fills bits 23 to 40, so the 32 bits taken from bit 27 up
  // are all ones.
  r.state = 0x07fffe0000000000ULL;  // the next output is 0xffffffff
  Rng probe = r;
  ASSERT_EQ(probe.next_u32(), 0xffffffffU);
  const double u = r.uniform();
  EXPECT_LT(u, 1.0);
  // The top result is one step of 2^-24 below 1, so scaling by it cannot reach the upper bound.
  EXPECT_EQ(u, 1.0 - std::ldexp(1.0, -24));
}

TEST(Rng, WeightedIndexPicksOnlyPositiveWeights) {
  Rng r(3);
  const double w[] = {0.0, 0.0, 3.0};
  for (int i = 0; i < 200; ++i) ASSERT_EQ(r.weighted_index(w), 2U);

  // Frequencies follow the weights.
  const double w13[] = {1.0, 3.0};
  int ones = 0;
  for (int i = 0; i < 4000; ++i) ones += r.weighted_index(w13) == 1 ? 1 : 0;
  EXPECT_NEAR(ones / 4000.0, 0.75, 0.03);

  // A walk that falls off the end lands on the last positive weight.
  const double inf = std::numeric_limits<double>::infinity();
  const double off_end[] = {1.0, inf, 0.0};
  // The last entry has weight zero, so the answer is index 1 and not simply the final index.
  EXPECT_EQ(r.weighted_index(off_end), 1U);
}

TEST(Rng, ProgrammingErrorsStopWithTheirMessages) {
  struct Case {
    const char* what;
    const char* message;
    void (*run)(Rng&);
  };
  // The choice from an empty list reports 0..=-1 because a count of 0 becomes the range 0 to count
  // - 1. A NaN total compares false with everything, so the weight check has to demand a positive
  // total rather than reject a non-positive one.
  const Case cases[] = {
      {"hi below lo", "empty range 3..=2", [](Rng& r) { r.range(3, 2); }},
      {"choice from an empty list", "empty range 0..=-1", [](Rng& r) { pick_index(r, 0); }},
      {"zero weights", "no weight to draw from",
       [](Rng& r) {
         const double w[] = {0.0, 0.0};
         r.weighted_index(w);
       }},
      {"no weights", "no weight to draw from", [](Rng& r) { r.weighted_index({}); }},
      {"negative total", "no weight to draw from",
       [](Rng& r) {
         const double w[] = {1.0, -2.0};
         r.weighted_index(w);
       }},
      {"NaN total", "no weight to draw from",
       [](Rng& r) {
         const double w[] = {1.0, std::numeric_limits<double>::quiet_NaN()};
         r.weighted_index(w);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rng r(1);
    try {
      c.run(r);
      ADD_FAILURE() << "no stop";
    } catch (const InternalError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

}  // namespace
}  // namespace hm::engine
