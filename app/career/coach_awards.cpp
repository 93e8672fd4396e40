// The season close's Coach of the Year awards: a national winner with four finalists and a
// winner with two finalists in each conference, ranked by how far each coach's season
// score beat his expectation.
#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/career/career_steps.hpp"
#include "app/db/run_statement.hpp"
#include "app/save/row_collectors.hpp"

namespace hm::app {

namespace {

constexpr std::size_t kNationalRows = 5;
constexpr std::size_t kConferenceRows = 3;

struct Candidate {
  std::int64_t coach_id = 0;
  std::int64_t program_id = 0;
  std::int64_t conference_id = 0;
  double margin = 0.0;
  double score = 0.0;
};

}  // namespace

// Coaches whose program played no game that year are left out by the query. The year's old awards
// are deleted before the new ones go in, so a repeated run replaces them.
void choose_coach_awards(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement read(db,
                         "SELECT e.coach_id, e.program_id, p.conference_id, e.score - e.expectation, e.score\n"
                         "FROM evaluations e JOIN seasons s ON s.program_id = e.program_id AND s.year = e.year\n"
                         "JOIN programs p ON p.id = e.program_id\n"
                         "WHERE e.year = ?1 AND s.w + s.l > 0");
  read.bind(1, year);
  std::vector<Candidate> candidates;
  std::optional<AppError> error;
  while (const auto row = read_int3_real2_row(read, error)) {
    candidates.push_back({row->ints[0], row->ints[1], row->ints[2], row->reals[0], row->reals[1]});
  }
  // The loop also ends when a row can't be read, so the error must be raised before the awards are
  // deleted and chosen from a partial list.
  if (error) throw *error;
  // The coach id settles full ties, which keeps the ranking the same from run to run, since
  // std::sort promises no order for equal elements.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.margin != b.margin) return a.margin > b.margin;
    if (a.score != b.score) return a.score > b.score;
    return a.coach_id < b.coach_id;
  });
  std::set<std::int64_t> conferences;
  for (const Candidate& c : candidates) conferences.insert(c.conference_id);

  SQLite::Statement clear(db, "DELETE FROM coach_awards WHERE year = ?1");
  run_statement(clear, year);
  SQLite::Statement insert(db,
                           "INSERT INTO coach_awards (year, conference_id, rank, coach_id, program_id) VALUES (?1, ?2, "
                           "?3, ?4, ?5)");
  for (std::size_t i = 0; i < candidates.size() && i < kNationalRows; ++i) {
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    insert.reset();
    insert.bind(1, year);
    // Binding without a value stores NULL, and a null conference marks the national award;
    // load_coach_honors sorts by it.
    insert.bind(2);
    insert.bind(3, static_cast<std::int64_t>(i + 1));
    insert.bind(4, candidates[i].coach_id);
    insert.bind(5, candidates[i].program_id);
    insert.exec();
  }
  for (std::int64_t conference : conferences) {
    std::int64_t rank = 0;
    // The list is already ranked, so the first three of a conference are its winner and finalists.
    // A conference with fewer coaches gets fewer rows, and a national winner can win here too.
    for (const Candidate& c : candidates) {
      if (c.conference_id != conference) continue;
      run_statement(insert, year, conference, ++rank, c.coach_id, c.program_id);
      if (rank == static_cast<std::int64_t>(kConferenceRows)) break;
    }
  }
}

}  // namespace hm::app
