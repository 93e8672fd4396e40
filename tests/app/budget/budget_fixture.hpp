// A small save in the budget phase: the user coaches program 1; writers for coaches,
// facilities, boosters and books.
#pragma once

#include <boost/json.hpp>

#include <optional>
#include <string>

#include "tests/app/world/world_fixture.hpp"

namespace hm::test {

// Builds on the world fixture, whose database and command runner these helpers use. The writers
// insert rows directly, skipping the rules of the commands, so a test can set up states that play
// would take years to reach.
struct BudgetFixture : WorldFixture {
  void SetUp() override {
    // The base must run first: it provides the save that the updates below change.
    WorldFixture::SetUp();
    db->exec("UPDATE game SET phase = 'program_investment', user_program_id = 1");
    db->exec("UPDATE programs SET reserves = 1000000 WHERE id = 1");
  }

  // An empty program makes a coach who belongs to no staff. Returns the new row's id.
  std::int64_t add_coach(std::optional<std::int64_t> program, const std::string& role, int recruiting, int scouting,
                         int development, std::int64_t salary = 0, bool retired = false) {
    SQLite::Statement st(*db,
                         "INSERT INTO coaches (program_id, first_name, last_name, role, recruiting, scouting, "
                         "development, salary, retired) VALUES (?1, 'Coach', 'Number', ?2, ?3, ?4, ?5, ?6, ?7)");
    if (program) {
      st.bind(1, *program);
    } else {
      // bind with just an index stores NULL.
      st.bind(1);
    }
    st.bind(2, role);
    st.bind(3, recruiting);
    st.bind(4, scouting);
    st.bind(5, development);
    st.bind(6, salary);
    st.bind(7, retired ? 1 : 0);
    st.exec();
    return db->getLastInsertRowid();
  }

  // Age comes from opened_year, so a test picks a worn or dated facility by setting it back, for
  // example kYear - 27.
  void add_facility(std::int64_t program, const std::string& kind, int level, std::int64_t opened_year) {
    SQLite::Statement st(*db, "INSERT INTO facilities (program_id, kind, level, opened_year) VALUES (?1, ?2, ?3, ?4)");
    st.bind(1, program);
    st.bind(2, kind);
    st.bind(3, level);
    st.bind(4, opened_year);
    st.exec();
  }

  // Prior enthusiasm, gifts and met wishes are left out, so the booster looks like one who hasn't
  // been through a close. The default joined_year is well in the past, which keeps him from
  // showing as new.
  std::int64_t add_booster(std::int64_t program, std::int64_t capacity, int enthusiasm, const std::string& wish,
                           std::int64_t joined_year = kYear - 3) {
    SQLite::Statement st(*db,
                         "INSERT INTO boosters (program_id, first_name, last_name, background, capacity, enthusiasm, "
                         "wish, joined_year) VALUES (?1, 'Bo', 'Oster', 'Farm equipment dealer', ?2, ?3, ?4, ?5)");
    st.bind(1, program);
    st.bind(2, capacity);
    st.bind(3, enthusiasm);
    st.bind(4, wish);
    st.bind(5, joined_year);
    st.exec();
    return db->getLastInsertRowid();
  }

  // A books row with the given income and outgoing spread over one column each.
  void add_books(std::int64_t program, std::int64_t year, std::int64_t development = 0, std::int64_t recruiting = 0,
                 std::int64_t income = 0, std::int64_t costs = 0) {
    SQLite::Statement st(*db,
                         "INSERT INTO budgets (program_id, year, conference, tickets, postseason, boosters, donors, "
                         "camps, university, salaries, scholarships, upkeep, travel, development, recruiting) "
                         "VALUES (?1, ?2, ?3, 0, 0, 0, 0, 0, 0, ?4, 0, 0, 0, ?5, ?6)");
    st.bind(1, program);
    st.bind(2, year);
    st.bind(3, income);
    st.bind(4, costs);
    st.bind(5, development);
    st.bind(6, recruiting);
    st.exec();
  }

  // Runs a command that should succeed and parses its reply. ASSERT can't be used in a function
  // that returns a value, so a failure is recorded and a null value comes back; reading a member
  // of it throws and ends the test.
  boost::json::value ok(std::string_view name, std::string_view args = "{}") {
    const Answer a = run(name, args);
    EXPECT_TRUE(a.ok) << name << ": " << a.text;
    return a.ok ? boost::json::parse(a.text) : boost::json::value();
  }
};

}  // namespace hm::test
