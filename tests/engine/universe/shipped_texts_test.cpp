// The embedded universe texts: their form, sizes and ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "engine/universe/csv.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_files.hpp"
#include "engine/universe/validate.hpp"

namespace hm::engine {
namespace {

// What one embedded universe must hold. The sizes are program counts per conference, in the order
// the conferences are listed; lowest and highest are prestige values that must occur, not mere
// limits.
struct Expected {
  std::string_view id;
  std::vector<std::size_t> sizes;
  int lowest;
  int highest;
};

// The order must be that of shipped_universes(), because the test walks both with one index. The
// round brackets matter: (25, 12) makes 25 conferences of 12 programs, while braces would make a
// list of the two numbers 25 and 12.
const Expected kExpected[] = {
    {"builtin",
     {16, 16, 14, 17, 7, 7, 12, 9, 5, 8, 10, 13, 11, 9, 7, 10, 12, 12, 12, 8, 9, 10, 12, 6, 6, 8, 13, 8, 6, 5, 12},
     8, 92},
    {"builtin-cities", std::vector<std::size_t>(25, 12), 8, 92},
    {"builtin-fifty", {9, 12, 16, 13}, 8, 92},
    {"builtin-hundred", std::vector<std::size_t>(10, 10), 6, 92},
};

// A text that fails to parse records a failure and gives an empty Universe, so callers assert the
// sizes they need before they index into the result. ASSERT macros can't be used here because they
// need a function that returns void.
Universe parse(const UniverseTexts& t) {
  OrProblem<Universe> r = parse_universe_files("x", t.programs_csv, t.conferences_csv);
  if (auto* p = std::get_if<Problem>(&r)) ADD_FAILURE() << format_problem(*p);
  return std::holds_alternative<Universe>(r) ? std::get<Universe>(r) : Universe{};
}

// CR LF after every line, none bare, no byte-order mark, no quoted cell.
void expect_shipped_form(std::string_view text) {
  // On an empty text, size() - 2 would wrap to a huge position and substr would throw. The ASSERT
  // leaves this function only; the caller carries on.
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  for (std::size_t i = 0; i < text.size(); ++i) {
    // With the check on CR below, this lets the two characters stand only as a pair: in "a\r\r\n"
    // the first CR fails. The index is tested before the neighbour is read.
    if (text[i] == '\n') {
      EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at byte " << i;
    }
    if (text[i] == '\r') {
      EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at byte " << i;
    }
  }
}

TEST(ShippedTexts, HaveTheTableOrderSizesAndRanges) {
  ASSERT_EQ(shipped_universes().size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    const Expected& e = kExpected[k];
    SCOPED_TRACE(std::string(e.id));
    // Must be a reference, since the lookup below has to return the address of this very table
    // entry.
    const ShippedUniverse& entry = shipped_universes()[k];
    EXPECT_EQ(entry.id, e.id);
    EXPECT_EQ(find_shipped_universe(e.id), &entry);
    const Universe u = parse(entry.texts);
    ASSERT_EQ(u.conferences.size(), e.sizes.size());
    std::map<std::string, std::size_t> count;
    for (const Program& p : u.programs) ++count[p.conference];
    for (std::size_t c = 0; c < e.sizes.size(); ++c) {
      EXPECT_EQ(count[u.conferences[c].abbrev], e.sizes[c]) << u.conferences[c].abbrev;
      // Counted in bytes, and one tighter than the ten characters the reader accepts.
      EXPECT_LE(u.conferences[c].abbrev.size(), 9u);
    }
    // Starting lo at the top of the prestige range and hi at the bottom lets the first program
    // replace both.
    int lo = 99, hi = 0, sum = 0;
    std::map<std::string, int> nicknames;
    for (const Program& p : u.programs) {
      lo = std::min<int>(lo, p.prestige);
      hi = std::max<int>(hi, p.prestige);
      sum += p.prestige;
      // The increment yields the new count, so a second use gives 2 and fails. The map is made
      // anew for each universe, so a nickname may return in another one.
      EXPECT_EQ(++nicknames[p.nickname], 1) << p.nickname << " repeats";
      // West of Greenwich and north of 18 degrees. A lost minus sign or a swapped pair fails:
      // 42.335, -71.168 swapped would put the latitude at -71.168.
      EXPECT_LT(p.lon, 0.0) << p.school;
      EXPECT_GT(p.lat, 18.0) << p.school;
    }
    EXPECT_EQ(lo, e.lowest);
    EXPECT_EQ(hi, e.highest);
    // The mean prestige must lie between 41 and 43. Without the cast the division would be done in
    // whole numbers and drop the fraction.
    EXPECT_NEAR(static_cast<double>(sum) / u.programs.size(), 42.0, 1.0);
  }
}

TEST(ShippedTexts, AreWrittenInTheShippedForm) {
  std::vector<UniverseTexts> all;
  for (const ShippedUniverse& e : shipped_universes()) all.push_back(e.texts);
  // The sample league is not an entry of the table, so it has to be added by hand.
  all.push_back(sample_league_texts());
  for (const UniverseTexts& t : all) {
    expect_shipped_form(t.programs_csv);
    expect_shipped_form(t.conferences_csv);
    expect_shipped_form(t.universe_json);
    // The JSON text is exempt, as its strings need quotes. Without quotes no CSV cell can hold a
    // comma or a line feed, so a row is one line.
    EXPECT_EQ(t.programs_csv.find('"'), std::string_view::npos);
    EXPECT_EQ(t.conferences_csv.find('"'), std::string_view::npos);
    const std::vector<CsvRecord> rows = split_csv_records(t.programs_csv);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"conference", "school", "nickname", "city", "state", "lat",
                                                       "lon", "prestige", "primary", "secondary"}));
    for (std::size_t r = 1; r < rows.size(); ++r) {
      const std::vector<std::string>& c = rows[r].cells;
      ASSERT_EQ(c.size(), 10u) << "line " << rows[r].line;
      // Latitude and longitude need a point and three digits: in "42.335" the size is 6 and the
      // point is at 2, which leaves 4.
      for (std::size_t k : {5u, 6u}) {
        const std::size_t point = c[k].find('.');
        EXPECT_TRUE(point != std::string::npos && c[k].size() - point == 4) << c[k];
      }
      EXPECT_EQ(c[7].find_first_not_of("0123456789"), std::string::npos) << c[7];
      // The reader turns colours to upper case, so a lower-case digit would no longer be visible
      // after parsing; hence the check on the raw cell.
      for (std::size_t k : {8u, 9u}) {
        EXPECT_TRUE(is_hex_colour(c[k]) && c[k].find_first_of("abcdef") == std::string::npos) << c[k];
      }
      // Also covers the digits check above, which an empty prestige would pass. No row may lean on
      // the reader's default values.
      for (const std::string& cell : c) EXPECT_FALSE(cell.empty()) << "line " << rows[r].line;
    }
  }
}

