// Three whole seasons of the default universe played by the commands a user sends, from the
// 2027 preseason to the 2030 one, with the league's books, rosters and history checked as
// each year closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/services/data_folder.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/season_walk.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

std::int64_t count(SQLite::Database& db, const std::string& sql) { return db.execAndGet(sql).getInt64(); }

// Copies the table into a map, so the result keeps the old figures while later commands change the
// save. The yearly check depends on this when it compares two snapshots.
std::map<std::int64_t, std::int64_t> reserves_by_program(SQLite::Database& db) {
  SQLite::Statement q(db, "SELECT id, reserves FROM programs");
  std::map<std::int64_t, std::int64_t> out;
  while (q.executeStep()) out[q.getColumn(0).getInt64()] = q.getColumn(1).getInt64();
  return out;
}

// Reads the whole file through its stream buffer. A file that cannot be opened gives an empty
// string, not an exception.
std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Holds one session over a temporary folder for the whole test. Commands go in through ok(), while
// check_closed_year reads the same save's database directly, so what the screens report can be
// held against the stored rows.
class Decades : public ::testing::Test {
 protected:
  // Members are built before this body runs, so dir already exists when its path is recorded.
  Decades() {
    app::reset_data_folder_for_tests();
    app::record_data_folder(dir.path());
  }

  // Throws on a refused command instead of recording a failure, since the steps after it need the
  // parsed answer. The message carries the command, its arguments and the reply.
  json::value ok(std::string_view command, const std::string& args = "{}") {
    const Answer a = call(session, platform, command, args);
    if (!a.ok) throw std::runtime_error(std::string(command) + " " + args + ": " + a.text);
    return json::parse(a.text);
  }

  // The year just closed, seen from the next preseason.
  void check_closed_year(std::int64_t year, const std::map<std::int64_t, std::int64_t>& reserves_before) {
    SCOPED_TRACE(year);
    SQLite::Database& db = *session.open->conn;
    const std::string y = std::to_string(year);

    // Every roster within its limit and fielding nine hitters and a pitcher.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM programs p WHERE (SELECT COUNT(*) FROM players x WHERE "
                        "x.program_id = p.id AND x.status = 'rostered') > p.roster_limit"),
              0);
    // A hitter here is a rostered player whose position is neither SP nor RP. The query counts
    // programs short on either side, so zero means that none is.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM programs p WHERE (SELECT COUNT(*) FROM players x WHERE "
                        "x.program_id = p.id AND x.status = 'rostered' AND x.position NOT IN ('SP', 'RP')) < 9 "
                        "OR (SELECT COUNT(*) FROM players x WHERE x.program_id = p.id AND x.status = 'rostered' "
                        "AND x.position IN ('SP', 'RP')) < 1"),
              0);

    // The year's books account for every dollar the reserves moved.
    SQLite::Statement books(db,
                            "SELECT program_id, conference + tickets + postseason + boosters + donors + camps + "
                            "university - salaries - scholarships - upkeep - travel - operations - exit_fee - "
                            "development - recruiting - projects FROM budgets WHERE year = ?1");
    books.bind(1, year);
    // Taken after the year has closed, so the difference from reserves_before spans the same year
    // as the books. If reserves went from 500 to 620, the income less the costs must come to 120.
    const std::map<std::int64_t, std::int64_t> reserves_now = reserves_by_program(db);
    std::size_t programs_with_books = 0;
    while (books.executeStep()) {
      const std::int64_t program = books.getColumn(0).getInt64();
      // at() throws for a program missing from either snapshot, so a gap cannot pass as a zero
      // balance.
      EXPECT_EQ(reserves_now.at(program) - reserves_before.at(program), books.getColumn(1).getInt64())
          << "program " << program;
      ++programs_with_books;
    }
    // The loop only sees programs that have a budget row. This count catches those without one,
    // and a year with no books at all.
    EXPECT_EQ(programs_with_books, reserves_now.size());

    // One champion, the final's winner.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM seasons WHERE year = " + y + " AND finish = 'champion'"), 1);
    // The inner query expects a single champion, which the check before it establishes.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM brackets WHERE year = " + y +
                            " AND stage = 'final' AND champion_id = (SELECT program_id FROM seasons WHERE year = " +
                            y + " AND finish = 'champion')"),
              1);

    // Awards and the mountains written, and read back by their screens.
    EXPECT_GT(count(db, "SELECT COUNT(*) FROM awards WHERE year = " + y), 0);
    EXPECT_FALSE(ok("awards", R"({"year":)" + y + "}").as_array().empty());
    const json::value national = ok("rushmore", R"({"scope":{"kind":"national"}})");
    // 2027 is the first season, so the number of closed seasons is the year less 2026: 1 after
    // 2027, 3 after 2029.
    EXPECT_EQ(national.at("seasons").as_int64(), year - 2026);
    if (year > 2027) {
      EXPECT_EQ(national.at("faces").as_array().size(), 4u);
    }

    // Standings and history read the closed years.
    const json::array timeline = ok("history_timeline").as_array();
    // Fatal because front() needs a non-empty array. It leaves only this function, so the test
    // itself goes on to the next phase.
    ASSERT_EQ(timeline.size(), static_cast<std::size_t>(year - 2026));
    // The timeline runs newest first, which puts the year just closed at the front.
    EXPECT_EQ(timeline.front().at("year").as_int64(), year);
    EXPECT_FALSE(timeline.front().at("champion").is_null());
    const json::value poll = ok("preseason_poll");
    for (const json::value& r : poll.as_array()) EXPECT_FALSE(r.at("last").is_null());
    const json::value history = ok("program_history", program_args(1));
    // Searches the serialized text, so it does not matter how deep in the answer the year sits.
    // The serializer writes no spaces, which the pattern relies on.
    EXPECT_NE(json::serialize(history).find("\"year\":" + y), std::string::npos);
    const json::value leaders = ok("leaders", R"({"span":{"kind":"season","year":)" + y +
                                                 R"(},"scope":{"kind":"national"}})");
    EXPECT_FALSE(leaders.as_object().empty());

    // Nothing went to the error log, and no crash was reported.
    const std::filesystem::path logs = dir.path() / "logs";
    // A missing logs folder passes. Any entry in it fails the test, with its contents in the
    // message.
    if (std::filesystem::exists(logs)) {
      for (const auto& e : std::filesystem::directory_iterator(logs)) {
        ADD_FAILURE() << e.path().filename() << ":\n" << file_text(e.path());
      }
    }
  }

  // Declaration order matters: platform takes its path from dir, and session, declared last, is
  // destroyed first, while the other two still exist.
  TempDir dir;
  FakePlatform platform{dir.path()};
  app::Session session;
};

