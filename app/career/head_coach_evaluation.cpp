// Each head coach graded at the season close: the expectation from prestige and the
// preseason poll, the season score, recruiting's part, job security, the user's coach
// points, and who is fired or retires. Then the user's offers and invitations.
#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/career/career_readers.hpp"
#include "app/career/career_steps.hpp"
#include "app/career/job_market.hpp"
#include "app/db/run_statement.hpp"
#include "app/season_state/class_points_ranking.hpp"
#include "app/rivalry/rivalry_steps.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/rules_store.hpp"
#include "app/season_state/head_coach.hpp"
#include "engine/career/career_scores.hpp"
#include "engine/career/coach_evaluation.hpp"
#include "engine/career/season_score.hpp"
#include "engine/rng.hpp"

namespace hm::app {

namespace {

using engine::SeasonFinish;

// An empty rank means the team was not ranked, which the scoring must be able to tell from any
// number.
struct SeasonEntry {
  std::optional<std::uint64_t> rpi_rank;
  std::int64_t prestige_before = 0;
  SeasonFinish finish = SeasonFinish::none;
};

struct HeadCoach {
  std::int64_t id = 0;
  std::int64_t program_id = 0;
  std::int64_t hired_year = 0;
  std::int64_t hire_prestige = 0;
  std::int64_t debut = 0;
  bool original = false;
};

std::unordered_map<std::int64_t, SeasonEntry> load_season_map(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db, "SELECT program_id, prestige_before, rpi_rank, finish FROM seasons WHERE year = ?1");
  st.bind(1, year);
  std::unordered_map<std::int64_t, SeasonEntry> out;
  while (st.executeStep()) {
    SeasonEntry& e = out[column_i64(st, 0)];
    e.prestige_before = column_i64(st, 1);
    // Negative ranks are raised to 0 before the cast, since -1 would otherwise become a huge
    // unsigned number.
    if (const auto rank = column_optional_i64(st, 2)) e.rpi_rank = static_cast<std::uint64_t>(std::max<std::int64_t>(*rank, 0));
    e.finish = engine::parse_finish(column_text(st, 3)).value_or(SeasonFinish::none);
  }
  return out;
}

// A program missing from the poll is simply absent from the map, and its coach is then judged on
// the base expectation alone.
std::unordered_map<std::int64_t, std::uint64_t> load_preseason_map(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db, "SELECT program_id, rank FROM preseason_rankings WHERE year = ?1");
  st.bind(1, year);
  std::unordered_map<std::int64_t, std::uint64_t> out;
  while (st.executeStep()) out[column_i64(st, 0)] = static_cast<std::uint64_t>(std::max<std::int64_t>(column_i64(st, 1), 0));
  return out;
}

// Place of each program of the season map by prestige before the season, ties by id.
std::unordered_map<std::int64_t, std::int64_t> prestige_ranks(const std::unordered_map<std::int64_t, SeasonEntry>& seasons) {
  std::vector<std::pair<std::int64_t, std::int64_t>> order;  // (prestige, id)
  order.reserve(seasons.size());
  for (const auto& [id, e] : seasons) order.emplace_back(e.prestige_before, id);
  // The tie-break by id makes the order independent of the hash map's iteration order. Prestige 90
  // for id 9 and 80 for ids 5 and 3 gives places 1 for 9, 2 for 3 and 3 for 5; places are never
  // shared.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second < b.second;
  });
  std::unordered_map<std::int64_t, std::int64_t> out;
  for (std::size_t i = 0; i < order.size(); ++i) out[order[i].second] = static_cast<std::int64_t>(i + 1);
  return out;
}

// Everything is read into a vector first, so the updates to coaches made while grading cannot
// disturb this query. A coach without a hire year counts as hired this year, which gives him a
// tenure of 1 and no recruiting part.
std::vector<HeadCoach> load_head_coaches(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db,
                       "SELECT c.id, c.program_id, COALESCE(c.hired_year, ?1), COALESCE(c.hire_prestige, p.prestige), "
                       "COALESCE(c.debut, c.hired_year, ?1), c.original\n"
                       "FROM coaches c JOIN programs p ON p.id = c.program_id WHERE c.role = 'head' ORDER BY c.id");
  st.bind(1, year);
  std::vector<HeadCoach> out;
  while (st.executeStep()) {
    out.push_back({column_i64(st, 0), column_i64(st, 1), column_i64(st, 2), column_i64(st, 3), column_i64(st, 4),
                   column_i64(st, 5) != 0});
  }
  return out;
}

