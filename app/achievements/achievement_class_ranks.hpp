#pragma once

namespace SQLite {
class Database;
}

namespace hm::app {

struct ClassAchievements {
  bool top10 = false;  // top10_class: a class of the coach's ranked 10th or better
  bool top = false;    // top_class: one ranked first
};

// Ranks the recruiting classes signed in the coach's program-years (see `mine`), as
// recruiting ranks a year's classes: a program's points are 100 x 0.997^(rank - 1) per
// committed recruit with a national rank (ranks below 1 count as 1); most points first,
// equal points by the lower program id; a program missing from the world has no rank.
// Only what is still open is looked for, and the ranking stops once nothing open is left.
// Throws the database error of a failing read.
ClassAchievements class_rank_achievements(SQLite::Database& db, bool top10_open, bool top_open);

}  // namespace hm::app
