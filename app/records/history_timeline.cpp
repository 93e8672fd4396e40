/*
 * Builds the league's history from the stored season rows, grouped by year and walked from the
 * newest back. Awards, record-book stories, program names and the season index are loaded once
 * before the walk, and each year then picks out its own part. Standings are found by finish or
 * rank among the year's rows, and stories are rendered from the candidates for that year. The
 * serializer turns the finished years into JSON without reading the database.
 */
#include "app/records/history_timeline.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"
#include "app/history/season_standing_json.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/naming_store.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

using engine::SeasonFinish;

// Stands in for a missing RPI rank when sorting, so that unranked programs come after those ranked
// better than 999.
constexpr std::uint32_t kNoRank = 999;

// Each comparison counts as 0 or 1, so the two sums are the games the champion won and lost,
// whether at home or away. Games without a score are not counted.
constexpr const char* kFinalSeriesSql =
    "SELECT SUM((g.home_id = b.champion_id AND g.home_runs > g.away_runs) OR (g.away_id = "
    "b.champion_id AND g.away_runs > g.home_runs)),\n"
    "SUM((g.home_id = b.champion_id AND g.home_runs < g.away_runs) OR (g.away_id = b.champion_id "
    "AND g.away_runs < g.home_runs))\n"
    "FROM games g JOIN brackets b ON b.id = g.bracket_id\n"
    "WHERE b.year = ?1 AND b.stage = 'final' AND g.home_runs IS NOT NULL";

std::optional<std::string> final_series(SQLite::Statement& query, std::int64_t year) {
  // The statement is shared by the years, so it must be reset before a new year can be bound.
  query.reset();
  query.bind(1, year);
  if (!query.executeStep()) return std::nullopt;
  const std::optional<std::uint32_t> won = season_columns::optional_u32(query, 0);
  // A SUM over no rows still gives one row, holding null, so a year without played final games is
  // noticed here and not by the step above.
  if (!won) return std::nullopt;
  const std::uint32_t lost = season_columns::optional_u32(query, 1).value_or(0);
  return std::to_string(*won) + "-" + std::to_string(lost);
}

// Returns a copy of the first match in the order of the rows, or nothing when none passes the
// test.
template <class Test>
std::optional<SeasonStanding> first_where(const std::vector<const HistorySeason*>& rows, Test test) {
  for (const HistorySeason* row : rows) {
    if (test(*row)) return row->standing;
  }
  return std::nullopt;
}

// The labels are compared as text and must match what render_story writes. A story whose label is
// changed there no longer counts as a leading one.
bool leads_year(const TimelineStory& s) {
  return s.label == "National champion" || s.label == "Wire to wire" || s.label == "Preseason No. 1";
}

}  // namespace

