// Loading the recruiting world from the save: programs with their returning players,
// staffs and clubhouse, the current class and this year's pitch gains.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/colors.hpp"
#include "engine/recruiting/commitment.hpp"
#include "engine/recruiting/recruiting_world.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

// Reads only, in one pass of a handful of queries; any database failure ends it, and a
// position text that is no position is a damaged save.
engine::RecruitingWorld load_recruiting_world(SQLite::Database& db);

// load_recruiting_world, or the world kept from an earlier call on this connection while
// nothing it is built from has been written since (app/db/write_watch.hpp).
std::shared_ptr<const engine::RecruitingWorld> kept_recruiting_world(SQLite::Database& db);

// The world's game-row part, its programs with empty lists and its class: no returning
// players, staffs, pitch gains or interest. For reads of the class alone.
engine::RecruitingWorld load_class_world(SQLite::Database& db);

// The world kept on this connection while its stamp still holds, without loading one.
std::shared_ptr<const engine::RecruitingWorld> kept_recruiting_world_if_any(SQLite::Database& db);

// For a step that writes: the kept world handed over, the slot left empty (moved out when
// nothing else holds it, else copied), or a world loaded when none is kept.
engine::RecruitingWorld take_recruiting_world(SQLite::Database& db);

// take_recruiting_world, with the signing picture kept beside the world, if any.
struct TakenWorld {
  engine::RecruitingWorld world;
  std::optional<engine::CommitmentPicture> picture;
};
TakenWorld take_recruiting_world_and_picture(SQLite::Database& db);

// Keeps `world` as what load_recruiting_world would read now, for a step that has just
// written its own changes and made them in `world` too; `picture`, when given, is what
// load_commitment_picture would answer from it now. Kept only where a stamp vouches for
// it: outside a transaction, with every statement that writes finalized.
void keep_recruiting_world(SQLite::Database& db, engine::RecruitingWorld world,
                           std::optional<engine::CommitmentPicture> picture = std::nullopt);

// One row of "SELECT id, school, prestige, lat, lon, state, roster_limit, primary_color,
// secondary_color FROM programs"; its lists start empty.
engine::RecruitingProgram load_program_row(SQLite::Statement& row);

// Two optional colour columns from `first`; NULL reads as "#5a5f66".
engine::Colors read_school_colors(SQLite::Statement& row, int first);

// The year's class (hs_class = year, stars set), every status, by ascending id.
std::vector<engine::ClassRecruit> load_class(SQLite::Database& db, std::int64_t year);

}  // namespace hm::app
