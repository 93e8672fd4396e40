/*
 * Translates scopes to and from their stored form, reads the faces of the mountains, and writes
 * the changes that engine::plan_carving decides. A yearly carving loads the stored faces once,
 * joins their scopes with those of the selection, and sends each mountain through one
 * MountainCarver. The carver looks up players displaced by picks, asks for the plan, then deletes
 * the leaving faces and inserts and logs the new ones. No transaction is opened here, so the
 * caller's must cover the whole run.
 */
#include "app/rushmore/rushmore_faces.hpp"

#include <set>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/run_statement.hpp"
#include "app/save/columns.hpp"

namespace hm::app {

namespace {

using engine::Scope;

// Turns a stored pair back into a scope. The nation's id is set to 0 whatever the row holds, so
// that its rows share one map key; text that is neither of the two tested reads as a program.
engine::Scope stored_scope(const std::string& text, std::int64_t id) {
  if (text == "national") return {Scope::Kind::national, 0};
  if (text == "conference") return {Scope::Kind::conference, id};
  return {Scope::Kind::program, id};
}

}  // namespace

// Indexes the tags by the enum's value, so kScopeTags must keep the order of Scope::Kind.
std::string_view scope_text(const Scope& scope) {
  return engine::kScopeTags[static_cast<std::size_t>(scope.kind)];
}

std::int64_t scope_id(const Scope& scope) { return scope.kind == Scope::Kind::national ? 0 : scope.id; }

// Rows of different mountains come interleaved; appending them as read keeps the query's order
// within each mountain.
MountainFaces load_rushmore_faces(SQLite::Database& db) {
  SQLite::Statement q(db, "SELECT scope, scope_id, player_id, picked_by FROM rushmore_faces ORDER BY year, player_id");
  MountainFaces out;
  while (q.executeStep()) {
    out[stored_scope(column_text(q, 0), column_i64(q, 1))].push_back({column_i64(q, 2), column_optional_i64(q, 3)});
  }
  return out;
}

// NULL is bound explicitly because SQLite keeps bindings across a reset: a skipped bind would
// leave the previous row's id in place.
void bind_optional_id(SQLite::Statement& statement, int index, const std::optional<std::int64_t>& id) {
  if (id) {
    statement.bind(index, *id);
  } else {
    statement.bind(index);
  }
}

namespace {

// If a pick put player 9 in place of player 4, player 4 is listed until he has a face here again.
// The test for a NULL replaced_id matters on an empty mountain, where NOT IN over no rows is true
// even for NULL.
constexpr const char* kDisplacedSql =
    "SELECT replaced_id FROM rushmore_events WHERE scope = ?1 AND scope_id = ?2 AND picked_by IS NOT NULL\n"
    "AND replaced_id IS NOT NULL\n"
    "AND replaced_id NOT IN (SELECT player_id FROM rushmore_faces WHERE scope = ?1 AND scope_id = ?2)";

// Resets first so that the carver can use one statement for mountain after mountain. The set folds
// a player displaced more than once.
std::unordered_set<std::int64_t> read_displaced(SQLite::Statement& q, const Scope& scope) {
  q.reset();
  q.bind(1, std::string(scope_text(scope)));
  q.bind(2, scope_id(scope));
  std::unordered_set<std::int64_t> out;
  while (q.executeStep()) out.insert(column_i64(q, 0));
  return out;
}

}  // namespace

std::unordered_set<std::int64_t> displaced_by_picks(SQLite::Database& db, const Scope& scope) {
  SQLite::Statement q(db, kDisplacedSql);
  return read_displaced(q, scope);
}

// The statements are prepared on this connection, so the database must outlive the carver.
MountainCarver::MountainCarver(SQLite::Database& db)
    : displaced_(std::make_unique<SQLite::Statement>(db, kDisplacedSql)),
      remove_(std::make_unique<SQLite::Statement>(
          db, "DELETE FROM rushmore_faces WHERE scope = ?1 AND scope_id = ?2 AND player_id = ?3")),
      insert_face_(std::make_unique<SQLite::Statement>(
          db, "INSERT INTO rushmore_faces (scope, scope_id, player_id, year) VALUES (?1, ?2, ?3, ?4)")),
      insert_event_(std::make_unique<SQLite::Statement>(
          db, "INSERT INTO rushmore_events (year, scope, scope_id, player_id, replaced_id) VALUES (?1, ?2, ?3, ?4, ?5)")) {}

// Defined here because the header only declares SQLite::Statement, and the unique_ptrs need the
// complete type to delete it.
MountainCarver::~MountainCarver() = default;

void MountainCarver::carve(std::int64_t year, const Scope& scope,
                           const std::vector<engine::RushmoreCandidate>& candidates,
                           const std::vector<engine::MountainFace>& faces) {
  // Picks are made only on program mountains, so the other kinds skip the query and pass an empty
  // set.
  const std::unordered_set<std::int64_t> displaced =
      scope.kind == Scope::Kind::program ? read_displaced(*displaced_, scope) : std::unordered_set<std::int64_t>{};
  const engine::CarvingPlan plan = engine::plan_carving(candidates, faces, displaced);
  const std::string text(scope_text(scope));
  const std::int64_t id = scope_id(scope);
  for (std::int64_t player : plan.removed) run_statement(*remove_, text, id, player);
  for (const engine::CarvedFace& face : plan.added) {
    run_statement(*insert_face_, text, id, face.player_id, year);
    insert_event_->reset();
    // Binds parameters 1 to 4; the fifth may be NULL and is bound on its own. The insert names no
    // picked_by, the column by which rushmore_carvings tells automatic events from picks.
    SQLite::bind(*insert_event_, year, text, id, face.player_id);
    bind_optional_id(*insert_event_, 5, face.replaced_id);
    insert_event_->exec();
  }
}

void carve_mountain(SQLite::Database& db, std::int64_t year, const Scope& scope,
                    const std::vector<engine::RushmoreCandidate>& candidates,
                    const std::vector<engine::MountainFace>& faces) {
  MountainCarver(db).carve(year, scope, candidates, faces);
}

void carve_rushmore_year(SQLite::Database& db, std::int64_t year, const engine::RushmoreSelection& selection) {
  const MountainFaces faces = load_rushmore_faces(db);
  std::set<Scope> mountains;
  for (const auto& entry : selection) mountains.insert(entry.first);
  // Adds the mountains that have faces but no candidates this year; without this loop they would
  // not be carved again.
  for (const auto& entry : faces) mountains.insert(entry.first);
  // Named empty lists let the choices below bind as references, so no list is copied.
  static const std::vector<engine::RushmoreCandidate> kNoCandidates;
  static const std::vector<engine::MountainFace> kNoFaces;
  MountainCarver carver(db);
  for (const Scope& scope : mountains) {
    const auto list = selection.find(scope);
    const auto own = faces.find(scope);
    carver.carve(year, scope, list == selection.end() ? kNoCandidates : list->second,
                 own == faces.end() ? kNoFaces : own->second);
  }
}

}  // namespace hm::app
