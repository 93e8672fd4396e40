/*
 * Runs validate_universe and the two entry checks against universes with known faults. Each table
 * case starts from a fresh small_universe, changes it and compares the one message that comes
 * back, so a case that breaks two rules at once also pins which rule is looked at first. The
 * remaining tests cover the upper limit on programs and the entry checks called on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/universe/validate.hpp"
#include "tests/engine/universe/small_universe.hpp"

namespace hm::engine {
namespace {

using test::small_program;
using test::small_universe;

// Turns the validator's answer into plain text, with "" when there is no problem. It also expects
// the problem to carry neither file nor line, as the universe is checked in memory. EXPECT is
// needed here because the ASSERT macros return without a value and can't be used in a function
// that returns a string.
std::string message_of(const Universe& u) {
  const std::optional<Problem> p = validate_universe(u);
  if (!p) return "";
  EXPECT_EQ(p->file, std::nullopt);
  EXPECT_EQ(p->line, std::nullopt);
  return p->message;
}

TEST(ValidateUniverse, ReportsEachRuleInItsOwnWords) {
  struct Case {
    const char* name;
    // A std::function rather than a plain function pointer, because one case captures `nan`.
    std::function<void(Universe&)> change;
    std::string message;  // empty: the universe passes
  };
  // Both `lat < -90` and `lat > 90` are false for NaN, so a check written that way would let it
  // pass; the NaN case below holds the validator to refusing it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"the fixture passes", [](Universe&) {}, ""},
      {"empty naming value", [](Universe& u) { u.naming.playoff = ""; },
       "naming.playoff needs 1\u2013100 characters without control characters"},
      {"naming value of spaces", [](Universe& u) { u.naming.series_short = "   "; },
       "naming.series_short needs 1\u2013100 characters without control characters"},
      {"naming value with a tab", [](Universe& u) { u.naming.finals = "Big\tFinals"; },
       "naming.finals needs 1\u2013100 characters without control characters"},
      {"naming value with U+0085", [](Universe& u) { u.naming.gold_glove = "Glove\xC2\x85"; },
       "naming.gold_glove needs 1\u2013100 characters without control characters"},
      {"naming value of 101 characters", [](Universe& u) { u.naming.silver_slugger = std::string(101, 'x'); },
       "naming.silver_slugger needs 1\u2013100 characters without control characters"},
      {"naming value of 100 characters", [](Universe& u) { u.naming.silver_slugger = std::string(100, 'x'); }, ""},
      {"100 characters of two bytes each",
       [](Universe& u) {
         // The fixture's value is cleared first, then 100 letters of two bytes are added: 200
         // bytes but 100 characters, so the limit has to count characters.
         u.naming.series = "";
         for (int i = 0; i < 100; ++i) u.naming.series += "\xC3\xA9";
       },
       ""},
      {"non-breaking space inside", [](Universe& u) { u.naming.finals = "Big\xC2\xA0" "Finals"; }, ""},
      {"naming is checked before the name",
       [](Universe& u) {
         // Both rules are broken, and the naming message must win.
         u.name = "";
         u.naming.playoff = "";
       },
       "naming.playoff needs 1\u2013100 characters without control characters"},
      {"empty name", [](Universe& u) { u.name = ""; }, "the universe needs a name"},
      {"a name of spaces is a name", [](Universe& u) { u.name = "   "; }, ""},
      {"7 programs", [](Universe& u) { u.programs.pop_back(); }, "7 programs; a universe needs 8 to 512"},
      {"no programs", [](Universe& u) { u.programs.clear(); }, "0 programs; a universe needs 8 to 512"},
      {"conference without abbreviation", [](Universe& u) { u.conferences[0].abbrev = " "; },
       "every conference needs an abbreviation and a name"},
      {"conference without name", [](Universe& u) { u.conferences[1].name = ""; },
       "every conference needs an abbreviation and a name"},
      {"abbreviation of 11 characters",
       [](Universe& u) {
         // Programs refer to their conference by abbreviation, so the EAST programs are renamed
         // along with it; the length, 11 against a limit of 10, is then the only rule broken.
         u.conferences[0].abbrev = "ABCDEFGHIJK";
         for (Program& p : u.programs) {
           if (p.conference == "EAST") p.conference = "ABCDEFGHIJK";
         }
       },
       "ABCDEFGHIJK: abbreviations are 10 characters at most"},
      {"abbreviation of 10 characters of several bytes",
       [](Universe& u) {
         // Ten letters of two bytes each make 20 bytes, which still count as 10 characters.
         const std::string abbrev = "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89";
         u.conferences[0].abbrev = abbrev;
         for (Program& p : u.programs) {
           if (p.conference == "EAST") p.conference = abbrev;
         }
       },
       ""},
      {"two conferences differing in case",
       [](Universe& u) { u.conferences.push_back({"east", "Lower East"}); }, "two conferences use east"},
      {"missing school", [](Universe& u) { u.programs[2].school = ""; }, "a program: missing school"},
      {"school of spaces", [](Universe& u) { u.programs[2].school = "  "; }, "  : missing school"},
      {"missing nickname", [](Universe& u) { u.programs[2].nickname = ""; }, "East School 3: missing nickname"},
      {"missing city", [](Universe& u) { u.programs[2].city = "\t"; }, "East School 3: missing city"},
      {"missing state", [](Universe& u) { u.programs[2].state = ""; }, "East School 3: missing state"},
      {"school is named before the nickname",
       [](Universe& u) {
         // With both fields empty the school comes first, and "a program" takes the place of the
         // name that can't be shown.
         u.programs[2].nickname = "";
         u.programs[2].school = "";
       },
       "a program: missing school"},
      {"latitude 91",
       [](Universe& u) {
         u.programs[0].school = "Bay Colony College";
         u.programs[0].lat = 91;
         u.programs[0].lon = -71.168;
       },
       "Bay Colony College: location 91, -71.168 is off the map"},
      {"longitude -200.25", [](Universe& u) { u.programs[0].lon = -200.25; },
       "East School 1: location 39.8, -200.25 is off the map"},
      {"NaN latitude", [nan](Universe& u) { u.programs[0].lat = nan; },
       "East School 1: location NaN, -89.65 is off the map"},
      {"infinite longitude", [](Universe& u) { u.programs[0].lon = -std::numeric_limits<double>::infinity(); },
       "East School 1: location 39.8, -inf is off the map"},
      {"edges of the map",
       [](Universe& u) {
         // -90 and 180 are themselves still on the map; the limits are inclusive.
         u.programs[0].lat = -90;
         u.programs[0].lon = 180;
       },
       ""},
      {"prestige 100", [](Universe& u) { u.programs[1].prestige = 100; }, "East School 2: prestige runs 0\u201399"},
      {"prestige 0 and 99",
       [](Universe& u) {
         // Both ends of the range are allowed, set on two programs so that one case covers them.
         u.programs[1].prestige = 0;
         u.programs[2].prestige = 99;
       },
       ""},
      {"bad primary", [](Universe& u) { u.programs[1].primary = "#3A3F4G"; },
       "East School 2: #3A3F4G isn't a #rrggbb color"},
      {"bad secondary", [](Universe& u) { u.programs[1].secondary = "3A3F44"; },
       "East School 2: 3A3F44 isn't a #rrggbb color"},
      {"primary is checked first",
       [](Universe& u) {
         // Both colors are bad, but the message names the primary one.
         u.programs[1].primary = "#12345";
         u.programs[1].secondary = "red";
       },
       "East School 2: #12345 isn't a #rrggbb color"},
      {"lower-case colour", [](Universe& u) { u.programs[1].primary = "#3a3f44"; }, ""},
      {"duplicate school, case ignored", [](Universe& u) { u.programs[5].school = "EAST SCHOOL 1"; },
       "EAST SCHOOL 1 is listed twice"},
      {"duplicate school beyond ASCII",
       [](Universe& u) {
         // The capital and small accented letters must compare equal, so case is folded beyond
         // ASCII, and the message shows the later spelling. The literals are split because a hex
         // escape swallows any hex digits after it: the `c` of `cole` would join the escape.
         u.programs[0].school = "\xC3\x89" "cole";
         u.programs[5].school = "\xC3\xA9" "COLE";
       },
       "\xC3\xA9" "COLE is listed twice"},
      {"conference differing in case", [](Universe& u) { u.programs[3].conference = "east"; },
       "East School 4 is in east, which isn't a conference"},
      {"unknown conference", [](Universe& u) { u.programs[3].conference = "NORTH"; },
       "East School 4 is in NORTH, which isn't a conference"},
      {"conference of one program",
       [](Universe& u) {
         // Program 0 moves to SOLO and a new one takes its place in EAST, which keeps EAST at
         // four. SOLO is then the only conference that is too small, and its count of one checks
         // the singular "1 program".
         u.conferences.push_back({"SOLO", "Solo"});
         u.programs[0].conference = "SOLO";
         u.programs.push_back(small_program("EAST", "Extra 1"));
       },
       "SOLO has 1 program; conferences need at least 4"},
      {"conference of three", [](Universe& u) { u.programs[0].conference = "WEST"; },
       "EAST has 3 programs; conferences need at least 4"},
      {"conference of none", [](Universe& u) { u.conferences.push_back({"EMPTY", "Empty"}); },
       "EMPTY has 0 programs; conferences need at least 4"},
      {"sizes are checked after every program",
       [](Universe& u) {
         // EAST drops to three programs, and the last program repeats the name of the second. The
         // duplicate is reported, so the conference sizes wait until the whole list has been
         // walked.
         u.programs[0].conference = "WEST";
         u.programs[7].school = "East School 2";
       },
       "East School 2 is listed twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh universe for each case, so no change carries over to the next.
    Universe u = small_universe();
    c.change(u);
    EXPECT_EQ(message_of(u), c.message);
  }
}

TEST(ValidateUniverse, AcceptsTheLargestUniverseAndRefusesOneMore) {
  Universe u;
  u.name = "Big";
  // 128 conferences of four programs make exactly 512, the upper limit, with each conference at
  // its minimum of four.
  for (int c = 0; c < 128; ++c) {
    const std::string abbrev = "C" + std::to_string(c);
    u.conferences.push_back({abbrev, "Conference " + std::to_string(c)});
    for (int i = 0; i < 4; ++i) u.programs.push_back(small_program(abbrev, abbrev + " School " + std::to_string(i)));
  }
  EXPECT_EQ(message_of(u), "");
  // C0 exists and can take a fifth program, so the total of 513 is the only thing wrong.
  u.programs.push_back(small_program("C0", "One Too Many"));
  EXPECT_EQ(message_of(u), "513 programs; a universe needs 8 to 512");
}

TEST(CheckEntries, AreTheRowChecksOfTheUniverse) {
  EXPECT_EQ(check_conference_entry({"", "x"})->message, "every conference needs an abbreviation and a name");
  EXPECT_FALSE(check_conference_entry({"ESC", "Eastern Seaboard Conference"}));
  // An entry check sees one row without the rest of the universe, so EAST doesn't have to exist as
  // a conference here.
  Program p = small_program("EAST", "Bay Colony College");
  EXPECT_FALSE(check_program_entry(p));
  p.prestige = 200;
  const std::optional<Problem> problem = check_program_entry(p);
  // ASSERT ends the test on an empty optional, before the next line dereferences it.
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, (Problem{std::nullopt, std::nullopt, "Bay Colony College: prestige runs 0\u201399"}));
}

}  // namespace
}  // namespace hm::engine
