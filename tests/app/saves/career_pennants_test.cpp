/*
 * Checks the "career_pennants" command, which gathers titles won by the user's program across the
 * save files in the saves folder. PennantSave writes a save file and adds brackets and season rows
 * to it; the CareerPennants fixture then runs the command and condenses its JSON to lines of kind,
 * year and conference. The tests settle which bracket results count as a title, how titles are
 * sorted, and what happens with old, unreadable or programless saves. The command gets no database
 * from the test, so the files must be written before it runs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "tests/app/saves/saves_fixture.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// A save whose user coaches program 1 (conference 1, "FC"), with program 2 beside it in
// conference 2 ("SC").
class PennantSave {
 public:
  // No transaction is opened here, so each insert is committed as it finishes and the command can
  // read the file while this connection is still open.
  PennantSave(const fs::path& file, std::int64_t version) : db_(test::save_at_version(file, version)) {
    test::insert_minimal_world(*db_, 2034);
    db_->exec("INSERT INTO conferences (id, name, abbrev) VALUES (2, 'Second Conference', 'SC')");
    db_->exec("INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, "
              "roster_limit) VALUES (2, 2, 'Other U', 'Elks', 'Ames', 'IA', 42.0, -93.6, 50, 34)");
    db_->exec("UPDATE programs SET primary_color = '#101010' WHERE id = 1");
    db_->exec("UPDATE game SET user_program_id = 1");
  }

  // Adds one bracket with its teams. Seats are program ids in seed order, so the default {1, 2}
  // makes the user's program the first seed.
  void bracket(std::int64_t year, const std::string& stage, std::int64_t number,
               std::optional<std::int64_t> champion, std::vector<std::int64_t> seats = {1, 2}) {
    SQLite::Statement b(*db_, "INSERT INTO brackets (year, stage, number, format, first_day, champion_id) "
                              "VALUES (?1, ?2, ?3, 'single', 100, ?4)");
    b.bind(1, year);
    b.bind(2, stage);
    b.bind(3, number);
    // A parameter left unbound is NULL in SQLite, which is how a bracket without a champion is
    // stored.
    if (champion) b.bind(4, *champion);
    b.exec();
    // Has to be read before the teams are inserted, as each of those inserts would replace the
    // last row id.
    const std::int64_t id = db_->getLastInsertRowid();
    SQLite::Statement t(*db_, "INSERT INTO bracket_teams (bracket_id, seed, program_id) VALUES (?1, ?2, ?3)");
    for (std::size_t i = 0; i < seats.size(); ++i) {
      t.bind(1, id);
      t.bind(2, static_cast<std::int64_t>(i + 1));
      t.bind(3, seats[i]);
      t.exec();
      // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
      // second seat would fail without this.
      t.reset();
    }
  }

  // Gives program 1 a season with conference rank 1. The argument works as a switch: when it is
  // null the conference_id column is left out, as the version 23 save needs; otherwise the column
  // is set to 2, deliberately not the program's current conference 1.
  void conference_title(std::int64_t year, const char* conference_column = nullptr) {
    const std::string sql =
        std::string("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, "
                    "prestige_before, prestige_after") +
        (conference_column ? ", conference_id" : "") + ") VALUES (1, ?1, 40, 10, 20, 4, 1, 'none', 50, 50" +
        (conference_column ? ", 2" : "") + ")";
    SQLite::Statement s(*db_, sql);
    s.bind(1, year);
    s.exec();
  }

  SQLite::Database& db() { return *db_; }

 private:
  std::unique_ptr<SQLite::Database> db_;
};

struct CareerPennants : test::SavesFixture {
  json::array pennants() {
    test::Answer a = run("career_pennants");
    EXPECT_TRUE(a.ok) << a.text;
    // A failed command gives an empty array, so the test goes on to report a clear mismatch
    // instead of throwing while parsing an error text.
    return a.ok ? json::parse(a.text).as_array() : json::array{};
  }
  std::vector<std::string> summary() {
    std::vector<std::string> out;
    for (const json::value& p : pennants()) {
      // The conference may be null in the answer; "-" keeps such a line readable in a comparison.
      const json::value& conf = p.at("conference");
      out.push_back(std::string(p.at("kind").as_string()) + " " + std::to_string(p.at("year").as_int64()) + " " +
                    (conf.is_null() ? "-" : std::string(conf.as_string())));
    }
    return out;
  }
  PennantSave make(const std::string& id, std::int64_t version = 42) {
    // The folder must exist first, because SQLite creates a missing database file but not its
    // directory.
    fs::create_directories(saves());
    return PennantSave(save_file(id), version);
  }
};

TEST_F(CareerPennants, NoSavesGiveNoPennants) { EXPECT_TRUE(pennants().empty()); }

TEST_F(CareerPennants, SortsByKindThenLatestYear) {
  PennantSave s = make("career");
  s.bracket(2029, "cws", 1, 2);
  s.bracket(2029, "final", 1, 1);  // champion: national only, no cws as well
  s.conference_title(2030, "conference_id");
  // A place in the cws bracket counts by itself, so this bracket without a champion still gives
  // "cws 2031".
  s.bracket(2031, "cws", 1, std::nullopt);
  s.bracket(2031, "conference", 10, 1, {1});  // conference 1, one bracket
  s.bracket(2032, "final", 1, 1);
  s.bracket(2033, "final", 1, 2);  // lost the final: cws
  // Kinds run national, cws, tournament, conference, and years fall within a kind, so 2029 follows
  // 2032 and the 2033 cws comes after both. The conference title says SC because the season row
  // stored conference 2, which takes precedence over the program's present one.
  EXPECT_EQ(summary(), (std::vector<std::string>{"national 2032 FC", "national 2029 FC", "cws 2033 FC",
                                                 "cws 2031 FC", "tournament 2031 FC", "conference 2030 SC"}));
  json::object first = pennants()[0].as_object();
  // Comparing the serialized object fixes the key order as well as the values. The secondary
  // colour is null since the save sets just the primary.
  EXPECT_EQ(json::serialize(first),
            R"({"series_name":"Championship Series","kind":"national","year":2032,"school":"Fixture U",)"
            R"("nickname":"Owls","conference":"FC","primary_color":"#101010","secondary_color":null})");
}

TEST_F(CareerPennants, OnlyTheDecidingConferenceBracketIsATitle) {
  PennantSave s = make("pods");
  // 2030: two pods (21, 22) and their final (20): winning pod and final gives one title.
  s.bracket(2030, "conference", 21, 1);
  s.bracket(2030, "conference", 22, 2);
  s.bracket(2030, "conference", 20, 1);
  // 2031: won the pod, lost the final.
  s.bracket(2031, "conference", 21, 1);
  s.bracket(2031, "conference", 22, 2);
  s.bracket(2031, "conference", 20, 2);
  // 2032: a tournament played as one bracket.
  s.bracket(2032, "conference", 21, 1);
  EXPECT_EQ(summary(), (std::vector<std::string>{"tournament 2032 SC", "tournament 2030 SC"}));
}

TEST_F(CareerPennants, OlderAndUnreadableSavesAndSavesWithoutAProgram) {
  PennantSave legacy = make("legacy", 23);
  legacy.conference_title(2028);
  PennantSave unchosen = make("unchosen");
  unchosen.conference_title(2029, "conference_id");
  // The season row is still there, so it is the missing user program that must keep this title
  // out.
  unchosen.db().exec("UPDATE game SET user_program_id = NULL");
  // One file that isn't a database must be passed over without failing the command for the others.
  test::write_text(save_file("garbage"), "not a database");

  json::array all = pennants();
  // An assertion that ends the test, because the lines below index the first element.
  ASSERT_EQ(all.size(), 1u);
  // The version 23 save answers with this name, while the version 42 save in the sorting test
  // gives "Championship Series".
  EXPECT_EQ(all[0].at("series_name"), "College World Series");
  EXPECT_EQ(all[0].at("kind"), "conference");
  EXPECT_EQ(all[0].at("year"), 2028);
  EXPECT_EQ(all[0].at("conference"), "FC");  // the program's current conference
}

}  // namespace
}  // namespace hm::app
