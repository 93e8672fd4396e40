/*
 * Pins the JSON text of league totals in both directions: the writer has one compact form, while
 * the reader takes several looser ones and refuses the rest with a specific message. One sample
 * value and its text are the reference, so the writer must produce that text and the reader must
 * turn it and its variants back into the sample. Apart from two top-level cases, the refusals
 * start from valid batting and pitching objects and spoil one part, which ties each message to
 * that part.
 */
#include "app/stats/league_totals_json.hpp"

#include <gtest/gtest.h>

#include "app/save/json_read_error.hpp"

namespace hm::app {
namespace {

using engine::Position;

// The braces fill the fields by position, so the numbers must follow the order that the keys show
// in the text below: the third batting value, 25, is "h". The fractions are exact in binary, so a
// round trip can be compared without a tolerance.
engine::LeagueTotals sample() {
  engine::LeagueTotals t;
  t.batting = {100, 90, 25, 5, 1, 3, 8, 1, 4, 2};
  t.pitching = {30, 10, 270, 12, 10, 3, 8, 1, 40, 1.25};
  t.fielding = {{Position::B1, 40, 100, 0.5, 1.5, 1, 0.25, 0.25},
                {Position::C, 40, 90, 0, -2, 0, 0, -2}};
  return t;
}

// Counts are written without a fraction and real values with one, so the 1 given for rng becomes
// 1.0 and the -2 for fld becomes -2.0.
constexpr const char* kSampleText =
    R"([{"pa":100,"ab":90,"h":25,"doubles":5,"triples":1,"hr":3,"bb":8,"hbp":1,"sb":4,"cs":2},)"
    R"({"g":30,"gs":10,"outs":270,"r":12,"er":10,"hr":3,"bb":8,"hbp":1,"so":40,"def":1.25},)"
    R"([{"position":"1B","pa":40,"outs":100,"oaa":0.5,"fld":1.5,"rng":1.0,"arm":0.25,"frm":0.25},)"
    R"({"position":"C","pa":40,"outs":90,"oaa":0.0,"fld":-2.0,"rng":0.0,"arm":0.0,"frm":-2.0}]])";

TEST(LeagueTotalsJson, WritesCompactlyInDeclaredOrderAndReadsBack) {
  EXPECT_EQ(serialize_league_totals(sample()), kSampleText);
  EXPECT_EQ(deserialize_league_totals(kSampleText), sample());
  // Empty totals still write both records in full with zeros; the fielding list alone shrinks to
  // [].
  EXPECT_EQ(serialize_league_totals({}),
            R"([{"pa":0,"ab":0,"h":0,"doubles":0,"triples":0,"hr":0,"bb":0,"hbp":0,"sb":0,"cs":0},)"
            R"({"g":0,"gs":0,"outs":0,"r":0,"er":0,"hr":0,"bb":0,"hbp":0,"so":0,"def":0.0},[]])");
}

TEST(LeagueTotalsJson, AcceptsTheLenientForms) {
  const char* forms[] = {
      // keys in another order, an unknown key, blanks, integers for reals
      " [ {\"cs\":2,\"sb\":4,\"hbp\":1,\"bb\":8,\"hr\":3,\"triples\":1,\"doubles\":5,\"h\":25,"
      "\"ab\":90,\"pa\":100,\"extra\":[1,{\"x\":null}]},\n\t"
      "{\"def\":1.25,\"so\":40,\"hbp\":1,\"bb\":8,\"hr\":3,\"er\":10,\"r\":12,\"outs\":270,"
      "\"gs\":10,\"g\":30},\r\n"
      "[{\"frm\":0.25,\"arm\":0.25,\"rng\":1,\"fld\":1.5,\"oaa\":0.5,\"outs\":100,\"pa\":40,"
      "\"position\":\"1B\"},"
      "{\"position\":\"C\",\"pa\":40,\"outs\":90,\"oaa\":0,\"fld\":-2,\"rng\":0,\"arm\":0,\"frm\":-2}] ] ",
      // every record as an array of its values
      "[[100,90,25,5,1,3,8,1,4,2],[30,10,270,12,10,3,8,1,40,1.25],"
      "[[\"1B\",40,100,0.5,1.5,1,0.25,0.25],[\"C\",40,90,0,-2,0,0,-2]]]",
  };
  for (const char* text : forms) EXPECT_EQ(deserialize_league_totals(text), sample()) << text;
}

TEST(LeagueTotalsJson, RefusesWhatIsNotTheForm) {
  const std::string batting =
      R"({"pa":1,"ab":1,"h":0,"doubles":0,"triples":0,"hr":0,"bb":0,"hbp":0,"sb":0,"cs":0})";
  const std::string pitching =
      R"({"g":0,"gs":0,"outs":0,"r":0,"er":0,"hr":0,"bb":0,"hbp":0,"so":0,"def":0})";
  // Joins the parts unchecked, so a case can put an array, a bare number or a broken record in any
  // of the three places.
  const auto with = [&](const std::string& b, const std::string& p, const std::string& f) {
    return "[" + b + "," + p + "," + f + "]";
  };
  struct Case {
    std::string text;
    std::string message;
  };
  // A missing field is named by the first absent key: {"pa":1} lacks nine and the message says
  // `ab`. Counts must fit 32 unsigned bits, so -1, 1.5 and 4294967296 (2^32) are all refused.
  const Case cases[] = {
      {"[]", "invalid length 0, expected a tuple of size 3"},
      {"{}", "invalid type: map, expected a tuple of size 3"},
      {with(batting, pitching, "[]") + "x", "trailing characters at line 1 column"},
      {with(R"({"pa":1})", pitching, "[]"), "missing field `ab`"},
      {with(R"({"pa":1,"pa":2})", pitching, "[]"), "duplicate field `pa` at line 1 column"},
      {with("[1,2,3]", pitching, "[]"), "invalid length 3, expected struct Batting with 10 elements"},
      {with(batting, "[0,0,0]", "[]"), "expected struct Pitching with 10 elements"},
      {with(batting, pitching, "[[\"C\",1]]"), "expected struct Fielding with 8 elements"},
      {with(batting, "7", "[]"), "invalid type: integer `7`, expected struct Pitching"},
      {with(R"([-1,0,0,0,0,0,0,0,0,0])", pitching, "[]"), "invalid value: integer `-1`, expected u32"},
      {with(R"([1.5,0,0,0,0,0,0,0,0,0])", pitching, "[]"), "expected u32"},
      {with(R"([4294967296,0,0,0,0,0,0,0,0,0])", pitching, "[]"), "expected u32"},
      {with(batting, R"([0,0,0,0,0,0,0,0,0,null])", "[]"), "invalid type: null, expected f64"},
      {with(batting, pitching, R"([["XX",1,1,0,0,0,0,0]])"), "unknown variant `XX`"},
  };
  for (const Case& c : cases) {
    try {
      deserialize_league_totals(c.text);
      // This records a failure without throwing, so the loop goes on to the remaining cases.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const JsonReadError& e) {
      // A part of the message is enough, as several cases leave out the column number.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // One below the refused 4294967296 still reads, which fixes the limit exactly.
  EXPECT_EQ(deserialize_league_totals(with("[4294967295,0,0,0,0,0,0,0,0,0]", pitching, "[]")).batting.pa,
            4294967295u);
}

}  // namespace
}  // namespace hm::app