TEST(ShippedTexts, HoldTheRowsThePlayerIsPromised) {
  // The added CR LF makes the match reach the end of a line, so a row with a longer last cell
  // doesn't count.
  const auto has_line = [](std::string_view text, std::string_view line) {
    return text.find(std::string(line) + "\r\n") != std::string_view::npos;
  };
  const std::string_view d1 = shipped_universes()[0].texts.programs_csv;
  EXPECT_TRUE(has_line(d1, "ESC,Bay Colony College,Mariners,Chestnut Hill,MA,42.335,-71.168,56,#E04E39,#FFFFFF"));
  EXPECT_TRUE(has_line(d1, "DSC,Pelican State,Pelicans,Baton Rouge,LA,30.413,-91.180,92,#9D2235,#FFC72C"));
  EXPECT_TRUE(
      has_line(d1, "CHES,Eastern Shore State,Skipjacks,Princess Anne,MD,38.209,-75.683,8,#E04E39,#E8E3D3"));
  const std::string_view cities = shipped_universes()[1].texts.programs_csv;
  EXPECT_TRUE(has_line(cities, "EMPIRE,New York,Gothams,New York,NY,40.663,-73.939,92,#7BAFD4,#111111"));
  EXPECT_TRUE(has_line(cities, "SUNSET,Los Angeles,Sunsets,Los Angeles,CA,34.019,-118.411,90,#2E8B3E,#F2EFE6"));
  const std::string_view fifty = shipped_universes()[2].texts.programs_csv;
  EXPECT_TRUE(has_line(fifty, "FRONT,California,Redwoods,Los Angeles,CA,34.019,-118.411,92,#1F5E3B,#F2EFE6"));
  EXPECT_TRUE(has_line(fifty, "LIB,Vermont,Morgans,Burlington,VT,44.492,-73.239,12,#D2477A,#F2EFE6"));
  const std::string_view hundred = shipped_universes()[3].texts.programs_csv;
  EXPECT_TRUE(has_line(hundred, "SUN,California,Redwoods,Los Angeles,CA,34.019,-118.411,92,#11787A,#F1C232"));
  EXPECT_TRUE(has_line(hundred, "PLAINS,Wyoming State,Pronghorns,Casper,WY,42.842,-106.321,6,#B5541C,#111111"));
  EXPECT_EQ(shipped_universes()[1].texts.conferences_csv.find("CUMBERLND,Cumberland Conference\r\n") !=
                std::string_view::npos,
            true);
}

