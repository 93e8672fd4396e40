/*
 * Condenses stored program seasons into one summary per year for a single conference.
 * conference_years groups the conference's rows by year and finds that year's tournament champion,
 * year_of picks the standout programs and counts bids, and serialize_conference_years turns the
 * result into JSON. Years come out newest first, and only those with a season row appear.
 */
#include "app/history/conference_history.hpp"

#include <map>

#include <boost/json/object.hpp>

#include "app/history/season_standing_json.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

constexpr std::uint32_t kNoRank = 999;

// An unranked program compares as 999, so on equal finishes it loses to any rank below that.
std::uint32_t rank_or_999(const HistorySeason& s) { return s.standing.rpi_rank.value_or(kNoRank); }

ConferenceYear year_of(std::int64_t year, const std::vector<const HistorySeason*>& rows,
                       std::optional<std::int64_t> champion) {
  ConferenceYear y;
  y.year = year;
  const HistorySeason* deepest = nullptr;
  // The first row with conf_rank 1 is kept as regular. The champion's standing is set only if that
  // program is among these rows.
  for (const HistorySeason* row : rows) {
    if (!y.regular && row->season.conf_rank == 1) y.regular = row->standing;
    if (!y.tournament && champion && row->standing.program_id == *champion) y.tournament = row->standing;
    // Comes after the two checks above, so a program that missed the tournament can still be
    // regular or tournament.
    if (!engine::made_tournament(row->standing.finish)) continue;
    ++y.bids;
    // A later row wins a full tie.
    if (!deepest || row->standing.finish > deepest->standing.finish ||
        (row->standing.finish == deepest->standing.finish && rank_or_999(*row) <= rank_or_999(*deepest))) {
      deepest = row;
    }
  }
  if (deepest) y.deepest = deepest->standing;
  return y;
}

}  // namespace

std::vector<ConferenceYear> conference_years(const std::vector<HistorySeason>& seasons,
                                             const std::vector<ConferenceTournamentChampion>& champions,
                                             std::int64_t conference_id) {
  std::map<std::int64_t, std::int64_t> champion_of_year;
  for (const ConferenceTournamentChampion& c : champions) {
    // If a year is listed twice for the conference, the later entry replaces the earlier one.
    if (c.conference_id == conference_id) champion_of_year[c.year] = c.champion_id;
  }
  std::map<std::int64_t, std::vector<const HistorySeason*>> by_year;
  for (const HistorySeason& s : seasons) {
    // Points into `seasons`; year_of copies the standings it keeps, so the result doesn't depend
    // on that vector.
    if (s.conference_id == conference_id) by_year[s.season.year].push_back(&s);
  }
  std::vector<ConferenceYear> out;
  for (auto it = by_year.rbegin(); it != by_year.rend(); ++it) {
    const auto champion = champion_of_year.find(it->first);
    out.push_back(year_of(it->first, it->second,
                          champion == champion_of_year.end() ? std::nullopt
                                                             : std::optional(champion->second)));
  }
  return out;
}

json::array serialize_conference_years(const std::vector<ConferenceYear>& years) {
  json::array out;
  for (const ConferenceYear& y : years) {
    json::object o;
    o["year"] = y.year;
    serialize_optional_standing(o, "regular", y.regular ? &*y.regular : nullptr);
    serialize_optional_standing(o, "tournament", y.tournament ? &*y.tournament : nullptr);
    o["bids"] = y.bids;
    serialize_optional_standing(o, "deepest", y.deepest ? &*y.deepest : nullptr);
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
