/*
 * Checks that the game's enumerations and their stored texts convert both ways. Most tests walk a
 * list in enumerator order, parse each text, compare the enumerator's number with the place in the
 * list and format it back, so a reordered enumeration fails as surely as a misspelt text. Four of
 * the parsers also get the shared list of near misses and must refuse each entry. The remaining
 * checks pin the wording of the messages for unknown texts and for refused signing picks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/award_kind.hpp"
#include "engine/bracket_stage.hpp"
#include "engine/conference_tournaments.hpp"
#include "engine/grade.hpp"
#include "engine/phase.hpp"
#include "engine/position.hpp"
#include "engine/season_finish.hpp"
#include "engine/signing_pick_error.hpp"

namespace hm::engine {
namespace {

// Texts that are members of no enumeration: case changes, blanks, words of a neighbour.
const char* const kNearMisses[] = {"", " ", "P", "c", " C", "C ", "ss", "Preseason",
                                   "preseason ", "Standard", "a+", "E", "Finals", "regular"};

// The numbers are written out beside the texts, so inserting or moving an enumerator fails here
// even when parsing and formatting still agree with each other.
TEST(PositionText, NumbersTextsAndPitchers) {
  const std::pair<const char*, int> table[] = {
      {"C", 0},  {"1B", 1}, {"2B", 2}, {"SS", 3}, {"3B", 4},  {"LF", 5},
      {"CF", 6}, {"RF", 7}, {"DH", 8}, {"SP", 9}, {"RP", 10},
  };
  for (const auto& [text, number] : table) {
    SCOPED_TRACE(text);
    const auto p = parse_position(text);
    // ASSERT leaves the test here, because the lines below dereference the optional and an empty
    // one must not be read.
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(static_cast<int>(*p), number);
    EXPECT_EQ(format_position(*p), text);
    // SP (9) and RP (10) are the last two numbers, so a single comparison splits pitchers from the
    // rest; DH (8) is the highest number that is not a pitcher.
    EXPECT_EQ(is_pitcher_position(*p), number >= 9);
  }
}

// Parsing neither trims blanks nor folds case: "C" is a position, while "c", " C" and "C " are
// not. "P" is refused too, since a pitcher must be SP or RP.
TEST(PositionText, RejectsNearMissesWithTheirText) {
  for (const char* text : kNearMisses) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_position(text).has_value());
  }
  EXPECT_EQ(unknown_position_text("P"), "unknown position: P");
  EXPECT_EQ(unknown_position_text("c"), "unknown position: c");
}

TEST(PhaseText, RoundTripsInCycleOrder) {
  const char* const order[] = {"preseason",          "regular_season", "postseason",
                               "postseason_wrap",    "program_investment", "roster_attrition",
                               "recruiting",         "class_rankings", "development"};
  // The index doubles as the expected enumerator number, so the list has to stay in the order of
  // the cycle, from preseason at 0 to development at 8.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(order[i]);
    const auto p = parse_phase(order[i]);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(static_cast<int>(*p), i);
    EXPECT_EQ(phase_text(*p), order[i]);
  }
  for (const char* text : kNearMisses) EXPECT_FALSE(parse_phase(text).has_value()) << text;
  // The quotes keep an empty text visible in the message; the position and grade messages print
  // the text bare after a colon.
  EXPECT_EQ(unknown_phase_text(""), "unknown phase ''");
  EXPECT_EQ(unknown_phase_text("offseason"), "unknown phase 'offseason'");
}

// Depths 1 to 4 share text and number with the finishes, but the fifth step does not: "final" is a
// stage and no finish, "finals" is a finish and no stage. Mixing up the two parsers shows on
// exactly these rows.
TEST(BracketStageAndFinish, StageIsFinalButFinishIsFinals) {
  struct Case {
    const char* text;
    int depth;   // 0: no stage
    int finish;  // what parse_finish gives, -1 for no finish
  };
  const Case cases[] = {
      {"conference", 1, 1}, {"regional", 2, 2}, {"super", 3, 3}, {"cws", 4, 4},
      {"final", 5, -1},     {"finals", 0, 5},   {"champion", 0, 6}, {"none", 0, 0},
      {"regular", 0, -1},   {"Final", 0, -1},   {"", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The stage parser returns a plain depth, with 0 for a text that is no stage, so there is no
    // optional to test.
    EXPECT_EQ(parse_bracket_stage(c.text), c.depth);
    const auto f = parse_finish(c.text);
    // A missing finish is mapped to -1 because 0 is taken: it is the real finish "none".
    EXPECT_EQ(f ? static_cast<int>(*f) : -1, c.finish);
    // Depth 0 belongs to no stage, so only positive depths are cast back to the enumeration.
    if (c.depth > 0) {
      EXPECT_EQ(bracket_stage_text(static_cast<BracketStage>(c.depth)), c.text);
    }
    if (f) {
      EXPECT_EQ(finish_text(*f), c.text);
    }
  }
  // The furthest stage reached becomes the finish of the same number.
  EXPECT_EQ(finish_from_depth(0), SeasonFinish::none);
  EXPECT_EQ(finish_from_depth(5), SeasonFinish::finals);
  // The whole path in one line: the stage final has depth 5, depth 5 gives the finish finals, and
  // its text gains the "s".
  EXPECT_EQ(finish_text(finish_from_depth(stage_depth(BracketStage::final))), "finals");
}

// A lower number is a better grade: "A+" is 0 and "D-" is 11, so code that compares grades by
// number must treat the smaller one as better.
TEST(GradeText, TwelveStepsBestFirst) {
  const char* const order[] = {"A+", "A", "A-", "B+", "B", "B-",
                               "C+", "C", "C-", "D+", "D", "D-"};
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(order[i]);
    const auto g = parse_grade(order[i]);
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(static_cast<int>(*g), i);
    EXPECT_EQ(grade_text(*g), order[i]);
  }
  for (const char* text : kNearMisses) EXPECT_FALSE(parse_grade(text).has_value()) << text;
  // The shared list has a trailing blank after a plain letter only; this adds one after a sign.
  EXPECT_FALSE(parse_grade("A+ ").has_value());
  EXPECT_EQ(unknown_grade_text("E"), "unknown grade: E");
  EXPECT_EQ(unknown_grade_text("a+"), "unknown grade: a+");
}

TEST(ConferenceTournamentsText, RoundTripsAndRejectsCase) {
  const char* const order[] = {"standard", "four_team", "none"};
  for (int i = 0; i < 3; ++i) {
    const auto c = parse_conference_tournaments(order[i]);
    ASSERT_TRUE(c.has_value()) << order[i];
    EXPECT_EQ(static_cast<int>(*c), i);
    EXPECT_EQ(conference_tournaments_text(*c), order[i]);
  }
  for (const char* text : kNearMisses) {
    EXPECT_FALSE(parse_conference_tournaments(text).has_value()) << text;
  }
  // Only the underscore spelling is accepted; a hyphen in its place is refused.
  EXPECT_FALSE(parse_conference_tournaments("four-team").has_value());
}

// The numbers 0 to 6 follow this list. Instead of the shared near misses, two texts of its own are
// refused: an award that does not exist and a known one with capitals.
TEST(AwardKindText, RoundTripsInStoredOrder) {
  const char* const order[] = {"player_of_year", "pitcher_of_year", "freshman_of_year",
                               "all_american",   "all_conference",  "gold_glove",
                               "silver_slugger"};
  for (int i = 0; i < 7; ++i) {
    const auto k = parse_award_kind(order[i]);
    ASSERT_TRUE(k.has_value()) << order[i];
    EXPECT_EQ(static_cast<int>(*k), i);
    EXPECT_EQ(award_kind_text(*k), order[i]);
  }
  EXPECT_FALSE(parse_award_kind("coach_of_year").has_value());
  EXPECT_FALSE(parse_award_kind("Gold_Glove").has_value());
}

// The first argument is the program and the second the recruit, except in over_open_slots, where
// the picks tried (3) and the open slots (2) follow the program.
TEST(SigningPickErrorText, NamesTheProgram) {
  EXPECT_EQ(format_signing_pick_error(SigningPickError::not_leading(12, 340)),
            "program 12 does not lead recruit 340");
  EXPECT_EQ(format_signing_pick_error(SigningPickError::over_open_slots(12, 3, 2)),
            "program 12 tried to sign 3 with 2 open slots");
  EXPECT_EQ(format_signing_pick_error(SigningPickError::listed_twice(12, 340)),
            "program 12 listed recruit 340 twice");
  // The recruit id 9,000,000,000 does not fit in 32 bits, so a narrower field or conversion on the
  // way to the text would change the number; the program id keeps its minus sign.
  EXPECT_EQ(format_signing_pick_error(SigningPickError::not_leading(-5, 9'000'000'000)),
            "program -5 does not lead recruit 9000000000");
}

}  // namespace
}  // namespace hm::engine
