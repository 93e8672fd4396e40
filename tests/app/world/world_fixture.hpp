// A small current save held open in a session, with writers for programs and players.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/session.hpp"
#include "app/services/data_folder.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/save_fixtures.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {

// Test base that gives each test a fresh in-memory save inside a session, so requests made through
// run() see the rows the writers put straight into the database. SetUp points the data folder at a
// temporary directory, builds the world, then hands the connection to the session. The session
// owns that connection and db merely borrows it, so db dangles once session.open is reset or
// replaced.
struct WorldFixture : ::testing::Test {
  static constexpr std::int64_t kYear = 2027;
  TempDir data;  // where the application log goes
  app::Session session;
  FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;

  void SetUp() override {
    app::reset_data_folder_for_tests();
    app::record_data_folder(data.path());
    // The folder is recorded before any database work, so whatever is logged from here on lands in
    // the temporary directory that app_log() reads.
    auto conn = memory_save_at_version(43);
    insert_minimal_world(*conn, kYear);
    conn->exec("UPDATE programs SET primary_color = '#101010', secondary_color = '#202020'");
    // Take the raw pointer before the move below, which leaves conn empty.
    db = conn.get();
    session.open.emplace(app::OpenSave{"fixture", std::move(conn), {}});
  }

  Answer run(std::string_view name, std::string_view args = "{}") { return call(session, platform, name, args); }

  void add_program(std::int64_t id, const std::string& school, std::int64_t conference = 1, int prestige = 50) {
    SQLite::Statement st(*db,
                         "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, "
                         "prestige, roster_limit, primary_color, secondary_color, reserves) "
                         "VALUES (?1, ?2, ?3, 'Bears', 'Town', 'TX', 30.0, -97.0, ?4, 34, '#AA0000', "
                         "'#00AA00', 250000)");
    st.bind(1, id);
    st.bind(2, conference);
    st.bind(3, school);
    st.bind(4, prestige);
    st.exec();
  }

  // A rostered player whose position's ratings are all `tenths` (the other set stays NULL).
  std::int64_t add_player(std::int64_t program, const std::string& position, int tenths,
                          const std::string& last = "Smith", const std::string& first = "Sam",
                          std::int64_t hs_class = kYear - 2, const std::string& status = "rostered") {
    // Pitchers and hitters store different rating columns. The count must equal the number of
    // names in the list, or the INSERT has more columns than values.
    const bool pitcher = position == "SP" || position == "RP";
    const std::string ratings = pitcher ? "stamina, fastball, offspeed, control, iq"
                                        : "contact, power, eye, speed, c_glove, if_glove, of_glove, arm";
    const int count = pitcher ? 5 : 8;
    std::string values;
    // Each rating column reuses parameter ?7, so the single bind of tenths below fills all five or
    // all eight.
    for (int i = 0; i < count; ++i) values += ", ?7";
    SQLite::Statement st(*db,
                         "INSERT INTO players (program_id, status, first_name, last_name, position, bats, "
                         "throws, hs_class, hometown, home_state, home_lat, home_lon, potential, " +
                             ratings + ") VALUES (?1, ?2, ?3, ?4, ?5, 'R', 'R', ?6, 'Waco', 'TX', 31.5, "
                                       "-97.1, 'B+'" +
                             values + ")");
    st.bind(1, program);
    st.bind(2, status);
    st.bind(3, first);
    st.bind(4, last);
    st.bind(5, position);
    st.bind(6, hs_class);
    st.bind(7, tenths);
    st.exec();
    // Read the row id at once, since another insert on this connection would replace it.
    return db->getLastInsertRowid();
  }

  std::string app_log() const {
    const auto path = data.path() / "logs" / "app.log";
    // A log that was never written reads as empty text, so a test can check that nothing was
    // logged.
    return std::filesystem::exists(path) ? read_text(path) : std::string();
  }

  std::int64_t scalar(const std::string& sql) {
    SQLite::Statement st(*db, sql);
    // A query without a row fails the expectation but does not stop here; reading the column then
    // throws. A NULL in the first column reads as 0.
    EXPECT_TRUE(st.executeStep()) << sql;
    return st.getColumn(0).getInt64();
  }
};

}  // namespace hm::test