// The statements of one season close, prepared once for every coach.
struct EvaluationStatements {
  SQLite::Statement earlier;
  SQLite::Statement titles;
  SQLite::Statement insert;
  SQLite::Statement add_points;
  // Clearing the program is what takes him out of load_head_coaches, whose join needs one; his
  // role stays as it was.
  SQLite::Statement retire;
  // Unlike retirement, a release also changes the role and wipes the hire data, so the next job
  // cannot inherit the old tenure or hire prestige.
  SQLite::Statement release;

  explicit EvaluationStatements(SQLite::Database& db)
      : earlier(db,
                "SELECT grade FROM evaluations WHERE coach_id = ?1 AND program_id = ?2 AND year < ?3 ORDER BY year DESC "
                "LIMIT 3"),
        titles(db,
               "SELECT COUNT(*) FROM seasons WHERE program_id = ?1 AND finish = 'champion' AND year > ?2 AND year >= "
               "?3"),
        insert(db,
               "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, recruiting, class_rank, "
               "expected_class_rank, grade, security, seasons, outcome, points) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
               "?9, ?10, ?11, ?12, ?13)"),
        add_points(db, "UPDATE coaches SET points = points + ?1 WHERE id = ?2"),
        retire(db, "UPDATE coaches SET program_id = NULL, retired = 1 WHERE id = ?1"),
        release(db,
                "UPDATE coaches SET program_id = NULL, role = 'assistant', hired_year = NULL, hire_prestige = NULL "
                "WHERE id = ?1") {}

  // Newest first, and slots without an evaluation stay 0.0, so a missing season weighs the same as
  // a grade of zero. The year itself is excluded, which makes the result the same before and after
  // this year's insert.
  std::array<double, 3> earlier_grades(std::int64_t coach, std::int64_t program, std::int64_t year) {
    std::array<double, 3> g{};
    // SQLite does not accept new bindings on a statement that is still stepping, so each reuse
    // starts with a reset.
    earlier.reset();
    earlier.bind(1, coach);
    earlier.bind(2, program);
    earlier.bind(3, year);
    for (std::size_t i = 0; i < g.size() && earlier.executeStep(); ++i) g[i] = column_f64(earlier, 0);
    return g;
  }

  // Counts a five-year window that never reaches back before the hire: for 2030 it spans 2026 to
  // 2030, or 2028 to 2030 for a coach hired in 2028. COUNT always yields one row, so the step
  // needs no check.
  std::int64_t recent_titles(std::int64_t program, std::int64_t year, std::int64_t hired_year) {
    titles.reset();
    titles.bind(1, program);
    titles.bind(2, year - 5);
    titles.bind(3, hired_year);
    titles.executeStep();
    return column_i64(titles, 0);
  }
};

// An empty value is bound as null explicitly; otherwise a reused statement would keep the previous
// coach's value.
template <class T>
void bind_optional(SQLite::Statement& st, int index, const std::optional<T>& v) {
  if (v) {
    st.bind(index, *v);
  } else {
    st.bind(index);
  }
}

// The values index kOutcomeTexts, so both lists must keep the same order. The texts are stored and
// compared in SQL elsewhere.
enum class Outcome : std::uint8_t { kept, fired, retired };
constexpr std::array<const char*, 3> kOutcomeTexts = {"kept", "fired", "retired"};

}  // namespace

