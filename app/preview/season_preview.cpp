/*
 * Builds one program's preview by filling a single SeasonPreview step by step from the polls,
 * strengths, schedule, roster and projection. The steps share maps keyed by program id, so their
 * order matters: names and power come first, the polls before the units and the conference pick,
 * and the conference table after the projection. A projection that is not already kept is made on
 * another thread while this one goes on reading the database. The outlook is written last because
 * it is drawn from the filled preview.
 */
#include "app/preview/season_preview.hpp"

#include <algorithm>
#include <array>
#include <compare>
#include <future>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "app/lib/app_error.hpp"
#include "app/preview/outlook.hpp"
#include "app/preview/season_odds.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/games/program_schedule.hpp"
#include "app/standings/preseason_rankings.hpp"
#include "app/standings/team_strengths.hpp"
#include "engine/preview/win_chance.hpp"

namespace hm::app {

namespace {

// Values this close count as equal in the preview's own ranks.
constexpr double kRankTolerance = 1e-9;
// Applies to opponents and conference table rows; the program's own poll_rank keeps whatever place
// it has.
constexpr std::uint32_t kRankedPlaces = 25;

// The order must match the array in unit_of, since one index picks both the label and the value.
constexpr std::array<std::string_view, 4> kUnitLabels = {"Lineup", "Defense", "Rotation",
                                                         "Bullpen"};

using Strengths = std::unordered_map<std::int64_t, engine::TeamStrength>;

double unit_of(const engine::TeamStrength& s, std::size_t unit) {
  const std::array<double, 4> units = {s.lineup, s.defense, s.rotation, s.bullpen};
  return units[unit];
}

// 1 + the number of values better than the given one by more than the tolerance.
template <class Values>
std::uint32_t tolerant_rank(double value, const Values& values) {
  // Equal values share a place and the next one is skipped: in 70, 70, 65 the ranks are 1, 1 and
  // 3. The value may be in the list itself, as it is never better than itself.
  std::uint32_t better = 0;
  for (double v : values) {
    if (v - value > kRankTolerance) ++better;
  }
  return better + 1;
}

std::optional<std::uint32_t> ranked_only(std::optional<std::uint32_t> rank) {
  if (rank && *rank >= 1 && *rank <= kRankedPlaces) return rank;
  return std::nullopt;
}

SeriesRecord read_regular_record(SQLite::Database& db, std::int64_t year, std::int64_t program) {
  // Each comparison yields 0 or 1, so the sums count wins and losses from whichever side the
  // program played. Over no games SUM is NULL and COALESCE makes it 0; an aggregate without
  // grouping still returns its one row, so the step needs no check.
  SQLite::Statement st(
      db,
      "SELECT COALESCE(SUM((home_id = ?2 AND home_runs > away_runs) OR "
      "(away_id = ?2 AND away_runs > home_runs)), 0), "
      "COALESCE(SUM((home_id = ?2 AND home_runs < away_runs) OR "
      "(away_id = ?2 AND away_runs < home_runs)), 0) "
      "FROM games WHERE year = ?1 AND stage = 'regular' AND home_runs IS NOT NULL "
      "AND (home_id = ?2 OR away_id = ?2)");
  st.bind(1, year);
  st.bind(2, program);
  st.executeStep();
  return {season_columns::u32(st, 0), season_columns::u32(st, 1)};
}

// Good for one build() call: the steps append to members and add to counters, and the finished
// preview is moved out at the end.
class Builder {
 public:
  Builder(SQLite::Database& db, std::int64_t user, KeptProjections* kept)
      : db_(db), user_(user), kept_(kept) {}

  SeasonPreview build() {
    const GameRow game = load_game_row(db_);
    p_.year = game.year;
    strengths_ = kept_team_strengths(db_, user_);
    const auto mine = strengths_->find(user_);
    if (mine == strengths_->end()) throw AppError::fixed("no roster");

    SQLite::Statement programs(db_,
                               "SELECT p.id, p.school, c.abbrev FROM programs p "
                               "JOIN conferences c ON c.id = p.conference_id");
    while (programs.executeStep()) {
      const std::int64_t id = column_i64(programs, 0);
      school_of_.emplace(id, column_text(programs, 1));
      conference_of_.emplace(id, column_text(programs, 2));
    }
    p_.conference = conference_of_.at(user_);
    p_.school = school_of_.at(user_);
    // Holds just the programs with a strength; power_of supplies the short-roster rating for the
    // others.
    for (const auto& [id, s] : *strengths_) power_.emplace(id, engine::team_rating(s));
    p_.power = power_.at(user_);

    read_polls();
    units(mine->second);
    for (const auto& [id, s] : *strengths_) ids_.push_back(id);
    // Ascending ids give the conference table a fixed starting order, which decides its remaining
    // ties.
    std::sort(ids_.begin(), ids_.end());

    // A projection to make needs no database: it runs beside the reads that do not need it.
    ProjectionInputs inputs = read_projection_inputs(db_, game, *strengths_, std::nullopt);
    // Looking here first spares a thread on a hit. On a miss the inputs are moved into the task
    // and must not be used after that; the task's project_kept stores the result for the next
    // caller.
    KeptProjections::Result projections = kept_ != nullptr ? kept_->find(inputs) : nullptr;
    // A future from std::async waits in its destructor, so if one of the reads below throws, the
    // task still ends before build() is left and cannot outlive the kept projections it points to.
    std::future<KeptProjections::Result> projecting;
    if (!projections) {
      projecting = std::async(std::launch::async, [inputs = std::move(inputs), kept = kept_]() mutable {
        return project_kept(std::move(inputs), kept);
      });
    }
    conference_pick();
    schedule_strength();
    schedule();
    p_.roster = build_roster_sections(db_, user_, p_.year);
    last_season();

    // The future is valid only when a task was started; get() waits for it and rethrows whatever
    // it threw.
    if (projecting.valid()) projections = projecting.get();
    p_.projection = projections->at(user_);
    conference_table(*projections);
    std::vector<double> powers;
    for (const auto& [id, power] : power_) powers.push_back(power);
    p_.power_rank = tolerant_rank(p_.power, powers);
    p_.outlook = build_outlook(p_);
    // p_ is a member, so without the move the whole preview would be copied.
    return std::move(p_);
  }

