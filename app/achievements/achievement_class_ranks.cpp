#include "app/achievements/achievement_class_ranks.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/lib/app_error.hpp"
#include "app/season_state/class_points_ranking.hpp"
#include "app/save/columns.hpp"
#include "app/save/row_collectors.hpp"
#include "app/achievements/achievement_queries.hpp"
#include "engine/recruiting/recruit_class.hpp"

namespace hm::app {

namespace {

// The class ranks of the years asked for; statements prepared once for all of them.
class ClassPlaces {
 public:
  explicit ClassPlaces(SQLite::Database& db)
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
    while (points_of_program_.executeStep())
      mine += engine::class_points(column_i64(points_of_program_, 0));

    partial_.clear();
    int ahead = 0;
    best_recruits_.reset();
    best_recruits_.bind(1, year);
    while (best_recruits_.executeStep()) {
      const std::int64_t other = column_i64(best_recruits_, 0);
      if (other == program) continue;
      double& so_far = partial_[other];
      const bool was_ahead = so_far > mine + kMargin;
      so_far += engine::class_points(column_i64(best_recruits_, 1));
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
      partial_[column_i64(points_of_year_, 0)] += engine::class_points(column_i64(points_of_year_, 1));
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

}  // namespace

ClassAchievements class_rank_achievements(SQLite::Database& db, bool top10_open, bool top_open) {
  ClassAchievements found;
  if (!top10_open && !top_open) return found;

  SQLite::Statement classes(db, coached_classes_sql());
  std::vector<IdPair> pairs;
  std::optional<AppError> error;
  while (auto pair = next_id_pair_row(classes, error)) pairs.push_back(*pair);
  if (error) throw *error;

  std::optional<ClassPlaces> ranks;
  for (const auto& [program, year] : pairs) {
    top10_open = top10_open && !found.top10;
    top_open = top_open && !found.top;
    if (!top10_open && !top_open) break;
    if (!ranks) ranks.emplace(db);
    // A class behind the best place still open earns nothing new.
    if (ranks->outranked(program, year, top10_open ? 10 : 1)) continue;
    auto rank = ranks->rank_of(program, year);
    if (!rank) continue;
    if (*rank <= 10 && top10_open) found.top10 = true;
    if (*rank == 1 && top_open) found.top = true;
  }
  return found;
}

}  // namespace hm::app
