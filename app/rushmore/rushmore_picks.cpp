/*
 * Edits the mountain of the user's own school by hand. Both entry points first settle who edits
 * which mountain, then work out the school's candidates from careers loaded from the save. A pick
 * makes all its checks before it opens a transaction and writes the face and its log entry
 * together. An unpick clears the mark inside a transaction and lets the ordinary carving decide
 * who stays, so that carving must see the mark already gone.
 */
#include "app/rushmore/rushmore_picks.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/run_statement.hpp"
#include "app/db/transaction.hpp"
#include "app/lib/app_error.hpp"
#include "app/rushmore/face_views.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/rushmore/rushmore_faces.hpp"
#include "app/save/game_row.hpp"
#include "app/save/row_collectors.hpp"
#include "engine/rushmore/rushmore_carving.hpp"
#include "engine/rushmore/rushmore_scores.hpp"

namespace hm::app {

namespace {

using engine::Scope;

constexpr const char* kProgramScope = "program";

// What both edits need once the user is known to be allowed: the game row, the mountain, and the
// coach id that is stored as picked_by.
struct Editor {
  GameRow game;
  Scope mountain;
  std::int64_t coach = 0;
};

// Throws unless the user has a program and mountain_editor names a coach for its mountain, so
// callers can use the result without further checks.
Editor require_editor(SQLite::Database& db) {
  const GameRow game = load_game_row(db);
  const Scope mountain{Scope::Kind::program, require_user_program(game)};
  const auto coach = mountain_editor(db, mountain);
  if (!coach) throw AppError::fixed("only your current school's mountain can be edited");
  return {game, mountain, *coach};
}

// Candidates are taken as of the latest closed season, which is none before the first close, and
// not as of the game's current year.
std::vector<engine::RushmoreCandidate> school_candidates(SQLite::Database& db, const engine::RushmoreCareers& careers,
                                                         const Scope& mountain) {
  return engine::rushmore_candidates_for_scope(careers, latest_season_year(db), mountain);
}

bool holds(const std::vector<std::int64_t>& ids, std::int64_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The order of the checks decides which message the user sees when several apply. They all come
// before the transaction, so a refusal has written nothing.
void rushmore_pick(SQLite::Database& db, std::int64_t player_id, std::optional<std::int64_t> replace) {
  const Editor editor = require_editor(db);
  const engine::RushmoreCareers careers = load_rushmore_careers(db);
  const auto candidates = school_candidates(db, careers, editor.mountain);
  const bool candidate = std::any_of(candidates.begin(), candidates.end(),
                                     [&](const engine::RushmoreCandidate& c) { return c.player_id == player_id; });
  if (!candidate) throw AppError::fixed("he didn't finish a career here");

  SQLite::Statement faces(db, "SELECT player_id FROM rushmore_faces WHERE scope = ?1 AND scope_id = ?2");
  faces.bind(1, kProgramScope);
  faces.bind(2, editor.mountain.id);
  const std::vector<std::int64_t> face_ids = collect_id_column(faces);
  // Tested before `replace`, so naming a player as his own replacement is refused here too.
  if (holds(face_ids, player_id)) throw AppError::fixed("he's already on the mountain");
  if (replace && !holds(face_ids, *replace)) throw AppError::fixed("that player isn't on the mountain");
  // With four places and four faces a pick must name the one to go; with three it may leave
  // `replace` empty.
  if (!replace && face_ids.size() >= engine::kMountainFaces) throw AppError::fixed("choose a face to replace");

  // Removal, new face and log entry take effect together: an exception before the commit undoes
  // all three.
  Transaction tx(db);
  if (replace) {
    SQLite::Statement remove(db, "DELETE FROM rushmore_faces WHERE scope = ?1 AND scope_id = ?2 AND player_id = ?3");
    run_statement(remove, kProgramScope, editor.mountain.id, *replace);
  }
  SQLite::Statement face(db,
                         "INSERT INTO rushmore_faces (scope, scope_id, player_id, year, picked_by) VALUES (?1, ?2, ?3, ?4, ?5)");
  run_statement(face, kProgramScope, editor.mountain.id, player_id, editor.game.year, editor.coach);
  SQLite::Statement event(db,
                          "INSERT INTO rushmore_events (year, scope, scope_id, player_id, replaced_id, picked_by) "
                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  SQLite::bind(event, editor.game.year, kProgramScope, editor.mountain.id, player_id);
  // NULL when the pick filled an open place. Otherwise this entry is what displaced_by_picks finds
  // later, keeping the replaced player from returning by automatic carving.
  bind_optional_id(event, 5, replace);
  event.bind(6, editor.coach);
  event.exec();
  tx.commit();
}

// The player is not deleted first. He becomes an automatic face and keeps his place only if the
// new carving still chooses him.
void rushmore_unpick(SQLite::Database& db, std::int64_t player_id) {
  const Editor editor = require_editor(db);
  Transaction tx(db);
  // The last condition makes the count 0 both for a player without a face here and for one whose
  // face is already automatic.
  SQLite::Statement unmark(db,
                           "UPDATE rushmore_faces SET picked_by = NULL WHERE scope = ?1 AND scope_id = ?2 "
                           "AND player_id = ?3 AND picked_by IS NOT NULL");
  if (run_statement(unmark, kProgramScope, editor.mountain.id, player_id) == 0) {
    throw AppError::fixed("that face wasn't picked");  // the transaction rolls back
  }
  const engine::RushmoreCareers careers = load_rushmore_careers(db);
  const auto candidates = school_candidates(db, careers, editor.mountain);
  // Must be read after the update: on the same connection it sees the cleared mark, whereas faces
  // read earlier would still hold him as picked and keep his place.
  const MountainFaces faces = load_rushmore_faces(db);
  const auto own = faces.find(editor.mountain);
  carve_mountain(db, editor.game.year, editor.mountain, candidates,
                 own == faces.end() ? std::vector<engine::MountainFace>{} : own->second);
  tx.commit();
}

}  // namespace hm::app
