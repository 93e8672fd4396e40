// conference_revenue_review of program 1 in 2031: BE gains a third member, 5.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/history_fixtures.hpp"
#include "tests/support/json_keys.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

// Asks for the review through a session and checks the JSON against figures small enough to work
// out by hand. A test closes the year by writing season rows with close_year(), adds budget rows
// with books() where a previous payout matters, then calls review(). Current means come from the
// programs as they stand, starting means from the season rows, and the previous payout from the
// budget of the year before.
class RevenueReview : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = stats_save(2031);
    db = owned.get();
    session.open.emplace(app::OpenSave{"revenue", std::move(owned), {}});
    db->exec("INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, "
             "roster_limit, primary_color, secondary_color) VALUES "
             "(5, 2, 'Five U', 'Fives', 'E', 'KS', 39, -95, 48, 34, '#555555', '#aaaaaa')");
    // Means now: AL (45 + 46) / 2 = 45.5 and BE (47 + 47 + 48) / 3 = 47.33, with 5 keeping its
    // inserted 48.
    db->exec("UPDATE programs SET prestige = CASE id WHEN 1 THEN 45 WHEN 2 THEN 46 WHEN 3 THEN 47 WHEN 4 THEN 47 "
             "ELSE prestige END");
  }
  void close_year() {
    // Starting prestige runs from 41 to 45, so AL began at (41 + 42) / 2 = 41.5 and BE at (43 + 44
    // + 45) / 3 = 44.
    for (std::int64_t p = 1; p <= 5; ++p) add_season(*db, {.program = p, .year = 2031, .prestige_before = 40 + static_cast<int>(p)});
  }
  void books(std::int64_t program, std::int64_t year, std::int64_t conference) {
    SQLite::Statement st(*db,
                         "INSERT INTO budgets (program_id, year, conference, tickets, postseason, boosters, donors, "
                         "camps, university, salaries, scholarships, upkeep, travel) "
                         "VALUES (?1, ?2, ?3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    st.bind(1, program);
    st.bind(2, year);
    st.bind(3, conference);
    st.exec();
  }
  json::value review(std::int64_t program) {
    const Answer a = call(session, platform, "conference_revenue_review", R"({"programId":)" + std::to_string(program) + "}");
    EXPECT_TRUE(a.ok) << a.text;
    // A failed call is already reported above; the null value lets the test go on without parsing
    // an error text.
    return a.ok ? json::parse(a.text) : json::value();
  }

  app::Session session;
  FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;
};

TEST_F(RevenueReview, NullUntilTheSeasonIsClosed) {
  EXPECT_TRUE(review(1).is_null());
  close_year();
  EXPECT_TRUE(review(1).is_object());
  // An unknown program answers null too, not an error, even with the year closed.
  EXPECT_TRUE(review(99).is_null());
}

TEST_F(RevenueReview, ProjectsFromTheMembersNow) {
  close_year();
  books(1, 2030, 1'004'321);
  books(1, 2031, 5);  // this year's books are not last year's
  const json::value al = review(1);
  EXPECT_EQ(json_keys(al), (std::vector<std::string>{"conference_id", "conference", "name", "members",
                                                     "average_prestige", "starting_average_prestige",
                                                     "projected_payout", "previous_payout"}));
  EXPECT_EQ(json::serialize(al),
            R"({"conference_id":1,"conference":"AL","name":"Alpha","members":2,"average_prestige":4.55E1,)"
            R"("starting_average_prestige":4.15E1,"projected_payout":1010000,"previous_payout":1004321})");

  // 47 + 47 + 48 over three; 5 has no books, and one member without a season row leaves
  // the starting mean unknown.
  const json::value be = review(5);
  EXPECT_EQ(be.at("members").as_int64(), 3);
  EXPECT_DOUBLE_EQ(be.at("average_prestige").as_double(), 142.0 / 3.0);
  EXPECT_DOUBLE_EQ(be.at("starting_average_prestige").as_double(), 44.0);
  // 142 / 3 x 20,000 + 100,000 = 1,046,666.67, rounded to a whole number.
  EXPECT_EQ(be.at("projected_payout").as_int64(), 1'046'667);
  EXPECT_TRUE(be.at("previous_payout").is_null());
  // 5 keeps its own row, so the review still comes back; the starting mean turns null and is not
  // taken over the two rows left.
  db->exec("DELETE FROM seasons WHERE program_id = 4");
  EXPECT_TRUE(review(5).at("starting_average_prestige").is_null());
}

}  // namespace
}  // namespace hm::test
