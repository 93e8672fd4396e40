/*
 * Pins the CSV reader, the header lookup and the row writer to exact inputs and outputs. Each
 * reader case pairs a text with the records it must give, a record being the 1-based line it
 * starts on and its cells. The writer cases run the other way, and the last test joins the two by
 * writing one row and splitting it again.
 */
#include <gtest/gtest.h>

#include "engine/universe/csv.hpp"

namespace hm::engine {
namespace {

using Cells = std::vector<std::string>;

TEST(SplitCsvRecords, FollowsTheDialect) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<CsvRecord> records;
  };
  const Case cases[] = {
      {"plain rows", "a,b\nc,d\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"last line without a line end", "a,b\nc", {{1, {"a", "b"}}, {2, {"c"}}}},
      {"byte-order mark skipped", "\xEF\xBB\xBF" "a,b\n", {{1, {"a", "b"}}}},
      {"a lone byte-order mark is no record", "\xEF\xBB\xBF", {}},
      {"short text is not a byte-order mark", "\xEF\xBB", {{1, {"\xEF\xBB"}}}},
      {"CR LF line ends", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"CR dropped wherever it stands outside quotes", "a\r,\rb\n", {{1, {"a", "b"}}}},
      {"CR kept inside quotes", "\"a\rb\",c\n", {{1, {"a\rb", "c"}}}},
      {"blank and white-space lines are counted but give no record", "a\n\n  \t\nb\n",
       {{1, {"a"}}, {4, {"b"}}}},
      {"a line of one comma is a record of two empty cells", ",\n", {{1, {"", ""}}}},
      {"cells are not trimmed", " a , b \n", {{1, {" a ", " b "}}}},
      {"quoted comma", "\"a,b\",c\n", {{1, {"a,b", "c"}}}},
      {"doubled quote inside quotes", "\"x\"\"y\"\n", {{1, {"x\"y"}}}},
      {"white space before an opening quote is dropped", "  \"p, q\",r\n", {{1, {"p, q", "r"}}}},
      {"a quote inside a cell is an ordinary character", "ab\"c\n", {{1, {"ab\"c"}}}},
      {"text after a closing quote stays in the cell", "\"ab\"cd,e\n", {{1, {"abcd", "e"}}}},
      {"quoted line feed keeps the record's start line and counts the line",
       "h\n\"Bay\nColony\",x\nnext\n", {{1, {"h"}}, {2, {"Bay\nColony", "x"}}, {4, {"next"}}}},
      {"a quote left open runs to the end", "a,\"b\nc,d\n", {{1, {"a", "b\nc,d\n"}}}},
      {"an empty quoted cell at the end of the text", "a,\"\"", {{1, {"a", ""}}}},
      {"nothing", "", {}},
      {"UTF-8 passes through", "\xC3\x9C" "ber,\xE2\x80\x93\n", {{1, {"\xC3\x9C" "ber", "\xE2\x80\x93"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(split_csv_records(c.text), c.records);
  }
}

TEST(FindCsvColumn, MatchesWholeCellsWithAsciiCaseIgnored) {
  const Cells header = {"School", " school", "CONFERENCE", "lat", "LAT", "\xC3\x9C" "ber"};
  EXPECT_EQ(find_csv_column(header, "school"), 0u);
  EXPECT_EQ(find_csv_column(header, "conference"), 2u);
  EXPECT_EQ(find_csv_column(header, "lat"), 3u);  // the first match wins
  EXPECT_EQ(find_csv_column(header, "lon"), std::nullopt);
  // Cells are compared untrimmed, so the match at index 0 above came from ignoring case, not from
  // the padded cell after it.
  EXPECT_EQ(find_csv_column({" school"}, "school"), std::nullopt);
  EXPECT_EQ(find_csv_column(header, "\xC3\xBC" "ber"), std::nullopt);  // no folding beyond ASCII
}

TEST(CsvJoinQuoted, QuotesOnlyWhatTheReaderNeeds) {
  struct Case {
    Cells cells;
    const char* line;
  };
  // A comma, a quote or a line feed makes a cell quoted; outer spaces and a CR do not. The reader
  // drops a CR outside quotes, so "cr\r" would come back as "cr".
  const Case cases[] = {
      {{"a", "b"}, "a,b\n"},
      {{"Smith, Jones"}, "\"Smith, Jones\"\n"},
      {{"x\"y"}, "\"x\"\"y\"\n"},
      {{"two\nlines"}, "\"two\nlines\"\n"},
      {{" padded ", "cr\r"}, " padded ,cr\r\n"},
      {{"", ""}, ",\n"},
      {{}, "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(csv_join_quoted(c.cells), c.line);
  }
}

TEST(CsvJoinQuoted, ReadsBackAsTheSameCells) {
  const Cells cells = {"plain", "with, comma", "with \"quotes\"", "line\nfeed", ""};
  const std::vector<CsvRecord> back = split_csv_records(csv_join_quoted(cells));
  // Stops here if the quoted line feed split the row or nothing was read, since back[0] needs a
  // record.
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].cells, cells);
}

}  // namespace
}  // namespace hm::engine
