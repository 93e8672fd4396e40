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

// The class ranks of one year, as recruiting ranks them: a program's points are
// 100 x 0.997^(rank - 1) per committed recruit with a national rank (ranks below 1 count
// as 1), summed in commitment order; most points first, equal points by the lower id.
// The year's commitments and its recruit class are read from their covering indexes and
// joined here; the few recruits of another class are looked up one by one.
class ClassRanks {
 public:
  explicit ClassRanks(SQLite::Database& db)
      : programs_(db, "SELECT id FROM programs"),
        commitments_(db, "SELECT recruit_id, program_id FROM commitments WHERE year = ?1"),
        recruit_class_(db, "SELECT id, national_rank FROM players WHERE hs_class = ?1"),
        recruit_(db, "SELECT national_rank FROM players WHERE id = ?1") {
    while (programs_.executeStep()) program_ids_.push_back(column_i64(programs_, 0));
  }

  // The place of `program` among every program of the world by its class of `year`; none
  // for a program the world lacks.
  std::optional<std::int64_t> rank_of(std::int64_t program, std::int64_t year) {
    if (std::find(program_ids_.begin(), program_ids_.end(), program) == program_ids_.end())
      return std::nullopt;
    load_points(year);
    auto points_of = [&](std::int64_t id) {
      auto found = points_.find(id);
      return found == points_.end() ? 0.0 : found->second;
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
  void load_points(std::int64_t year) {
    national_ranks_.clear();
    recruit_class_.reset();
    recruit_class_.bind(1, year);
    while (recruit_class_.executeStep())
      national_ranks_[column_i64(recruit_class_, 0)] = column_optional_i64(recruit_class_, 1);
    points_.clear();
    commitments_.reset();
    commitments_.bind(1, year);
    while (commitments_.executeStep()) {
      const auto rank = national_rank(column_i64(commitments_, 0));
      if (!rank) continue;
      const double exponent = static_cast<double>(std::max<std::int64_t>(*rank, 1) - 1);
      points_[column_i64(commitments_, 1)] += 100.0 * std::pow(0.997, exponent);
    }
  }

  std::optional<std::int64_t> national_rank(std::int64_t recruit) {
    if (auto found = national_ranks_.find(recruit); found != national_ranks_.end())
      return found->second;
    recruit_.reset();
    recruit_.bind(1, recruit);
    if (!recruit_.executeStep()) return std::nullopt;
    return column_optional_i64(recruit_, 0);
  }

  SQLite::Statement programs_;
  SQLite::Statement commitments_;
  SQLite::Statement recruit_class_;
  SQLite::Statement recruit_;
  std::vector<std::int64_t> program_ids_;
  std::unordered_map<std::int64_t, std::optional<std::int64_t>> national_ranks_;
  std::unordered_map<std::int64_t, double> points_;
};

void earn_class_ranks(SQLite::Database& db, Earned& earned) {
  SQLite::Statement classes(db, coached_classes_sql());
  std::vector<IdPair> pairs;
  std::optional<AppError> error;
  while (auto pair = next_id_pair_row(classes, error)) pairs.push_back(*pair);
  if (error) throw *error;
  if (pairs.empty()) return;
  ClassRanks ranks(db);
  for (const auto& [program, year] : pairs) {
    auto rank = ranks.rank_of(program, year);
    if (!rank) continue;
    if (*rank <= 10) earned.set(table_index("top10_class"));
    if (*rank == 1) earned.set(table_index("top_class"));
  }
}

// Throws the first failure of any question.
Earned find_earned(SQLite::Database& db) {
  Earned earned;
  for (const auto& condition : achievement_conditions())
    if (run_achievement_query(db, condition.sql) != 0) earned.set(table_index(condition.id));
  if (run_achievement_query(db, coached_seasons_sql()) >= 10) earned.set(table_index("decade"));
  if (run_achievement_query(db, national_titles_sql()) >= 3) earned.set(table_index("dynasty"));
  earn_class_ranks(db, earned);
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
    earned = find_earned(*save.conn);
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
