#include "app/achievements/achievement_queries.hpp"

#include <vector>

namespace hm::app {

namespace {

// `mine` holds the current (program, year) of the game row only once the coach has started
// there: after he takes a new job his hired_year is next season, and the new program's
// season still running belongs to the coach before him.
//
// `mine` holds a few dozen rows and the tables it meets a whole league's history, so it
// leads every join (CROSS JOIN keeps that order) and those tables are reached through
// their indexes; left to itself the planner scans them and probes `mine` instead.
constexpr std::string_view kCoachYears = R"(WITH me AS (
         SELECT c.id FROM game g CROSS JOIN coaches c ON c.program_id = g.user_program_id WHERE c.role = 'head'),
     mine AS (
         SELECT program_id, year FROM evaluations WHERE coach_id = (SELECT id FROM me)
         UNION SELECT g.user_program_id, g.year FROM game g WHERE g.user_program_id IS NOT NULL
             AND NOT EXISTS (SELECT 1 FROM coaches c WHERE c.id = (SELECT id FROM me) AND c.hired_year > g.year)))";

// Every played game that my program won: the home side when it scored more runs, else the
// away side. The sides' own indexes find a program-year's games; the winner test decides.
constexpr std::string_view kMyWins = R"(SELECT g.year, m.program_id AS program, g.managed
               FROM mine m CROSS JOIN games g ON (g.home_id = m.program_id AND g.year = m.year)
                                               OR (g.away_id = m.program_id AND g.year = m.year)
               WHERE g.home_runs IS NOT NULL
                 AND CASE WHEN g.home_runs > g.away_runs THEN g.home_id ELSE g.away_id END = m.program_id)";

constexpr std::string_view kTitles =
    R"(SELECT b.year FROM mine m CROSS JOIN brackets b ON m.program_id = b.champion_id AND m.year = b.year
                  WHERE b.stage = 'final')";

constexpr std::string_view kCoach = "(SELECT id FROM me)";

constexpr std::string_view kReached =
    R"(SELECT 1 FROM mine m CROSS JOIN brackets b ON b.year = m.year
             CROSS JOIN bracket_teams t ON t.bracket_id = b.id AND t.program_id = m.program_id WHERE b.stage IN ()";

constexpr std::string_view kConferenceTitle =
    "SELECT 1 FROM mine m CROSS JOIN seasons s ON m.program_id = s.program_id AND m.year = s.year "
    "WHERE s.conf_rank = 1";

// Only the bracket that decides a conference tournament gives its title: the final between
// the pods (number conference id x 10 + 0), or the one bracket of a tournament played as one
// (+ 1, with no second pod + 2 beside it). A pod's champion has only reached the final.
constexpr std::string_view kTournamentTitle =
    R"(SELECT 1 FROM mine m CROSS JOIN brackets b ON m.program_id = b.champion_id AND m.year = b.year
             WHERE b.stage = 'conference'
               AND (b.number % 10 = 0 OR NOT EXISTS (
                   SELECT 1 FROM brackets o WHERE o.year = b.year AND o.stage = 'conference'
                       AND o.number = b.number - b.number % 10 + 2)))";

// The program's prestige when the coach took over: the prestige_before of his earliest
// evaluated season there, else his hire_prestige; neither known, no title counts.
constexpr std::string_view kCinderella =
    R"(SELECT 1 FROM mine m CROSS JOIN brackets b ON m.program_id = b.champion_id AND m.year = b.year
                 WHERE b.stage = 'final' AND COALESCE(
                     (SELECT s.prestige_before FROM evaluations e JOIN seasons s ON s.program_id = e.program_id AND s.year = e.year
                      WHERE e.coach_id = (SELECT id FROM me) AND e.program_id = b.champion_id ORDER BY e.year LIMIT 1),
                     (SELECT hire_prestige FROM coaches WHERE id = (SELECT id FROM me))) < 50)";

constexpr std::string_view kBuilder =
    R"(SELECT 1 FROM mine m CROSS JOIN seasons s ON m.program_id = s.program_id AND m.year = s.year
             GROUP BY s.program_id
             HAVING MAX(s.prestige_after) - (SELECT s2.prestige_before FROM mine m2 CROSS JOIN seasons s2
                                             ON m2.program_id = s2.program_id AND m2.year = s2.year
                                             WHERE s2.program_id = s.program_id ORDER BY s2.year LIMIT 1) >= 20)";

constexpr std::string_view kFiveStar =
    R"(SELECT 1 FROM mine m CROSS JOIN commitments c ON m.program_id = c.program_id AND m.year = c.year
             CROSS JOIN players p ON p.id = c.recruit_id WHERE p.stars = 5)";

