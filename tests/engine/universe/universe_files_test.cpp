/*
 * Drives the reader that turns a programs CSV and an optional conferences CSV into a Universe, and
 * the two writers that go back. Bad inputs are compared by their formatted message, which checks
 * file, line and wording at once. Good inputs go through read_ok. A universe needs at least 8
 * programs, so even a test about a single cell builds eight rows, four for each of two
 * conferences. The last test sends a universe through writers and reader together.
 */
#include <gtest/gtest.h>

#include "engine/universe/universe_files.hpp"
#include "tests/engine/universe/small_universe.hpp"

namespace hm::engine {
namespace {

// The writers must give this same header, so it serves as input and as expected output. It is a
// plain pointer: kHeader + rows works because rows is a std::string, but joining it to a literal
// needs std::string(kHeader) first.
constexpr const char* kHeader = "conference,school,nickname,city,state,lat,lon,prestige,primary,secondary\n";

// Eight good rows (four in A, four in B) after the header, lines 2 to 9.
std::string good_rows() {
  std::string out;
  for (int i = 1; i <= 8; ++i) {
    // Row i lands on line i + 1, and School 5 is the first one in B. The std::string comes first
    // because the choice between "A" and "B" is a pointer, and two pointers can't be added.
    out += std::string(i <= 4 ? "A" : "B") + ",School " + std::to_string(i) + ",Nine " + std::to_string(i) +
           ",Town,ST,40.5,-80.25,50,#112233,#FFFFFF\n";
  }
  return out;
}

Universe read_ok(std::string_view programs, std::optional<std::string_view> conferences = std::nullopt) {
  // The name is padded on purpose; a later test expects it back as "Test League".
  OrProblem<Universe> r = parse_universe_files("  Test League ", programs, conferences);
  // Records the message and goes on to return an empty universe, so tests that index into the
  // result assert its size first.
  if (auto* p = std::get_if<Problem>(&r)) ADD_FAILURE() << format_problem(*p);
  return std::holds_alternative<Universe>(r) ? std::get<Universe>(r) : Universe{};
}

// Problems in a row or a header carry a file and a line. Those of the universe as a whole, such as
// too few programs or an unknown conference, carry neither, because they are found after the rows
// have been read.
TEST(ParseUniverseFiles, ReportsTheFirstProblemWithFileAndLine) {
  struct Case {
    const char* name;
    std::string programs;
    // nullopt means no conferences file was given, and the conferences then come from the
    // programs. An empty string is a file that is present but empty, which is an error.
    std::optional<std::string> conferences;
    const char* text;  // format_problem of the result
  };
  const std::string rows = good_rows();
  const Case cases[] = {
      {"empty programs", "", std::nullopt, "programs.csv: the file is empty"},
      {"blank programs", "\n \r\n", std::nullopt, "programs.csv: the file is empty"},
      {"first missing required column", "conference,school,nickname,city,state,lon\n", std::nullopt,
       "programs.csv, line 1: no \"lat\" column"},
      {"header found on a later line still reports line 1", "\n\nschool,city\n", std::nullopt,
       "programs.csv, line 1: no \"conference\" column"},
      {"padded header cell", "conference, school,nickname,city,state,lat,lon\n", std::nullopt,
       "programs.csv, line 1: no \"school\" column"},
      {"prestige not a number", kHeader + rows + "A,X,Y,Town,ST,1,2,high,#112233,#FFFFFF\n", std::nullopt,
       "programs.csv, line 10: prestige \"high\" isn't a number"},
      {"prestige cell is trimmed in the message", std::string(kHeader) + "A,X,Y,Town,ST,1,2, 1 2 ,,\n",
       std::nullopt, "programs.csv, line 2: prestige \"1 2\" isn't a number"},
      {"prestige 99.4", std::string(kHeader) + "A,X,Y,Town,ST,1,2,99.4,,\n", std::nullopt,
       "programs.csv, line 2: prestige runs 0\u201399"},
      {"prestige -1", std::string(kHeader) + "A,X,Y,Town,ST,1,2,-1,,\n", std::nullopt,
       "programs.csv, line 2: prestige runs 0\u201399"},
      {"prestige NaN", std::string(kHeader) + "A,X,Y,Town,ST,1,2,nan,,\n", std::nullopt,
       "programs.csv, line 2: prestige runs 0\u201399"},
      {"quoted prestige with a comma", std::string(kHeader) + "A,X,Y,Town,ST,1,2,\"40,5\",,\n", std::nullopt,
       "programs.csv, line 2: prestige \"40,5\" isn't a number"},
      {"prestige is read before the coordinates", std::string(kHeader) + "A,X,Y,Town,ST,north,2,x,,\n",
       std::nullopt, "programs.csv, line 2: prestige \"x\" isn't a number"},
      {"bad latitude after a blank line", std::string(kHeader) + "A,X,Y,Town,ST,1,2\n\n"
                                                              "A,Z,Y,Town,ST,north,2\n",
       std::nullopt, "programs.csv, line 4: latitude \"north\" isn't a number"},
      {"empty latitude", std::string(kHeader) + "A,X,Y,Town,ST,,2\n", std::nullopt,
       "programs.csv, line 2: latitude \"\" isn't a number"},
      {"short row has no longitude", std::string(kHeader) + "A,X,Y,Town,ST,1\n", std::nullopt,
       "programs.csv, line 2: longitude \"\" isn't a number"},
      {"colour without #", std::string(kHeader) + "A,X,Y,Town,ST,1,2,40,12345,\n", std::nullopt,
       "programs.csv, line 2: #12345 isn't a #rrggbb color"},
      {"colour of five digits", std::string(kHeader) + "A,X,Y,Town,ST,1,2,40,,#3A3F4\n", std::nullopt,
       "programs.csv, line 2: #3A3F4 isn't a #rrggbb color"},
      {"colours are read before the conference", std::string(kHeader) + ",X,Y,Town,ST,1,2,40,#zzzzzz,\n",
       std::nullopt, "programs.csv, line 2: #zzzzzz isn't a #rrggbb color"},
      {"missing conference", std::string(kHeader) + " ,X,Y,Town,ST,1,2\n", std::nullopt,
       "programs.csv, line 2: missing conference"},
      {"row checks carry the line", std::string(kHeader) + "A,X,,Town,ST,1,2\n", std::nullopt,
       "programs.csv, line 2: X: missing nickname"},
      {"off the map", std::string(kHeader) + "A,X,Y,Town,ST,91,-71.1684\n", std::nullopt,
       "programs.csv, line 2: X: location 91, -71.1684 is off the map"},
      {"quoted line feed counts toward later lines",
       std::string(kHeader) + "A,\"Two\nLines\",Y,Town,ST,1,2\nA,X,Y,Town,ST,oops,2\n", std::nullopt,
       "programs.csv, line 4: latitude \"oops\" isn't a number"},
      {"header only", kHeader, std::nullopt, "0 programs; a universe needs 8 to 512"},
      {"programs are read before conferences", std::string(kHeader) + "A,X,Y,Town,ST,1,2,500\n", std::string(""),
       "programs.csv, line 2: prestige runs 0\u201399"},
      {"empty conferences", kHeader + rows, std::string(""), "conferences.csv: the file is empty"},
      {"conferences without abbrev", kHeader + rows, std::string("code,name\nA,Alpha\n"),
       "conferences.csv, line 1: no \"abbrev\" column"},
      {"conferences without name", kHeader + rows, std::string("abbrev,title\nA,Alpha\n"),
       "conferences.csv, line 1: no \"name\" column"},
      {"conference row check", kHeader + rows, std::string("abbrev,name\nA,Alpha\n\nB,\n"),
       "conferences.csv, line 4: every conference needs an abbreviation and a name"},
      {"long abbreviation", kHeader + rows, std::string("abbrev,name\nABCDEFGHIJK,Long\n"),
       "conferences.csv, line 2: ABCDEFGHIJK: abbreviations are 10 characters at most"},
      {"program in a conference the file lacks", kHeader + rows, std::string("abbrev,name\nA,Alpha\n"),
       "School 5 is in B, which isn't a conference"},
      {"conference differing in case", kHeader + rows, std::string("abbrev,name\nA,Alpha\nb,Beta\n"),
       "School 5 is in B, which isn't a conference"},
      {"derived conferences are case-sensitive, so validation meets both", kHeader + rows + "a,School 9,N,T,ST,1,2\n",
       std::nullopt, "two conferences use a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string_view> conferences;
    // The view points into c, which outlives the call; without a file it stays nullopt.
    if (c.conferences) conferences = *c.conferences;
    OrProblem<Universe> r = parse_universe_files("League", c.programs, conferences);
    // std::get throws when the variant holds the other type, so an input that is wrongly accepted
    // ends the test here.
    ASSERT_TRUE(std::holds_alternative<Problem>(r));
    EXPECT_EQ(format_problem(std::get<Problem>(r)), c.text);
  }
}

TEST(ParseUniverseFiles, ReadsWhatASpreadsheetSaves) {
  const Universe plain = read_ok(kHeader + good_rows());
  // Builds the same text with a byte-order mark and CR LF line ends, by putting a CR before each
  // LF. It must give an equal universe.
  std::string crlf = "\xEF\xBB\xBF";
  for (char ch : kHeader + good_rows()) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  EXPECT_EQ(read_ok(crlf), plain);

  EXPECT_EQ(plain.name, "Test League");
  EXPECT_EQ(plain.naming, default_naming());
  ASSERT_EQ(plain.conferences.size(), 2u);
  // With no conferences file, the abbreviation doubles as the name.
  EXPECT_EQ(plain.conferences[0], (Conference{"A", "A"}));
  EXPECT_EQ(plain.conferences[1], (Conference{"B", "B"}));
  EXPECT_EQ(plain.programs[0].lat, 40.5);
  EXPECT_EQ(plain.programs[7].school, "School 8");
}

TEST(ParseUniverseFiles, FillsOptionalColumnsAndReadsColumnsInAnyOrder) {
  // Longitude comes before latitude, one header is in capitals, three optional columns are absent
  // and "notes" is unknown. Cells must therefore be found by header name, not by position.
  std::string text = "school,CONFERENCE,lon,lat,state,city,nickname,notes\n";
  for (int i = 1; i <= 8; ++i) {
    text += "  School " + std::to_string(i) + " ," + (i <= 4 ? "A" : "B") + ",-80,40,ST,Town,Nine,ignored\n";
  }
  const Universe u = read_ok(text);
  ASSERT_EQ(u.programs.size(), 8u);
  for (const Program& p : u.programs) {
    // The values for absent columns; an empty cell gets the same ones.
    EXPECT_EQ(p.prestige, 40);
    EXPECT_EQ(p.primary, "#3A3F44");
    EXPECT_EQ(p.secondary, "#F2EFE6");
  }
  EXPECT_EQ(u.programs[0].school, "School 1");
  // With latitude 40 and longitude -80, a reader that went by the usual column order would swap
  // them.
  EXPECT_EQ(u.programs[0].lon, -80.0);
}

TEST(ParseUniverseFiles, RoundsPrestigeAndNormalisesColours) {
  struct Case {
    const char* prestige;
    const char* primary;
    std::uint8_t want_prestige;
    const char* want_primary;
  };
  // Halves round up: 98.5 gives 99 and 40.5 gives 41, where rounding to even would give 98 and 40.
  // Minus zero is within the range and gives 0. A colour is trimmed, gains a missing # and is put
  // in upper case, so "3a3f44" becomes "#3A3F44".
  const Case cases[] = {{"98.5", "3a3f44", 99, "#3A3F44"}, {"40.5", "#f2efe6", 41, "#F2EFE6"},
                        {"-0", "#AbCdEf", 0, "#ABCDEF"},    {"", "", 40, "#3A3F44"},
                        {"7", " 112233 ", 7, "#112233"},     {"1e1", "#000000", 10, "#000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prestige);
    std::string text = kHeader;
    // The eight rows share the cells under test, so checking the first program is enough. The last
    // comma leaves the second colour empty.
    for (int i = 1; i <= 8; ++i) {
      text += std::string(i <= 4 ? "A" : "B") + ",S" + std::to_string(i) + ",N,T,ST,1,2," + c.prestige + "," +
              c.primary + ",\n";
    }
    const Universe u = read_ok(text);
    ASSERT_EQ(u.programs.size(), 8u);
    EXPECT_EQ(u.programs[0].prestige, c.want_prestige);
    EXPECT_EQ(u.programs[0].primary, c.want_primary);
  }
}

TEST(ParseUniverseFiles, ReadsQuotedCellsAsTheirText) {
  std::string text = kHeader;
  // Covers a quoted comma after white space, a bare quote inside a cell, and doubled quotes. The
  // row ends after the longitude, and the cells it lacks are read as empty.
  text += "A,  \"Smith, Jones\",ab\"c,\"Fort \"\"Big\"\" Town\",ST,1,2\n";
  text += "A,\"Two\nLines\",N,T,ST,1,2\n";
  // Starts at 3 because the two rows above already count toward the eight; 3 and 4 complete
  // conference A.
  for (int i = 3; i <= 8; ++i) text += std::string(i <= 4 ? "A" : "B") + ",S" + std::to_string(i) + ",N,T,ST,1,2\n";
  const Universe u = read_ok(text);
  ASSERT_EQ(u.programs.size(), 8u);
  EXPECT_EQ(u.programs[0].school, "Smith, Jones");
  EXPECT_EQ(u.programs[0].nickname, "ab\"c");
  EXPECT_EQ(u.programs[0].city, "Fort \"Big\" Town");
  EXPECT_EQ(u.programs[1].school, "Two\nLines");
}

TEST(ParseUniverseFiles, KeepsListedConferencesInOrderAndDropsUnusedOnes) {
  // B is listed before A although the programs start with A, so the order must come from this
  // file. No program uses Z, so it is dropped, and the extra column is ignored.
  const Universe u = read_ok(kHeader + good_rows(),
                             std::string_view("abbrev,name,extra\nZ,Unused,1\nB, Beta Conference ,2\nA,Alpha,3\n"));
  ASSERT_EQ(u.conferences.size(), 2u);
  EXPECT_EQ(u.conferences[0], (Conference{"B", "Beta Conference"}));
  EXPECT_EQ(u.conferences[1], (Conference{"A", "Alpha"}));
}

TEST(UniverseWriters, WriteTheExactForms) {
  Universe u = test::small_universe();
  u.programs[0].school = "Smith, Jones";
  u.programs[0].nickname = "The \"Nine\"";
  u.programs[0].city = " Padded";
  u.programs[0].lat = 42.335;
  u.programs[0].lon = -71.1684;
  u.programs[0].prestige = 7;
  const std::string programs = write_programs_csv(u.programs);
  // Cuts out the header and the first row: the inner find gives the end of the header, the outer
  // one the next line feed, and + 1 keeps it. This works only while no cell of that row holds a
  // line feed.
  EXPECT_EQ(programs.substr(0, programs.find('\n', programs.find('\n') + 1) + 1),
            std::string(kHeader) + "EAST,\"Smith, Jones\",\"The \"\"Nine\"\"\", Padded,IL,42.335,-71.168,7,#112233,#FFFFFF\n");
  // The writers end lines with a bare LF, unlike the embedded texts with their CR LF.
  EXPECT_EQ(programs.find('\r'), std::string::npos);
  EXPECT_EQ(write_conferences_csv(u.conferences), "abbrev,name\nEAST,East Conference\nWEST,West Conference\n");
  EXPECT_EQ(write_conferences_csv({}), "abbrev,name\n");
}

TEST(UniverseWriters, ReadBackAsTheSameUniverseUpToTheirRounding) {
  // Each change sits in a program or conference of its own, so a mismatch points to one rule. The
  // quoted comma, quotes and line feed must survive unchanged.
  Universe u = test::small_universe("Round Trip");
  u.programs[0].school = "Comma, Inc.";
  u.programs[1].nickname = "Say \"Cheese\"";
  u.programs[2].city = "Line\nBreak";
  u.programs[3].lat = 35;  // written 35.000
  u.programs[4].lon = -87.6298;
  u.programs[5].primary = "#abcdef";
  u.programs[6].state = " IL ";
  u.programs[7].city = "Car\rriage";
  u.conferences[0].name = "East, Greater";

  OrProblem<Universe> back = parse_universe_files(u.name, write_programs_csv(u.programs),
                                                  write_conferences_csv(u.conferences));
  // The message is built only when the assertion fails, so std::get<Problem> isn't reached while
  // back holds a Universe.
  ASSERT_TRUE(std::holds_alternative<Universe>(back)) << format_problem(std::get<Problem>(back));
  // Lists what a round trip changes: longitude is cut to three places, the colour goes to upper
  // case, the state is trimmed, and the CR is lost because the writer doesn't quote a cell for a
  // CR alone. Latitude 35 comes back equal from "35.000".
  Universe expected = u;
  expected.programs[4].lon = -87.630;
  expected.programs[5].primary = "#ABCDEF";
  expected.programs[6].state = "IL";
  expected.programs[7].city = "Carriage";
  EXPECT_EQ(std::get<Universe>(back), expected);
}

}  // namespace
}  // namespace hm::engine
