// A small league in recruiting, held open in a session: six programs of 30 returning
// players (four open spots each), a head coach and two assistants apiece, and this year's
// class generated the way the phase change generates it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/session.hpp"
#include "app/recruiting/recruit_class_step.hpp"
#include "app/services/data_folder.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/save_fixtures.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {

struct RecruitingFixture : ::testing::Test {
  static constexpr std::int64_t kYear = 2027;
  static constexpr std::int64_t kUser = 1;
  TempDir data;
  app::Session session;
  FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;

  // Overridable before SetUp builds the save.
  LeagueShape shape = [] {
    LeagueShape s;
    s.conference_sizes = {3, 3};
    s.roster_size = 30;
    s.seed = 1;
    return s;
  }();

  void SetUp() override {
    app::reset_data_folder_for_tests();
    app::record_data_folder(data.path());
    auto conn = memory_save_at_version(43);
    const std::int64_t programs = build_league(*conn, shape);
    SQLite::Statement coach(*conn,
                            "INSERT INTO coaches (program_id, first_name, last_name, role, recruiting, scouting) "
                            "VALUES (?1, 'Coach', ?2, ?3, ?4, ?5)");
    for (std::int64_t p = 1; p <= programs; ++p) {
      for (int i = 0; i < 3; ++i) {
        coach.bind(1, p);
        coach.bind(2, "C" + std::to_string(p) + "-" + std::to_string(i));
        coach.bind(3, i == 0 ? "head" : "assistant");
        coach.bind(4, i == 0 ? 50 : 30 + 10 * i);
        coach.bind(5, 40);
        coach.exec();
        coach.reset();
      }
    }
    db = conn.get();
    session.open.emplace(app::OpenSave{"recruiting", std::move(conn), {}});
  }

  // Into recruiting week 1 with this year's class, as the phase change leaves it.
  void open_recruiting(std::optional<std::int64_t> user = kUser) {
    SQLite::Statement st(*db, "UPDATE game SET phase = 'recruiting', user_program_id = ?1");
    if (user) st.bind(1, *user);
    st.exec();
    app::generate_recruit_class(*db, shape.seed, kYear);
  }

  Answer run(std::string_view name, std::string_view args = "{}") { return call(session, platform, name, args); }

  boost::json::value ok(std::string_view name, std::string_view args = "{}") {
    const Answer a = run(name, args);
    EXPECT_TRUE(a.ok) << name << ": " << a.text;
    return a.ok ? boost::json::parse(a.text) : boost::json::value();
  }

  std::int64_t scalar(const std::string& sql) {
    SQLite::Statement st(*db, sql);
    EXPECT_TRUE(st.executeStep()) << sql;
    return st.getColumn(0).getInt64();
  }

  // Coach ids of a program, head coach first.
  std::vector<std::int64_t> staff(std::int64_t program) {
    SQLite::Statement st(*db, "SELECT id FROM coaches WHERE program_id = ?1 ORDER BY role = 'assistant', id");
    st.bind(1, program);
    std::vector<std::int64_t> out;
    while (st.executeStep()) out.push_back(st.getColumn(0).getInt64());
    return out;
  }

  // A budgets row whose only money is the recruiting allocation.
  void add_budget(std::int64_t program, std::int64_t year, std::int64_t recruiting) {
    SQLite::Statement st(*db,
                         "INSERT INTO budgets (program_id, year, conference, tickets, postseason, boosters, donors, "
                         "camps, university, salaries, scholarships, upkeep, travel, recruiting) "
                         "VALUES (?1, ?2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?3)");
    st.bind(1, program);
    st.bind(2, year);
    st.bind(3, recruiting);
    st.exec();
  }

  std::int64_t first_recruit() { return scalar("SELECT MIN(id) FROM players WHERE status = 'recruit'"); }

  std::string app_log() const {
    std::ifstream in(data.path() / "logs" / "app.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace hm::test
