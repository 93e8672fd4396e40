/*
 * Checks the wording of timeline stories and the search for broken records. The title tests build
 * a story value by hand, pass it to render_story with a year, a table of program names and a
 * naming, and compare the text with a literal. The ordinal helper and find_record_breaks are
 * called directly with plain numbers, so no database or played season is needed.
 */
#include "app/records/timeline_stories.hpp"

#include <gtest/gtest.h>

namespace hm::app {
namespace {

namespace st = engine::story;
using F = engine::SeasonFinish;

// Program 1 is the sole entry, with the name and the conference text that titles print. Other ids
// have no name here, which the last check of OtherStoryTexts relies on.
const ProgramNames kNames = {{1, {"Tech", "BIG"}}};

// The champion cases are told from 2035, so a last title in 2034 lies one season back.
std::string title(const engine::StoryCandidate& c, std::int32_t year = 2035) {
  return render_story(c, year, kNames, engine::default_naming()).title;
}

// A run of titles takes precedence in the wording: {1, 2034, 5, 2, 2} is a fifth title, yet it
// reads as a repeat. Without a run, three titles within five seasons come before the plain count.
TEST(TimelineStories, NationalChampionTitlesByRule) {
  struct Case {
    st::NationalChampion story;
    const char* title;
  };
  const Case cases[] = {
      {{1, std::nullopt, 1, 1, 1}, "Tech wins the national title"},
      {{1, 2031, 2, 1, 2}, "Tech wins its second national title"},           // four seasons on
      {{1, 2030, 2, 1, 1}, "Tech wins its second title, first since 2030"},  // five seasons on
      {{1, 2034, 3, 3, 3}, "Tech wins a third straight national title"},
      {{1, 2034, 8, 8, 5}, "Tech wins an eighth straight national title"},
      {{1, 2034, 11, 11, 5}, "Tech wins an 11th straight national title"},
      {{1, 2034, 12, 12, 5}, "Tech wins a 12th straight national title"},
      {{1, 2034, 5, 2, 2}, "Tech repeats as national champion"},
      {{1, 2033, 3, 1, 3}, "Tech wins its third title in five seasons"},
      {{1, 2020, 12, 1, 1}, "Tech wins its 12th title, first since 2020"},
  };
  for (const Case& c : cases) EXPECT_EQ(title(c.story), c.title);
}

TEST(TimelineStories, OtherStoryTexts) {
  const engine::Naming naming = engine::default_naming();
  struct Case {
    engine::StoryCandidate story;
    const char* label;
    const char* title;
  };
  // The article follows the sound of the number: 8, 11 and 18 take "an", 21 takes "a".
  const Case cases[] = {
      {st::WireToWire{1}, "Wire to wire", "Preseason No. 1 Tech finishes the job"},
      {st::PreseasonNo1{1, F::regional}, "Preseason No. 1", "Tech goes out in the regionals"},
      {st::PreseasonNo1{1, F::conference}, "Preseason No. 1", "Tech misses the tournament"},
      {st::LongShot{1, 31, F::cws}, "Long shot", "Tech reaches Championship Series from No. 31 in the RPI"},
      {st::LongShot{1, 40, F::finals}, "Long shot", "Tech reaches the finals from No. 40 in the RPI"},
      {st::LongShot{1, 26, F::champion}, "Long shot", "Tech wins it all from No. 26 in the RPI"},
      {st::ChampionshipReturn{1, 9}, "Championship return",
       "Tech reaches the Championship Series for the first time in 9 seasons"},
      {st::DroughtOver{1, 12}, "Drought over", "Tech makes the tournament for the first time in 12 seasons"},
      {st::ConferenceRun{1, 4}, "Conference run", "Tech wins a fourth straight BIG title"},
      {st::ConferenceRun{1, 8}, "Conference run", "Tech wins an eighth straight BIG title"},
      {st::ConferenceRun{1, 11}, "Conference run", "Tech wins an 11th straight BIG title"},
      {st::ConferenceRun{1, 18}, "Conference run", "Tech wins an 18th straight BIG title"},
      {st::ConferenceRun{1, 21}, "Conference run", "Tech wins a 21st straight BIG title"},
      {st::StreakOver{1, 8}, "Streak over", "Tech misses the tournament after 8 straight trips"},
      {st::BestRecord{1, 48, 9}, "Best record", "Tech goes 48-9"},
      {st::OnTheRise{1, 41, 52}, "On the rise", "Tech climbs from 41 to 52 prestige"},
  };
  for (const Case& c : cases) {
    const TimelineStory s = render_story(c.story, 2035, kNames, naming);
    EXPECT_EQ(s.label, c.label);
    EXPECT_EQ(s.title, c.title);
    EXPECT_EQ(s.program_id, 1);
    EXPECT_FALSE(s.player_id);
    EXPECT_FALSE(s.detail);
  }
  // The series wording comes from the naming passed in, so changing a copy alters the title while
  // the story stays the same.
  engine::Naming renamed = naming;
  renamed.series_trip = "Omaha";
  EXPECT_EQ(render_story(st::LongShot{1, 31, F::cws}, 2035, kNames, renamed).title,
            "Tech reaches Omaha from No. 31 in the RPI");
  // Program 2 is not in kNames: its name comes out empty and the leading space stays.
  EXPECT_EQ(render_story(st::BestRecord{2, 1, 0}, 2035, kNames, naming).title, " goes 1-0");
}

TEST(TimelineStories, OrdinalWords) {
  // 2, 3 and 10 are spelled out, but 1 is not. Larger numbers take their suffix from the last
  // digit, except that endings such as 11 and 12 keep "th", also in 111 and 112.
  const std::pair<std::uint32_t, const char*> cases[] = {
      {0, "0th"},    {1, "1st"},    {2, "second"}, {3, "third"},  {10, "tenth"},  {11, "11th"},
      {12, "12th"},  {13, "13th"},  {21, "21st"},  {22, "22nd"},  {23, "23rd"},   {101, "101st"},
      {111, "111th"}, {112, "112th"}, {124, "124th"}};
  for (const auto& [n, word] : cases) EXPECT_EQ(ordinal_word(n), word) << n;
}

TEST(TimelineStories, RecordBreaksAfterThreeSettingYears) {
  using Marks = std::vector<std::pair<std::int32_t, double>>;
  // Three rising years give no break, because they set the first mark.
  EXPECT_TRUE(find_record_breaks({{2027, 1}, {2028, 5}, {2029, 9}}).empty());
  // The first mark is 25 from 2028. 30 in 2030 beats it, 30 in 2031 merely equals the new mark and
  // is no break, and 31 in 2032 beats the mark of 2030.
  EXPECT_EQ(find_record_breaks(
                Marks{{2027, 20}, {2028, 25}, {2029, 22}, {2030, 30}, {2031, 30}, {2032, 31}}),
            (std::vector<RecordBreak>{{30, 2030, 2028, 25}, {31, 2032, 2030, 30}}));
  // A tie among the setting years keeps the earlier year.
  EXPECT_EQ(find_record_breaks(Marks{{2027, 25}, {2028, 25}, {2029, 20}, {2030, 26}}),
            (std::vector<RecordBreak>{{26, 2030, 2027, 25}}));
}

}  // namespace
}  // namespace hm::app
