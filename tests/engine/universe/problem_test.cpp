/*
 * Checks the two text forms of a Problem, a message with its place in front and a dump of its
 * fields, and then the default Naming values. The fields of a Problem are given in the order file,
 * line, message.
 */
#include <gtest/gtest.h>

#include "engine/naming.hpp"
#include "engine/universe/problem.hpp"

namespace hm::engine {
namespace {

TEST(FormatProblem, ShowsTheFileAndLineOnlyWhereAFileIsNamed) {
  struct Case {
    Problem problem;
    const char* text;
  };
  const Case cases[] = {
      {{"programs.csv", 12, "prestige runs 0\u201399"}, "programs.csv, line 12: prestige runs 0\u201399"},
      {{"conferences.csv", std::nullopt, "the file is empty"}, "conferences.csv: the file is empty"},
      {{std::nullopt, 7, "two conferences use ESC"}, "two conferences use ESC"},
      {{std::nullopt, std::nullopt, "the universe needs a name"}, "the universe needs a name"},
      {{"programs.csv", 18446744073709551615ull, "x"}, "programs.csv, line 18446744073709551615: x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(format_problem(c.problem), c.text);
  }
}

TEST(DebugProblem, NamesAllThreeFields) {
  EXPECT_EQ(debug_problem({"programs.csv", 3, "say \"hi\""}),
            "Problem { file: Some(\"programs.csv\"), line: Some(3), message: \"say \\\"hi\\\"\" }");
  EXPECT_EQ(debug_problem({std::nullopt, std::nullopt, "m"}), "Problem { file: None, line: None, message: \"m\" }");
}

TEST(DefaultNaming, SharesOneNameForTheFinalSeries) {
  const Naming n = default_naming();
  EXPECT_EQ(n.series, "Championship Series");
  EXPECT_EQ(n.series_short, "Championship Series");
  EXPECT_EQ(n.series_trip, "Championship Series");
  EXPECT_EQ(n.gold_glove, "Fielding Award");
  // Fields are read by position, and position 12 must mean the same field here as in kNamingKeys,
  // so the two orders have to change together.
  EXPECT_EQ(naming_field(n, 0), "National Tournament");
  EXPECT_EQ(naming_field(n, 12), "Hitting Award");
  EXPECT_EQ(kNamingKeys[12], "silver_slugger");
}

}  // namespace
}  // namespace hm::engine
