/*
 * Turns the rows of rostered players into the hitters and pitchers that the engine plays with. The
 * one-shot load and the reusable reader share one select and hand each row to add_player, which
 * relies on that select's column order. The listed position decides which kind of player a row
 * becomes, and so which rating columns are read. load_program_roster builds on the one-shot load
 * and turns a missing roster into an error.
 */
#include "app/lineup/game_roster.hpp"

#include <string>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/stored_texts.hpp"
#include "engine/position.hpp"

namespace hm::app {

engine::Hand read_hand(std::string_view text) {
  if (text == "L") return engine::Hand::L;
  if (text == "S") return engine::Hand::S;
  return engine::Hand::R;
}

namespace {

constexpr const char* kRosteredSql =
    "SELECT id, program_id, position, bats, throws, contact, power, eye, speed, c_glove, if_glove, "
    "of_glove, arm, stamina, fastball, offspeed, control, iq FROM players WHERE status = 'rostered'";

// One row of kRosteredSql onto its roster.
void add_player(SQLite::Statement& st, engine::GameRoster& roster) {
  // Columns count from zero: the hitter ratings run from 5 to 12 and the pitcher ratings from 13
  // to 17. The loops copy by place, so a change to the column order in kRosteredSql must be
  // matched here or ratings land in the wrong slots without an error.
  constexpr int kHitting = 5;    // contact
  constexpr int kPitching = 13;  // stamina
  const std::int64_t id = column_i64(st, 0);
  const engine::Position position = stored_position(column_text(st, 2));
  if (engine::is_pitcher_position(position)) {
    engine::Pitcher p;
    p.id = id;
    p.listed = position;
    p.throws = read_hand(column_text(st, 4));
    for (std::size_t i = 0; i < p.ratings.size(); ++i) {
      p.ratings[i] = static_cast<double>(column_i64(st, kPitching + static_cast<int>(i))) / 10.0;
    }
    roster.pitchers.push_back(p);
  } else {
    engine::Hitter h;
    h.id = id;
    h.listed = position;
    h.bats = read_hand(column_text(st, 3));
    for (std::size_t i = 0; i < h.ratings.size(); ++i) {
      h.ratings[i] = static_cast<double>(column_i64(st, kHitting + static_cast<int>(i))) / 10.0;
    }
    h.condition = 100;
    roster.hitters.push_back(h);
  }
}

// Two texts, not "?1 IS NULL OR program_id = ?1": that form scans every player the save
// has ever held where one program's roster can be read from its index.
std::string rostered_sql(bool one_program) {
  return std::string(kRosteredSql) + (one_program ? " AND program_id = ?1 ORDER BY id" : " ORDER BY id");
}

}  // namespace

GameRosters load_rostered_players(SQLite::Database& db, std::optional<std::int64_t> program) {
  SQLite::Statement st(db, rostered_sql(program.has_value()));
  // The text for all programs has no ?1, so binding is done only when a program is given; SQLite
  // rejects a bind to a parameter that does not exist.
  if (program) st.bind(1, *program);
  // A player with a null program_id is gathered under key 0. That happens only when all programs
  // are loaded, since a comparison with null never matches.
  GameRosters rosters;
  while (st.executeStep()) add_player(st, rosters[column_optional_i64(st, 1).value_or(0)]);
  return rosters;
}

RosterReader::RosterReader(SQLite::Database& db)
    : st_(std::make_unique<SQLite::Statement>(db, rostered_sql(true))) {}

// Defined here because the header only declares SQLite::Statement, and unique_ptr needs the
// complete type to delete it.
RosterReader::~RosterReader() = default;

engine::GameRoster RosterReader::read(std::int64_t program) {
  // If the previous read threw halfway, the statement is still in the middle of its rows, and a
  // new program can be bound only after a reset.
  st_->reset();
  st_->bind(1, program);
  engine::GameRoster roster;
  while (st_->executeStep()) add_player(*st_, roster);
  st_->reset();
  return roster;
}

engine::GameRoster load_program_roster(SQLite::Database& db, std::int64_t program) {
  GameRosters rosters = load_rostered_players(db, program);
  const auto found = rosters.find(program);
  if (found == rosters.end()) throw AppError::fixed("no roster");
  return std::move(found->second);
}

}  // namespace hm::app