TEST_F(Decades, ThreeDefaultSeasonsThroughEveryPhaseKeepTheLeagueSound) {
  ok("create_save", R"({"name":"Decades","universe":null,"rules":null})");
  json::value state = ok("choose_program", R"({"programId":1,"firstName":"Pat","lastName":"Doe",)"
                                           R"("recruiting":34,"scouting":33,"development":33})");
  // Can only be taken once create_save has opened a save, and is used through all three seasons.
  SQLite::Database& db = *session.open->conn;
  // Hands ok() to the season helpers, so a command refused inside them throws as well.
  const CommandRunner run = [&](std::string_view name, const std::string& args) { return ok(name, args); };

  std::map<std::int64_t, std::int64_t> reserves = reserves_by_program(db);
  // The bound stops a season that never advances from looping forever. The two checks after the
  // loop then fail.
  for (int guard = 0; guard < 40; ++guard) {
    // Read before the phase is played. When play_phase moves from 2027 into the 2028 preseason,
    // this still holds 2027, the year to check.
    const std::int64_t year = state.at("year").as_int64();
    if (state.at("phase").as_string() == "preseason" && year == 2030) break;
    if (state.at("phase").as_string() == "preseason") {
      // The user's picks before the season, the others' on its first day.
      spend_training_picks(run, user_program(state));
      const json::value training = ok("training");
      EXPECT_EQ(training.at("used").as_int64(), training.at("max").as_int64());
    }
    state = play_phase(run, std::move(state));
    if (state.at("phase").as_string() == "regular_season") {
      // Training rows name players, so the join finds their programs. DISTINCT counts a program
      // once however many of its players train.
      EXPECT_GT(count(db, "SELECT COUNT(DISTINCT p.program_id) FROM training t JOIN players p ON p.id = t.player_id "
                          "WHERE t.year = " + std::to_string(year)),
                300);
    }
    if (state.at("phase").as_string() == "preseason") {
      check_closed_year(year, reserves);
      // Must follow the check, which needs the old figures. The new ones become the next year's
      // starting point.
      reserves = reserves_by_program(db);
    }
  }
  EXPECT_EQ(state.at("phase").as_string(), "preseason");
  EXPECT_EQ(state.at("year").as_int64(), 2030);
}

}  // namespace
}  // namespace hm::test
