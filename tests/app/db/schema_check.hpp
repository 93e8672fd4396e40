#pragma once
// Checks of an opened save against its documented schema: columns, indexes, constraints.
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

namespace hm::test {

// One table as the schema documents give it. Each column reads
// "name TYPE [nn] [=default] [pkN]": nn for NOT NULL, the default as SQLite prints it,
// pkN for the column's place in the primary key.
struct ExpectedTable {
  const char* name;
  const char* flags;  // "strict", "without_rowid"
  std::vector<const char*> columns;
};

// The same description, rebuilt from pragma_table_info and pragma_table_list.
inline std::vector<std::string> actual_columns(SQLite::Database& db, const std::string& table) {
  SQLite::Statement q(db,
                      "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) "
                      "ORDER BY cid");
  q.bind(1, table);
  std::vector<std::string> out;
  while (q.executeStep()) {
    std::string s = q.getColumn(0).getString() + " " + q.getColumn(1).getString();
    if (q.getColumn(2).getInt() != 0) s += " nn";
    if (!q.getColumn(3).isNull()) s += " =" + q.getColumn(3).getString();
    if (const int pk = q.getColumn(4).getInt(); pk > 0) s += " pk" + std::to_string(pk);
    out.push_back(s);
  }
  return out;
}

inline std::string actual_flags(SQLite::Database& db, const std::string& table) {
  SQLite::Statement q(db,
                      "SELECT strict, wr FROM pragma_table_list WHERE schema = 'main' AND "
                      "name = ?1");
  q.bind(1, table);
  if (!q.executeStep()) return "(missing)";
  std::string s;
  if (q.getColumn(0).getInt() != 0) s += "strict";
  if (q.getColumn(1).getInt() != 0) s += s.empty() ? "without_rowid" : " without_rowid";
  return s;
}

inline void expect_table(SQLite::Database& db, const ExpectedTable& t) {
  SCOPED_TRACE(t.name);
  EXPECT_EQ(actual_flags(db, t.name), t.flags);
  const std::vector<std::string> expected(t.columns.begin(), t.columns.end());
  EXPECT_EQ(actual_columns(db, t.name), expected);
}


// A statement and how the schema must answer it: accepted, or refused with an error
// whose text holds `error`.
struct SqlCase {
  std::string sql;
  const char* error;  // nullptr: accepted
};

inline void expect_cases(SQLite::Database& db, const std::vector<SqlCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    const int rc = db.tryExec(c.sql.c_str());
    if (c.error == nullptr) {
      EXPECT_EQ(rc, 0) << db.getErrorMsg();
    } else {
      EXPECT_NE(rc, 0);
      EXPECT_NE(std::string(db.getErrorMsg()).find(c.error), std::string::npos)
          << db.getErrorMsg();
    }
  }
}

// Rows most constraint cases refer to: the game row, conferences 1 and 2, programs 1 and 2,
// head coach 1, hitter 1 (rostered at program 1), recruit 2, game 1 (1 at 2).
inline void insert_sample_rows(SQLite::Database& db) {
  db.exec(R"sql(
    INSERT INTO game (id, name, seed, created_at, year, phase)
      VALUES (1, 'Sample', 1, '2027-01-01 00:00:00', 2027, 'preseason');
    INSERT INTO conferences (id, name, abbrev) VALUES (1, 'East', 'E'), (2, 'West', 'W');
    INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige,
                          roster_limit)
      VALUES (1, 1, 'North U', 'Owls', 'Ames', 'IA', 42.0, -93.6, 50, 34),
             (2, 2, 'South U', 'Hawks', 'Waco', 'TX', 31.5, -97.1, 60, 34);
    INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting)
      VALUES (1, 1, 'Ann', 'Lee', 'head', 60);
    INSERT INTO players (id, program_id, status, first_name, last_name, position, bats, throws,
                         hs_class, hometown, home_state, home_lat, home_lon, contact)
      VALUES (1, 1, 'rostered', 'Bo', 'Ray', 'SS', 'R', 'R', 2025, 'Ames', 'IA', 42.0, -93.6,
              500),
             (2, NULL, 'recruit', 'Cy', 'Fox', 'SP', 'L', 'L', 2027, 'Waco', 'TX', 31.5, -97.1,
              NULL);
    INSERT INTO games (id, year, day, stage, home_id, away_id)
      VALUES (1, 2027, 0, 'regular', 2, 1);
  )sql");
}


struct ExpectedIndex {
  const char* name;
  const char* table;
  const char* columns;  // comma-separated; "<expr>" for an expression
  bool unique;
};

inline void expect_index(SQLite::Database& db, const ExpectedIndex& ix) {
  SCOPED_TRACE(ix.name);
  SQLite::Statement list(db, "SELECT \"unique\" FROM pragma_index_list(?1) WHERE name = ?2");
  list.bind(1, ix.table);
  list.bind(2, ix.name);
  ASSERT_TRUE(list.executeStep()) << "no such index on " << ix.table;
  EXPECT_EQ(list.getColumn(0).getInt() != 0, ix.unique);
  SQLite::Statement cols(db, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
  cols.bind(1, ix.name);
  std::string got;
  while (cols.executeStep()) {
    if (!got.empty()) got += ",";
    got += cols.getColumn(0).isNull() ? "<expr>" : cols.getColumn(0).getString();
  }
  EXPECT_EQ(got, ix.columns);
}

}  // namespace hm::test
