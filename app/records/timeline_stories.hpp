// The words of the history timeline's stories: each story candidate of a year as a label
// and a title, and the record-book stories of players who beat a single-season mark.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/json/object.hpp>

#include "engine/history/season_stories.hpp"
#include "engine/naming.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

struct TimelineStory {
  std::string label;
  std::string title;
  std::optional<std::string> detail;  // record-book stories only
  std::optional<std::int64_t> program_id;
  std::optional<std::int64_t> player_id;  // record-book stories only
};

struct ProgramName {
  std::string school;
  std::string conference;  // abbreviation
};
using ProgramNames = std::unordered_map<std::int64_t, ProgramName>;

// A missing program reads as an empty school and conference.
TimelineStory render_story(const engine::StoryCandidate& story, std::int32_t year,
                           const ProgramNames& names, const engine::Naming& naming);

// "second" to "tenth", otherwise the number with its suffix (1st, 11th, 22nd, 0th).
std::string ordinal_word(std::uint32_t n);

struct RecordBreak {
  double value = 0;
  std::int32_t year = 0;
  std::int32_t old_year = 0;
  double old_value = 0;
  bool operator==(const RecordBreak&) const = default;
};

// (year, value) pairs by year. The first three years only set the mark; a later value
// strictly above it breaks it and becomes the mark.
std::vector<RecordBreak> find_record_breaks(const std::vector<std::pair<std::int32_t, double>>& marks);

struct SeasonBest {
  std::int64_t year = 0;
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::int32_t value = 0;
};
SeasonBest read_season_best(SQLite::Statement& row);

// Year to its "Record book" stories, in the order of the record-book stats. A holder whose
// player or program row is gone is left out.
std::map<std::int64_t, std::vector<TimelineStory>> record_book_stories(SQLite::Database& db);

boost::json::object serialize_timeline_story(const TimelineStory& story);

}  // namespace hm::app
