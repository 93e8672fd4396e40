/*
 * Computes e^x and the natural logarithm from basic arithmetic, bit casts and constants, without
 * any state. The exponential reduces x to a small remainder, looks up a fractional power of two,
 * corrects it with a polynomial and puts the binary exponent back. The logarithm goes the other
 * way: it splits off the exponent and evaluates a series on a mantissa near 1. Both settle special
 * inputs first, since the bit work after them holds only for ordinary numbers. Regrouping any
 * floating-point expression here can change the rounding, and with it the result bits.
 */
#include "engine/fmath.hpp"

#include <bit>
#include <cstdint>
#include <limits>

namespace hm::engine::fmath {

namespace {

// x = (128 m + j) ln2/128 + r with |r| <= ln2/256, so
// e^x = 2^m * 2^(j/128) * e^r.
constexpr int kTableBits = 7;
// Has to be a power of two, because exp splits k into table index and exponent with a mask.
constexpr int kTableSize = 1 << kTableBits;

// 2^(j/128) as the nearest double and the rest, from 300-bit arithmetic.
struct TwoPart {
  // The value meant is the unevaluated sum hi + lo; lo is at most half a unit in the last place of
  // hi, so adding them early would lose it.
  double hi, lo;
};
// The position is the exponent j, so entry 64 belongs to 2^(64/128), the square root of 2, and
// entry 0 is exactly 1.
constexpr TwoPart kPow2[kTableSize] = {
    {0x1.0000000000000p+0, 0x0.0p+0},
    {0x1.0163da9fb3335p+0, 0x1.b61299ab8cdb7p-54},
    {0x1.02c9a3e778061p+0, -0x1.19083535b085dp-56},
    {0x1.04315e86e7f85p+0, -0x1.0a31c1977c96ep-54},
    {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55},
    {0x1.0706b29ddf6dep+0, -0x1.c91dfe2b13c27p-55},
    {0x1.0874518759bc8p+0, 0x1.186be4bb284ffp-57},
    {0x1.09e3ecac6f383p+0, 0x1.1487818316136p-54},
    {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54},
    {0x1.0cc922b7247f7p+0, 0x1.01edc16e24f71p-54},
    {0x1.0e3ec32d3d1a2p+0, 0x1.03a1727c57b53p-59},
    {0x1.0fb66affed31bp+0, -0x1.b9bedc44ebd7bp-57},
    {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54},
    {0x1.12abdc06c31ccp+0, -0x1.1b514b36ca5c7p-58},
    {0x1.1429aaea92de0p+0, -0x1.32fbf9af1369ep-54},
    {0x1.15a98c8a58e51p+0, 0x1.2406ab9eeab0ap-55},
    {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55},
    {0x1.18af9388c8deap+0, -0x1.11023d1970f6cp-54},
    {0x1.1a35beb6fcb75p+0, 0x1.e5b4c7b4968e4p-55},
    {0x1.1bbe084045cd4p+0, -0x1.95386352ef607p-54},
    {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54},
    {0x1.1ed5022fcd91dp+0, -0x1.1df98027bb78cp-54},
    {0x1.2063b88628cd6p+0, 0x1.dc775814a8495p-55},
    {0x1.21f49917ddc96p+0, 0x1.2a97e9494a5eep-55},
    {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54},
    {0x1.251ce4fb2a63fp+0, 0x1.ac155bef4f4a4p-55},
    {0x1.26b4565e27cddp+0, 0x1.2bd339940e9d9p-55},
    {0x1.284dfe1f56381p+0, -0x1.a4c3a8c3f0d7ep-54},
    {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55},
    {0x1.2b87fd0dad990p+0, -0x1.10adcd6381aa4p-59},
    {0x1.2d285a6e4030bp+0, 0x1.0024754db41d5p-54},
    {0x1.2ecafa93e2f56p+0, 0x1.1ca0f45d52383p-56},
    {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55},
    {0x1.32170fc4cd831p+0, 0x1.a9ce78e18047cp-55},
    {0x1.33c08b26416ffp+0, 0x1.32721843659a6p-54},
    {0x1.356c55f929ff1p+0, -0x1.b5cee5c4e4628p-55},
    {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54},
    {0x1.38cae6d05d866p+0, -0x1.e958d3c9904bdp-54},
    {0x1.3a7db34e59ff7p+0, -0x1.5e436d661f5e3p-56},
    {0x1.3c32dc313a8e5p+0, -0x1.efff8375d29c3p-54},
    {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55},
    {0x1.3fa4504ac801cp+0, -0x1.7d023f956f9f3p-54},
    {0x1.4160a21f72e2ap+0, -0x1.ef3691c309278p-58},
    {0x1.431f5d950a897p+0, -0x1.1c7dde35f7999p-55},
    {0x1.44e086061892dp+0, 0x1.89b7a04ef80d0p-59},
    {0x1.46a41ed1d0057p+0, 0x1.c944bd1648a76p-54},
    {0x1.486a2b5c13cd0p+0, 0x1.3c1a3b69062f0p-56},
    {0x1.4a32af0d7d3dep+0, 0x1.9cb62f3d1be56p-54},
    {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56},
    {0x1.4dcb299fddd0dp+0, 0x1.8ecdbbc6a7833p-54},
    {0x1.4f9b2769d2ca7p+0, -0x1.4b309d25957e3p-54},
    {0x1.516daa2cf6642p+0, -0x1.f768569bd93efp-55},
    {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55},
    {0x1.551a4ca5d920fp+0, -0x1.d689cefede59bp-55},
    {0x1.56f4736b527dap+0, 0x1.9bb2c011d93adp-54},
    {0x1.58d12d497c7fdp+0, 0x1.295e15b9a1de8p-55},
    {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54},
    {0x1.5c9268a5946b7p+0, 0x1.c4b1b816986a2p-60},
    {0x1.5e76f15ad2148p+0, 0x1.ba6f93080e65ep-54},
    {0x1.605e1b976dc09p+0, -0x1.3e2429b56de47p-54},
    {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54},
    {0x1.6434634ccc320p+0, -0x1.c483c759d8933p-55},
    {0x1.6623882552225p+0, -0x1.bb60987591c34p-54},
    {0x1.68155d44ca973p+0, 0x1.038ae44f73e65p-57},
    {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54},
    {0x1.6c012750bdabfp+0, -0x1.2895667ff0b0dp-56},
    {0x1.6dfb23c651a2fp+0, -0x1.bbe3a683c88abp-57},
    {0x1.6ff7df9519484p+0, -0x1.83c0f25860ef6p-55},
    {0x1.71f75e8ec5f74p+0, -0x1.16e4786887a99p-55},
    {0x1.73f9a48a58174p+0, -0x1.0a8d96c65d53cp-54},
    {0x1.75feb564267c9p+0, -0x1.0245957316dd3p-54},
    {0x1.780694fde5d3fp+0, 0x1.866b80a02162dp-54},
    {0x1.7a11473eb0187p+0, -0x1.41577ee04992fp-55},
    {0x1.7c1ed0130c132p+0, 0x1.f124cd1164dd6p-54},
    {0x1.7e2f336cf4e62p+0, 0x1.05d02ba15797ep-56},
    {0x1.80427543e1a12p+0, -0x1.27c86626d972bp-54},
    {0x1.82589994cce13p+0, -0x1.d4c1dd41532d8p-54},
    {0x1.8471a4623c7adp+0, -0x1.8d684a341cdfbp-55},
    {0x1.868d99b4492edp+0, -0x1.fc6f89bd4f6bap-54},
    {0x1.88ac7d98a6699p+0, 0x1.994c2f37cb53ap-54},
    {0x1.8ace5422aa0dbp+0, 0x1.6e9f156864b27p-54},
    {0x1.8cf3216b5448cp+0, -0x1.0d55e32e9e3aap-56},
    {0x1.8f1ae99157736p+0, 0x1.5cc13a2e3976cp-55},
    {0x1.9145b0b91ffc6p+0, -0x1.dd6792e582524p-54},
    {0x1.93737b0cdc5e5p+0, -0x1.75fc781b57ebcp-57},
    {0x1.95a44cbc8520fp+0, -0x1.64b7c96a5f039p-56},
    {0x1.97d829fde4e50p+0, -0x1.d185b7c1b85d1p-54},
    {0x1.9a0f170ca07bap+0, -0x1.173bd91cee632p-54},
    {0x1.9c49182a3f090p+0, 0x1.c7c46b071f2bep-56},
    {0x1.9e86319e32323p+0, 0x1.824ca78e64c6ep-56},
    {0x1.a0c667b5de565p+0, -0x1.359495d1cd533p-54},
    {0x1.a309bec4a2d33p+0, 0x1.6305c7ddc36abp-54},
    {0x1.a5503b23e255dp+0, -0x1.d2f6edb8d41e1p-54},
    {0x1.a799e1330b358p+0, 0x1.bcb7ecac563c7p-54},
    {0x1.a9e6b5579fdbfp+0, 0x1.0fac90ef7fd31p-54},
    {0x1.ac36bbfd3f37ap+0, -0x1.f9234cae76cd0p-55},
    {0x1.ae89f995ad3adp+0, 0x1.7a1cd345dcc81p-54},
    {0x1.b0e07298db666p+0, -0x1.bdef54c80e425p-54},
    {0x1.b33a2b84f15fbp+0, -0x1.2805e3084d708p-57},
    {0x1.b59728de5593ap+0, -0x1.c71dfbbba6de3p-54},
    {0x1.b7f76f2fb5e47p+0, -0x1.5584f7e54ac3bp-56},
    {0x1.ba5b030a1064ap+0, -0x1.efcd30e54292ep-54},
    {0x1.bcc1e904bc1d2p+0, 0x1.23dd07a2d9e84p-55},
    {0x1.bf2c25bd71e09p+0, -0x1.efdca3f6b9c73p-54},
    {0x1.c199bdd85529cp+0, 0x1.11065895048ddp-55},
    {0x1.c40ab5fffd07ap+0, 0x1.b4537e083c60ap-54},
    {0x1.c67f12e57d14bp+0, 0x1.2884dff483cadp-54},
    {0x1.c8f6d9406e7b5p+0, 0x1.1acbc48805c44p-56},
    {0x1.cb720dcef9069p+0, 0x1.503cbd1e949dbp-56},
    {0x1.cdf0b555dc3fap+0, -0x1.dd83b53829d72p-55},
    {0x1.d072d4a07897cp+0, -0x1.cbc3743797a9cp-54},
    {0x1.d2f87080d89f2p+0, -0x1.d487b719d8578p-54},
    {0x1.d5818dcfba487p+0, 0x1.2ed02d75b3707p-55},
    {0x1.d80e316c98398p+0, -0x1.11ec18beddfe8p-54},
    {0x1.da9e603db3285p+0, 0x1.c2300696db532p-54},
    {0x1.dd321f301b460p+0, 0x1.2da5778f018c3p-54},
    {0x1.dfc97337b9b5fp+0, -0x1.1a5cd4f184b5cp-54},
    {0x1.e264614f5a129p+0, -0x1.7b627817a1496p-54},
    {0x1.e502ee78b3ff6p+0, 0x1.39e8980a9cc8fp-55},
    {0x1.e7a51fbc74c83p+0, 0x1.2d522ca0c8de2p-54},
    {0x1.ea4afa2a490dap+0, -0x1.e9c23179c2893p-54},
    {0x1.ecf482d8e67f1p+0, -0x1.c93f3b411ad8cp-54},
    {0x1.efa1bee615a27p+0, 0x1.dc7f486a4b6b0p-54},
    {0x1.f252b376bba97p+0, 0x1.3a1a5bf0d8e43p-54},
    {0x1.f50765b6e4540p+0, 0x1.9d3e12dd8a18bp-54},
    {0x1.f7bfdad9cbe14p+0, -0x1.dbb12d006350ap-54},
    {0x1.fa7c1819e90d8p+0, 0x1.74853f3a5931ep-55},
    {0x1.fd3c22b8f71f1p+0, 0x1.2eb74966579e7p-57},
};

constexpr double kInvLn2N = 0x1.71547652b82fep+7;  // 128 / ln 2
// ln2/128 split so that k * kLn2HiN is exact for every |k| < 2^18.
constexpr double kLn2HiN = 0x1.62e42fef80000p-8;
constexpr double kLn2LoN = 0x1.1cf79abc9e3b4p-43;
// Adding 1.5 * 2^52 rounds to an integer in the current (nearest) mode.
constexpr double kRoundShift = 0x1.8p52;

// The test in exp is strict, so this very value still runs through the reduction and gives a
// finite result.
constexpr double kOverflow = 0x1.62e42fefa39efp+9;    // ln(DBL_MAX)
// Below this bound the true result is under half the smallest subnormal and rounds to 0.
constexpr double kUnderflow = -0x1.74910d52d3052p+9;  // ln(smallest subnormal / 2)
constexpr double kTiny = 0x1p-54;                     // e^x rounds to 1 + x below this

// 2^m for a normal exponent -1022 <= m <= 1023.
double pow2(std::int64_t m) {
  // The exponent field is stored with a bias of 1023, so m = 0 gives the bits of 1.0. Outside the
  // stated range the shifted value would no longer encode a normal power of two, which is why exp
  // scales in two steps there.
  return std::bit_cast<double>(static_cast<std::uint64_t>(m + 1023) << 52);
}

}  // namespace

double exp(double x) {
  // NaN is the one value unequal to itself. It has to leave here, since it would fail each range
  // test below and then reach an integer conversion that is undefined for it.
  if (x != x) return x;
  if (x > kOverflow) return std::numeric_limits<double>::infinity();
  if (x < kUnderflow) return 0.0;
  const double ax = x < 0 ? -x : x;
  if (ax < kTiny) return 1.0 + x;

  // The range checks keep the product below 2^18 in size, so the sum lies between 2^52 and 2^53,
  // where doubles are 1 apart and the fraction is rounded away. For x = 1 the product is about
  // 184.66 and kd becomes 185.
  double kd = x * kInvLn2N + kRoundShift;
  // Subtracting the shift leaves the rounded integer. A build that lets the compiler reassociate
  // floating-point math could cancel the two steps and lose the rounding.
  kd -= kRoundShift;
  const auto k = static_cast<std::int64_t>(kd);
  // x - kd * hi is exact (Sterbenz); the low part's rounding is far below an ULP.
  const double r = (x - kd * kLn2HiN) - kd * kLn2LoN;
  // The mask gives an index from 0 to 127 for negative k too: k = 185 picks entry 57, and k = -1
  // picks entry 127.
  const TwoPart& t = kPow2[k & (kTableSize - 1)];
  // Taking the index off first makes the division exact, so truncation toward zero does no harm
  // for negative k: 185 gives m = 1, and -1 gives (-1 - 127) / 128 = -1.
  const std::int64_t m = (k - (k & (kTableSize - 1))) / kTableSize;

  // e^r - 1 by Taylor to r^6: the first term left out is below 2^-70.
  const double r2 = r * r;
  // The coefficients are 1/2, 1/6, 1/24, 1/120 and 1/720. The leading 1 of the series is left out
  // so that the small p keeps its low bits.
  const double p =
      r + r2 * (0.5 + r * (0x1.5555555555555p-3 +
                           r * (0x1.5555555555555p-5 +
                                r * (0x1.1111111111111p-7 + r * 0x1.6c16c16c16c17p-10))));
  // The small terms are summed before the large t.hi joins them, so the last addition accounts for
  // nearly all of the rounding error.
  const double y = t.hi + (t.lo + t.hi * p);

  // y lies in [0.99, 2): scale in two steps where 2^m alone is not normal.
  if (m > 1023 - 1) return (y * pow2(m - 1)) * 2.0;
  // The first product stays a normal number, for example 2^-50 in place of 2^-1050, so precision
  // is lost only once, in the final multiplication into the subnormal range.
  if (m < -1022) return (y * pow2(m + 1000)) * 0x1p-1000;
  return y * pow2(m);
}

namespace {

// ln(1 + f) = 2s + s*R(s^2) with s = f / (2 + f): the classic minimax fit of R on
// [0, 0.1716], good to 2^-58.45.
constexpr double kLg1 = 6.666666666666735130e-01;
constexpr double kLg2 = 3.999999999940941908e-01;
constexpr double kLg3 = 2.857142874366239149e-01;
constexpr double kLg4 = 2.222219843214978396e-01;
constexpr double kLg5 = 1.818357216161805012e-01;
constexpr double kLg6 = 1.531383769920937332e-01;
constexpr double kLg7 = 1.479819860511658591e-01;
// ln 2 split so that k * kLn2Hi is exact for every exponent k.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;

}  // namespace

double log(double x) {
  if (x != x) return x;
  // Negative zero compares equal to 0.0, so both zeros give -inf.
  if (x == 0.0) return -std::numeric_limits<double>::infinity();
  if (x < 0.0) return std::numeric_limits<double>::quiet_NaN();
  // Infinity has the exponent field 0x7ff, which the code below would read as an ordinary exponent
  // of 1024.
  if (x == std::numeric_limits<double>::infinity()) return x;

  std::int64_t k = 0;
  if (x < 0x1p-1022) {  // subnormal: scale into the normal range first
    x *= 0x1p54;
    // Makes up for the factor 2^54, so that k still describes the original x.
    k -= 54;
  }
  auto bits = std::bit_cast<std::uint64_t>(x);
  auto hx = static_cast<std::int32_t>(bits >> 32);
  // The sign bit is 0 by now, so the shift leaves just the biased exponent; the next line keeps
  // the upper 20 mantissa bits.
  k += (hx >> 20) - 1023;
  hx &= 0x000fffff;
  // Take the mantissa m into [sqrt(2)/2, sqrt(2)) and f = m - 1.
  const std::int32_t i = (hx + 0x95f64) & 0x100000;
  // i is 0x100000 for mantissas from about sqrt(2) up and 0 below, so the xor sets the exponent to
  // that of 0.5 or of 1. An x of 1.5 becomes 0.75 here and k goes up to 1 to match, since ln 1.5 =
  // ln 2 + ln 0.75.
  bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(hx | (i ^ 0x3ff00000))) << 32) |
         (bits & 0xffffffffULL);
  x = std::bit_cast<double>(bits);
  k += i >> 20;
  const double f = x - 1.0;
  const auto dk = static_cast<double>(k);

  // Adding 2 under the mask wraps the two highest mantissa patterns to 0 and 1 and takes pattern 0
  // to 2, so one comparison catches values just below and just above 1.
  if ((0x000fffff & (2 + hx)) < 3) {  // |f| < 2^-20
    // Here x is an exact power of two. The split by k returns a plain 0 for x = 1.
    if (f == 0.0) return k == 0 ? 0.0 : dk * kLn2Hi + dk * kLn2Lo;
    // r is f^2/2 - f^3/3, so f - r is the start of the series for ln(1 + f); the next term is too
    // small to matter at this size of f.
    const double r = f * f * (0.5 - 0.33333333333333333 * f);
    return k == 0 ? f - r : dk * kLn2Hi - ((r - dk * kLn2Lo) - f);
  }
  const double s = f / (2.0 + f);
  const double z = s * s;
  const double w = z * z;
  // Even coefficients go into t1 and odd ones into t2, each a polynomial in w = s^4; their sum is
  // R.
  const double t1 = w * (kLg2 + w * (kLg4 + w * kLg6));
  const double t2 = z * (kLg1 + w * (kLg3 + w * (kLg5 + w * kLg7)));
  const double r = t2 + t1;
  // Far from 1 the half square is split off for accuracy.
  if (((hx - 0x6147a) | (0x6b851 - hx)) > 0) {
    // The test above holds only if neither difference is negative, which means mantissas of about
    // 1.38 to 1.42, on both sides of the cut at sqrt(2).
    const double hfsq = 0.5 * f * f;
    return k == 0 ? f - (hfsq - s * (hfsq + r))
                  : dk * kLn2Hi - ((hfsq - (s * (hfsq + r) + dk * kLn2Lo)) - f);
  }
  // Uses 2s = f - s*f, so that f, which is exact, carries the bulk of the value and only a small
  // correction is rounded.
  return k == 0 ? f - s * (f - r) : dk * kLn2Hi - ((s * (f - r) - dk * kLn2Lo) - f);
}

}  // namespace hm::engine::fmath
