/*
 * Checks how universe folders on disk are loaded, named, looked up and listed. The tests write a
 * small valid universe into a temporary library, change one thing about it, and compare the result
 * or the exact error text. Loading returns either a universe or a message, while lookup and
 * listing throw AppError. In a listing a broken folder becomes a row that carries its error, so
 * one bad folder doesn't hide the others.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <boost/json.hpp>

#include "app/lib/app_error.hpp"
#include "app/universes/library.hpp"
#include "app/universes/meta_json.hpp"
#include "engine/universe/universe_files.hpp"
#include "tests/engine/universe/small_universe.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;

struct LibraryFixture : ::testing::Test {
  test::TempDir dir;
  // Only the path is set here; the folder appears with the first add_folder. The test without a
  // library depends on that.
  fs::path library = dir.path() / "universes";

  // A folder holding the small universe's files; `meta` empty writes no universe.json.
  fs::path add_folder(const std::string& id, const std::string& meta_name, bool with_conferences = true) {
    const fs::path folder = library / id;
    fs::create_directories(folder);
    // The CSV files don't carry the universe's name, so any text will do when no universe.json is
    // written.
    const engine::Universe u = test::small_universe(meta_name.empty() ? "unused" : meta_name);
    test::write_text(folder / "programs.csv", engine::write_programs_csv(u.programs));
    if (with_conferences) test::write_text(folder / "conferences.csv", engine::write_conferences_csv(u.conferences));
    if (!meta_name.empty()) test::write_text(folder / "universe.json", write_meta_json(meta_name, u.naming));
    return folder;
  }

  std::string load_error(const fs::path& folder) {
    auto r = load_universe_folder(folder);
    // Index 1 holds the message. A load that succeeds gives an empty string, which can't match any
    // error in the table below.
    return r.index() == 1 ? std::get<1>(r) : "";
  }
};

TEST_F(LibraryFixture, LoadsAFolderWithItsNaming) {
  const fs::path folder = add_folder("small", "Small League");
  test::write_text(folder / "universe.json",
                   "{\"name\": \"Small League\", \"naming\": {\"finals\": \"Big Finals\"}, \"extra\": 1}");
  auto r = load_universe_folder(folder);
  // gtest evaluates the streamed part only when the check fails, so std::get<1> is not reached
  // while the variant holds a universe.
  ASSERT_EQ(r.index(), 0u) << std::get<1>(r);
  const engine::Universe& u = std::get<0>(r);
  EXPECT_EQ(u.name, "Small League");
  // Keys given in the file replace the defaults one by one, and the rest keep their default text.
  // The unknown "extra" key beside them is ignored.
  EXPECT_EQ(u.naming.finals, "Big Finals");
  EXPECT_EQ(u.naming.gold_glove, "Fielding Award");
  EXPECT_EQ(u.conferences[0].name, "East Conference");
}

// Still UTF-8: the mark that some editors put first is skipped.
TEST_F(LibraryFixture, ReadsAUniverseJsonThatStartsWithAByteOrderMark) {
  const fs::path folder = add_folder("marked", "x");
  test::write_text(folder / "universe.json", "\xEF\xBB\xBF{\"name\": \"Marked\", \"naming\": {\"finals\": \"Big Finals\"}}");
  auto r = load_universe_folder(folder);
  ASSERT_EQ(r.index(), 0u) << std::get<1>(r);
  EXPECT_EQ(std::get<0>(r).name, "Marked");
  EXPECT_EQ(std::get<0>(r).naming.finals, "Big Finals");
}

TEST_F(LibraryFixture, WithoutMetadataUsesTheFolderNameAndDefaultNaming) {
  auto r = load_universe_folder(add_folder("plain-folder", ""));
  ASSERT_EQ(r.index(), 0u) << std::get<1>(r);
  EXPECT_EQ(std::get<0>(r).name, "plain-folder");
  EXPECT_EQ(std::get<0>(r).naming, engine::default_naming());
}

// For this universe name, an award that still has the default text gets its real name, while an
// award with a text of its own keeps it.
TEST_F(LibraryFixture, BringsRealWorldAwardsUpToDate) {
  const fs::path folder = add_folder("real", "x");
  test::write_text(folder / "universe.json", R"({"name":"Real World 2027","naming":{"playoff":"NCAA Tournament"}})");
  auto r = load_universe_folder(folder);
  ASSERT_EQ(r.index(), 0u);
  EXPECT_EQ(std::get<0>(r).naming.gold_glove, "Gold Glove");
  EXPECT_EQ(std::get<0>(r).naming.silver_slugger, "Silver Slugger");
  // Only the awards are brought up to date: finals keeps the default although the real naming has
  // another text.
  EXPECT_EQ(std::get<0>(r).naming.finals, "National Finals");

  // Here gold_glove holds the default text explicitly and is replaced all the same, so the text
  // decides and not whether the key is missing.
  test::write_text(folder / "universe.json",
                   R"({"name":"Real World 2027","naming":{"gold_glove":"Fielding Award","silver_slugger":"Bats"}})");
  r = load_universe_folder(folder);
  ASSERT_EQ(r.index(), 0u);
  EXPECT_EQ(std::get<0>(r).naming.gold_glove, "Gold Glove");
  EXPECT_EQ(std::get<0>(r).naming.silver_slugger, "Bats");

  // With the name in lower case and no naming at all, the defaults stay.
  test::write_text(folder / "universe.json", R"({"name":"real world 2027"})");
  r = load_universe_folder(folder);
  ASSERT_EQ(r.index(), 0u);
  EXPECT_EQ(std::get<0>(r).naming.gold_glove, "Fielding Award");
}

TEST_F(LibraryFixture, ReportsWhatKeepsAFolderFromBeingUsed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
    std::string error;
  };
  // A failure to read programs.csv gives the same message whatever the cause, while the other two
  // files report the cause. Positions count the last character read: {"naming":{}} is 13
  // characters long, and its missing name is noticed at the closing brace, column 13.
  const Case cases[] = {
      {"no programs.csv", [](const fs::path& f) { fs::remove(f / "programs.csv"); }, "no programs.csv"},
      {"programs.csv not UTF-8", [](const fs::path& f) { test::write_text(f / "programs.csv", "school\xFF\n"); },
       "no programs.csv"},
      {"programs.csv is a folder",
       [](const fs::path& f) {
         fs::remove(f / "programs.csv");
         fs::create_directory(f / "programs.csv");
       },
       "no programs.csv"},
      {"conferences.csv not UTF-8",
       [](const fs::path& f) { test::write_text(f / "conferences.csv", "abbrev,name\n\xC3(,x\n"); },
       "conferences.csv: stream did not contain valid UTF-8"},
      {"conferences.csv is a folder",
       [](const fs::path& f) {
         // A folder in the file's place exists but can't be read as a file, so the system's own
         // error text comes through.
         fs::remove(f / "conferences.csv");
         fs::create_directory(f / "conferences.csv");
       },
       "conferences.csv: Is a directory"},
      {"bad CSV content",
       [](const fs::path& f) {
         test::write_text(f / "programs.csv", "conference,school,nickname,city,state,lat,lon\nA,X,Y,Z,ST,north,1\n");
       },
       "programs.csv, line 2: latitude \"north\" isn't a number"},
      {"too few programs",
       [](const fs::path& f) {
         engine::Universe u = test::small_universe();
         u.programs.resize(5);
         test::write_text(f / "programs.csv", engine::write_programs_csv(u.programs));
         // conferences.csv is optional: without it the load still gets as far as counting the
         // programs.
         fs::remove(f / "conferences.csv");
       },
       "5 programs; a universe needs 8 to 512"},
      {"universe.json not UTF-8", [](const fs::path& f) { test::write_text(f / "universe.json", "{\xFF}"); },
       "universe.json: stream did not contain valid UTF-8"},
      {"universe.json unreadable",
       [](const fs::path& f) {
         fs::remove(f / "universe.json");
         fs::create_directory(f / "universe.json");
       },
       "universe.json: Is a directory"},
      {"universe.json without a name",
       [](const fs::path& f) { test::write_text(f / "universe.json", R"({"naming":{}})"); },
       "universe.json: missing field `name` at line 1 column 13"},
      {"naming with an unknown key",
       [](const fs::path& f) { test::write_text(f / "universe.json", R"({"name":"x","naming":{"mvp":"MVP"}})"); },
       "universe.json: unknown field `mvp`, expected one of `playoff`, `series`, `series_short`, `series_trip`, "
       "`finals`, `player_of_year`, `pitcher_of_year`, `freshman_of_year`, `coach_of_year`, `all_american`, "
       "`all_conference`, `gold_glove`, `silver_slugger` at line 1 column 27"},
      {"naming that fails validation",
       [](const fs::path& f) { test::write_text(f / "universe.json", R"({"name":"x","naming":{"finals":" "}})"); },
       "naming.finals needs 1\u2013100 characters without control characters"},
      {"empty name from universe.json",
       [](const fs::path& f) { test::write_text(f / "universe.json", R"({"name":""})"); },
       "the universe needs a name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a complete folder, so a file removed or replaced by the case before
    // can't cause the error.
    fs::remove_all(library);
    const fs::path folder = add_folder("broken", "Broken");
    c.change(folder);
    EXPECT_EQ(load_error(folder), c.error);
  }
}

TEST_F(LibraryFixture, FolderNameFallsBackToTheFolder) {
  const fs::path folder = add_folder("named", "From File");
  EXPECT_EQ(universe_folder_name(folder), "From File");
  // Unreadable metadata is no error here: the folder's own name stands in. A folder name that
  // isn't UTF-8 can't be shown as text and gives an empty string.
  test::write_text(folder / "universe.json", "{");
  EXPECT_EQ(universe_folder_name(folder), "named");
  EXPECT_EQ(universe_folder_name(library / "bad\xFFname"), "");
}

TEST_F(LibraryFixture, FindUniverseFolderKeepsIdsInsideTheLibrary) {
  // This folder was never created, so the lookup checks the form of the id and not whether the
  // folder exists.
  EXPECT_EQ(find_universe_folder(library, "sample-league-2"), library / "sample-league-2");
  // The ids of shipped universes are refused along with anything but lower-case words joined by
  // single hyphens. The form matters because the id is appended to a path: ".." would climb out of
  // the library, and appending "/etc" would replace the library path altogether.
  for (const char* id : {"builtin", "builtin-fifty", "Sample-League", "sample_league", "../x", "..", "-a", "a--b",
                         "", "/etc", "a/b", "C:x"}) {
    SCOPED_TRACE(id);
    try {
      find_universe_folder(library, id);
      // Reached only if the lookup didn't throw.
      ADD_FAILURE() << "accepted";
    } catch (const AppError& e) {
      EXPECT_EQ(e.text(), "that universe isn't in the library");
    }
  }
}

TEST_F(LibraryFixture, ListsShippedFirstThenUsersByName) {
  add_folder("beta", "beta");
  add_folder("alpha-2", "alpha 2");
  add_folder("alpha", "Alpha");
  // The literal is split because c is a hex digit: written together, \x89c would be read as one
  // escape.
  add_folder("zed", "\xC3\x89" "cole");  // É sorts by its lower-case bytes, after ASCII
  const fs::path broken = add_folder("broken", "Broken One");
  fs::remove(broken / "programs.csv");
  // None of these gets a row of its own: a folder using a shipped id, a folder whose name isn't a
  // valid id, and a loose file. "builtin-2" is no shipped id, so it is listed among the user's.
  add_folder("builtin", "Not Shipped");
  add_folder("builtin-2", "Builtin Two");
  add_folder("My League", "Not A Slug");
  test::write_text(library / "loose-file", "x");

  const std::vector<UniverseSummary> rows = list_universe_library(library);
  std::vector<std::string> ids;
  for (const UniverseSummary& r : rows) ids.push_back(r.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"builtin", "builtin-cities", "builtin-fifty", "builtin-hundred", "alpha",
                                           "alpha-2", "beta", "broken", "builtin-2", "zed"}));
  // Index 4 is the first row after the four shipped ones. The numbers are its 8 programs and 2
  // conferences.
  EXPECT_EQ(rows[4], (UniverseSummary{"alpha", "Alpha", false, 8, 2, std::nullopt}));
  // The name still comes from universe.json although the folder can't be loaded, and the counts
  // stay 0.
  EXPECT_EQ(rows[7], (UniverseSummary{"broken", "Broken One", false, 0, 0, "no programs.csv"}));
}

TEST_F(LibraryFixture, WithoutALibraryListsTheFourShipped) {
  // A library that doesn't exist yet counts as empty and is not an error, unlike a library path
  // that turns out to be a file.
  const std::vector<UniverseSummary> rows = list_universe_library(library);
  EXPECT_EQ(rows, (std::vector<UniverseSummary>{{"builtin", "Fictional D1", true, 310, 31, std::nullopt},
                                                {"builtin-cities", "300 Cities", true, 300, 25, std::nullopt},
                                                {"builtin-fifty", "The Fifty", true, 50, 4, std::nullopt},
                                                {"builtin-hundred", "The Hundred", true, 100, 10, std::nullopt}}));
}

TEST_F(LibraryFixture, ALibraryThatIsAFileCannotBeListed) {
  test::write_text(library, "not a folder");
  try {
    list_universe_library(library);
    ADD_FAILURE() << "listed";
  } catch (const AppError& e) {
    EXPECT_EQ(e.kind(), AppErrorKind::File);
  }
}

TEST(UniverseSummaryJson, HasSixKeysInOrder) {
  EXPECT_EQ(boost::json::serialize(serialize_universe_summary({"a", "A", false, 24, 3, std::nullopt})),
            R"({"id":"a","name":"A","builtin":false,"programs":24,"conferences":3,"error":null})");
  // The error key is written in both cases, as null when there is none, so a reader can rely on
  // its being there.
  EXPECT_EQ(boost::json::serialize(serialize_universe_summary({"b", "B", false, 0, 0, "no programs.csv"})),
            R"({"id":"b","name":"B","builtin":false,"programs":0,"conferences":0,"error":"no programs.csv"})");
}

}  // namespace
}  // namespace hm::app
