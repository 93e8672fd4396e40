#include "engine/finance/money.hpp"

#include <cmath>
#include <limits>

namespace hm::engine {

namespace {

constexpr double kTwoTo63 = 9.2233720368547758e18;

std::int64_t saturate(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
  if (whole < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(whole);
}

}  // namespace

std::int64_t round_money(double x) { return saturate(std::round(x)); }

std::int64_t trunc_money(double x) { return saturate(std::trunc(x)); }

std::int64_t round_thousand(std::int64_t x) {
  // Floor division, so a negative amount still lands on a multiple below it.
  const std::int64_t shifted = x + 500;
  std::int64_t q = shifted / 1000;
  if (shifted % 1000 != 0 && shifted < 0) --q;
  return q * 1000;
}

}  // namespace hm::engine
