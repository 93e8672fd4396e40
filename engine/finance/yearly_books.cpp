/*
 * Closes a program's season into income and cost lines and settles what the university adds.
 * Attendance is worked out first because tickets and operations both depend on it; the lines then
 * sum to a result, from which the grant, the rescue and the next grant follow in that order. The
 * reserves are only read, and the caller gets the change to add.
 */
#include "engine/finance/yearly_books.hpp"

#include <algorithm>

#include "engine/development/development_factors.hpp"
#include "engine/finance/money.hpp"
#include "engine/invites/conference_invites.hpp"

namespace hm::engine {

namespace {

constexpr std::int64_t kBaseGrant = 150'000;
// A yearly result above this takes a quarter of the excess off the next grant.
constexpr std::int64_t kGrantFreeResult = 250'000;
constexpr std::int64_t kPromotionTravel = 175'000;
constexpr std::int64_t kScholarship = 20'000;
constexpr std::int64_t kRegionalHost = 250'000;
constexpr std::int64_t kSuperHost = 200'000;
constexpr double kOperationsPerFan = 2.0;

// Each amount is the whole payout for the deepest round reached, so the rows are not added up on
// the way to a title.
std::int64_t finish_payout(SeasonFinish f) {
  switch (f) {
    case SeasonFinish::none:
    case SeasonFinish::conference: return 0;
    case SeasonFinish::regional: return 75'000;
    case SeasonFinish::super: return 200'000;
    case SeasonFinish::cws: return 500'000;
    case SeasonFinish::finals: return 650'000;
    case SeasonFinish::champion: return 900'000;
  }
  return 0;
}

}  // namespace

std::int64_t booster_yearly_gift(std::int64_t capacity, std::int64_t enthusiasm) {
  const auto e = static_cast<double>(std::clamp<std::int64_t>(enthusiasm, 0, 100));
  // Enthusiasm 50 gives a factor of 0.6, so a capacity of 10'000 yields 6'000; at enthusiasm 0 a
  // fifth still comes in.
  return round_money(static_cast<double>(capacity) * (e * 0.8 / 100.0 + 0.2));
}

ProgramBooks close_program_books(const BooksInput& in) {
  const std::int64_t p = in.prestige;
  // A divisor of at least 1 gives a program without games a win share of 0 instead of a division
  // by zero.
  const double games = static_cast<double>(std::max<std::uint32_t>(in.wins + in.losses, 1));
  const double win = static_cast<double>(in.wins) / games;

  const FacilityRow stadium = facility_of(in.facilities, FacilityKind::stadium);
  const FacilityRow field = facility_of(in.facilities, FacilityKind::field);
  const double seats = static_cast<double>(stadium_seats(stadium.level));
  const double demand = ticket_demand(p, win, facility_condition(stadium.age));
  const double price = static_cast<double>(std::max<std::int64_t>(p, 0)) * 0.06 + 6.0 +
                       static_cast<double>(effective_facility_level(field.level, field.age)) * kFieldTicketStep;
  const double fans = std::min(demand, seats);
  const double attendance = static_cast<double>(in.home_games) * fans;

  std::int64_t effective_sum = 0;
  for (FacilityKind k : kFacilityKinds) {
    const FacilityRow r = facility_of(in.facilities, k);
    effective_sum += effective_facility_level(r.level, r.age);
  }
  std::int64_t upkeep = 0;
  // Upkeep is charged on the stored level, whereas the camps income uses the effective level that
  // takes age into account.
  for (const FacilityRow& r : in.facilities) upkeep += facility_upkeep(r.kind, r.level);

  ProgramBooks b;
  b.conference = conference_payout(static_cast<double>(in.conference_prestige_sum) /
                                  static_cast<double>(std::max<std::int64_t>(in.conference_size, 1)));
  b.tickets = round_money(attendance * price);
  b.postseason = finish_payout(in.finish) + (in.hosted_regional ? kRegionalHost : 0) + (in.hosted_super ? kSuperHost : 0);
  b.boosters = in.booster_gifts;
  b.donors = round_money(static_cast<double>(p * 4'000 + 20'000) * (win + 0.5));
  b.camps = 25'000 + 2'500 * p + 15'000 * effective_sum;
  b.salaries = in.payroll;
  b.scholarships = kScholarship * in.scholarship_players;
  b.upkeep = upkeep;
  b.travel = in.promotion ? kPromotionTravel : in.conference_travel;
  b.operations = round_money(kOperationsPerFan * attendance);
  b.exit_fee = in.exit_fee;
  b.gate = GateFigures{demand, fans, price, in.home_games};

  const std::int64_t result = (b.conference + b.tickets + b.postseason + b.boosters + b.donors + b.camps) -
                              (b.salaries + b.scholarships + b.upkeep + b.travel + b.operations + b.exit_fee);
  // What the income lacks to cover every cost but upkeep.
  const std::int64_t shortfall = std::max<std::int64_t>(0, -(result + b.upkeep));
  // First books without a grant get one sized to their need: a result of -400'000 with 100'000 of
  // upkeep leaves a shortfall of 300'000, hence a grant of 450'000.
  const std::int64_t grant = in.grant ? *in.grant : round_thousand(kBaseGrant + shortfall);
  const std::int64_t before_rescue = in.reserves + result + grant;
  // Lifts the reserves to exactly 0 when they would end below it, and is 0 otherwise.
  const std::int64_t rescue = std::max<std::int64_t>(0, -before_rescue);
  b.university = grant + rescue;
  b.reserves_change = result + grant + rescue;
  if (before_rescue < 0) {
    b.next_grant = round_thousand(kBaseGrant + shortfall);
  } else {
    // A result of 650'000 is 400'000 above the free amount and takes 100'000 off; at 250'000 or
    // less nothing is cut.
    const std::int64_t cut = std::max<std::int64_t>(0, result - kGrantFreeResult) / 4;
    b.next_grant = round_thousand(std::max<std::int64_t>(0, grant - cut));
  }
  return b;
}

}  // namespace hm::engine
