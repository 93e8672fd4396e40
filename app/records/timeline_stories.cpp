/*
 * Puts the timeline's stories into words from two sources. Story candidates go through
 * render_story, which looks up the program's names and lets a visitor choose the sentence for the
 * candidate's type. Record-book stories are built from the season_bests table: each statistic's
 * values are sorted by year, find_record_breaks picks the seasons that beat the standing mark, and
 * a second query names the holder. Both paths yield the same TimelineStory, which
 * serialize_timeline_story turns into JSON.
 */
#include "app/records/timeline_stories.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json/value.hpp>

#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "engine/ordinal.hpp"
#include "engine/stats/record_book_stats.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

using engine::SeasonFinish;
namespace story = engine::story;

// Drops any fraction toward zero, so 41.9 would read "41". The season bests are read as integers,
// so nothing is lost for them.
std::string whole(double v) { return std::to_string(static_cast<std::int64_t>(v)); }

// "an eighth", "a third", "an 11th".
std::string with_article(const std::string& ordinal) {
  return std::string(engine::indefinite_article(ordinal)) + " " + ordinal;
}

// The visitor for std::visit, with one call operator for each story type; a new type in the
// variant does not compile until it has one here. It holds references, so the names and the naming
// must outlive the visit.
struct Renderer {
  std::int32_t year;
  const ProgramName& name;
  const engine::Naming& naming;

  // Stories made here are about a program alone, so the detail and the player stay empty.
  TimelineStory make(std::int64_t program, std::string label, std::string title) const {
    return {std::move(label), std::move(title), std::nullopt, program, std::nullopt};
  }
  const std::string& school() const { return name.school; }

  // The order of the tests decides which fact makes the headline: a running streak first, then a
  // cluster of recent titles, then the end of a long wait, then the plain count. A third title in
  // a row therefore reads as a streak even when recent_titles is 3 as well.
  TimelineStory operator()(const story::NationalChampion& c) const {
    std::string title;
    if (c.streak >= 3) {
      title = school() + " wins " + with_article(ordinal_word(c.streak)) + " straight national title";
    } else if (c.streak == 2) {
      title = school() + " repeats as national champion";
    } else if (c.recent_titles >= 3) {
      // Reached only with a streak below two: titles in 2026, 2028 and 2030 with recent_titles at
      // 3 give "wins its third title in five seasons".
      title = school() + " wins its " + ordinal_word(c.recent_titles) + " title in five seasons";
    } else if (c.previous_title && year - *c.previous_title >= 5) {
      // With a previous title in 2025, a win in 2030 is exactly five years on and reads "first
      // since 2025"; with one in 2026 the gap is four and the plain count is used.
      title = school() + " wins its " + ordinal_word(c.titles) + " title, first since " +
              std::to_string(*c.previous_title);
    } else if (c.titles <= 1) {
      // Catches the first title before the count is put into words, since ordinal_word would give
      // "1st" for it.
      title = school() + " wins the national title";
    } else {
      title = school() + " wins its " + ordinal_word(c.titles) + " national title";
    }
    return make(c.program_id, "National champion", std::move(title));
  }
  TimelineStory operator()(const story::WireToWire& s) const {
    return make(s.program_id, "Wire to wire", "Preseason No. 1 " + school() + " finishes the job");
  }
  TimelineStory operator()(const story::PreseasonNo1& s) const {
    // A regional finish has its own wording; any other finish takes the second one.
    return make(s.program_id, "Preseason No. 1",
                school() + (s.finish == SeasonFinish::regional ? " goes out in the regionals"
                                                               : " misses the tournament"));
  }
  TimelineStory operator()(const story::LongShot& s) const {
    const std::string from = " from No. " + std::to_string(s.rpi_rank) + " in the RPI";
    std::string title;
    if (s.finish == SeasonFinish::finals) {
      title = school() + " reaches the finals" + from;
    } else if (s.finish == SeasonFinish::champion) {
      title = school() + " wins it all" + from;
    } else {
      // series_trip goes in as it stands, with no article added, while the series name in the next
      // story gets "the" in front.
      title = school() + " reaches " + naming.series_trip + from;
    }
    return make(s.program_id, "Long shot", std::move(title));
  }
  TimelineStory operator()(const story::ChampionshipReturn& s) const {
    return make(s.program_id, "Championship return",
                school() + " reaches the " + naming.series + " for the first time in " +
                    std::to_string(s.drought) + " seasons");
  }
  TimelineStory operator()(const story::DroughtOver& s) const {
    return make(s.program_id, "Drought over",
                school() + " makes the tournament for the first time in " +
                    std::to_string(s.drought) + " seasons");
  }
  TimelineStory operator()(const story::ConferenceRun& s) const {
    return make(s.program_id, "Conference run",
                school() + " wins " + with_article(ordinal_word(s.streak)) + " straight " +
                    name.conference + " title");
  }
  TimelineStory operator()(const story::StreakOver& s) const {
    return make(s.program_id, "Streak over",
                school() + " misses the tournament after " + std::to_string(s.trips) +
                    " straight trips");
  }
  TimelineStory operator()(const story::BestRecord& s) const {
    return make(s.program_id, "Best record",
                school() + " goes " + std::to_string(s.w) + "-" + std::to_string(s.l));
  }
  TimelineStory operator()(const story::OnTheRise& s) const {
    return make(s.program_id, "On the rise",
                school() + " climbs from " + std::to_string(s.prestige_before) + " to " +
                    std::to_string(s.prestige_after) + " prestige");
  }
};

}  // namespace

