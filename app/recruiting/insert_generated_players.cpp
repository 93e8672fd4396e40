/*
 * Writes generated players into the players table through one prepared INSERT that is bound anew
 * for each row. The constructor chosen fixes the statement's columns, and each public insert
 * asserts that it matches that choice before passing on to insert_row, which does all the binding.
 * Parameter numbers are fixed constants, so the column list in insert_text and the binds in
 * insert_row must change together.
 */
#include "app/recruiting/insert_generated_players.hpp"

#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/panic.hpp"
#include "engine/position.hpp"

namespace hm::app {

namespace {

// Thirteen rating parameters follow the thirteen other columns, hitting set first; the
// stars, when stored, come last.
constexpr int kFirstRatingParam = 14;
// Ratings take parameters 14 to 26, thirteen in all, which puts the stars at 27.
constexpr int kStarsParam = 27;
// A ranked recruit's ranks, recruit position and id follow his stars.
constexpr int kNationalRankParam = 28;
constexpr int kPositionRankParam = 29;
constexpr int kRecruitPositionParam = 30;
constexpr int kIdParam = 31;

std::string insert_text(bool with_stars, bool ranked = false) {
  std::string text =
      "INSERT INTO players (program_id, status, first_name, last_name, position, bats, throws, "
      "hs_class, hometown, home_state, home_lat, home_lon, potential, ";
  text += engine::hitting_columns;
  text += ", ";
  text += engine::pitching_columns;
  if (with_stars) text += ", stars";
  if (ranked) text += ", national_rank, position_rank, recruit_position, id";
  text += ") VALUES (";
  // The highest number in use is also the count: 26 plain, 27 with stars, 31 ranked. Ranked text
  // includes the stars column only if `with_stars` is true too, so the two flags go together.
  const int parameters = ranked ? kIdParam : with_stars ? kStarsParam : kStarsParam - 1;
  for (int i = 1; i <= parameters; ++i) text += (i > 1 ? ", ?" : "?") + std::to_string(i);
  text += ")";
  return text;
}

}  // namespace

PlayerInserter::PlayerInserter(SQLite::Database& db) : PlayerInserter(db, false) {}

// The inserter keeps a reference to the database, which must therefore outlive it.
PlayerInserter::PlayerInserter(SQLite::Database& db, bool with_stars)
    : db_(db), stmt_(std::make_unique<SQLite::Statement>(db, insert_text(with_stars))), with_stars_(with_stars) {}

PlayerInserter::PlayerInserter(SQLite::Database& db, Ranked)
    : db_(db), stmt_(std::make_unique<SQLite::Statement>(db, insert_text(true, true))), with_stars_(true), ranked_(true) {}

// Defined here because the header only forward-declares SQLite::Statement, and destroying the
// unique_ptr needs the complete type.
PlayerInserter::~PlayerInserter() = default;

std::int64_t PlayerInserter::insert(std::optional<std::int64_t> program_id, std::string_view status,
                                    const engine::Player& player) {
  HM_ASSERT(!with_stars_, "an inserter made with stars is given them");
  return insert_row(program_id, status, player, std::nullopt);
}

std::int64_t PlayerInserter::insert(std::optional<std::int64_t> program_id, std::string_view status,
                                    const engine::Player& player, std::uint8_t stars) {
  // A ranked inserter also has `with_stars_` set, hence the second test: without it a row could be
  // stored with the previous recruit's ranks and id.
  HM_ASSERT(with_stars_ && !ranked_, "stars go to an inserter made with them");
  return insert_row(program_id, status, player, stars);
}

void PlayerInserter::insert(std::int64_t id, std::string_view status, const engine::Player& player,
                            std::uint8_t stars, const RecruitRanks& ranks) {
  HM_ASSERT(ranked_, "ranks go to an inserter made with them");
  ranks_ = ranks;
  // The `id` argument wins over whatever id came inside `ranks`.
  ranks_.id = id;
  insert_row(std::nullopt, status, player, stars);
}

std::int64_t PlayerInserter::insert_row(std::optional<std::int64_t> program_id, std::string_view status,
                                        const engine::Player& player, std::optional<std::uint8_t> stars) {
  SQLite::Statement& s = *stmt_;
  const bool pitcher = engine::is_pitcher_position(player.position);
  const std::size_t set_size = pitcher ? engine::kPitchingRatingCount : engine::kHittingRatingCount;
  HM_ASSERT(player.ratings.size() == set_size, "a generated player carries his position's ratings");
  // Resetting a statement keeps its old bindings. Without this a pitcher stored after a hitter
  // would also carry the hitter's ratings, and a player without a program would inherit the last
  // one given.
  s.clearBindings();
  if (program_id) s.bind(1, *program_id);
  s.bind(2, std::string(status));
  s.bind(3, std::string(player.first_name));
  s.bind(4, std::string(player.last_name));
  s.bind(5, std::string(engine::format_position(player.position)));
  s.bind(6, std::string(engine::hand_code(player.bats)));
  s.bind(7, std::string(engine::hand_code(player.throws)));
  s.bind(8, player.hs_class);
  s.bind(9, std::string(player.hometown));
  s.bind(10, std::string(player.home_state));
  s.bind(11, player.home_lat);
  s.bind(12, player.home_lon);
  s.bind(13, std::string(engine::grade_text(player.potential)));
  // A hitter's ratings start at parameter 14, a pitcher's further on by the offset. The parameters
  // of the other set stay unbound, which SQLite stores as NULL.
  const int first = kFirstRatingParam + (pitcher ? static_cast<int>(engine::kPitchingColumnOffset) : 0);
  for (std::size_t i = 0; i < player.ratings.size(); ++i) {
    s.bind(first + static_cast<int>(i), player.ratings[i]);
  }
  if (stars) s.bind(kStarsParam, static_cast<int>(*stars));
  if (ranked_) {
    s.bind(kNationalRankParam, ranks_.national);
    s.bind(kPositionRankParam, ranks_.position);
    // Starts out equal to the position bound at parameter 5, but goes to a column of its own.
    s.bind(kRecruitPositionParam, std::string(engine::format_position(player.position)));
    s.bind(kIdParam, ranks_.id);
  }
  s.exec();
  s.reset();
  return db_.getLastInsertRowid();
}

// Prepares and drops a statement on each call, so loops do better with one PlayerInserter. The new
// row's id is not returned.
void insert_generated_players(SQLite::Database& db, std::optional<std::int64_t> program_id,
                              std::string_view status, const engine::Player& player) {
  PlayerInserter(db).insert(program_id, status, player);
}

}  // namespace hm::app
