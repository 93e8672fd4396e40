/*
 * Holds the engine's own exp and log to known bit patterns and to a more precise reference. Tables
 * of exact values come first, then the edges of the double range, then wide sweeps that allow a
 * last-place error of one and limit how often it may occur. A digest over many exp results also
 * catches changes that stay within that error. ulps_apart() is the shared measure of distance.
 */
#include "engine/fmath.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace hm::engine {
namespace {

// Distance in representable doubles between two finite values of one sign.
std::int64_t ulps_apart(double a, double b) {
  const auto ia = std::bit_cast<std::int64_t>(a);
  const auto ib = std::bit_cast<std::int64_t>(b);
  return ia > ib ? ia - ib : ib - ia;
}

// e^x rounded to nearest, worked out with 300-bit arithmetic.
struct Known {
  double x, exp;
};
// Hexadecimal literals give each double exactly, with no decimal rounding in between. The rows run
// from arguments so small that the result rounds to 1 up to results just under the overflow limit.
constexpr Known kNormal[] = {
    {0x1.0000000000000p+0, 0x1.5bf0a8b145769p+1},
    {-0x1.0000000000000p+0, 0x1.78b56362cef38p-2},
    {0x1.0000000000000p-1, 0x1.a61298e1e069cp+0},
    {-0x1.0000000000000p-1, 0x1.368b2fc6f960ap-1},
    {0x1.0000000000000p+1, 0x1.d8e64b8d4ddaep+2},
    {0x1.4000000000000p+3, 0x1.5829dcf950560p+14},
    {-0x1.4000000000000p+3, 0x1.7cd79b5647c9bp-15},
    {0x1.999999999999ap-4, 0x1.1aec7b35a00d4p+0},
    {-0x1.999999999999ap-4, 0x1.cf46d99d52b3ap-1},
    {0x1.4f8b588e368f1p-17, 0x1.0000a7c5e340ep+0},
    {-0x1.4f8b588e368f1p-17, 0x1.fffeb07515653p-1},
    {0x1.14b37f4b51f71p-55, 0x1.0000000000000p+0},
    {0x1.62e42fefa39efp-1, 0x1.0000000000000p+1},
    {0x1.62e42e70df43dp-9, 0x1.00b1afa4ebe4fp+0},
    {-0x1.6666666666666p-2, 0x1.68cce09671f71p-1},
    {0x1.24dd2f1a9fbe8p-2, 0x1.54c279a342cccp+0},
    {-0x1.47ae147ae147cp-3, 0x1.b44c30d232e50p-1},
    {0x1.51eb851eb851fp-3, 0x1.2decb519fe2cap+0},
    {-0x1.26e978d4fdf3cp-6, 0x1.f6ddcf92c4dd2p-1},
    {0x1.c28f5c28f5c2ap+0, 0x1.73fef969c06bcp+2},
    {-0x1.dc28f5c28f5c2p-1, 0x1.9405e34a3ef56p-2},
    {0x1.4000000000000p+4, 0x1.ceb088b68e804p+28},
    {-0x1.4000000000000p+4, 0x1.1b48655f37267p-29},
    {0x1.9000000000000p+6, 0x1.3494a9b171bf5p+144},
    {-0x1.9000000000000p+6, 0x1.a8c1f14e2af5dp-145},
    {0x1.f400000000000p+8, 0x1.45ba2a9f7e439p+721},
    {-0x1.f400000000000p+8, 0x1.9265e78d4438dp-722},
    {0x1.5e00000000000p+9, 0x1.d945df4f8ec8ep+1009},
    {-0x1.5e00000000000p+9, 0x1.14f2b0fb9307fp-1010},
    {0x1.6280000000000p+9, 0x1.d422d2be5dc9bp+1022},
    {0x1.62e3d70a3d70ap+9, 0x1.fe9ce5c4c52b4p+1023},
    {-0x1.6200000000000p+9, 0x1.7c8ab2288c9abp-1022},
    {0x1.01297d23ab683p-996, 0x1.0000000000000p+0},
    {0x1.0000000000000p-7, 0x1.0202015600446p+0},
    {0x1.9000000000000p+3, 0x1.060c52565ba66p+18},
    {-0x1.d000000000000p+2, 0x1.7455fe323fafdp-11},
    {0x1.ffffde7210be9p-1, 0x1.5bf091e3cef8bp+1},
    {0x1.0aa9fbe76c8b4p+5, 0x1.105b53c92d101p+48},
};
// Results below 0x1p-1022 have fewer significant bits, so these rows are allowed one step of
// error. For -745 the expected value is the smallest positive double, and one step may already
// mean 0.
constexpr Known kSubnormal[] = {
    {-0x1.6300000000000p+9, 0x0.33802fd28b3c3p-1022},
    {-0x1.7200000000000p+9, 0x0.0000000000055p-1022},
    {-0x1.7480000000000p+9, 0x0.0000000000001p-1022},
};

TEST(FmathExp, KnownValuesAreCorrectlyRounded) {
  for (const Known& k : kNormal) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << k.x);
    EXPECT_EQ(fmath::exp(k.x), k.exp);
  }
  for (const Known& k : kSubnormal) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << k.x);
    EXPECT_LE(ulps_apart(fmath::exp(k.x), k.exp), 1);
  }
}

