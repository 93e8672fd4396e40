// The storylines of one closed year, found from every program's season history: the
// champion and its title history, the preseason No. 1, long shots, ended droughts and
// streaks, conference runs, the best record and the biggest prestige climb. Pure: reads
// no table, draws nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/history/season_outcome.hpp"

namespace hm::engine {

// The caller's seasons by program, each list newest first. Refers to the caller's records,
// which must outlive the index.
struct SeasonIndex {
  bool has_seasons = false;
  std::int32_t first_year = 0;  // smallest year of any season; meaningless without seasons
  std::unordered_map<std::int64_t, std::vector<const SeasonOutcome*>> by_program;
};

SeasonIndex index_seasons_by_program(const std::vector<SeasonOutcome>& seasons);

namespace story {

struct NationalChampion {
  std::int64_t program_id = 0;
  std::optional<std::int32_t> previous_title;  // year of the latest earlier title
  std::uint32_t titles = 0;                    // up to and including this one
  std::uint32_t streak = 0;                    // consecutive titles ending now
  std::uint32_t recent_titles = 0;             // titles in the five seasons ending now
  bool operator==(const NationalChampion&) const = default;
};
struct WireToWire {
  std::int64_t program_id = 0;
  bool operator==(const WireToWire&) const = default;
};
struct PreseasonNo1 {
  std::int64_t program_id = 0;
  SeasonFinish finish = SeasonFinish::none;  // none, conference or regional
  bool operator==(const PreseasonNo1&) const = default;
};
struct LongShot {
  std::int64_t program_id = 0;
  std::uint32_t rpi_rank = 0;
  SeasonFinish finish = SeasonFinish::cws;  // cws, finals or champion
  bool operator==(const LongShot&) const = default;
};
struct ChampionshipReturn {
  std::int64_t program_id = 0;
  std::uint32_t drought = 0;
  bool operator==(const ChampionshipReturn&) const = default;
};
struct DroughtOver {
  std::int64_t program_id = 0;
  std::uint32_t drought = 0;
  bool operator==(const DroughtOver&) const = default;
};
struct ConferenceRun {
  std::int64_t program_id = 0;
  std::uint32_t streak = 0;
  bool operator==(const ConferenceRun&) const = default;
};
struct StreakOver {
  std::int64_t program_id = 0;
  std::uint32_t trips = 0;
  bool operator==(const StreakOver&) const = default;
};
struct BestRecord {
  std::int64_t program_id = 0;
  std::uint32_t w = 0, l = 0;
  bool operator==(const BestRecord&) const = default;
};
struct OnTheRise {
  std::int64_t program_id = 0;
  std::int64_t prestige_before = 0, prestige_after = 0;
  bool operator==(const OnTheRise&) const = default;
};

}  // namespace story

using StoryCandidate =
    std::variant<story::NationalChampion, story::WireToWire, story::PreseasonNo1, story::LongShot,
                 story::ChampionshipReturn, story::DroughtOver, story::ConferenceRun,
                 story::StreakOver, story::BestRecord, story::OnTheRise>;

std::int64_t story_program(const StoryCandidate& story);

// The stories of `year`, from the seasons up to that year only; in the finder's fixed
// order of kinds. Empty when no program has a season that year.
std::vector<StoryCandidate> build_season_stories(const SeasonIndex& index, std::int32_t year);

// (program id, count) pairs: count descending, then program id ascending; stable.
using ProgramCount = std::pair<std::int64_t, std::uint32_t>;
void sort_counts_desc(std::vector<ProgramCount>& pairs);

}  // namespace hm::engine