// Needs this year's seasons rows with finish and rank already in place. Rankings are computed
// once, then each coach is graded, recorded and, if he goes, detached before the offers look for
// vacancies.
void evaluate_head_coaches(SQLite::Database& db, const GameRow& row) {
  const std::int64_t year = row.year;
  const Rules rules = load_rules(db);
  const std::uint64_t n = count_programs(db);
  const auto programs_n = static_cast<std::int64_t>(n);
  const auto seasons = load_season_map(db, year);
  const auto preseason = load_preseason_map(db, year);
  const std::optional<ClassRanks> class_ranks = rank_recruiting_classes(db, year - 1);
  const auto by_prestige = prestige_ranks(seasons);

  EvaluationStatements st(db);
  bool user_fired = false;
  for (const HeadCoach& coach : load_head_coaches(db, year)) {
    const auto season = seasons.find(coach.program_id);
    // No seasons row for the year means nothing to grade, so the coach gets no evaluation and
    // keeps his job.
    if (season == seasons.end()) continue;
    const SeasonEntry& s = season->second;

    const double base = engine::base_expectation(s.prestige_before, coach.hire_prestige);
    const auto poll = preseason.find(coach.program_id);
    const double expectation =
        poll == preseason.end() ? base : engine::evaluation_score(base, poll->second, n, rules.field);
    const double score = engine::season_score(engine::standing_fraction(s.rpi_rank, n), s.finish);

    std::optional<double> recruiting;
    std::optional<std::int64_t> class_rank;
    std::optional<std::int64_t> expected_class_rank;
    // The class ranked is last year's, so a coach hired this year is not judged on it.
    if (class_ranks && coach.hired_year < year) {
      const auto c = class_ranks->find(coach.program_id);
      const auto e = by_prestige.find(coach.program_id);
      // A program without a place in the class ranking counts as last, such as 120th of 120.
      class_rank = c == class_ranks->end() ? programs_n : c->second;
      expected_class_rank = e == by_prestige.end() ? programs_n : e->second;
      recruiting = engine::recruiting_part(*class_rank, *expected_class_rank);
    }
    // A score of 0.60 against an expectation of 0.50 with a recruiting part of 0.05 gives 0.15.
    // Without a recruiting part the term is zero, neither help nor harm.
    const double grade = score - expectation + recruiting.value_or(0.0);
    const std::array<double, 3> g = st.earlier_grades(coach.id, coach.program_id, year);
    const std::int64_t titles = st.recent_titles(coach.program_id, year, coach.hired_year);
    const std::int32_t security = engine::job_security(grade, g[0], g[1], g[2], titles);
    // Counts the hire year itself: hired in 2026, the 2028 season is his third.
    const std::int64_t tenure = year - coach.hired_year + 1;
    // An empty user program equals no id, so in that case every coach is treated as one of the
    // others.
    const bool users = row.user_program_id == coach.program_id;
    const std::int32_t points = users ? engine::coach_points_for(grade) : 0;

    Outcome outcome = Outcome::kept;
    // The firing rule protects only the user's coach. For the others the last argument is always
    // true.
    if (engine::fired_by_security(security, tenure, !users || rules.coach_firing)) {
      outcome = Outcome::fired;
    } else if (!users) {
      // One draw from the coach's own generator, so the order of coaches changes nothing.
      engine::Rng rng(engine::seed_hash(static_cast<std::uint64_t>(row.seed), engine::tags::coach_evaluation, year,
                                        coach.id));
      const double u = rng.uniform();
      if (engine::retirement_chance(year, coach.debut, coach.original) > u) outcome = Outcome::retired;
    }

    st.insert.reset();
    st.insert.bind(1, coach.id);
    st.insert.bind(2, year);
    st.insert.bind(3, coach.program_id);
    st.insert.bind(4, expectation);
    st.insert.bind(5, score);
    bind_optional(st.insert, 6, recruiting);
    bind_optional(st.insert, 7, class_rank);
    bind_optional(st.insert, 8, expected_class_rank);
    st.insert.bind(9, grade);
    st.insert.bind(10, security);
    st.insert.bind(11, tenure);
    st.insert.bind(12, kOutcomeTexts[static_cast<std::size_t>(outcome)]);
    st.insert.bind(13, points);
    st.insert.exec();
    // The evaluation records the award even when it is zero; the coach's own balance is touched
    // only when there is something to add.
    if (points > 0) run_statement(st.add_points, points, coach.id);

    // The user's coach stays attached to his program even when fired. The evaluation view and the
    // career view find him through it.
    if (users) {
      user_fired = user_fired || outcome == Outcome::fired;
    } else if (outcome == Outcome::retired) {
      run_statement(st.retire, coach.id);
    } else if (outcome == Outcome::fired) {
      run_statement(st.release, coach.id);
    }
  }

  if (!row.user_program_id) return;
  const std::int64_t user = *row.user_program_id;
  if (user_fired) {
    // Checked after the loop, because the retirements and releases above are what open the jobs.
    if (!programs_without_head_coach(db).empty()) {
      // The flag tells make_job_offers that the user was fired. Returning here means a fired coach
      // gets no conference invitations.
      make_job_offers(db, row, user, true);
      return;
    }
    // No job anywhere to go to: the firing stands down.
    SQLite::Statement keep(db, "UPDATE evaluations SET outcome = 'kept' WHERE year = ?1 AND program_id = ?2");
    // Only the outcome is rewritten; grade, security and points stay as graded. The user then goes
    // on to the ordinary offers and invitations.
    run_statement(keep, year, user);
  }
  make_job_offers(db, row, user, false);
  make_conference_invites(db, row, user);
}

}  // namespace hm::app
