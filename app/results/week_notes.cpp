/*
 * Turns a week of results into short notes. weekly_notes replays the season's scored games in day
 * order, takes the conference leaders just before the week's first game and again at the end, and
 * reports the differences along with long streaks from the same records. weekend_series_notes
 * works on its own from a rank map, which ranks_at_week_start can supply for the start of a week.
 * The last two functions take finished notes, to drop race notes that don't belong to a given race
 * and to write the list as JSON.
 */
#include "app/results/week_notes.hpp"

#include <algorithm>
#include <optional>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <boost/json.hpp>

#include "app/results/day_standings.hpp"
#include "app/results/fill_text.hpp"
#include "app/save/row_collectors.hpp"
#include "app/standings/results.hpp"
#include "engine/history/season_stories.hpp"
#include "engine/panic.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Written by weekly_notes and compared by filter_race_notes, so both must go on using this one
// constant.
constexpr std::string_view kRaceLabel = "Conference race";

RecordKey key_of(const NoteRecord& r) { return record_key(r.conf_w, r.conf_l, r.wins, r.losses); }

}  // namespace

// A single pass that keeps the best program so far for each conference. The two maps change
// together: one holds the ids to return, the other the program needed for the next comparison.
LeaderMap conference_leaders(const std::vector<NoteProgram>& programs,
                             const std::unordered_map<std::int64_t, NoteRecord>& records) {
  LeaderMap leaders;
  std::unordered_map<std::int64_t, const NoteProgram*> leader_program;
  for (const NoteProgram& p : programs) {
    const auto it = records.find(p.id);
    // A conference therefore has no leader at all until one of its programs has a conference
    // result.
    if (it == records.end() || it->second.conf_w + it->second.conf_l == 0) continue;
    const NoteRecord& r = it->second;
    const auto lead = leader_program.find(p.conference_id);
    if (lead == leader_program.end()) {
      leader_program[p.conference_id] = &p;
      leaders[p.conference_id] = p.id;
      continue;
    }
    const NoteProgram& cur = *lead->second;
    // The lookup can't fail, since the current leader passed the records check above when it was
    // chosen.
    const NoteRecord& cr = records.at(cur.id);
    // The overall record breaks a tie here whatever the promotion rule.
    int c = compare_record_keys(key_of(r), key_of(cr), true);
    // Level records go to the school first in alphabetical order, which makes the leader
    // independent of the list order unless two names are equal. In that case the one visited first
    // stays.
    if (c == 0) c = p.school < cur.school ? -1 : 0;
    // A negative result means the visited program stands ahead of the current leader.
    if (c < 0) {
      lead->second = &p;
      leaders[p.conference_id] = p.id;
    }
  }
  return leaders;
}

