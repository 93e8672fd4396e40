// The mountains' stored faces and their log, and carving them from the candidates.
// Every writer here runs inside its caller's transaction.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/history/scope_span.hpp"
#include "engine/rushmore/rushmore_carving.hpp"
#include "engine/rushmore/rushmore_scores.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

// Each mountain's faces in the order year, player id.
using MountainFaces = std::map<engine::Scope, std::vector<engine::MountainFace>>;

// "national", "conference" or "program", as the tables store a mountain's kind.
std::string_view scope_text(const engine::Scope& scope);
// The stored scope id: the conference or program, 0 for the nation.
std::int64_t scope_id(const engine::Scope& scope);

MountainFaces load_rushmore_faces(SQLite::Database& db);

// Binds the id, or NULL for none.
void bind_optional_id(SQLite::Statement& statement, int index, const std::optional<std::int64_t>& id);

// Players whom a pick replaced on this mountain and who are not back on it.
std::unordered_set<std::int64_t> displaced_by_picks(SQLite::Database& db, const engine::Scope& scope);

// Carves mountains one after another with its statements prepared once.
class MountainCarver {
 public:
  explicit MountainCarver(SQLite::Database& db);
  ~MountainCarver();

  // Keeps the first four picked faces, fills the other places with the best qualified
  // candidates (on a program's mountain, not the players a pick displaced), and writes only
  // when the set of players changes: the faces that leave are deleted, each newcomer is
  // inserted with `year` and logged as replacing the weakest face that left.
  void carve(std::int64_t year, const engine::Scope& scope, const std::vector<engine::RushmoreCandidate>& candidates,
             const std::vector<engine::MountainFace>& faces);

 private:
  std::unique_ptr<SQLite::Statement> displaced_;
  std::unique_ptr<SQLite::Statement> remove_;
  std::unique_ptr<SQLite::Statement> insert_face_;
  std::unique_ptr<SQLite::Statement> insert_event_;
};

void carve_mountain(SQLite::Database& db, std::int64_t year, const engine::Scope& scope,
                    const std::vector<engine::RushmoreCandidate>& candidates,
                    const std::vector<engine::MountainFace>& faces);

// Carves every mountain that has candidates or faces, in scope order.
void carve_rushmore_year(SQLite::Database& db, std::int64_t year, const engine::RushmoreSelection& selection);

}  // namespace hm::app
