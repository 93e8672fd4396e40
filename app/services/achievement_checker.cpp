#include "app/services/achievement_checker.hpp"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/lib/errors.hpp"
#include "app/lib/session.hpp"
#include "app/save/columns.hpp"
#include "app/save/row_collectors.hpp"
#include "app/services/achievement_queries.hpp"
#include "app/services/achievements.hpp"
#include "app/services/app_log.hpp"
#include "app/services/data_folder.hpp"
#include "engine/panic.hpp"

namespace hm::app {

namespace {

using Earned = std::bitset<ACHIEVEMENTS.size()>;

std::size_t table_index(std::string_view id) {
  for (std::size_t i = 0; i < ACHIEVEMENTS.size(); ++i)
    if (ACHIEVEMENTS[i].id == id) return i;
  HM_PANIC("achievement condition without a table row");
}

std::size_t known_entries(const UnlockTimes& times) {
  std::size_t n = 0;
  for (const auto& a : ACHIEVEMENTS)
    if (times.contains(std::string(a.id))) ++n;
  return n;
}

// Unlocks this process has announced that achievements.json does not hold because writing
// it failed. They count as unlocked, so a folder that cannot be written does not announce
// them after every command, and go into the file with their first time at the next write
// that succeeds. Kept per data folder; the checks themselves run one at a time under the
// session lock, the mutex only keeps the record sound for any other caller.
struct UnsavedUnlocks {
  std::mutex mutex;
  std::filesystem::path folder;
  UnlockTimes times;
};

UnsavedUnlocks& unsaved_unlocks() {
  static UnsavedUnlocks unsaved;
  return unsaved;
}

double class_points(std::int64_t national_rank) {
  return 100.0 * std::pow(0.997, static_cast<double>(std::max<std::int64_t>(national_rank, 1) - 1));
}

// The class ranks of one year, as recruiting ranks them: a program's points are
// class_points summed over its committed recruits with a national rank; most points first,
// equal points by the lower program id.
class ClassRanks {
 public:
  explicit ClassRanks(SQLite::Database& db)
      : db_(db),
        points_of_year_(db,
                        "SELECT c.program_id, p.national_rank FROM commitments c JOIN players p ON "
                        "p.id = c.recruit_id WHERE c.year = ?1 AND p.national_rank IS NOT NULL"),
        points_of_program_(db,
                           "SELECT p.national_rank FROM commitments c JOIN players p ON p.id = "
                           "c.recruit_id WHERE c.year = ?1 AND c.program_id = ?2 AND "
                           "p.national_rank IS NOT NULL"),
        best_recruits_(db,
                       "SELECT c.program_id, p.national_rank FROM players p CROSS JOIN "
                       "commitments c ON c.recruit_id = p.id WHERE p.hs_class = ?1 AND "
                       "p.national_rank IS NOT NULL AND c.year = ?1 ORDER BY p.national_rank") {}

  // Whether `count` programs certainly have more points than `program` in `year`. Walks
  // the year's recruit class from the top, adding each recruit to his program's points so
  // far: every such partial sum is a floor of that program's points. Most classes are
  // outranked after a dozen recruits, so the whole year rarely needs ranking. False only
  // says the walk could not tell.
  bool outranked(std::int64_t program, std::int64_t year, int count) {
    // Beyond any rounding of a sum in another order: a floor must clear this to count.
    constexpr double kMargin = 1e-6;
    points_of_program_.reset();
    points_of_program_.bind(1, year);
    points_of_program_.bind(2, program);
    double mine = 0;
    while (points_of_program_.executeStep()) mine += class_points(column_i64(points_of_program_, 0));

    partial_.clear();
    int ahead = 0;
    best_recruits_.reset();
    best_recruits_.bind(1, year);
    while (best_recruits_.executeStep()) {
      const std::int64_t other = column_i64(best_recruits_, 0);
      if (other == program) continue;
      double& so_far = partial_[other];
      const bool was_ahead = so_far > mine + kMargin;
      so_far += class_points(column_i64(best_recruits_, 1));
      if (!was_ahead && so_far > mine + kMargin && ++ahead >= count) return true;
    }
    return false;
  }

  // The place of `program` among every program of the world; none for a program the
  // world lacks.
  std::optional<std::int64_t> rank_of(std::int64_t program, std::int64_t year) {
    load_programs();
    if (std::find(program_ids_.begin(), program_ids_.end(), program) == program_ids_.end())
      return std::nullopt;
    partial_.clear();
    points_of_year_.reset();
    points_of_year_.bind(1, year);
    while (points_of_year_.executeStep())
      partial_[column_i64(points_of_year_, 0)] += class_points(column_i64(points_of_year_, 1));
    auto points_of = [&](std::int64_t id) {
      auto found = partial_.find(id);
      return found == partial_.end() ? 0.0 : found->second;
    };
    const double mine = points_of(program);
    std::int64_t place = 1;
    for (std::int64_t id : program_ids_) {
      const double theirs = points_of(id);
      if (theirs > mine || (theirs == mine && id < program)) ++place;
    }
    return place;
  }