constexpr std::string_view kFacilityMax =
    R"(SELECT 1 FROM mine m CROSS JOIN projects p ON m.program_id = p.program_id AND m.year = p.started_year
             WHERE p.to_level = 5 AND p.done = 1)";

constexpr std::string_view kPlayerOfYear =
    R"(SELECT 1 FROM mine m CROSS JOIN awards a ON m.program_id = a.program_id AND m.year = a.year
             WHERE a.kind = 'player_of_year' AND a.conference_id IS NULL)";

constexpr std::string_view kAllAmerican =
    R"(SELECT 1 FROM mine m CROSS JOIN awards a ON m.program_id = a.program_id AND m.year = a.year
             WHERE a.kind = 'all_american' AND a.team = 1)";

constexpr std::string_view kSurvivor =
    R"(SELECT 1 FROM evaluations a JOIN evaluations b ON b.coach_id = a.coach_id AND b.program_id = a.program_id
                 AND b.year > a.year WHERE a.coach_id = (SELECT id FROM me) AND a.security < 35 AND b.security >= 60)";

std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out += p;
  return out;
}

std::string reached(std::string_view stages) { return cat({kReached, stages, ")"}); }

// The yes-or-no conditions, in the order they are tested.
std::vector<std::pair<std::string_view, std::string>> conditions() {
  const std::string titles(kTitles);
  const std::string coach(kCoach);
  return {
      {"conference_title", std::string(kConferenceTitle)},
      {"tournament_title", std::string(kTournamentTitle)},
      {"field", reached("'regional', 'super', 'cws', 'final'")},
      {"super", reached("'super', 'cws', 'final'")},
      {"omaha", reached("'cws', 'final'")},
      {"champion", titles},
      {"repeat",
       cat({"SELECT 1 FROM (", titles, ") a JOIN (", titles, ") b ON b.year = a.year + 1"})},
      {"cinderella", std::string(kCinderella)},
      {"builder", std::string(kBuilder)},
      {"five_star", std::string(kFiveStar)},
      {"facility_max", std::string(kFacilityMax)},
      {"poy", std::string(kPlayerOfYear)},
      {"all_american", std::string(kAllAmerican)},
      {"exceeded", cat({"SELECT 1 FROM evaluations WHERE coach_id = ", coach, " AND grade >= 15"})},
      {"survivor", std::string(kSurvivor)},
      {"new_job", "SELECT 1 FROM job_offers WHERE status = 'accepted'"},
      {"fired",
       cat({"SELECT 1 FROM evaluations WHERE coach_id = ", coach, " AND outcome = 'fired'"})},
      {"lifer", cat({"SELECT 1 FROM evaluations WHERE coach_id = ", coach,
                     " GROUP BY program_id HAVING COUNT(*) >= 20"})},
  };
}

struct Questions {
  std::vector<AchievementQuestion> columns;
  std::string sql;
};

Questions build_questions() {
  Questions q;
  // The games my program won, grouped by program-year, in one pass: the number of groups,
  // whether one was managed on Game Day, the most wins of one group.
  q.columns = {{"first_win", 1}, {"game_day_win", 1}, {"fifty_wins", 50}};
  std::string select = "SELECT w.years, w.managed, w.most";
  for (const auto& [id, statement] : conditions()) {
    q.columns.push_back({id, 1});
    select += cat({",\n  EXISTS (", statement, ")"});
  }
  q.columns.push_back({"decade", 10});
  select += ",\n  (SELECT COUNT(*) FROM evaluations WHERE coach_id = (SELECT id FROM me))";
  q.columns.push_back({"dynasty", 3});
  select += cat({",\n  (SELECT COUNT(*) FROM (", kTitles, "))"});
  select +=
      cat({"\nFROM (SELECT COUNT(*) AS years, COALESCE(MAX(managed), 0) AS managed, "
           "COALESCE(MAX(wins), 0) AS most FROM (SELECT COUNT(*) AS wins, MAX(managed = 1) "
           "AS managed FROM (",
           kMyWins, ") GROUP BY year, program)) w"});
  q.sql = with_coach_years(select);
  return q;
}

const Questions& questions() {
  static const Questions q = build_questions();
  return q;
}

}  // namespace

std::string with_coach_years(std::string_view statement) {
  return cat({kCoachYears, " ", statement});
}

std::span<const AchievementQuestion> achievement_questions() { return questions().columns; }

const std::string& achievement_questions_sql() { return questions().sql; }

const std::string& coached_classes_sql() {
  static const std::string sql = with_coach_years(
      "SELECT DISTINCT c.program_id, c.year FROM mine m CROSS JOIN commitments c ON m.program_id "
      "= c.program_id AND m.year = c.year");
  return sql;
}

}  // namespace hm::app
