/*
 * Follows one program's yearly accounts from its inputs to income, costs, university grant and
 * change in reserves. close_program_books does the work in one call, and the tests read single
 * entries of the ProgramBooks it returns. Most cases start from quiet_program(), whose fixed
 * income and travel leave a result of 75,000, and then change a few inputs. An input grant left
 * unset makes the books work out a first grant, so a case that needs a known grant sets it.
 */
#include "engine/finance/yearly_books.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace hm::engine {
namespace {

// A prestige-0 program with no season, facilities or home games: conference 100,000,
// donors 10,000 and camps 25,000 of income; 60,000 of travel.
BooksInput quiet_program() {
  BooksInput in;
  in.conference_prestige_sum = 0;
  // The conference share rests on the mean prestige, sum over size, so the size must not be 0.
  in.conference_size = 1;
  in.conference_travel = 60'000;
  return in;
}

TEST(YearlyBooks, BoosterGiftsFollowEnthusiasm) {
  // Enthusiasm is clamped to 0 to 100 and scales the gift from 20% to 100% of the full amount; 50
  // gives 60%.
  EXPECT_EQ(booster_yearly_gift(100'000, 150), 100'000);
  EXPECT_EQ(booster_yearly_gift(100'000, -10), 20'000);
  EXPECT_EQ(booster_yearly_gift(100'000, 50), 60'000);
}

TEST(YearlyBooks, IncomeWithoutSeasonOrGames) {
  BooksInput in = quiet_program();
  in.prestige = 40;
  in.conference_prestige_sum = 120;
  in.conference_size = 3;
  in.grant = 150'000;
  const ProgramBooks b = close_program_books(in);
  EXPECT_EQ(b.conference, 900'000);  // mean prestige 40
  EXPECT_EQ(b.donors, 90'000);       // (160,000 + 20,000) x 0.5
  EXPECT_EQ(b.camps, 125'000);
  EXPECT_EQ(b.tickets, 0);
  EXPECT_EQ(b.operations, 0);
  EXPECT_EQ(b.postseason, 0);
  // The gate is still recorded: a new (age 0) stadium, price 40 x 0.06 + 6.
  EXPECT_DOUBLE_EQ(b.gate.demand, 0.5 * (2'250.0 + 320.0) * 1.1);
  EXPECT_DOUBLE_EQ(b.gate.fans, 1'413.5);
  EXPECT_DOUBLE_EQ(b.gate.ticket_price, 8.4);
}

TEST(YearlyBooks, GateAndPostseason) {
  const std::vector<FacilityRow> rows = {{10, 3, FacilityKind::stadium}, {20, 3, FacilityKind::field},
                                         {30, 1, FacilityKind::indoor}};
  BooksInput in = quiet_program();
  in.prestige = 50;
  in.wins = 40;
  in.losses = 20;
  in.finish = SeasonFinish::super;
  in.hosted_regional = true;
  in.home_games = 30;
  in.facilities = rows;
  in.grant = 0;
  const ProgramBooks b = close_program_books(in);
  // Good stadium at level 3 seats 6,000; demand (2/3 + 0.5) x 3,250 = 3,791.67.
  EXPECT_NEAR(b.gate.demand, 3'250.0 * (2.0 / 3.0 + 0.5), 1e-9);
  EXPECT_DOUBLE_EQ(b.gate.fans, b.gate.demand);
  // Dated field level 3 counts 2: 6 + 3 + 2.50.
  EXPECT_DOUBLE_EQ(b.gate.ticket_price, 11.5);
  EXPECT_EQ(b.tickets, 1'308'125);  // 30 x 3,791.67 x 11.5
  // Operations cost 2 dollars a fan: 30 games x 3,791.67 fans x 2.
  EXPECT_EQ(b.operations, 227'500);
  EXPECT_EQ(b.postseason, 450'000);
  // Effective levels 3 + 2 + 0 (worn indoor level 1).
  EXPECT_EQ(b.camps, 25'000 + 125'000 + 75'000);
  // Upkeep is charged on the built levels, so age lowers the effective level but not the bill.
  EXPECT_EQ(b.upkeep, 261'000 + 55'500 + 37'500);
}

TEST(YearlyBooks, TravelAndExitFee) {
  BooksInput in = quiet_program();
  in.exit_fee = 200'000;
  in.grant = 0;
  EXPECT_EQ(close_program_books(in).travel, 60'000);
  EXPECT_EQ(close_program_books(in).exit_fee, 200'000);
  in.promotion = true;
  // A promotion replaces the conference's 60,000 with a fixed travel cost, and the exit fee stays
  // an entry of its own.
  EXPECT_EQ(close_program_books(in).travel, 175'000);
}

TEST(YearlyBooks, FirstGrantCoversTheShortfall) {
  struct Case {
    std::int64_t payroll;
    std::int64_t grant;
  };
  // Income 135,000 against 60,000 of travel: a payroll of 75,000 + S leaves a shortfall S.
  const Case cases[] = {{0, 150'000}, {75'499, 150'000}, {75'500, 151'000}, {575'000, 650'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payroll);
    BooksInput in = quiet_program();
    in.payroll = c.payroll;
    // Large reserves keep the rescue payment out of these figures.
    in.reserves = 10'000'000;
    EXPECT_EQ(close_program_books(in).university, c.grant);
  }
}

TEST(YearlyBooks, TheUniversityRescuesTheReserves) {
  BooksInput in = quiet_program();
  in.payroll = 375'000;  // R = -300,000
  in.grant = 150'000;
  in.reserves = 100'000;
  const ProgramBooks b = close_program_books(in);
  // The grant cuts the loss to 150,000 and the reserves cover 100,000 of it, so the university
  // adds the last 50,000 and the reserves end at exactly 0. The next grant starts from the agreed
  // 150,000, not from the 200,000 paid.
  EXPECT_EQ(b.university, 200'000);
  EXPECT_EQ(b.reserves_change, -100'000);
  EXPECT_EQ(b.next_grant, 450'000);  // K(150,000 + 300,000)
}

TEST(YearlyBooks, AStrongResultCutsTheNextGrant) {
  struct Case {
    std::int64_t gifts;
    std::int64_t grant;
    std::int64_t next;
  };
  // Gifts of 575,000 give R = 650,000; 1,925,000 give 2,000,000; 0 gives 75,000.
  const Case cases[] = {{575'000, 200'000, 100'000}, {1'925'000, 150'000, 0}, {0, 150'400, 150'000},
                        {0, 150'500, 151'000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gifts);
    BooksInput in = quiet_program();
    in.booster_gifts = c.gifts;
    in.grant = c.grant;
    const ProgramBooks b = close_program_books(in);
    EXPECT_EQ(b.next_grant, c.next);
    // The cut and the rounding touch next year's grant; this year's is paid as agreed, 150,400
    // included.
    EXPECT_EQ(b.university, c.grant);
  }
}

}  // namespace
}  // namespace hm::engine