 private:
  void load_programs() {
    if (programs_loaded_) return;
    SQLite::Statement programs(db_, "SELECT id FROM programs");
    while (programs.executeStep()) program_ids_.push_back(column_i64(programs, 0));
    programs_loaded_ = true;
  }

  SQLite::Database& db_;
  SQLite::Statement points_of_year_;
  SQLite::Statement points_of_program_;
  SQLite::Statement best_recruits_;
  bool programs_loaded_ = false;
  std::vector<std::int64_t> program_ids_;
  std::unordered_map<std::int64_t, double> partial_;
};

// Ranks the classes of the coach's program-years for `top10_class` and `top_class`. A
// class is ranked only while one of the two is still to be won: not filed in `times`, not
// earned in this check.
void earn_class_ranks(SQLite::Database& db, const UnlockTimes& times, Earned& earned) {
  const std::size_t top10 = table_index("top10_class");
  const std::size_t top = table_index("top_class");
  auto open = [&](std::size_t i) {
    return !earned.test(i) && !times.contains(std::string(ACHIEVEMENTS[i].id));
  };
  if (!open(top10) && !open(top)) return;

  SQLite::Statement classes(db, coached_classes_sql());
  std::vector<IdPair> pairs;
  std::optional<AppError> error;
  while (auto pair = next_id_pair_row(classes, error)) pairs.push_back(*pair);
  if (error) throw *error;

  std::optional<ClassRanks> ranks;
  for (const auto& [program, year] : pairs) {
    if (!open(top10) && !open(top)) return;
    if (!ranks) ranks.emplace(db);
    // A rank worse than the best still open earns nothing new.
    if (ranks->outranked(program, year, open(top10) ? 10 : 1)) continue;
    auto rank = ranks->rank_of(program, year);
    if (!rank) continue;
    if (*rank <= 10) earned.set(top10);
    if (*rank == 1) earned.set(top);
  }
}

// Throws the first failure of any question.
Earned find_earned(SQLite::Database& db, const UnlockTimes& times) {
  Earned earned;
  for (const auto& condition : achievement_conditions())
    if (run_achievement_query(db, condition.sql) != 0) earned.set(table_index(condition.id));
  if (run_achievement_query(db, coached_seasons_sql()) >= 10) earned.set(table_index("decade"));
  if (run_achievement_query(db, national_titles_sql()) >= 3) earned.set(table_index("dynasty"));
  earn_class_ranks(db, times, earned);
  return earned;
}

}  // namespace

std::int64_t run_achievement_query(SQLite::Database& db, std::string_view statement) {
  SQLite::Statement query(db, std::string(statement));
  if (!query.executeStep()) throw AppError::database(kNoRowsText);
  return column_i64(query, 0);
}

void check_achievements(OpenSave& save) {
  const auto folder = data_folder();
  if (!folder) return;
  UnsavedUnlocks& unsaved = unsaved_unlocks();
  std::lock_guard<std::mutex> lock(unsaved.mutex);
  if (unsaved.folder != *folder) {
    unsaved.folder = *folder;
    unsaved.times.clear();
  }

  UnlockTimes times = read_achievements_file();
  times.insert(unsaved.times.begin(), unsaved.times.end());  // the file's own times win
  if (known_entries(times) == ACHIEVEMENTS.size()) return;

  Earned earned;
  try {
    earned = find_earned(*save.conn, times);
  } catch (...) {
    auto err = as_app_error(std::current_exception());
    if (!err) throw;
    write_app_log("achievements: " + err->text());
    return;
  }
  if (earned.none()) return;

  const std::uint64_t now = unix_now();
  std::vector<Unlock> unlocks;
  for (std::size_t i = 0; i < ACHIEVEMENTS.size(); ++i) {
    const Achievement& a = ACHIEVEMENTS[i];
    if (!earned.test(i) || !times.emplace(std::string(a.id), now).second) continue;
    unlocks.push_back(make_unlock(a, now));
  }
  if (unlocks.empty()) return;

  if (write_achievements_file(times)) {
    unsaved.times.clear();
  } else {
    for (const auto& u : unlocks) unsaved.times.emplace(u.id, now);
  }
  save.pending_unlocks.insert(save.pending_unlocks.end(), unlocks.begin(), unlocks.end());
}

}  // namespace hm::app