 private:
  double power_of(std::int64_t program) const {
    const auto it = power_.find(program);
    if (it != power_.end()) return it->second;
    // A scheduled program without a rostered player counts as a short roster.
    return engine::team_rating(engine::kShortRosterStrength);
  }

  std::optional<std::uint32_t> poll_rank_of(std::int64_t program) const {
    const auto it = poll_rank_.find(program);
    if (it == poll_rank_.end()) return std::nullopt;
    return it->second;
  }

  void read_polls() {
    poll_ = load_poll_rows(db_, p_.year);
    for (const PollRow& r : poll_) poll_rank_.emplace(r.program_id, r.rank);
    p_.poll_rank = poll_rank_of(user_);
    // Last year's poll supplies the program's own old rank and its units as they stood then;
    // units() reads the latter, so this must run before it.
    for (PollRow& r : load_poll_rows(db_, p_.year - 1)) {
      if (r.program_id == user_) {
        p_.last_poll_rank = r.rank;
        last_units_ = r.units;
      }
    }
  }

  void units(const engine::TeamStrength& mine) {
    for (std::size_t u = 0; u < kUnitLabels.size(); ++u) {
      UnitRow row;
      row.label = kUnitLabels[u];
      row.value = unit_of(mine, u);
      std::vector<double> national;
      std::vector<double> conference;
      for (const auto& [id, s] : *strengths_) {
        national.push_back(unit_of(s, u));
        const auto c = conference_of_.find(id);
        if (c != conference_of_.end() && c->second == p_.conference) {
          conference.push_back(unit_of(s, u));
        }
      }
      // The program's own value is in both lists, which the strict comparison in tolerant_rank
      // makes harmless.
      row.national = tolerant_rank(row.value, national);
      row.conference = tolerant_rank(row.value, conference);
      if (last_units_) row.last = unit_of(*last_units_, u);
      p_.units.push_back(row);
    }
  }

  void conference_table(const SeasonProjections& projections) {
    for (std::int64_t id : ids_) {
      const auto c = conference_of_.find(id);
      if (c == conference_of_.end() || c->second != p_.conference) continue;
      const engine::SeasonProjection& proj = projections.at(id);
      // The values are matched to the fields of ConferenceTableRow by position, so a change of
      // order there must be made here too.
      p_.conference_table.push_back({id, school_of_.at(id), ranked_only(poll_rank_of(id)),
                                     power_.at(id), proj.wins, proj.losses, proj.conf_wins,
                                     proj.conf_losses, proj.conf_title, proj.field});
    }
    // The floor of 1 avoids dividing by zero when no conference games are projected, giving a
    // share of 0; 18 wins and 12 losses give 0.6.
    const auto share = [](const ConferenceTableRow& r) {
      return r.conf_wins / std::max(r.conf_wins + r.conf_losses, 1.0);
    };
    // Best conference share first, then the higher power, then the lower id through the stable
    // sort. strong_order ranks even NaN, so the comparison stays a valid ordering for the sort.
    std::stable_sort(p_.conference_table.begin(), p_.conference_table.end(),
                     [&share](const ConferenceTableRow& a, const ConferenceTableRow& b) {
                       if (const auto c = std::strong_order(share(a), share(b)); c != 0) {
                         return c > 0;
                       }
                       return std::strong_order(a.power, b.power) > 0;
                     });
    p_.conf_size = static_cast<std::uint32_t>(p_.conference_table.size());
  }

