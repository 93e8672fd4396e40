/*
 * Folds the league's season list into one all-time row per program and ranks the rows. Seasons are
 * grouped by program and put in year order before ledger_row totals them, because it takes the
 * starting values from the first season and the last title from the latest assignment. Conference
 * tournament wins are counted separately and looked up by program id, and the finished rows are
 * then sorted strongest first and serialized.
 */
#include "app/history/program_ledger.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include <boost/json/object.hpp>

#include "app/save/json_forms.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

using engine::SeasonFinish;

// Needs a non-empty list in ascending year order: front() is read unconditionally and supplies the
// school, conference and starting prestige.
LedgerRow ledger_row(std::int64_t program_id, const std::vector<const HistorySeason*>& seasons,
                     std::uint32_t conf_tourneys,
                     const std::unordered_map<std::int64_t, std::int64_t>& prestige_now) {
  const HistorySeason& first = *seasons.front();
  LedgerRow r;
  r.program_id = program_id;
  r.school = first.standing.school;
  r.conference = first.standing.conference;
  r.seasons = static_cast<std::uint32_t>(seasons.size());
  r.conf_tourneys = conf_tourneys;
  r.best = first.standing.finish;
  r.best_year = first.season.year;
  for (const HistorySeason* s : seasons) {
    const SeasonFinish f = s->standing.finish;
    r.w += s->standing.w;
    r.l += s->standing.l;
    // Each comparison adds 0 or 1. The counters are thresholds on the finish order, not exclusive
    // buckets, so one deep run can raise several of them.
    r.titles += f >= SeasonFinish::champion;
    r.finals += f >= SeasonFinish::finals;
    r.omaha += f >= SeasonFinish::cws;
    r.tourneys += f >= SeasonFinish::regional;
    r.conf_titles += s->season.conf_rank == 1;
    // Equal finishes go to the later year: the same best finish in 2031 and 2034 gives 2034. A
    // program whose seasons all finished as none gets its latest year.
    if (f > r.best || (f == r.best && s->season.year >= r.best_year)) {
      r.best = f;
      r.best_year = s->season.year;
    }
    // Later seasons overwrite earlier ones, so ascending order leaves the most recent title year.
    // It stays empty without a title.
    if (f == SeasonFinish::champion) r.last_title = s->season.year;
  }
  const auto now = prestige_now.find(program_id);
  r.prestige = now == prestige_now.end() ? 0 : now->second;
  r.prestige_start = first.season.prestige_before;
  return r;
}

}  // namespace

std::vector<LedgerRow> program_ledger_rows(
    const std::vector<HistorySeason>& seasons,
    const std::vector<ConferenceTournamentChampion>& champions,
    const std::unordered_map<std::int64_t, std::int64_t>& prestige_now) {
  std::unordered_map<std::int64_t, std::uint32_t> conf_tourneys;
  // A champion with no season in the list is counted here but gets no row, since rows are built
  // from by_program.
  for (const ConferenceTournamentChampion& c : champions) ++conf_tourneys[c.champion_id];

  // The ordered map yields programs by ascending id, which the stable sort below preserves for
  // full ties. The pointers refer into the caller's vector, which must not change meanwhile.
  std::map<std::int64_t, std::vector<const HistorySeason*>> by_program;
  for (const HistorySeason& s : seasons) by_program[s.standing.program_id].push_back(&s);

  std::vector<LedgerRow> rows;
  rows.reserve(by_program.size());
  for (auto& [program, list] : by_program) {
    std::stable_sort(list.begin(), list.end(), [](const HistorySeason* a, const HistorySeason* b) {
      return a->season.year < b->season.year;
    });
    const auto won = conf_tourneys.find(program);
    rows.push_back(ledger_row(program, list, won == conf_tourneys.end() ? 0 : won->second, prestige_now));
  }
  // std::string compares by unsigned bytes, a prefix first.
  std::stable_sort(rows.begin(), rows.end(), [](const LedgerRow& a, const LedgerRow& b) {
    // Counts are swapped between the sides to sort descending, while school is not and sorts
    // ascending. With 2 titles in a and 1 in b, the test is 1 < 2, so a goes first.
    return std::tie(b.titles, b.finals, b.omaha, b.tourneys, b.w, a.school) <
           std::tie(a.titles, a.finals, a.omaha, a.tourneys, a.w, b.school);
  });
  return rows;
}

json::array serialize_ledger_rows(const std::vector<LedgerRow>& rows) {
  json::array out;
  for (const LedgerRow& r : rows) {
    json::object o;
    o["program_id"] = r.program_id;
    o["school"] = r.school;
    o["conference"] = r.conference;
    o["seasons"] = r.seasons;
    o["w"] = r.w;
    o["l"] = r.l;
    o["titles"] = r.titles;
    o["finals"] = r.finals;
    o["omaha"] = r.omaha;
    o["tourneys"] = r.tourneys;
    o["conf_titles"] = r.conf_titles;
    o["conf_tourneys"] = r.conf_tourneys;
    serialize_finish(o, "best", r.best);
    o["best_year"] = r.best_year;
    o["last_title"] = optional_json(r.last_title);
    o["prestige"] = r.prestige;
    o["prestige_start"] = r.prestige_start;
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