TimelineStory render_story(const engine::StoryCandidate& candidate, std::int32_t year,
                           const ProgramNames& names, const engine::Naming& naming) {
  // Static so that the renderer's reference stays valid when the program is not in the map. Both
  // arms of the conditional below are const lvalues of one type, so the map's entry is referred to
  // and not copied.
  static const ProgramName kUnknown;
  const auto found = names.find(engine::story_program(candidate));
  const Renderer render{year, found == names.end() ? kUnknown : found->second, naming};
  return std::visit(render, candidate);
}

std::string ordinal_word(std::uint32_t n) {
  static constexpr std::array<std::string_view, 9> kWords = {
      "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth", "tenth"};
  // The table starts at "second", hence the shift by two: 2 takes index 0 and 10 takes index 8,
  // the last.
  if (n >= 2 && n <= 10) return std::string(kWords[n - 2]);
  return engine::ordinal_number(n);
}

// Expects the pairs sorted by year. With 30, 35, 33, 35, 38, 40 for 2020 to 2025, the first three
// set the mark at 35 from 2021; the 35 of 2023 only ties it; 38 in 2024 breaks the mark of 2021,
// and 40 in 2025 breaks the 38 of 2024.
std::vector<RecordBreak> find_record_breaks(const std::vector<std::pair<std::int32_t, double>>& marks) {
  constexpr std::size_t kSettingYears = 3;
  std::vector<RecordBreak> out;
  // With three entries or fewer there is nothing left to break the mark, and the loop below may
  // index the first three without a check.
  if (marks.size() <= kSettingYears) return out;
  std::pair<std::int32_t, double> mark = marks[0];
  for (std::size_t i = 1; i < kSettingYears; ++i) {
    // Strictly greater, so of two equal values the earlier year keeps the mark.
    if (marks[i].second > mark.second) mark = marks[i];
  }
  for (std::size_t i = kSettingYears; i < marks.size(); ++i) {
    if (marks[i].second <= mark.second) continue;
    out.push_back({marks[i].second, marks[i].first, mark.first, mark.second});
    mark = marks[i];
  }
  return out;
}

// The column numbers follow the select list in record_book_stories: year, player, program, value.
// The two must change together.
SeasonBest read_season_best(SQLite::Statement& row) {
  return {column_i64(row, 0), column_i64(row, 1), column_i64(row, 2), season_columns::i32(row, 3)};
}

std::map<std::int64_t, std::vector<TimelineStory>> record_book_stories(SQLite::Database& db) {
  SQLite::Statement bests(db, "SELECT year, player_id, program_id, value FROM season_bests WHERE stat = ?1");
  // Joins the player and the program without a condition between them, so a row comes back only
  // when both ids exist.
  SQLite::Statement holder(db,
                           "SELECT p.first_name || ' ' || p.last_name, g.school FROM players p, "
                           "programs g WHERE p.id = ?1 AND g.id = ?2");
  std::map<std::int64_t, std::vector<TimelineStory>> out;
  for (const engine::RecordBookStat& stat : engine::record_book_stats) {
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so the reset
    // comes first for each statistic.
    bests.reset();
    bests.bind(1, std::string(stat.key));
    std::vector<SeasonBest> rows;
    while (bests.executeStep()) rows.push_back(read_season_best(bests));

    std::vector<std::pair<std::int32_t, double>> marks;
    marks.reserve(rows.size());
    for (const SeasonBest& r : rows) marks.emplace_back(static_cast<std::int32_t>(r.year), r.value);
    // The query has no ORDER BY, and the mark only makes sense walked by year. Stable sorting
    // keeps rows of one year in the order they were read.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    for (const RecordBreak& b : find_record_breaks(marks)) {
      // A break carries only years and values, so its holder is looked up by year in the rows,
      // which kept the query's order. The year came from these rows, so the search finds one, the
      // first if there are several.
      const auto row = std::find_if(rows.begin(), rows.end(),
                                    [&](const SeasonBest& r) { return r.year == b.year; });
      holder.reset();
      holder.bind(1, row->player_id);
      holder.bind(2, row->program_id);
      // Only the story is dropped. The breaks are already worked out, so the next one still quotes
      // this value as its old mark.
      if (!holder.executeStep()) continue;
      TimelineStory s;
      s.label = "Record book";
      s.title = column_text(holder, 0) + " sets the season " + std::string(stat.label) +
                " record with " + whole(b.value);
      // Reads like "School · old mark 41, 2029".
      s.detail = column_text(holder, 1) + " \u00b7 old mark " + whole(b.old_value) + ", " +
                 std::to_string(b.old_year);
      s.program_id = row->program_id;
      s.player_id = row->player_id;
      // The outer loop goes by statistic, so a year's stories line up in that order while the map
      // sorts the years.
      out[b.year].push_back(std::move(s));
    }
  }
  return out;
}

// All five keys are written for every story, whether or not the optional ones hold a value.
json::object serialize_timeline_story(const TimelineStory& s) {
  json::object o;
  o["label"] = s.label;
  o["title"] = s.title;
  o["detail"] = optional_json(s.detail);
  o["program_id"] = optional_json(s.program_id);
  o["player_id"] = optional_json(s.player_id);
  return o;
}

}  // namespace hm::app