TEST(FmathExp, EdgesOfTheRange) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(fmath::exp(0.0), 1.0);
  EXPECT_EQ(fmath::exp(-0.0), 1.0);
  EXPECT_EQ(fmath::exp(inf), inf);
  EXPECT_EQ(fmath::exp(-inf), 0.0);
  // NaN compares unequal even to itself, so it needs isnan rather than EXPECT_EQ.
  EXPECT_TRUE(std::isnan(fmath::exp(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(fmath::exp(0x1.62e42fefa39efp+9), 0x1.fffffffffff2ap+1023);  // just below DBL_MAX
  // This argument is the very next double after the one above, so the pair fixes the exact point
  // of overflow.
  EXPECT_EQ(fmath::exp(0x1.62e42fefa39f0p+9), inf);
  EXPECT_EQ(fmath::exp(-746.0), 0.0);
}

// Against the x87 long-double exp, rounded to double: never more than one
// ULP off, and nearly always the same double.
TEST(FmathExp, SweepStaysWithinOneUlp) {
  constexpr int kSteps = 400000;
  int same = 0;
  int normal = 0;
  for (int i = 0; i <= kSteps; ++i) {
    // The product is formed in double before the division, so x runs evenly from -744 to 709
    // without integer truncation.
    const double x = -744.0 + 1453.0 * i / kSteps;
    // The comparison is meaningful where long double is wider than double; elsewhere the reference
    // would be no more exact than the result.
    const auto reference = static_cast<double>(std::exp(static_cast<long double>(x)));
    const double got = fmath::exp(x);
    // Subnormal and zero references are left out, which drops the arguments below about -708.4.
    if (std::fpclassify(reference) != FP_NORMAL) continue;
    ++normal;
    ASSERT_LE(ulps_apart(got, reference), 1) << std::hexfloat << x;
    same += got == reference;
  }
  // Fewer than one result in 500 may differ, roughly 780 of the 390,000 or so that are counted.
  EXPECT_GT(same, normal - normal / 500);
}

// The bits of the results over the simulation's working range. A change of
// compiler flags or code that alters any last bit shows up here.
TEST(FmathExp, BitsArePinned) {
  std::uint64_t digest = 0xcbf29ce484222325ULL;
  for (int i = 0; i <= 100000; ++i) {
    const double x = -12.0 + 24.0 * i / 100000;
    // Each step mixes in all 64 bits and multiplies with unsigned wraparound, so the digest
    // depends on the order of the samples as well as on their bits. Changing the range or the step
    // count changes the expected number too.
    digest = (digest ^ std::bit_cast<std::uint64_t>(fmath::exp(x))) * 0x100000001b3ULL;
  }
  EXPECT_EQ(digest, 3495200270387773017u);
}

// Against the x87 long-double log, rounded to double, over the tiny, the near-one and
// the huge: never more than one ULP off.
TEST(FmathLog, SweepStaysWithinOneUlp) {
  constexpr int kSteps = 200000;
  int same = 0;
  int count = 0;
  const auto check = [&](double x) {
    const auto reference = static_cast<double>(std::log(static_cast<long double>(x)));
    const double got = fmath::log(x);
    // ASSERT_LE leaves just the lambda, so the loop continues after a failure and that sample is
    // not counted. The macro also needs the lambda to return void.
    ASSERT_LE(ulps_apart(got, reference), 1) << std::hexfloat << x;
    same += got == reference;
    ++count;
  };
  for (int i = 1; i <= kSteps; ++i) {
    // Exponents cycle from -1074 to 1023 while the mantissa grows from 1 to 2, so subnormal
    // arguments are covered too. The mantissa reaches 2 at the last step, where the exponent is
    // -384, so nothing overflows.
    check(std::ldexp(1.0 + static_cast<double>(i) / kSteps, (i % 2098) - 1074));
    // These arguments lie between 0.99 and 1.01, where the logarithm is close to 0 and a small
    // absolute error is a large relative one.
    check(1.0 + (static_cast<double>(i) - kSteps / 2) * 1e-7);
    check(static_cast<double>(i) * 0.01);
  }
  // With 600,000 samples, fewer than 6,000 may differ from the reference.
  EXPECT_GT(same, count - count / 100);
}

TEST(FmathLog, SpecialValues) {
  EXPECT_EQ(fmath::log(1.0), 0.0);
  EXPECT_EQ(fmath::log(0.0), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(fmath::log(-1.0)));
  EXPECT_TRUE(std::isnan(fmath::log(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(fmath::log(std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(fmath::log(2.0), 0x1.62e42fefa39efp-1);
  EXPECT_EQ(fmath::log(5.0), 0x1.9c041f7ed8d33p+0);
}

}  // namespace
}  // namespace hm::engine
