// A save in 2029 open in a session, for the player page and its neighbouring commands.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::test {

class ProfileSave : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = stats_save(2029);
    db = owned.get();
    session.open.emplace(app::OpenSave{"profile", std::move(owned), {}});
  }

  boost::json::value ok(std::string_view command, const std::string& args) {
    const Answer a = call(session, platform, command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? boost::json::parse(a.text) : boost::json::value();
  }
  std::string error(std::string_view command, const std::string& args) {
    const Answer a = call(session, platform, command, args);
    EXPECT_FALSE(a.ok) << a.text;
    return a.text;
  }

  // A played game of 2029 on `day` (3-2 to the home side).
  std::int64_t game_on(int day, std::int64_t home, std::int64_t away) {
    const std::int64_t id = add_game(*db, 2029, home, away);
    SQLite::Statement st(*db, "UPDATE games SET day = ?1 WHERE id = ?2");
    st.bind(1, day);
    st.bind(2, id);
    st.exec();
    return id;
  }

  void exec(const std::string& sql) { db->exec(sql); }

  app::Session session;
  FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;
};

// Every key of an object, blank-separated, in order.
inline std::string keys_of(const boost::json::object& o) {
  std::string keys;
  for (const auto& kv : o) keys += std::string(kv.key()) + " ";
  return keys;
}

}  // namespace hm::test
