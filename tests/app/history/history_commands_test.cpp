/*
 * Checks the commands that report past seasons: program and conference histories, the season
 * review, the program ledger and the lists of years, conferences and programs. Every test starts
 * from a fresh save whose current year is 2030, inserts seasons, brackets, games or commitments as
 * rows, then calls a command and compares the JSON. The fixture's session owns the database, while
 * the tests write to it through a plain pointer. Order matters in many of the expected results, so
 * rows are often inserted in a different order from the one expected back.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/history/season_rows.hpp"
#include "app/lib/session.hpp"
#include "app/saves/year_lists.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/history_fixtures.hpp"
#include "tests/support/stats_fixtures.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using test::SeasonFix;

// The statistics fixture's four programs, the game in 2030, in a session.
class HistoryCommands : public ::testing::Test {
 protected:
  // The pointer is taken before the move, because afterwards owned is empty. It stays valid only
  // as long as session.open holds the save.
  void SetUp() override {
    auto owned = test::stats_save(2030);
    db = owned.get();
    session.open.emplace(OpenSave{"history", std::move(owned), {}});
  }

  // A refusal is recorded as a failure and gives a null value, so the message is never parsed as
  // JSON. A later at() on that null throws and ends the test.
  json::value ok(std::string_view command, const std::string& args = "{}") {
    const test::Answer a = test::call(session, platform, command, args);
    EXPECT_TRUE(a.ok) << command << ": " << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
  // The mirror of ok: expects a refusal and returns its message, or the answer's text if the
  // command succeeded after all.
  std::string error(std::string_view command, const std::string& args = "{}") {
    const test::Answer a = test::call(session, platform, command, args);
    EXPECT_FALSE(a.ok) << a.text;
    return a.text;
  }

  // The coach is a head coach of program 1. Evaluations may still tie the same coach to another
  // program.
  void add_coach(std::int64_t id, const std::string& first, const std::string& last) {
    SQLite::Statement st(*db,
                         "INSERT INTO coaches (id, program_id, first_name, last_name, role, "
                         "recruiting) VALUES (?1, 1, ?2, ?3, 'head', 50)");
    st.bind(1, id);
    st.bind(2, first);
    st.bind(3, last);
    st.exec();
  }
  // Only the coach, program and year matter to these tests; the other columns get fixed values.
  void add_evaluation(std::int64_t coach, std::int64_t program, std::int64_t year) {
    SQLite::Statement st(*db,
                         "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, "
                         "grade, security, seasons, outcome) VALUES (?1, ?2, ?3, 0, 0, 0, 50, 1, 'kept')");
    st.bind(1, coach);
    st.bind(2, year);
    st.bind(3, program);
    st.exec();
  }
  // A ranked recruit of `year`'s class signed by `program`.
  void add_commitment(std::int64_t recruit, std::int64_t program, std::int64_t year, int national_rank) {
    // The player has to exist first, since the UPDATE below would otherwise match no row and leave
    // the recruit unranked without an error.
    test::add_player(*db, recruit, program, "SS");
    SQLite::Statement rank(*db, "UPDATE players SET national_rank = ?2 WHERE id = ?1");
    rank.bind(1, recruit);
    rank.bind(2, national_rank);
    rank.exec();
    SQLite::Statement st(*db, "INSERT INTO commitments (recruit_id, program_id, year, wave) VALUES (?1, ?2, ?3, 1)");
    st.bind(1, recruit);
    st.bind(2, program);
    st.bind(3, year);
    st.exec();
  }
  // Keeps the order of the rows, so comparing the result with a list checks the sorting as well as
  // the members.
  std::vector<std::int64_t> ids(const json::value& rows, const char* key = "program_id") {
    std::vector<std::int64_t> out;
    for (const json::value& r : rows.as_array()) out.push_back(r.at(key).as_int64());
    return out;
  }

  Session session;
  test::FakePlatform platform{std::nullopt};
  // Not owned. It dangles once session.open is reset.
  SQLite::Database* db = nullptr;
};

TEST_F(HistoryCommands, ProgramHistoryIsNewestFirstWithClassRanksCoachesAndRuns) {
  // Inserted out of order, so newest first can't come from the order of insertion.
  for (std::int64_t y : {2027, 2029, 2028}) test::add_season(*db, {.program = 1, .year = y});
  test::add_season(*db, {.program = 2, .year = 2028});
  // 2028: program 2 signs the best class, program 1 nobody; 2027 has no ranked commitment.
  add_commitment(101, 2, 2028, 1);
  // Gives 2029 a second class, of a lower-ranked recruit, for program 1's class to beat.
  add_commitment(102, 3, 2029, 5);
  add_commitment(103, 1, 2029, 1);
  add_coach(7, "Ann", "Lee");
  add_coach(8, "Bo", "Cruz");
  add_evaluation(7, 1, 2028);
  add_evaluation(8, 1, 2028);  // a coach change: the later evaluation grades the season
  add_evaluation(7, 1, 2029);
  // Runs of 2029: two played games, one unplayed.
  test::add_game(*db, 2029, 1, 2);
  test::add_game(*db, 2029, 3, 1);
  // No score is given, so this game must add nothing to the runs of 2029.
  db->exec("INSERT INTO games (year, day, stage, home_id, away_id) VALUES (2029, 9, 'regular', 1, 4)");

  const json::value rows = ok("program_history", R"({"programId":1})");
  ASSERT_EQ(rows.as_array().size(), 3u);
  std::vector<std::int64_t> years = ids(rows, "year");
  EXPECT_EQ(years, (std::vector<std::int64_t>{2029, 2028, 2027}));
  const json::object& y2029 = rows.at(0).as_object();
  std::string keys;
  for (const auto& kv : y2029) keys += std::string(kv.key()) + " ";
  // The keys are compared in order, so moving a field in the serializer fails here even when the
  // values are right.
  EXPECT_EQ(keys,
            "program_id school conference year w l conf_w conf_l conf_rank rpi_rank class_rank "
            "finish prestige_before prestige_after runs_for runs_against coach_id coach ");
  EXPECT_EQ(y2029.at("class_rank"), json::value(1));
  EXPECT_EQ(y2029.at("runs_for"), json::value(5));  // 3 at home, 2 away
  // 2 allowed at home and 3 away make 5, the same as the runs scored, because the home side wins
  // both games 3 to 2.
  EXPECT_EQ(y2029.at("runs_against"), json::value(5));
  EXPECT_EQ(y2029.at("coach").as_string(), "Ann Lee");
  EXPECT_EQ(rows.at(1).at("class_rank"), json::value(2));  // no signees: after every class with points
  EXPECT_EQ(rows.at(1).at("coach_id"), json::value(8));
  // A season without games gives 0 runs and not null, unlike the missing ranks and coach below.
  EXPECT_EQ(rows.at(1).at("runs_for"), json::value(0));
  // 2027 has a season row but no commitments, evaluations or RPI rank, so each of these is null.
  EXPECT_TRUE(rows.at(2).at("class_rank").is_null());
  EXPECT_TRUE(rows.at(2).at("coach").is_null());
  EXPECT_TRUE(rows.at(2).at("rpi_rank").is_null());

  // One season read alone is the same row, class rank and coach included.
  for (std::int64_t y = 2026; y <= 2030; ++y) {
    // The range runs one year past the listed seasons on both sides, so 2026 and 2030 check that a
    // missing season gives no value.
    const std::optional<SeasonRow> one = program_season_row(*db, 1, y);
    const json::value* listed = nullptr;
    for (const json::value& r : rows.as_array()) {
      if (r.at("year").as_int64() == y) listed = &r;
    }
    // Stops before listed is dereferenced below when only one of the two readings has the season.
    ASSERT_EQ(one.has_value(), listed != nullptr) << y;
    if (one) {
      EXPECT_EQ(json::value(serialize_season_row(*one)), *listed) << y;
    }
  }

  // An unknown program is not an error; it simply has no history.
  EXPECT_EQ(ok("program_history", R"({"programId":77})"), json::array());
  // A number sent as a string is refused and not converted.
  EXPECT_NE(error("program_history", R"({"programId":"1"})").find("invalid type"), std::string::npos);
}

TEST_F(HistoryCommands, SeasonsListTheirOwnConferenceOrThePrograms) {
  // This season carries conference 2, which must show as BE, while the 2029 season names none and
  // falls back to the program's own AL.
  test::add_season(*db, {.program = 1, .year = 2028, .conference = 2});
  test::add_season(*db, {.program = 1, .year = 2029});
  // Lets the next insert store a conference that does not exist, which the foreign key would
  // otherwise refuse.
  db->exec("PRAGMA foreign_keys = OFF");
  test::add_season(*db, {.program = 1, .year = 2027, .conference = 9});  // no such conference
  const json::value rows = ok("program_history", R"({"programId":1})");
  // The 2027 season is left out of the list altogether because its conference can't be found.
  ASSERT_EQ(rows.as_array().size(), 2u);
  EXPECT_EQ(rows.at(0).at("conference").as_string(), "AL");
  EXPECT_EQ(rows.at(1).at("conference").as_string(), "BE");
}

TEST_F(HistoryCommands, SeasonReviewPutsTheDeepestRunFirstThenRpi) {
  // No season of the current year gives an empty list, not an error.
  EXPECT_EQ(ok("season_review"), json::array());
  test::add_season(*db, {.program = 1, .year = 2030, .finish = "regional"});
  test::add_season(*db, {.program = 2, .year = 2030, .finish = "finals", .rpi = 1});
  test::add_season(*db, {.program = 3, .year = 2030, .finish = "regional", .rpi = 40});
  test::add_season(*db, {.program = 4, .year = 2030, .finish = "champion", .rpi = 9});
  // The fixture has four programs. A fifth allows three regional finishes: two with different RPI
  // ranks and one with none.
  db->exec("INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, "
           "prestige, roster_limit) VALUES (5, 2, 'Five U', 'Fives', 'E', 'OH', 40, -80, 50, 34)");
  test::add_season(*db, {.program = 5, .year = 2030, .finish = "regional", .rpi = 12});
  // A title from another year, which must not lift program 3 in the review of 2030.
  test::add_season(*db, {.program = 3, .year = 2029, .finish = "champion"});
  add_commitment(101, 1, 2030, 1);
  const json::value rows = ok("season_review");
  // Champion 4 and finalist 2 come first by finish. The three regional teams follow by RPI: 5 at
  // 12, 3 at 40, then 1, which has no rank.
  EXPECT_EQ(ids(rows), (std::vector<std::int64_t>{4, 2, 5, 3, 1}));
  // Program 1 did sign a ranked recruit for 2030, yet the review leaves the class rank empty.
  for (const json::value& r : rows.as_array()) EXPECT_TRUE(r.at("class_rank").is_null());
}

TEST_F(HistoryCommands, ConferenceHistoryNamesChampionsBidsAndTheDeepestRun) {
  // 2029 in AL: program 1 regular champion, program 2 tournament champion; both cws, ranks 5, 3.
  test::add_season(*db, {.program = 1, .year = 2029, .finish = "cws", .rpi = 5, .conf_rank = 1});
  test::add_season(*db, {.program = 2, .year = 2029, .finish = "cws", .rpi = 3});
  // The bracket's winner is program 2, so the tournament champion differs from the regular
  // season's.
  test::add_bracket(*db, 2029, "conference", 11, 2);
  // 2030: program 3 plays in AL this year; its conference tournament champion (program 4)
  // played in BE, and a conference finish is no bid.
  test::add_season(*db, {.program = 1, .year = 2030, .finish = "conference", .conf_rank = 3});
  test::add_season(*db, {.program = 3, .year = 2030, .finish = "regional", .conference = 1});
  // 998 is a very poor rank on purpose: it must still sort ahead of program 3, which has the same
  // finish and no rank.
  test::add_season(*db, {.program = 2, .year = 2030, .finish = "regional", .rpi = 998});
  // The deepest run of 2030, but made in the other conference, so it must not show up as AL's.
  test::add_season(*db, {.program = 4, .year = 2030, .finish = "super"});
  test::add_bracket(*db, 2030, "conference", 11, 4);

  const json::value years = ok("conference_history", R"({"conferenceId":1})");
  ASSERT_EQ(years.as_array().size(), 2u);
  const json::object& y2030 = years.at(0).as_object();
  EXPECT_EQ(y2030.at("year"), json::value(2030));
  // Program 1 finished third, and no other AL season of 2030 is ranked first, so there is no
  // regular champion.
  EXPECT_TRUE(y2030.at("regular").is_null());
  // The bracket has a winner, program 4, but its season was not in AL, so no champion is named.
  EXPECT_TRUE(y2030.at("tournament").is_null());
  // The regional seasons of programs 2 and 3 are the two bids; program 1 ended in the conference
  // tournament.
  EXPECT_EQ(y2030.at("bids"), json::value(2));
  EXPECT_EQ(y2030.at("deepest").at("program_id"), json::value(2));  // 998 beats no rank
  EXPECT_EQ(y2030.at("deepest").at("conference").as_string(), "AL");
  const json::object& y2029 = years.at(1).as_object();
  EXPECT_EQ(y2029.at("regular").at("program_id"), json::value(1));
  EXPECT_EQ(y2029.at("tournament").at("program_id"), json::value(2));
  // Both teams reached the same stage, so the RPI rank decides: 3 beats 5.
  EXPECT_EQ(y2029.at("deepest").at("program_id"), json::value(2));
  std::string keys;
  for (const auto& kv : y2029.at("regular").as_object()) keys += std::string(kv.key()) + " ";
  // These rows hold fewer fields than the program history's, and their order is fixed as well.
  EXPECT_EQ(keys, "program_id school conference w l conf_w conf_l rpi_rank finish ");

  // Only program 4's season of 2030 was played in BE. Program 3's belongs to AL that year, and
  // 2029 has no BE season.
  EXPECT_EQ(ok("conference_history", R"({"conferenceId":2})").as_array().size(), 1u);
  EXPECT_EQ(ok("conference_history", R"({"conferenceId":42})"), json::array());
}

TEST_F(HistoryCommands, EightTeamTournamentsCountOnlyTheirFinal) {
  // Conference 1: two pods decided, final not yet; conference 2: a decided final.
  test::add_bracket(*db, 2030, "conference", 11, 1);
  test::add_bracket(*db, 2030, "conference", 12, 2);
  // The undecided final is what keeps both pod winners, 1 and 2, from being credited with the 2030
  // title.
  test::add_bracket(*db, 2030, "conference", 10, std::nullopt);
  test::add_bracket(*db, 2030, "conference", 21, 3);
  test::add_bracket(*db, 2030, "conference", 22, 4);
  // Program 4 won its pod and the final but must be credited once. Program 3 won only a pod and
  // gets nothing.
  test::add_bracket(*db, 2030, "conference", 20, 4);
  test::add_bracket(*db, 2029, "conference", 11, 1);  // one bracket
  // A bracket without a winner credits nobody.
  test::add_bracket(*db, 2029, "conference", 21, std::nullopt);
  // The ledger lists only programs with seasons, so each program needs one to appear with its
  // count, even a count of 0.
  for (std::int64_t p = 1; p <= 4; ++p) test::add_season(*db, {.program = p, .year = 2029});
  const json::value ledger = ok("program_ledger");
  std::map<std::int64_t, std::int64_t> won;
  for (const json::value& r : ledger.as_array()) won[r.at("program_id").as_int64()] = r.at("conf_tourneys").as_int64();
  // Program 1's title is from the single bracket of 2029 and program 4's from the final of 2030.
  EXPECT_EQ(won, (std::map<std::int64_t, std::int64_t>{{1, 1}, {2, 0}, {3, 0}, {4, 1}}));
}

TEST_F(HistoryCommands, ProgramLedgerCountsRunsAndSortsBySixKeys) {
  // The four programs exist already, but without seasons none of them has a line in the ledger.
  EXPECT_EQ(ok("program_ledger"), json::array());
  // Program 1: regional 2027, cws 2029, regional 2030, started at 45, now 50.
  test::add_season(*db, {.program = 1, .year = 2030, .finish = "regional", .conf_rank = 1});
  // The earliest season is inserted second, so the starting prestige must be found by year and not
  // by position.
  test::add_season(*db, {.program = 1, .year = 2027, .finish = "regional", .prestige_before = 45,
                         .conference = 2});
  test::add_season(*db, {.program = 1, .year = 2029, .finish = "cws"});
  // Programs 2 and 3: the same titles and runs; 3 has more wins.
  for (std::int64_t p : {2, 3}) {
    // Of programs 2 and 3 only the wins differ here, 40 against 30.
    test::add_season(*db, {.program = p, .year = 2028, .finish = "champion", .w = p == 3 ? 40 : 30});
    test::add_season(*db, {.program = p, .year = 2031, .finish = "champion"});
  }
  // Program 4: no finish at all.
  test::add_season(*db, {.program = 4, .year = 2029});
  test::add_season(*db, {.program = 4, .year = 2028});
  const json::value rows = ok("program_ledger");
  // Two titles each put 3 and 2 on top, with 3 ahead on wins. Program 1 follows with its cws
  // finish, and program 4 has none.
  EXPECT_EQ(ids(rows), (std::vector<std::int64_t>{3, 2, 1, 4}));
  const json::object& one = rows.at(2).as_object();
  std::string keys;
  for (const auto& kv : one) keys += std::string(kv.key()) + " ";
  EXPECT_EQ(keys,
            "program_id school conference seasons w l titles finals omaha tourneys conf_titles "
            "conf_tourneys best best_year last_title prestige prestige_start ");
  // Only the 2027 season names a conference, and the ledger shows that one in place of the
  // program's own AL.
  EXPECT_EQ(one.at("conference").as_string(), "BE");
  EXPECT_EQ(one.at("best").as_string(), "cws");
  EXPECT_EQ(one.at("best_year"), json::value(2029));
  // The cws season of 2029 is the only one that counts here, while tourneys also takes in the two
  // regionals and comes to 3.
  EXPECT_EQ(one.at("omaha"), json::value(1));
  EXPECT_EQ(one.at("tourneys"), json::value(3));
  EXPECT_EQ(one.at("conf_titles"), json::value(1));
  EXPECT_EQ(one.at("prestige"), json::value(50));
  // The value before the first season, 2027, while prestige above is the program's present value.
  EXPECT_EQ(one.at("prestige_start"), json::value(45));
  const json::object& two = rows.at(1).as_object();
  EXPECT_EQ(two.at("titles"), json::value(2));
  // The title was won in 2028 and 2031; when the best finish was reached more than once, the
  // latest year is given.
  EXPECT_EQ(two.at("best_year"), json::value(2031));
  EXPECT_EQ(two.at("last_title"), json::value(2031));
  const json::object& four = rows.at(3).as_object();
  EXPECT_EQ(four.at("best").as_string(), "none");
  // With no finish in either season, the best year is simply the later of 2028 and 2029.
  EXPECT_EQ(four.at("best_year"), json::value(2029));
  EXPECT_EQ(four.at("tourneys"), json::value(0));
  EXPECT_TRUE(four.at("last_title").is_null());
}

TEST_F(HistoryCommands, LedgerSchoolOrderIsByBytes) {
  // With equal seasons the school name decides. Upper-case letters come before lower-case ones in
  // byte order, so abc goes last, and Ze comes before Zed because it is a prefix of it.
  db->exec("UPDATE programs SET school = 'abc' WHERE id = 1");
  db->exec("UPDATE programs SET school = 'Zed' WHERE id = 2");
  db->exec("UPDATE programs SET school = 'Ze' WHERE id = 3");
  for (std::int64_t p = 1; p <= 3; ++p) test::add_season(*db, {.program = p, .year = 2029});
  EXPECT_EQ(ids(ok("program_ledger")), (std::vector<std::int64_t>{3, 2, 1}));
}

TEST_F(HistoryCommands, RecordsMetaListsYearsConferencesAndPrograms) {
  db->exec("INSERT INTO conferences (id, name, abbrev) VALUES (3, 'Gamma', 'GA'), (4, 'Delta', 'DE'), "
           "(5, 'Apex', 'AP')");
  db->exec("UPDATE conferences SET tier = 2 WHERE id = 3");
  db->exec("UPDATE conferences SET tier = 1 WHERE id IN (4, 5)");
  // The lower-case initial puts this school last by bytes, where an order that ignores case would
  // not.
  db->exec("UPDATE programs SET school = 'alpha U' WHERE id = 4");
  json::value meta = ok("records_meta");
  // The year lists are empty in a new save, while conferences and programs are already filled.
  EXPECT_EQ(meta.at("years"), json::array());
  EXPECT_EQ(meta.at("award_years"), json::array());
  // Tier 1 comes first, with Apex ahead of Delta despite its higher id, then Gamma of tier 2, then
  // the fixture's own two.
  EXPECT_EQ(ids(meta.at("conferences"), "id"), (std::vector<std::int64_t>{5, 4, 3, 1, 2}));
  EXPECT_EQ(ids(meta.at("programs"), "id"), (std::vector<std::int64_t>{1, 3, 2, 4}));

  // A game without a score must not bring its year into the list.
  db->exec("INSERT INTO games (year, day, stage, home_id, away_id) VALUES (2031, 1, 'regular', 1, 2)");
  test::add_game(*db, 2030, 1, 2);
  test::add_player(*db, 10, 1, "SS");
  test::add_player_season(*db, {.player = 10, .year = 2028, .program = 1});
  test::add_award(*db, 2028, "player_of_year", std::nullopt, 10, 1);
  meta = ok("records_meta");
  // 2030 comes from a played game. 2028 has no game at all and is there through the player's
  // season and award; 2031 stays out.
  EXPECT_EQ(meta.at("years"), (json::array{2030, 2028}));
  EXPECT_EQ(meta.at("award_years"), (json::array{2028}));
  std::string keys;
  for (const auto& kv : meta.as_object()) keys += std::string(kv.key()) + " ";
  EXPECT_EQ(keys, "years award_years conferences programs ");
}

TEST_F(HistoryCommands, QueryYearsRefusesAStatementWithParameters) {
  test::add_season(*db, {.program = 1, .year = 2029});
  // Nothing is bound by the function. SQLite reads an unbound parameter as NULL, so without the
  // exception this query would match no row and pass for an empty history.
  EXPECT_THROW(query_years(*db, "SELECT year FROM seasons WHERE year = ?1"), SQLite::Exception);
  EXPECT_EQ(query_years(*db, "SELECT year FROM seasons"), (std::vector<std::int64_t>{2029}));
}

TEST_F(HistoryCommands, EveryCommandNeedsAnOpenSave) {
  // This destroys the database as well, so db must not be used in the rest of this test.
  session.open.reset();
  for (const char* command : {"season_review", "program_ledger", "records_meta"}) {
    EXPECT_EQ(error(command), "no save is open");
  }
  // Called with valid arguments, so the refusal can only be about the missing save.
  EXPECT_EQ(error("program_history", R"({"programId":1})"), "no save is open");
}

}  // namespace
}  // namespace hm::app
