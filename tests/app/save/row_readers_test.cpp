/*
 * Checks the helpers that turn query rows into pairs, triples, name maps and ratings. The
 * collectors run a prepared statement to its end, report a wrongly typed column as an AppError and
 * leave the statement ready for another run. The ratings reader instead works on the row the
 * statement currently stands on and lets the SQLite exception through.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/save/read_ratings.hpp"
#include "app/save/row_collectors.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

struct Rows : ::testing::Test {
  SQLite::Database db{":memory:", SQLite::OPEN_READWRITE};
  void SetUp() override {
    // Columns b and c have no declared type, so SQLite keeps values as inserted: 'x' stays text
    // and 5 stays an integer, which the type errors below rely on.
    db.exec("CREATE TABLE t (n INTEGER, a INTEGER, b, c)");
  }
};

// Takes a plain function pointer, so the tests pass lambdas that drop the collected result.
std::string error_text(void (*collect)(SQLite::Statement&), SQLite::Statement& q) {
  try {
    collect(q);
  } catch (const AppError& e) {
    return e.text();
  }
  return "collected";
}

TEST_F(Rows, TriplesInRowOrderOrTheFirstError) {
  db.exec("INSERT INTO t VALUES (1, 10, 100, 0), (2, 20, 200, 0), (3, 30, 300, 0)");
  SQLite::Statement q(db, "SELECT n, a, b FROM t WHERE c = ?1 ORDER BY n");
  q.bind(1, 0);
  EXPECT_EQ(collect_int_triples(q),
            (std::vector<IntTriple>{{1, 10, 100}, {2, 20, 200}, {3, 30, 300}}));
  // The query was reset, so it runs again.
  EXPECT_EQ(collect_int_triples(q).size(), 3u);

  // Rows 1 and 2 still read well; the bad third row makes the whole collection fail.
  db.exec("UPDATE t SET b = NULL WHERE n = 3");
  const std::string text =
      error_text([](SQLite::Statement& s) { collect_int_triples(s); }, q);
  EXPECT_EQ(text, "database error: Invalid column type Null at index: 2, name: b");
  db.exec("UPDATE t SET b = 'x' WHERE n = 3");
  // The same statement runs again after a failure and meets the new value, so an error must not
  // leave it halfway through its rows.
  EXPECT_EQ(error_text([](SQLite::Statement& s) { collect_int_triples(s); }, q),
            "database error: Invalid column type Text at index: 2, name: b");
}

TEST_F(Rows, IdPairStepsPutTheErrorInTheSlot) {
  db.exec("INSERT INTO t VALUES (1, 10, 0, 0), (2, NULL, 0, 0), (3, 30, 0, 0)");
  SQLite::Statement q(db, "SELECT n, a FROM t ORDER BY n");
  std::optional<AppError> error;
  std::vector<IdPair> pairs;
  while (auto p = next_id_pair_row(q, error)) pairs.push_back(*p);
  // An empty result means either the end of the rows or an error, so callers must look at the slot
  // after the loop. Here row 2 stops it and row 3 is never reached.
  EXPECT_EQ(pairs, (std::vector<IdPair>{{1, 10}}));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), AppErrorKind::Database);
}

TEST_F(Rows, IdNamesLaterRowsReplaceEarlierOnes) {
  db.exec("INSERT INTO t VALUES (1, 0, 'A', 0), (2, 0, 'B', 0), (1, 0, 'C', 0)");
  SQLite::Statement q(db, "SELECT n, b FROM t WHERE c = ?1 ORDER BY rowid");
  q.bind(1, 0);
  const auto names = collect_id_names(q);
  EXPECT_EQ(names, (std::unordered_map<std::int64_t, std::string>{{1, "C"}, {2, "B"}}));
  // SQLite refuses to bind on a statement that is still running, so this also needs the reset done
  // by the collector.
  q.bind(1, 9);
  EXPECT_TRUE(collect_id_names(q).empty());

  db.exec("UPDATE t SET b = 5 WHERE rowid = 3");
  q.bind(1, 0);
  EXPECT_EQ(error_text([](SQLite::Statement& s) { collect_id_names(s); }, q),
            "database error: Invalid column type Integer at index: 1, name: b");
}

TEST(ReadRatings, RoundsTenthsAndReadsOnlyThePositionsSet) {
  auto db = test::memory_save_at_version(43);
  test::insert_minimal_world(*db, 2027);
  db->exec(
      "INSERT INTO players (id, program_id, status, first_name, last_name, position, bats, "
      "throws, hs_class, hometown, home_state, home_lat, home_lon, "
      "contact, power, eye, speed, c_glove, if_glove, of_glove, arm) "
      "VALUES (1, 1, 'rostered', 'A', 'B', 'C', 'R', 'R', 2025, 'Ames', 'IA', 0, 0, "
      "200, 204, 205, 645, 795, 800, 499, 650)");
  // After id and position the hitting columns begin at index 2, with the pitching columns behind
  // them.
  SQLite::Statement q(*db,
                      std::string("SELECT id, position, ") + std::string(engine::hitting_columns) +
                          ", " + std::string(engine::pitching_columns) +
                          " FROM players WHERE id = 1");
  ASSERT_TRUE(q.executeStep());
  const engine::Ratings r = read_ratings(q, 2, engine::Position::C);
  // Stored tenths round to whole points with halves going up: 204 gives 20, 205 gives 21, 645
  // gives 65 and 499 gives 50.
  EXPECT_EQ(std::vector<std::int32_t>(r.begin(), r.end()),
            (std::vector<std::int32_t>{20, 20, 21, 65, 80, 80, 50, 65}));
  try {
    // The same row fails for a pitcher because its pitching columns are NULL. Eight hitting
    // columns from index 2 put stamina at index 10; the catcher's read never touched it.
    read_ratings(q, 2, engine::Position::SP);
    FAIL() << "read a NULL stamina";
  } catch (const SQLite::Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Invalid column type Null at index: 10, name: stamina");
  }
}

}  // namespace
}  // namespace hm::app