TEST(SampleLeague, IsTheExampleOfAllThreeFiles) {
  const UniverseTexts t = sample_league_texts();
  // Sizes are in bytes, with CR LF as two. For the conferences that is 13 + 24 + 24 + 25 = 86, so
  // a change of line ends alone would be noticed.
  EXPECT_EQ(t.universe_json.size(), 570u);
  EXPECT_EQ(t.conferences_csv.size(), 86u);
  EXPECT_EQ(t.programs_csv.size(), 2026u);
  EXPECT_EQ(t.conferences_csv,
            "abbrev,name\r\nGLL,Great Lakes League\r\nHPL,High Plains League\r\nGDL,Gulf & Delta League\r\n");
  const std::string_view opening = "{\r\n  \"name\": \"Sample League\",\r\n  \"naming\": {\r\n    \"playoff\"";
  EXPECT_EQ(t.universe_json.substr(0, opening.size()), opening);
  const std::string_view closing = "    \"silver_slugger\": \"Hitting Award\"\r\n  }\r\n}\r\n";
  EXPECT_EQ(t.universe_json.substr(t.universe_json.size() - closing.size()), closing);
  const Universe u = parse(t);
  // Guards front() and back(), which are undefined on the empty universe that parse returns after
  // a failure.
  ASSERT_EQ(u.programs.size(), 24u);
  ASSERT_EQ(u.conferences.size(), 3u);
  EXPECT_EQ(u.programs.front().school, "Lakeshore University");
  EXPECT_EQ(u.programs.back(), (Program{"GDL", "Sabine University", "Gushers", "Beaumont", "TX", 30.080, -94.127,
                                        10, "#1B1B1E", "#F77F00"}));
}

TEST(ShippedIds, AreExactlyTheFourTexts) {
  for (std::string_view id : {"builtin", "builtin-cities", "builtin-fifty", "builtin-hundred"}) {
    EXPECT_TRUE(is_builtin_id(id));
  }
  // The match is exact: another case, a suffix or a trailing space is enough to miss. The sample
  // league has a text but no id here.
  for (std::string_view id : {"Builtin", "builtin-2", "builtin ", "", "sample-league"}) {
    EXPECT_FALSE(is_builtin_id(id));
    EXPECT_EQ(find_shipped_universe(id), nullptr);
  }
}

}  // namespace
}  // namespace hm::engine
