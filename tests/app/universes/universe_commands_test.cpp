/*
 * Runs the universe commands by name with JSON argument text and checks the answer text, the error
 * text and the files left on disk. Each test gets its own fixture, so it starts with a new
 * temporary folder and session; the helpers run, ok and error hand session and platform to
 * test::call. State passes from one command to the next through the library folder: a test saves,
 * imports or adds a universe, may edit its files by hand, then lists, reads, shows or deletes it
 * by id.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/universes/universe_json.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "tests/engine/universe/small_universe.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

// Members are built in this order, so dir must come first: library and platform are both derived
// from its path. library is only a path; no folder is created here, which lets tests check that a
// command left it absent.
struct UniverseCommands : ::testing::Test {
  test::TempDir dir;
  fs::path library = dir.path() / "universes";
  test::FakePlatform platform{dir.path()};
  Session session;

  test::Answer run(std::string_view name, const std::string& args = "{}") {
    return test::call(session, platform, name, args);
  }
  // For commands that must succeed. A failure is recorded and null returned, so error text never
  // reaches the parser; looking up a key in that null then throws and ends the test.
  json::value ok(std::string_view name, const std::string& args = "{}") {
    const test::Answer a = run(name, args);
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? json::parse(a.text) : json::value();
  }
  std::string error(std::string_view name, const std::string& args = "{}") {
    const test::Answer a = run(name, args);
    EXPECT_FALSE(a.ok) << a.text;
    return a.text;
  }
  std::string save_args(const engine::Universe& u) {
    return json::serialize(json::object{{"universe", serialize_universe(u)}});
  }
  std::vector<std::string> listed_ids() {
    std::vector<std::string> ids;
    const json::value list = ok("list_universes");
    for (const json::value& row : list.as_array()) ids.emplace_back(row.at("id").as_string());
    return ids;
  }
};

// Compared as raw text, so row order, key order and the absence of spaces all count. A change to a
// shipped universe's name or size has to be repeated here.
const std::string kShippedList =
    R"([{"id":"builtin","name":"Fictional D1","builtin":true,"programs":310,"conferences":31,"error":null},)"
    R"({"id":"builtin-cities","name":"300 Cities","builtin":true,"programs":300,"conferences":25,"error":null},)"
    R"({"id":"builtin-fifty","name":"The Fifty","builtin":true,"programs":50,"conferences":4,"error":null},)"
    R"({"id":"builtin-hundred","name":"The Hundred","builtin":true,"programs":100,"conferences":10,"error":null}])";

TEST_F(UniverseCommands, ListWithoutALibraryAnswersTheFourShipped) {
  const test::Answer a = run("list_universes");
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, kShippedList);
  EXPECT_FALSE(fs::exists(library));
}

TEST_F(UniverseCommands, NeedTheDataFolder) {
  // Without a data folder even the shipped universes can't be answered, although they need no
  // library folder.
  test::FakePlatform nowhere{std::nullopt};
  for (const char* name : {"list_universes", "add_sample_universe"}) {
    const test::Answer a = test::call(session, nowhere, name, "{}");
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text, "file error: unknown path");
  }
  EXPECT_EQ(test::call(session, nowhere, "universe_detail", R"({"id":"builtin"})").text, "file error: unknown path");
}

TEST_F(UniverseCommands, DetailAnswersShippedAndLibraryUniverses) {
  const json::value d1 = ok("universe_detail", R"({"id":"builtin"})");
  EXPECT_EQ(d1.at("name"), "Fictional D1");
  EXPECT_EQ(d1.at("conferences").as_array().size(), 31u);
  EXPECT_EQ(d1.at("programs").as_array().size(), 310u);
  // Parsed before comparing, so line breaks and key order in this literal don't matter, but a
  // missing or additional key fails.
  EXPECT_EQ(d1.at("naming"), json::parse(R"({"playoff":"National Tournament","series":"Championship Series",
      "series_short":"Championship Series","series_trip":"Championship Series","finals":"National Finals",
      "player_of_year":"Player of the Year","pitcher_of_year":"Pitcher of the Year",
      "freshman_of_year":"Freshman of the Year","coach_of_year":"Coach of the Year","all_american":"All-National",
      "all_conference":"All-Conference","gold_glove":"Fielding Award","silver_slugger":"Hitting Award"})"));
  const json::value& first = d1.at("programs").as_array()[0];
  EXPECT_EQ(json::serialize(first.at("conference")), R"("ESC")");
  EXPECT_DOUBLE_EQ(first.at("lat").as_double(), 30.438);

  const json::value fifty = ok("universe_detail", R"({"id":"builtin-fifty"})");
  EXPECT_EQ(fifty.at("name"), "The Fifty");
  EXPECT_EQ(fifty.at("programs").as_array().size(), 50u);
  EXPECT_EQ(fifty.at("naming").at("series_short"), "Classic");

  // Ids match exactly, so a capital letter is enough to miss. An id with path parts, an absent one
  // and a plain file in place of a folder all get the same answer.
  EXPECT_EQ(error("universe_detail", R"({"id":"Builtin"})"), "that universe isn't in the library");
  EXPECT_EQ(error("universe_detail", R"({"id":"../universes/x"})"), "that universe isn't in the library");
  EXPECT_EQ(error("universe_detail", R"({"id":"not-there"})"), "that universe isn't in the library");
  EXPECT_EQ(error("universe_detail", R"({"id":"5"})"), "that universe isn't in the library");
  test::write_text(library / "plain-file", "not a folder");
  EXPECT_EQ(error("universe_detail", R"({"id":"plain-file"})"), "that universe isn't in the library");
  // A folder counts as a universe even when empty, so the answer changes from an unknown id to a
  // problem with its contents.
  fs::create_directories(library / "empty");
  EXPECT_EQ(error("universe_detail", R"({"id":"empty"})"), "no programs.csv");
  EXPECT_EQ(error("universe_detail", "{}"),
            "invalid args `id` for command `universe_detail`: command universe_detail missing required key id");

  ok("save_universe", save_args(test::small_universe("Mine")));
  // Round trip through the disk: the answer is rebuilt from the saved files and must equal the
  // universe that was sent.
  const json::value mine = ok("universe_detail", R"({"id":"mine"})");
  EXPECT_EQ(deserialize_universe(mine), test::small_universe("Mine"));
}

TEST_F(UniverseCommands, DetailOfABrokenFolderIsItsProblem) {
  engine::Universe u = test::small_universe("Five");
  // Saved whole first, so that only programs.csv, overwritten below, is at fault.
  ok("save_universe", save_args(u));
  u.programs.resize(5);
  test::write_text(library / "five" / "programs.csv",
                   "conference,school,nickname,city,state,lat,lon\nEAST,A,N,C,S,1,1\nEAST,B,N,C,S,1,1\n"
                   "EAST,C,N,C,S,1,1\nEAST,D,N,C,S,1,1\nWEST,E,N,C,S,1,1\n");
  EXPECT_EQ(error("universe_detail", R"({"id":"five"})"), "5 programs; a universe needs 8 to 512");
  const json::array rows = ok("list_universes").as_array();
  // Four shipped rows plus this one. A broken universe stays in the list with its name, zero
  // counts and the same problem text that the detail gives, instead of failing the whole list.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(json::serialize(rows[4]), R"({"id":"five","name":"Five","builtin":false,"programs":0,"conferences":0,)"
                                      R"("error":"5 programs; a universe needs 8 to 512"})");
}

TEST_F(UniverseCommands, SaveWritesTheThreeFilesAndAnswersTheSummary) {
  // The outer spaces are kept in the saved name but not in the id, which becomes my-league: lower
  // case, with a hyphen for the inner space.
  engine::Universe u = test::small_universe(" My League ");
  // The comma forces quotes around this field in programs.csv; without them the row would gain a
  // column.
  u.programs[0].school = "Comma, College";
  const test::Answer a = run("save_universe", save_args(u));
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, R"({"id":"my-league","name":" My League ","builtin":false,"programs":8,"conferences":2,)"
                    R"("error":null})");
  const fs::path folder = library / "my-league";
  const std::string opening = "{\n  \"name\": \" My League \",\n  \"naming\": {\n    \"playoff\"";
  EXPECT_EQ(test::read_text(folder / "universe.json").substr(0, opening.size()), opening);
  EXPECT_EQ(test::read_text(folder / "conferences.csv"), "abbrev,name\nEAST,East Conference\nWEST,West Conference\n");
  const std::string programs = test::read_text(folder / "programs.csv");
  // The leading line break ties the match to the start of a row. Coordinates are written with
  // three decimals, 39.800 and -89.650.
  EXPECT_NE(programs.find("\nEAST,\"Comma, College\",East School 1 Nine,Springfield,IL,39.800,-89.650,50,#112233,#FFFFFF\n"), std::string::npos);
  EXPECT_EQ(programs.find('\r'), std::string::npos);
  EXPECT_EQ(listed_ids().back(), "my-league");
}

TEST_F(UniverseCommands, SaveRefusesTakenNamesAndPicksFreeIds) {
  // Two separate rules are at work: a name is refused if it equals a library or shipped name apart
  // from ASCII case, while a taken id only moves on to the next number.
  ok("save_universe", save_args(test::small_universe("Alpha")));
  EXPECT_EQ(error("save_universe", save_args(test::small_universe("ALPHA"))), "a universe named \"ALPHA\" already exists");
  EXPECT_EQ(error("save_universe", save_args(test::small_universe("fictional d1"))),
            "a universe named \"fictional d1\" already exists");

  // Alpha! is a new name but shortens to the same id, alpha, so it gets alpha-2. The plain file
  // then occupies alpha-3, which leaves alpha-4 for Alpha?.
  EXPECT_EQ(ok("save_universe", save_args(test::small_universe("Alpha!"))).at("id"), "alpha-2");
  test::write_text(library / "alpha-3", "a plain file takes the name too");
  EXPECT_EQ(ok("save_universe", save_args(test::small_universe("Alpha?"))).at("id"), "alpha-4");
  // The shipped universe with the id builtin is named Fictional D1, so the name Builtin is free
  // and only the id has to move on.
  EXPECT_EQ(ok("save_universe", save_args(test::small_universe("Builtin"))).at("id"), "builtin-2");
  // Letters outside ASCII are compared exactly.
  ok("save_universe", save_args(test::small_universe("\xC3\x89" "t\xC3\xA9")));
  // The names differ only in the case of their first letter, so both are accepted. Just the plain
  // t goes into the id, and the first save took it.
  EXPECT_EQ(ok("save_universe", save_args(test::small_universe("\xC3\xA9" "t\xC3\xA9"))).at("id"), "t-2");
}

TEST_F(UniverseCommands, SaveRefusesBadUniversesBeforeWriting) {
  engine::Universe seven = test::small_universe("Seven");
  seven.programs.pop_back();
  EXPECT_EQ(error("save_universe", save_args(seven)), "7 programs; a universe needs 8 to 512");
  EXPECT_EQ(error("save_universe", save_args(test::small_universe("   "))), "the universe name needs a letter or number");
  EXPECT_EQ(error("save_universe", save_args(test::small_universe(""))), "the universe needs a name");
  EXPECT_EQ(error("save_universe", R"({"universe":{"name":"x"}})"),
            "invalid args `universe` for command `save_universe`: missing field `conferences`");
  // The refusals above came before the first write, so not even the library folder exists.
  EXPECT_FALSE(fs::exists(library));
}

// The programs text of the small universe, with a header in the given form.
std::string programs_text(const std::string& header) {
  std::string out = header + "\n";
  // Eight rows are the fewest a universe may have. Numbers 1 to 4 go to EAST and 5 to 8 to WEST,
  // so School 5 is the first to fail when WEST is absent.
  for (int i = 1; i <= 8; ++i) {
    out += std::string(i <= 4 ? "EAST" : "WEST") + ",School " + std::to_string(i) + ",N" + std::to_string(i) +
           ",Town,ST,40,-80\n";
  }
  return out;
}

std::string import_args(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
  json::array list;
  for (const auto& [file, text] : files) list.push_back(json::object{{"name", file}, {"text", text}});
  return json::serialize(json::object{{"name", name}, {"files", list}});
}

// A free id that the file system cannot hold is a file error at once, not a name taken
// for ever (which kept a worker searching).
TEST_F(UniverseCommands, SaveAndImportAnswerAnIdTooLongForTheFileSystem) {
  // 255 characters still fit in one file name, so this save succeeds and the 256-letter cases
  // below are just one over.
  ok("save_universe", save_args(test::small_universe(std::string(255, 'a'))));
  // Takes the id of 254 letters. The names with ! or ? below shorten to that same id, and the next
  // candidate, with -2 added, has 254 + 2 = 256 characters and no longer fits.
  ok("save_universe", save_args(test::small_universe(std::string(254, 'b'))));
  const std::string programs = programs_text("conference,school,nickname,city,state,lat,lon");
  struct Case {
    const char* name;
    std::string command;
    std::string args;
  };
  const Case cases[] = {
      {"save: 256 letters", "save_universe", save_args(test::small_universe(std::string(256, 'a')))},
      {"save: the plain id taken, the next one too long", "save_universe",
       save_args(test::small_universe(std::string(254, 'b') + "!"))},
      {"import: 256 letters", "import_universe", import_args(std::string(256, 'c'), {{"p.csv", programs}})},
      {"import: the plain id taken, the next one too long", "import_universe",
       import_args(std::string(254, 'b') + "?", {{"p.csv", programs}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(error(c.command, c.args), "file error: File name too long");
  }
}

TEST_F(UniverseCommands, ImportClassifiesFilesByTheirHeader) {
  const std::string programs = programs_text("CONFERENCE,School,nickname,city,state,lat,lon");
  const std::string conferences = "name,abbrev\nWest Coast,WEST\nEast Coast,EAST\n";
  // The name given with the command wins over the one in here, so this text contributes only its
  // naming.
  const std::string meta = R"({"name":"ignored","naming":{"finals":"Big Finals"}})";
  // The CSV files are told apart by their headers, whatever their names or endings; universe.json
  // is known by its file name, in any letter case. Unlike saving, importing trims the spaces
  // around the name.
  const test::Answer a =
      run("import_universe", import_args("  Imported  ", {{"teams.txt", programs}, {"UNIVERSE.JSON", meta},
                                                          {"leagues.csv", conferences}}));
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, R"({"id":"imported","name":"Imported","builtin":false,"programs":8,"conferences":2,"error":null})");
  const json::value detail = ok("universe_detail", R"({"id":"imported"})");
  EXPECT_EQ(detail.at("naming").at("finals"), "Big Finals");
  EXPECT_EQ(detail.at("conferences").as_array()[0].at("name"), "West Coast");

  // One programs file is enough: the conferences come from its column.
  EXPECT_EQ(ok("import_universe", import_args("Lone", {{"p.csv", programs}})).at("conferences"), 2);
  // A header naming both pairs is a programs file.
  EXPECT_EQ(ok("import_universe", import_args("Both", {{"p.csv", programs_text(
                                                                    "conference,school,nickname,city,state,lat,lon,abbrev,name")}}))
                .at("programs"),
            8);
}

TEST_F(UniverseCommands, ImportRefusesWhatItCannotUse) {
  const std::string programs = programs_text("conference,school,nickname,city,state,lat,lon");
  const std::string conferences = "abbrev,name\nEAST,East\nWEST,West\n";
  struct Case {
    const char* name;
    std::string args;
    std::string error;
  };
  const Case cases[] = {
      {"no files", import_args("X", {}), "no programs file: it needs school and conference columns"},
      {"only conferences", import_args("X", {{"c.csv", conferences}}),
       "no programs file: it needs school and conference columns"},
      {"blank name", import_args(" \t ", {{"p.csv", programs}}), "name the universe"},
      {"too large", import_args("X", {{"big.csv", std::string(4'194'305, 'a')}}), "big.csv is too large"},
      {"empty csv", import_args("X", {{"empty.csv", "\n\n"}}),
       "empty.csv: no header row naming school and conference, or abbrev and name"},
      {"padded header", import_args("X", {{"p.csv", programs_text("conference, school,nickname")}}),
       "p.csv: no header row naming school and conference, or abbrev and name"},
      {"universe.json with a copy number", import_args("X", {{"universe (1).json", R"({"name":"x"})"}}),
       "universe (1).json: no header row naming school and conference, or abbrev and name"},
      {"two universe.json", import_args("X", {{"universe.json", R"({"name":"a"})"}, {"Universe.json", "{"}}),
       "pick at most one universe.json"},
      {"universe.json without name", import_args("X", {{"Universe.JSON", R"({"naming":{}})"}}),
       "universe.json: missing field `name` at line 1 column 13"},
      {"two programs files, the first faulty",
       import_args("X", {{"a.csv", programs_text("conference,school")}, {"b.csv", programs}}),
       "pick one programs file and at most one conferences file"},
      {"two conferences files", import_args("X", {{"c1.csv", conferences}, {"c2.csv", conferences}}),
       "pick one programs file and at most one conferences file"},
      {"reading problem names the program file's own name",
       import_args("X", {{"teams.csv", programs + "EAST,Bad,N,T,ST,north,1\n"}}),
       "programs.csv, line 10: latitude \"north\" isn't a number"},
      {"conferences problem", import_args("X", {{"p.csv", programs}, {"c.csv", "abbrev,name\nEAST,\n"}}),
       "conferences.csv, line 2: every conference needs an abbreviation and a name"},
      {"validation problem", import_args("X", {{"p.csv", programs}, {"c.csv", "abbrev,name\nEAST,East\n"}}),
       "School 5 is in WEST, which isn't a conference"},
      {"bad naming from universe.json",
       import_args("X", {{"p.csv", programs}, {"universe.json", R"({"name":"x","naming":{"playoff":""}})"}}),
       "naming.playoff needs 1\u2013100 characters without control characters"},
      {"name taken", import_args("fictional D1", {{"p.csv", programs}}),
       "a universe named \"fictional D1\" already exists"},
      {"files malformed", R"({"name":"X","files":[{"name":"a"}]})",
       "invalid args `files` for command `import_universe`: missing field `text`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(error("import_universe", c.args), c.error);
  }
  EXPECT_FALSE(fs::exists(library));
  // Exactly at the limit passes the size check (and then fails for its content).
  EXPECT_EQ(error("import_universe", import_args("X", {{"edge.csv", std::string(4'194'304, 'a')}})),
            "edge.csv: no header row naming school and conference, or abbrev and name");
}

TEST_F(UniverseCommands, AddSampleWritesTheFilesByteForByteOnce) {
  const std::string summary =
      R"({"id":"sample-league","name":"Sample League","builtin":false,"programs":24,"conferences":3,"error":null})";
  test::Answer a = run("add_sample_universe");
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, summary);
  const engine::UniverseTexts texts = engine::sample_league_texts();
  const fs::path folder = library / "sample-league";
  EXPECT_EQ(test::read_text(folder / "universe.json"), texts.universe_json);
  EXPECT_EQ(test::read_text(folder / "conferences.csv"), texts.conferences_csv);
  EXPECT_EQ(test::read_text(folder / "programs.csv"), texts.programs_csv);
  // The comparisons above would follow along if the shipped texts changed; these fixed sizes would
  // not, so an edit to the sample must be repeated here.
  EXPECT_EQ(fs::file_size(folder / "universe.json"), 570u);
  EXPECT_EQ(fs::file_size(folder / "conferences.csv"), 86u);
  EXPECT_EQ(fs::file_size(folder / "programs.csv"), 2026u);

  // Damages the sample while universe.json still carries its name. The second call answers the
  // existing universe with its problem and leaves the file as it is, neither restoring it nor
  // adding a copy: 4 shipped + 1 = 5 rows.
  test::write_text(folder / "programs.csv", "broken");
  a = run("add_sample_universe");
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(json::parse(a.text).at("error"), "programs.csv, line 1: no \"conference\" column");
  EXPECT_EQ(test::read_text(folder / "programs.csv"), "broken");
  EXPECT_EQ(listed_ids().size(), 5u);
}

TEST_F(UniverseCommands, AddSampleChoosesTheNextFreeIdWhenTheNameMoved) {
  ok("add_sample_universe");
  // Renaming frees the name Sample League but leaves the folder occupied, and a plain file blocks
  // the second id, so the sample lands in sample-league-3.
  test::write_text(library / "sample-league" / "universe.json", R"({"name":"My Own League"})");
  test::write_text(library / "sample-league-2", "a plain file");
  EXPECT_EQ(ok("add_sample_universe").at("id"), "sample-league-3");
  // The name exists again by now, so the repeated call answers that same universe and takes no
  // fourth id.
  EXPECT_EQ(ok("add_sample_universe").at("id"), "sample-league-3");
}

TEST_F(UniverseCommands, AddSampleAnswersAUserUniverseOfThatName) {
  ok("save_universe", save_args(test::small_universe("SAMPLE LEAGUE")));
  // The name matches in any letter case. The answer shows the user's 8 programs, not the sample's
  // 24, so nothing was written over them.
  const test::Answer a = run("add_sample_universe");
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(a.text,
            R"({"id":"sample-league","name":"SAMPLE LEAGUE","builtin":false,"programs":8,"conferences":2,"error":null})");
}

TEST_F(UniverseCommands, DeleteRemovesOnlyFoldersOfUniverseFiles) {
  EXPECT_EQ(error("delete_universe", R"({"id":"builtin"})"), "that universe isn't in the library");
  // Joined to the library path, this id would lead back to the library folder itself.
  EXPECT_EQ(error("delete_universe", R"({"id":"../universes"})"), "that universe isn't in the library");
  EXPECT_EQ(error("delete_universe", R"({"id":"gone"})"), "that universe isn't in the library");
  // Far beyond any file name length, yet still just an unknown id and not a file error as it is
  // when saving.
  EXPECT_EQ(error("delete_universe", R"({"id":")" + std::string(100'000, 'a') + R"("})"),
            "that universe isn't in the library");

  ok("add_sample_universe");
  const fs::path folder = library / "sample-league";
  test::write_text(folder / "notes.txt", "mine");
  // One foreign file is enough to refuse, and the check comes before any removal: programs.csv is
  // still there afterwards.
  EXPECT_EQ(error("delete_universe", R"({"id":"sample-league"})"), "that folder holds other files; remove it by hand");
  EXPECT_TRUE(fs::exists(folder / "programs.csv"));
  fs::remove(folder / "notes.txt");
  // Letter case counts here: Programs.csv is foreign, and so is a folder with the right name,
  // tried next.
  fs::rename(folder / "programs.csv", folder / "Programs.csv");
  EXPECT_EQ(error("delete_universe", R"({"id":"sample-league"})"), "that folder holds other files; remove it by hand");
  fs::remove(folder / "Programs.csv");
  fs::create_directory(folder / "programs.csv");
  EXPECT_EQ(error("delete_universe", R"({"id":"sample-league"})"), "that folder holds other files; remove it by hand");
  fs::remove(folder / "programs.csv");

  // Deleting needs no complete universe, just the absence of anything foreign, so this folder
  // without programs.csv goes, as does the empty one below.
  EXPECT_EQ(run("delete_universe", R"({"id":"sample-league"})").text, "null");
  EXPECT_FALSE(fs::exists(folder));
  fs::create_directories(library / "empty");
  EXPECT_EQ(run("delete_universe", R"({"id":"empty"})").text, "null");
  EXPECT_FALSE(fs::exists(library / "empty"));
  EXPECT_TRUE(fs::exists(library));

  // A linked folder goes as a link; the files it points at stay.
  const fs::path elsewhere = library.parent_path() / "elsewhere";
  test::write_text(elsewhere / "universe.json", R"({"name":"Linked"})");
  fs::create_directory_symlink(elsewhere, library / "linked");
  EXPECT_EQ(run("delete_universe", R"({"id":"linked"})").text, "null");
  // symlink_status asks about the link itself. Plain exists would follow it, and would also answer
  // false for a leftover link whose target had gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(library / "linked")));
  EXPECT_TRUE(fs::exists(elsewhere / "universe.json"));
}

TEST_F(UniverseCommands, ShowOpensTheFolderInTheFileManager) {
  // A shipped universe has no folder in the library, so the library folder is opened in its place,
  // and created first because it doesn't exist yet.
  EXPECT_EQ(run("show_universe_files", R"({"id":"builtin-hundred"})").text, "null");
  EXPECT_TRUE(fs::is_directory(library));
  ok("add_sample_universe");
  EXPECT_EQ(run("show_universe_files", R"({"id":"sample-league"})").text, "null");
  EXPECT_EQ(platform.opened, (std::vector<fs::path>{library, library / "sample-league"}));
  EXPECT_EQ(error("show_universe_files", R"({"id":"missing"})"), "that universe isn't in the library");
  test::write_text(library / "plain", "x");
  EXPECT_EQ(error("show_universe_files", R"({"id":"plain"})"), "that universe isn't in the library");
  // With the library gone, a refused id must not bring it back; the final count shows that no
  // refusal opened a folder.
  fs::remove_all(library);
  EXPECT_EQ(error("show_universe_files", R"({"id":"../etc"})"), "that universe isn't in the library");
  EXPECT_FALSE(fs::exists(library));
  EXPECT_EQ(platform.opened.size(), 2u);
}

}  // namespace
}  // namespace hm::app
