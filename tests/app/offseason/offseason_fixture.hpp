// A small save held open in a session, for the offseason and training commands and steps:
// the user's program 1 and writers for coaches, phases and box lines.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/game_row.hpp"
#include "tests/app/world/world_fixture.hpp"

namespace hm::test {

// Builds on the world fixture by adding a rival program and handing program 1 to the user, so a
// test has both an own roster and a foreign one. Tests arrange state by writing straight to the
// open save, then drive commands through two helpers that record a failure when the answer is not
// the expected kind and hand back its parsed JSON or its text. A derived fixture with its own
// SetUp must call this one first, since the rival and the user's program are written here.
struct OffseasonFixture : WorldFixture {
  void SetUp() override {
    WorldFixture::SetUp();
    add_program(2, "Rival State");
    db->exec("UPDATE game SET user_program_id = 1");
  }

  void set_phase(const std::string& phase) {
    SQLite::Statement st(*db, "UPDATE game SET phase = ?1");
    st.bind(1, phase);
    st.exec();
  }

  void add_coach(std::int64_t program, int development, const std::string& role = "assistant") {
    SQLite::Statement st(*db,
                         "INSERT INTO coaches (program_id, first_name, last_name, role, recruiting, development) "
                         "VALUES (?1, 'Cy', 'Coach', ?2, 50, ?3)");
    st.bind(1, program);
    st.bind(2, role);
    st.bind(3, development);
    st.exec();
  }

  using SqlValue = std::variant<std::int64_t, std::string>;

  // A row whose other NOT NULL columns without a default are 0 or the empty text.
  void insert_row(const std::string& table, const std::map<std::string, SqlValue>& values) {
    // The loop follows the table's own columns, so a key in values that names none of them is not
    // written.
    SQLite::Statement info(*db, "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?1)");
    info.bind(1, table);
    std::string columns;
    std::string params;
    std::vector<SqlValue> bound;
    while (info.executeStep()) {
      const std::string name = info.getColumn(0).getString();
      const auto given = values.find(name);
      // Nullable columns and those with a default are left to SQLite unless the caller gave a
      // value.
      if (given == values.end() && (info.getColumn(2).getInt() == 0 || !info.getColumn(3).isNull())) continue;
      if (!columns.empty()) {
        columns += ", ";
        params += ", ";
      }
      columns += name;
      // The number is taken before the push below: with nothing bound yet the first column gets
      // ?1, which matches the i + 1 used for binding.
      params += "?" + std::to_string(bound.size() + 1);
      if (given != values.end()) {
        bound.push_back(given->second);
      } else if (info.getColumn(1).getString() == "TEXT") {
        bound.emplace_back(std::string());
      } else {
        bound.emplace_back(std::int64_t{0});
      }
    }
    SQLite::Statement insert(*db, "INSERT INTO " + table + " (" + columns + ") VALUES (" + params + ")");
    for (std::size_t i = 0; i < bound.size(); ++i) {
      std::visit([&](const auto& v) { insert.bind(static_cast<int>(i) + 1, v); }, bound[i]);
    }
    insert.exec();
  }

  std::int64_t add_game(std::int64_t year, std::int64_t home = 1, std::int64_t away = 2) {
    insert_row("games", {{"year", year}, {"stage", std::string("regular")}, {"home_id", home}, {"away_id", away}});
    // Must follow the insert directly, as another insert on this connection would replace the id.
    return db->getLastInsertRowid();
  }

  app::GameRow game_row() { return app::load_game_row(*db); }

  // A failed command is recorded without ending the test, and the caller gets a JSON null.
  boost::json::value ok(std::string_view command, std::string_view args = "{}") {
    Answer a = run(command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? boost::json::parse(a.text) : boost::json::value();
  }

  std::string refused(std::string_view command, std::string_view args = "{}") {
    Answer a = run(command, args);
    EXPECT_FALSE(a.ok) << command << " answered " << a.text;
    return a.text;
  }
};

}  // namespace hm::test