std::vector<WeekNote> weekly_notes(SQLite::Database& db, std::int64_t year, std::int32_t week) {
  if (week < 1 || week > engine::kRegularSeasonWeeks) return {};
  std::vector<NoteProgram> programs;
  std::unordered_map<std::int64_t, std::size_t> index;
  {
    SQLite::Statement st(db, "SELECT id, school, conference_id FROM programs ORDER BY school");
    while (st.executeStep()) {
      // The size before the push is the position the new program is about to take.
      index[st.getColumn(0).getInt64()] = programs.size();
      programs.push_back({st.getColumn(0).getInt64(), st.getColumn(1).getString(), st.getColumn(2).getInt64()});
    }
  }
  SQLite::Statement abbrevs_st(db, "SELECT id, abbrev FROM conferences");
  const auto abbrevs = collect_id_names(abbrevs_st);
  // Returns a reference into programs, which must not grow once this is in use. An id that isn't
  // in the table trips the assertion.
  const auto school_of = [&](std::int64_t id) -> const std::string& {
    const auto it = index.find(id);
    HM_ASSERT(it != index.end(), "a game's program is missing from programs");
    return programs[it->second].school;
  };

  // Days count from 0, so week 1 opens on day 0 and week 3 after two full weeks of days.
  const std::int32_t start = engine::kDaysPerWeek * (week - 1);
  SQLite::Statement games(db,
                          "SELECT day, home_id, away_id, home_runs, away_runs, conference FROM games "
                          "WHERE year = ?1 AND stage = 'regular' AND day < ?2 AND home_runs IS NOT NULL "
                          "ORDER BY day, id");
  games.bind(1, year);
  games.bind(2, engine::kDaysPerWeek * week);
  std::unordered_map<std::int64_t, NoteRecord> records;
  std::optional<LeaderMap> before;
  // The streak counts wins only and falls to 0 on a loss. won_in_week stays set after a later
  // loss, so it means something only together with the streak.
  const auto apply = [&](std::int64_t program, bool won, bool conference, bool in_week) {
    NoteRecord& r = records[program];
    if (won) {
      ++r.wins;
      ++r.streak;
      if (in_week) r.won_in_week = true;
      if (conference) ++r.conf_w;
    } else {
      ++r.losses;
      r.streak = 0;
      if (conference) ++r.conf_l;
    }
  };
  while (games.executeStep()) {
    const std::int32_t day = games.getColumn(0).getInt();
    // Must run before this game is applied, and only once, so that the snapshot holds just the
    // earlier weeks. It relies on the query's day order.
    if (day >= start && !before) before = conference_leaders(programs, records);
    const std::int64_t home = games.getColumn(1).getInt64();
    const std::int64_t away = games.getColumn(2).getInt64();
    const std::int64_t hr = games.getColumn(3).getInt64();
    const std::int64_t ar = games.getColumn(4).getInt64();
    const bool conference = games.getColumn(5).getInt() != 0;
    // Called only for the assertion, so that a game with an unknown program stops here rather than
    // adding a record nobody can name.
    school_of(home);
    school_of(away);
    apply(home, hr > ar, conference, day >= start);
    apply(away, ar > hr, conference, day >= start);
  }
  // No game was played in the week, so both snapshots come from the same records and no race note
  // follows.
  if (!before) before = conference_leaders(programs, records);
  const LeaderMap after = conference_leaders(programs, records);

  std::vector<WeekNote> race;
  for (const auto& [conference, leader] : after) {
    const auto was = before->find(conference);
    // A conference that had no leader before the week is skipped: its first leader has not taken
    // the place from another program.
    if (was == before->end() || was->second == leader) continue;
    const auto ab = abbrevs.find(conference);
    const std::string& school = school_of(leader);
    race.push_back({leader, school, std::string(kRaceLabel),
                    fill_text("{} takes first in the {}", school,
                                ab == abbrevs.end() ? std::string("conference") : ab->second)});
  }
  // The map gives its entries in no fixed order, so sorting by school keeps the notes in the same
  // order from call to call.
  std::stable_sort(race.begin(), race.end(),
                   [](const WeekNote& a, const WeekNote& b) { return a.school < b.school; });

  std::vector<engine::ProgramCount> streaks;
  // The win in the week keeps an idle program from being announced again. Six straight wins before
  // the week and one in it make 7 and qualify; seven before it and no game do not.
  for (const auto& [id, r] : records)
    if (r.streak >= 7 && r.won_in_week) streaks.emplace_back(id, r.streak);
  // Must come before the loop below, which takes the first three entries.
  engine::sort_counts_desc(streaks);
  std::vector<WeekNote> out = std::move(race);
  for (std::size_t i = 0; i < streaks.size() && i < 3; ++i) {
    const std::string& school = school_of(streaks[i].first);
    out.push_back({streaks[i].first, school, "Winning streak",
                   fill_text("{} has won {} straight", school, streaks[i].second)});
  }
  return out;
}

