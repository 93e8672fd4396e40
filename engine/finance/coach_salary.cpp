/*
 * Prices a coach by his mean rating on a curve that steepens as the rating rises.
 */
#include "engine/finance/coach_salary.hpp"

#include <algorithm>
#include <cmath>

#include "engine/finance/money.hpp"

namespace hm::engine {

namespace {

constexpr double kHeadCoachFactor = 2.5;

}  // namespace

std::int64_t coach_salary(double mean, bool head) {
  // The floor at zero matters because pow of a negative base with exponent 1.6 is not a number.
  const double x = std::max(mean - 20.0, 0.0) / 20.0;
  double dollars = std::pow(x, 1.6) * 45'000.0 + 50'000.0;
  if (head) dollars *= kHeadCoachFactor;
  return 1000 * round_money(dollars / 1000.0);
}

}  // namespace hm::engine
