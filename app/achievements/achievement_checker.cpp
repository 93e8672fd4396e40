#include "app/achievements/achievement_checker.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <bitset>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/app_error.hpp"
#include "app/lib/errors.hpp"
#include "app/lib/session.hpp"
#include "app/save/columns.hpp"
#include "app/achievements/achievement_class_ranks.hpp"
#include "app/achievements/achievement_queries.hpp"
#include "app/achievements/achievements.hpp"
#include "app/achievements/pending_unlocks.hpp"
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

// Throws the first failure of any question.
Earned find_earned(SQLite::Database& db, const UnlockTimes& times) {
  Earned earned;
  SQLite::Statement row(db, achievement_questions_sql());
  if (!row.executeStep()) throw AppError::database(kNoRowsText);
  const auto questions = achievement_questions();
  for (std::size_t i = 0; i < questions.size(); ++i)
    if (column_i64(row, static_cast<int>(i)) >= questions[i].at_least)
      earned.set(table_index(questions[i].id));
  const std::size_t top10 = table_index("top10_class");
  const std::size_t top = table_index("top_class");
  // Filed or already earned, a class achievement needs no ranking.
  auto open = [&](std::size_t i) {
    return !earned.test(i) && !times.contains(std::string(ACHIEVEMENTS[i].id));
  };
  const ClassAchievements classes = class_rank_achievements(db, open(top10), open(top));
  if (classes.top10) earned.set(top10);
  if (classes.top) earned.set(top);
  return earned;
}

}  // namespace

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
  pending_unlocks(save).insert(pending_unlocks(save).end(), unlocks.begin(), unlocks.end());
}

}  // namespace hm::app
