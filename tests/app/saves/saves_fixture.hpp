// A data folder, a session and helpers shared by the save-file tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/session.hpp"
#include "app/services/data_folder.hpp"
#include "tests/app/saves/small_universe.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {

// The first column of the first row of a query, as a 64-bit integer.
inline std::int64_t scalar(SQLite::Database& db, const std::string& sql) {
  SQLite::Statement st(db, sql);
  EXPECT_TRUE(st.executeStep()) << sql;
  return st.getColumn(0).getInt64();
}

struct SavesFixture : ::testing::Test {
  TempDir dir;
  FakePlatform platform{dir.path()};
  app::Session session;

  void SetUp() override {
    app::reset_data_folder_for_tests();
    app::record_data_folder(dir.path());
  }

  std::filesystem::path saves() const { return dir.path() / "saves"; }
  std::filesystem::path save_file(const std::string& id) const { return saves() / (id + ".sqlite"); }

  Answer run(std::string_view name, std::string_view args = "{}") { return call(session, platform, name, args); }

  // Creates a save of the small league; fails the test when the creation fails.
  boost::json::object create(const std::string& name, boost::json::object rules = {}) {
    Answer a = run("create_save", small_create_args(name, std::move(rules)));
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? boost::json::parse(a.text).as_object() : boost::json::object{};
  }

  std::string open_id() {
    return session.open ? session.open->id : std::string("<none>");
  }
};

}  // namespace hm::test
