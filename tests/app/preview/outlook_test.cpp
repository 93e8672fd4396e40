/*
 * Checks the sentences written about a team before its season, one kind at a time. Each test
 * starts from a preview that yields the poll sentence alone, changes the fields behind one other
 * sentence, and compares the text or the number of sentences. The cases sit on both sides of the
 * limits at which a sentence appears, so moving a limit should break one of them.
 */
#include "app/preview/outlook.hpp"

#include <gtest/gtest.h>

#include "app/preview/season_preview.hpp"

namespace hm::app {
namespace {

// A preview that says only the poll sentence: units in the middle of the pack, no
// returning share, no riser, an easy schedule.
SeasonPreview quiet_preview() {
  SeasonPreview p;
  p.poll_rank = 14;
  p.conf_poll_rank = 3;
  p.conference = "XYZ";
  for (std::string_view label : {"Lineup", "Defense", "Rotation", "Bullpen"}) {
    p.units.push_back({label, 50.0, 60, 3, std::nullopt});
  }
  return p;
}

// Ranks are given in the order the units were added: Lineup, Defense, Rotation, Bullpen.
void set_ranks(SeasonPreview& p, std::array<std::uint32_t, 4> ranks) {
  for (std::size_t i = 0; i < 4; ++i) p.units[i].national = ranks[i];
}

TEST(Outlook, PollSentenceNamesTheRankAndTheConferencePick) {
  struct Case {
    std::optional<std::uint32_t> rank;
    std::uint32_t pick;
    const char* text;
  };
  // Rank 25 is still named and 26 is not; a missing rank reads the same as a low one. Picks 11 to
  // 13 take "th", while 21 to 23 go back to "st", "nd" and "rd".
  const Case cases[] = {
      {14, 3, "No. 14 in the preseason poll, picked 3rd in the XYZ."},
      {25, 1, "No. 25 in the preseason poll, picked 1st in the XYZ."},
      {26, 2, "Unranked in the preseason poll, picked 2nd in the XYZ."},
      {std::nullopt, 11, "Unranked in the preseason poll, picked 11th in the XYZ."},
      {1, 12, "No. 1 in the preseason poll, picked 12th in the XYZ."},
      {1, 13, "No. 1 in the preseason poll, picked 13th in the XYZ."},
      {1, 21, "No. 1 in the preseason poll, picked 21st in the XYZ."},
      {1, 22, "No. 1 in the preseason poll, picked 22nd in the XYZ."},
      {1, 23, "No. 1 in the preseason poll, picked 23rd in the XYZ."},
  };
  for (const Case& c : cases) {
    SeasonPreview p = quiet_preview();
    p.poll_rank = c.rank;
    p.conf_poll_rank = c.pick;
    EXPECT_EQ(build_outlook(p), std::vector<std::string>{c.text});
  }
}

TEST(Outlook, UnitSentenceOnlyWhenAUnitStandsOut) {
  struct Case {
    std::array<std::uint32_t, 4> ranks;
    const char* text;  // nullptr: no unit sentence
  };
  // With the best unit at 25, a worst rank of 101 is added but 100 is not. With the best at 30
  // only the worst can be named, at 201 but not at 200. On ties the earlier unit is the best and
  // the later one the worst: Defense over Rotation at 4, Bullpen over Lineup at 143.
  const Case cases[] = {
      {{25, 60, 90, 100}, "The Lineup ranks 25th nationally."},
      {{25, 60, 90, 101}, "The Lineup ranks 25th nationally; the Bullpen, 101st."},
      {{30, 150, 180, 201}, "The Bullpen ranks 201st nationally."},
      {{30, 150, 180, 200}, nullptr},
      {{60, 4, 4, 143}, "The Defense ranks 4th nationally; the Bullpen, 143rd."},
      {{143, 4, 60, 143}, "The Defense ranks 4th nationally; the Bullpen, 143rd."},
  };
  for (const Case& c : cases) {
    SeasonPreview p = quiet_preview();
    set_ranks(p, c.ranks);
    const std::vector<std::string> out = build_outlook(p);
    if (c.text == nullptr) {
      EXPECT_EQ(out.size(), 1u);
    } else {
      ASSERT_EQ(out.size(), 2u);
      EXPECT_EQ(out[1], c.text);
    }
  }
}

TEST(Outlook, ReturningValueRiserAndSchedule) {
  struct Case {
    double share;
    std::optional<double> first_departure_war;
    const char* text;
  };
  // The share is rounded to a whole percent, 12.5 going up to 13, and a share of zero still gets
  // its sentence. A departed player is named from 1.5 WAR on, so 1.49 leaves him out.
  const Case cases[] = {
      {0.714, 3.4, "71% of last season's WAR returns. Sam Ortiz (3.4) does not."},
      {0.125, 1.5, "13% of last season's WAR returns. Sam Ortiz (1.5) does not."},
      {0.0, 1.49, "0% of last season's WAR returns."},
      {1.0, std::nullopt, "100% of last season's WAR returns."},
  };
  for (const Case& c : cases) {
    SeasonPreview p = quiet_preview();
    p.roster.war_returning = c.share;
    if (c.first_departure_war) {
      PreviewPlayer gone;
      gone.name = "Sam Ortiz";
      gone.war = c.first_departure_war;
      p.roster.departures.push_back(gone);
    }
    const std::vector<std::string> out = build_outlook(p);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], c.text);
  }

  SeasonPreview p = quiet_preview();
  p.roster.breakouts = {{7, "Leo Park", engine::Position::CF, 51, 58}};
  p.ranked_series = 4;
  // The riser comes before the schedule, and his 7 points are 58 less 51.
  EXPECT_EQ(build_outlook(p),
            (std::vector<std::string>{"No. 14 in the preseason poll, picked 3rd in the XYZ.",
                                      "Leo Park gained 7 points this offseason, to 58.",
                                      "4 series against ranked teams."}));
  p.roster.breakouts.front().after = 56;  // a gain of exactly 5 is no story
  // Three ranked series are too few for a sentence; four were enough above.
  p.ranked_series = 3;
  EXPECT_EQ(build_outlook(p).size(), 1u);
}

}  // namespace
}  // namespace hm::app
