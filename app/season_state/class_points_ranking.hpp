// The yearly ranking of recruiting classes by class points, kept for program histories,
// achievements and coach evaluations.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <SQLiteCpp/Statement.h>

namespace SQLite {
class Database;
}

namespace hm::app {

// Program id to class rank, 1 the nation's best; holds every program.
using ClassRanks = std::unordered_map<std::int64_t, std::int64_t>;

// Ranks any number of years on statements prepared once. Only reads.
class ClassRanking {
 public:
  explicit ClassRanking(SQLite::Database& db);
  // None when no commitment of the year belongs to a recruit with a national rank. Points
  // highest first, equal points by lower program id.
  std::optional<ClassRanks> rank(std::int64_t year);

 private:
  SQLite::Statement commitments_;
  SQLite::Statement programs_;
  std::optional<std::vector<std::int64_t>> program_ids_;  // read on first need
};

std::optional<ClassRanks> rank_recruiting_classes(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