  void conference_pick() {
    std::uint32_t ahead = 0;
    for (const PollRow& r : poll_) {
      // Without a poll rank of its own the program goes behind all polled conference members:
      // three of them make it fourth. Ranked 12th, with members at 3 and 9, it is third.
      if (r.conference == p_.conference && (!p_.poll_rank || r.rank < *p_.poll_rank)) ++ahead;
    }
    p_.conf_poll_rank = ahead + 1;
  }

  // Averages the opponents' power per game, so a longer series weighs more: three games against 60
  // and one against 40 give 220 / 4 = 55. Results play no part, and all programs are summed in one
  // pass.
  void schedule_strength() {
    SQLite::Statement st(db_,
                         "SELECT home_id, away_id FROM games WHERE year = ?1 AND stage = 'regular'");
    st.bind(1, p_.year);
    std::unordered_map<std::int64_t, std::pair<double, std::uint32_t>> sums;
    while (st.executeStep()) {
      const std::int64_t home = column_i64(st, 0);
      const std::int64_t away = column_i64(st, 1);
      auto& h = sums[home];
      h.first += power_of(away);
      ++h.second;
      auto& a = sums[away];
      a.first += power_of(home);
      ++a.second;
    }
    const auto strength = [&sums](std::int64_t id) {
      const auto it = sums.find(id);
      // A program without games gets 0.
      if (it == sums.end()) return 0.0;
      return it->second.first / static_cast<double>(std::max<std::uint32_t>(it->second.second, 1));
    };
    std::vector<double> all;
    all.reserve(ids_.size());
    for (std::int64_t id : ids_) all.push_back(strength(id));
    p_.sos_rank = tolerant_rank(strength(user_), all);
  }

  void schedule() {
    for (const ProgramGame& g : program_schedule(db_, user_, p_.year)) {
      if (g.stage != "regular") continue;
      const double opponent = power_of(g.opponent_id);
      // The chance function takes the home side first, so on the road the host's chance is worked
      // out and subtracted from 1.
      const double chance = g.home
                                ? engine::home_win_chance_by_rating(p_.power, opponent)
                                : 1.0 - engine::home_win_chance_by_rating(opponent, p_.power);
      std::vector<ScheduleSeries>& series = p_.schedule;
      // A new week, opponent or site starts a new series. Only the last series is compared, so the
      // games of one series must follow each other in the schedule.
      if (series.empty() || series.back().week != static_cast<std::uint32_t>(g.week) ||
          series.back().opponent_id != g.opponent_id || series.back().home != g.home) {
        ScheduleSeries s;
        s.week = static_cast<std::uint32_t>(g.week);
        s.opponent_id = g.opponent_id;
        s.opponent = g.opponent;
        s.home = g.home;
        s.conference = g.conference;
        s.poll_rank = ranked_only(poll_rank_of(g.opponent_id));
        s.power = opponent;
        series.push_back(std::move(s));
      }
      // Taken after the push, which may move the elements and would leave an earlier reference
      // dangling.
      ScheduleSeries& s = series.back();
      s.days.push_back(g.weekday);
      s.expected_wins += chance;
      // Recomputed with each game: chances of 0.6, 0.6 and 0.45 add up to 1.65 expected wins and a
      // mean of 0.55.
      s.win_prob = s.expected_wins / static_cast<double>(s.days.size());
      if (g.runs_for && g.runs_against) {
        // Created at the first game with a score, so an unplayed series has no record instead of
        // 0-0.
        if (!s.record) s.record = SeriesRecord{0, 0};
        if (*g.runs_for > *g.runs_against) {
          ++s.record->first;
        } else {
          ++s.record->second;
        }
      }
      if (g.home) {
        ++p_.home_games;
      } else {
        ++p_.away_games;
      }
    }
    // Counts series, while the home and away totals above count games.
    for (const ScheduleSeries& s : p_.schedule) {
      if (s.poll_rank) ++p_.ranked_series;
    }
  }

  void last_season() {
    p_.last = program_season_row(db_, user_, p_.year - 1);
    // Read only when there is a season row, so a program without one shows no record instead of
    // 0-0.
    if (p_.last) p_.last_regular = read_regular_record(db_, p_.year - 1, user_);
  }

  SQLite::Database& db_;
  std::int64_t user_;
  KeptProjections* kept_;
  SeasonPreview p_;
  // Shared ownership keeps the map alive while build() holds an iterator into it.
  std::shared_ptr<const Strengths> strengths_;
  std::unordered_map<std::int64_t, std::string> conference_of_;
  std::unordered_map<std::int64_t, std::string> school_of_;
  std::unordered_map<std::int64_t, double> power_;
  std::vector<std::int64_t> ids_;  // programs with a strength, ascending
  std::vector<PollRow> poll_;
  std::unordered_map<std::int64_t, std::uint32_t> poll_rank_;
  std::optional<engine::TeamStrength> last_units_;
};

}  // namespace

SeasonPreview build_season_preview(SQLite::Database& db, std::int64_t user_program,
                                   KeptProjections* kept) {
  return Builder(db, user_program, kept).build();
}

}  // namespace hm::app