std::vector<TimelineYear> build_history_timeline(SQLite::Database& db) {
  const std::vector<HistorySeason> rows = load_history_seasons(db);
  std::vector<engine::SeasonOutcome> outcomes;
  outcomes.reserve(rows.size());
  // Each program named as in its most recent season (the conference of a conference run).
  ProgramNames names;
  std::unordered_map<std::int64_t, std::int32_t> named_in;
  std::map<std::int64_t, std::vector<const HistorySeason*>> by_year;
  for (const HistorySeason& row : rows) {
    outcomes.push_back(row.season);
    const auto [year, fresh] = named_in.try_emplace(row.standing.program_id, row.season.year);
    // The newest season decides the name whatever the order of the rows: after 2030, a row of 2028
    // changes nothing and one of 2031 replaces it.
    if (fresh || row.season.year >= year->second) {
      year->second = row.season.year;
      names[row.standing.program_id] = {row.standing.school, row.standing.conference};
    }
    // These pointers lead into rows, which must not grow or move while the timeline is built.
    by_year[row.season.year].push_back(&row);
  }

  std::map<std::int64_t, std::vector<AwardEntry>> awards_by_year;
  for (AwardEntry& e : load_award_entries(db, AwardTable::awards, AwardFilter::national_singles, {})) {
    awards_by_year[e.year].push_back(std::move(e));
  }
  std::map<std::int64_t, std::vector<TimelineStory>> records = record_book_stories(db);
  SQLite::Statement series(db, kFinalSeriesSql);
  const engine::Naming naming = load_naming(db);
  const engine::SeasonIndex index = engine::index_seasons_by_program(outcomes);

  std::vector<TimelineYear> out;
  out.reserve(by_year.size());
  // The map is in ascending year, so walking it backwards gives the newest first.
  for (auto it = by_year.rbegin(); it != by_year.rend(); ++it) {
    const std::int64_t year = it->first;
    const std::vector<const HistorySeason*>& year_rows = it->second;
    TimelineYear& y = out.emplace_back();
    y.year = year;

    std::vector<const HistorySeason*> field;
    std::copy_if(year_rows.begin(), year_rows.end(), std::back_inserter(field),
                 [](const HistorySeason* r) { return engine::reached_cws(r->standing.finish); });
    // A later value of SeasonFinish sorts first, then the better RPI rank. The sort is stable, so
    // programs equal in both stay in the order they were loaded.
    std::stable_sort(field.begin(), field.end(), [](const HistorySeason* a, const HistorySeason* b) {
      if (a->standing.finish != b->standing.finish) return a->standing.finish > b->standing.finish;
      return a->standing.rpi_rank.value_or(kNoRank) < b->standing.rpi_rank.value_or(kNoRank);
    });

    y.champion = first_where(year_rows, [](const HistorySeason& r) {
      return r.standing.finish == SeasonFinish::champion;
    });
    // The query counts from the champion's side, so it is asked just for years that have one.
    if (y.champion) y.final_series = final_series(series, year);

    for (const engine::StoryCandidate& c : engine::build_season_stories(index, static_cast<std::int32_t>(year))) {
      y.stories.push_back(render_story(c, static_cast<std::int32_t>(year), names, naming));
    }
    if (auto found = records.find(year); found != records.end()) {
      // Record-book stories go in after the unbroken run of leading stories at the front. If the
      // first is "National champion" and the second has some other label, they start in second
      // place; with no leading story they open the list.
      const auto lead = std::find_if_not(y.stories.begin(), y.stories.end(), leads_year);
      y.stories.insert(lead, found->second.begin(), found->second.end());
    }

    y.runner_up = first_where(year_rows, [](const HistorySeason& r) {
      return r.standing.finish == SeasonFinish::finals;
    });
    for (const HistorySeason* r : field) y.omaha.push_back(r->standing);
    // An empty rank does not equal 1, so unranked programs are passed over without a check of
    // their own.
    y.rpi_top = first_where(year_rows, [](const HistorySeason& r) { return r.standing.rpi_rank == 1u; });
    y.preseason_top =
        first_where(year_rows, [](const HistorySeason& r) { return r.season.preseason_rank == 1u; });
    if (auto found = awards_by_year.find(year); found != awards_by_year.end()) {
      // Each year is visited once, so its awards can be moved out of the map.
      y.awards = std::move(found->second);
    }
  }
  return out;
}

// A missing standing is handed on as a null pointer, and lists with nothing in them are still
// written, as empty arrays.
json::array serialize_timeline(const std::vector<TimelineYear>& years) {
  json::array out;
  for (const TimelineYear& y : years) {
    json::object o;
    o["year"] = y.year;
    serialize_optional_standing(o, "champion", y.champion ? &*y.champion : nullptr);
    serialize_optional_standing(o, "runner_up", y.runner_up ? &*y.runner_up : nullptr);
    o["final_series"] = optional_json(y.final_series);
    json::array omaha;
    for (const SeasonStanding& s : y.omaha) omaha.push_back(serialize_season_standing(s));
    o["omaha"] = std::move(omaha);
    serialize_optional_standing(o, "rpi_top", y.rpi_top ? &*y.rpi_top : nullptr);
    serialize_optional_standing(o, "preseason_top", y.preseason_top ? &*y.preseason_top : nullptr);
    o["awards"] = serialize_award_entry(y.awards);
    json::array stories;
    for (const TimelineStory& s : y.stories) stories.push_back(serialize_timeline_story(s));
    o["stories"] = std::move(stories);
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