std::vector<WeekNote> weekend_series_notes(SQLite::Database& db, std::int64_t year,
                                           std::int32_t first_day, const engine::RankMap& ranks) {
  std::vector<std::pair<std::int64_t, std::uint32_t>> ranked;
  for (const auto& [id, rank] : ranks)
    if (rank >= 1 && rank <= 10) ranked.emplace_back(id, rank);
  // The rank map has no order of its own. Notes come out from the best rank down, with the lower
  // id first on equal ranks.
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  // Reads each game from the side of program ?1: whether it was at home, the opponent's id and
  // school, and whether ?1 won. The order by day matters because the first row settles the venue
  // and the opponent.
  SQLite::Statement weekend(
      db,
      "SELECT g.home_id = ?1, o.id, o.school, "
      "CASE WHEN g.home_id = ?1 THEN g.home_runs > g.away_runs ELSE g.away_runs > g.home_runs END "
      "FROM games g JOIN programs o ON o.id = CASE WHEN g.home_id = ?1 THEN g.away_id ELSE g.home_id END "
      "WHERE g.year = ?2 AND g.stage = 'regular' AND g.home_runs IS NOT NULL "
      "AND g.day BETWEEN ?3 AND ?4 AND (g.home_id = ?1 OR g.away_id = ?1) ORDER BY g.day, g.id");
  SQLite::Statement school(db, "SELECT school FROM programs WHERE id = ?1");
  std::vector<WeekNote> out;
  for (const auto& [id, rank] : ranked) {
    // The statement is shared by all ranked programs, so it has to be reset before the next one's
    // values are bound.
    weekend.reset();
    weekend.bind(1, id);
    weekend.bind(2, year);
    weekend.bind(3, first_day + engine::kFriday);
    weekend.bind(4, first_day + engine::kSunday);
    bool first_home = false;
    std::int64_t opponent = 0;
    std::string opponent_school;
    std::uint32_t games = 0, won = 0;
    bool same = true;
    while (weekend.executeStep()) {
      const std::int64_t opp = weekend.getColumn(1).getInt64();
      if (games == 0) {
        first_home = weekend.getColumn(0).getInt() != 0;
        opponent = opp;
        opponent_school = weekend.getColumn(2).getString();
      } else if (opp != opponent) {
        // Games against two opponents are not one series, so such a weekend gives no note.
        same = false;
      }
      ++games;
      if (weekend.getColumn(3).getInt() != 0) ++won;
    }
    const std::uint32_t lost = games - won;
    // Needs at least two games and more losses than wins: 1-1 gives no note, 1-2 gives "drops 2 of
    // 3".
    if (games < 2 || !same || lost <= won) continue;
    school.reset();
    school.bind(1, id);
    if (!school.executeStep()) continue;
    const std::string name = school.getColumn(0).getString();
    const std::string_view venue = first_home ? "vs" : "at";
    std::string title = won == 0 ? fill_text("No. {} {} swept {} {}", rank, name, venue, opponent_school)
                                 : fill_text("No. {} {} drops {} of {} {} {}", rank, name, lost, games,
                                               venue, opponent_school);
    out.push_back({id, name, "Upset", std::move(title)});
  }
  return out;
}

engine::RankMap ranks_at_week_start(SQLite::Database& db, std::int64_t year, std::int32_t week,
                                    const engine::RankMap& cached_ranks, std::int32_t cached_day) {
  const std::int32_t start = engine::kDaysPerWeek * (week - 1);
  // The cached ranks serve only if they were taken for exactly the week's first day. A later day
  // would let the week's own results into them, so any other day means a fresh computation.
  if (cached_day == start) return cached_ranks;
  return standings_to_day(db, year, start).ranks;
}

std::vector<WeekNote> filter_race_notes(const std::vector<WeekNote>& notes,
                                        const std::vector<RaceRow>& race) {
  std::vector<WeekNote> out;
  for (const WeekNote& n : notes) {
    const bool in_race = std::any_of(race.begin(), race.end(),
                                     [&](const RaceRow& r) { return r.program_id == n.program_id; });
    // Only race notes are held against the race; streak and upset notes pass whatever their
    // program.
    if (n.label != kRaceLabel || in_race) out.push_back(n);
  }
  return out;
}

boost::json::array serialize_week_notes(const std::vector<WeekNote>& notes) {
  json::array out;
  for (const WeekNote& n : notes)
    out.push_back(json::object{{"program_id", n.program_id},
                               {"school", n.school},
                               {"label", n.label},
                               {"title", n.title}});
  return out;
}

}  // namespace hm::app
