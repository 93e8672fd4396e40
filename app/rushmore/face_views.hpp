// One player as every Rushmore view shows him: his career in the scope, his record there
// and the few facts read from the save.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/json/object.hpp>

#include "engine/colors.hpp"
#include "engine/history/scope_span.hpp"
#include "engine/position.hpp"
#include "engine/rushmore/face_record.hpp"
#include "engine/rushmore/rushmore_careers.hpp"

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

struct RushmoreFaceView {
  std::int64_t player_id = 0;
  std::string name;
  engine::Position position = engine::Position::C;
  std::int64_t program_id = 0;  // of his latest season in the scope
  std::string school;
  engine::Colors colors;
  std::string face_key;  // "id|First Last|Town, ST", the portrait's seed
  std::int64_t first = 0;
  std::int64_t last = 0;
  std::uint32_t seasons = 0;
  double war = 0.0;
  double score = 0.0;
  bool qualified = false;
  engine::FaceRecord record;
  std::optional<std::int64_t> carved;      // the year stored with his face
  std::optional<std::string> picked_by;    // the picking coach's name
};

// The statements the face views read through, prepared once per command.
class FaceQueries {
 public:
  explicit FaceQueries(SQLite::Database& db);
  ~FaceQueries();
  SQLite::Database& db() { return db_; }

  struct Details {
    std::string name, position, hometown, school;
    engine::Colors colors;
  };
  // A missing player or program is the database error of a query without rows.
  Details details(std::int64_t player_id, std::int64_t program_id);
  std::optional<std::string> coach_name(std::int64_t coach_id);

 private:
  SQLite::Database& db_;
  std::unique_ptr<SQLite::Statement> details_;
  std::unique_ptr<SQLite::Statement> coach_;
};

// One scope's seasons by player, in the careers' order.
struct ScopeSeasons {
  FaceQueries* queries = nullptr;
  std::unordered_map<std::int64_t, std::vector<const engine::RushmoreSeason*>> by_player;
};

ScopeSeasons group_scope_seasons(FaceQueries& queries, const std::vector<engine::RushmoreSeason>& seasons,
                                 const engine::Scope& scope);

RushmoreFaceView load_face_details(const engine::RushmoreCandidate& candidate, const ScopeSeasons& seasons,
                                   std::optional<std::int64_t> carved, std::optional<std::int64_t> picked_by);

boost::json::object serialize_rushmore_face(const RushmoreFaceView& face);

// The head coach who may edit the mountain: the user's program's, on its own mountain only.
std::optional<std::int64_t> mountain_editor(SQLite::Database& db, const engine::Scope& scope);

// The seasons closed so far, all programs together.
std::uint32_t count_archived_seasons(SQLite::Database& db);

}  // namespace hm::app
