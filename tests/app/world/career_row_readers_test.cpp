/*
 * Checks how single result rows become career structs, using SELECTs of literal values so that an
 * empty database without tables is enough.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/world/career_row_readers.hpp"

namespace hm::app {
namespace {

TEST(CareerRowReaders, JobOffersReadUnknownFinishesAsNoneAndOnlyRetirementAsADeparture) {
  SQLite::Database db(":memory:");
  struct Case {
    const char* finish;
    const char* outcome;
    engine::SeasonFinish want_finish;
    bool want_departure;
  };
  // "sideways" is no known finish and must read as none instead of failing. "fired" ends a job
  // too, yet only "retired" sets the departure flag.
  const Case cases[] = {{"super", "retired", engine::SeasonFinish::super, true},
                        {"sideways", "fired", engine::SeasonFinish::none, false},
                        {"champion", "kept", engine::SeasonFinish::champion, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finish);
    // The literals carry no column names, so their order here has to match the order the reader
    // expects.
    SQLite::Statement row(db, "SELECT 7, 'State', 'Owls', 'FC', 61, 30, 25, ?1, ?2, 'open'");
    row.bind(1, c.finish);
    row.bind(2, c.outcome);
    ASSERT_TRUE(row.executeStep());
    const JobOfferRow offer = read_job_offer_row(row);
    EXPECT_EQ(offer.program_id, 7);
    EXPECT_EQ(offer.conference, "FC");
    EXPECT_EQ(offer.wins, 30);
    EXPECT_EQ(offer.losses, 25);
    EXPECT_EQ(offer.finish, c.want_finish);
    EXPECT_EQ(offer.departure, c.want_departure);
    EXPECT_EQ(offer.status, "open");
  }
}

TEST(CareerRowReaders, EvaluationHistoryReadsGradeAndSecurity) {
  SQLite::Database db(":memory:");
  SQLite::Statement row(db, "SELECT 3.25, 71");
  // The reader takes the current row, so the statement has to be stepped first.
  ASSERT_TRUE(row.executeStep());
  const EvaluationHistoryRow r = read_evaluation_history_row(row);
  EXPECT_DOUBLE_EQ(r.grade, 3.25);
  EXPECT_EQ(r.security, 71);
}

}  // namespace
}  // namespace hm::app
