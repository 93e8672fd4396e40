/*
 * Assembles the JSON of one mountain, and of the user's program's candidate list, from the scored
 * candidates and the stored face rows. Candidates decide who can appear and in what order; the
 * rows only tell who is carved, since when and by whose pick. Both views follow one path: choose
 * candidates, load their seasons grouped for the scope, then turn each candidate into a face
 * through load_face_details. The mountain view first works out whom it will show, so that it loads
 * no other player's seasons.
 */
#include "app/rushmore/rushmore_views.hpp"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/rushmore/face_views.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/rushmore/rushmore_faces.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "engine/rushmore/rushmore_scores.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

constexpr std::size_t kNextInLine = 5;

struct FaceRow {
  std::int64_t player_id = 0;
  std::int64_t year = 0;
  std::optional<std::int64_t> picked_by;
};

// The query sets no order, so callers must take the order of faces from the candidate list and use
// these rows for lookup alone.
std::vector<FaceRow> mountain_rows(SQLite::Database& db, const engine::Scope& scope) {
  SQLite::Statement q(db, "SELECT player_id, year, picked_by FROM rushmore_faces WHERE scope = ?1 AND scope_id = ?2");
  q.bind(1, std::string(scope_text(scope)));
  q.bind(2, scope_id(scope));
  std::vector<FaceRow> out;
  while (q.executeStep()) out.push_back({column_i64(q, 0), column_i64(q, 1), column_optional_i64(q, 2)});
  return out;
}

// A linear scan; null means the player is not on the mountain. The pointer refers into `rows` and
// holds only while that vector is alive and unchanged.
const FaceRow* row_of(const std::vector<FaceRow>& rows, std::int64_t player_id) {
  for (const FaceRow& r : rows) {
    if (r.player_id == player_id) return &r;
  }
  return nullptr;
}

// The school is that of the player's latest season, or empty text when he has none. The left joins
// keep an event that replaced nobody or had no picking coach, with null in those members. Within
// one year the higher rowid comes first.
json::array mountain_events(SQLite::Database& db, const engine::Scope& scope) {
  SQLite::Statement q(db,
                      "SELECT e.year, e.player_id, p.first_name || ' ' || p.last_name, "
                      "COALESCE((SELECT g.school FROM player_seasons s JOIN programs g ON g.id = s.program_id "
                      "WHERE s.player_id = e.player_id ORDER BY s.year DESC LIMIT 1), ''), "
                      "e.replaced_id, r.first_name || ' ' || r.last_name, c.first_name || ' ' || c.last_name "
                      "FROM rushmore_events e JOIN players p ON p.id = e.player_id "
                      "LEFT JOIN players r ON r.id = e.replaced_id LEFT JOIN coaches c ON c.id = e.picked_by "
                      "WHERE e.scope = ?1 AND e.scope_id = ?2 ORDER BY e.year DESC, e.rowid DESC");
  q.bind(1, std::string(scope_text(scope)));
  q.bind(2, scope_id(scope));
  json::array out;
  while (q.executeStep()) {
    json::object e;
    e["year"] = column_i64(q, 0);
    e["player_id"] = column_i64(q, 1);
    e["name"] = column_text(q, 2);
    e["school"] = column_text(q, 3);
    e["replaced_id"] = optional_json(column_optional_i64(q, 4));
    e["replaced"] = optional_json(column_optional_text(q, 5));
    e["picked_by"] = optional_json(column_optional_text(q, 6));
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace

json::value rushmore_mountain(SQLite::Database& db, const engine::Scope& scope) {
  const std::shared_ptr<const KeptRushmore> kept = kept_rushmore(db);
  const std::vector<engine::RushmoreCandidate>& candidates = kept->candidates(scope);
  const std::vector<FaceRow> rows = mountain_rows(db, scope);
  const std::unordered_set<std::int64_t> displaced = displaced_by_picks(db, scope);
  // Both lists point into `candidates`, so `kept` is held until the faces are made.
  std::vector<const engine::RushmoreCandidate*> carved;
  std::vector<const engine::RushmoreCandidate*> in_line;
  for (const engine::RushmoreCandidate& c : candidates) {
    // Walking the candidates rather than the rows gives the faces their order; a row whose player
    // is not a candidate yields no face.
    if (row_of(rows, c.player_id)) carved.push_back(&c);
  }
  for (const engine::RushmoreCandidate& c : candidates) {
    // Tested before each push, so the list stops at five. With ranks 1 to 4 carved, rank 6
    // displaced and the rest qualified, it holds ranks 5, 7, 8, 9 and 10.
    if (in_line.size() >= kNextInLine) break;
    if (!engine::qualified(c) || displaced.contains(c.player_id) || row_of(rows, c.player_id)) continue;
    in_line.push_back(&c);
  }
  // Only the seasons of the players shown are made.
  std::unordered_set<std::int64_t> shown;
  for (const auto* list : {&carved, &in_line}) {
    for (const engine::RushmoreCandidate* c : *list) shown.insert(c->player_id);
  }
  const engine::RushmoreCareers careers = kept->careers_in(scope, &shown);
  FaceQueries queries(db);
  const ScopeSeasons seasons = group_scope_seasons(queries, careers.seasons, scope);

  json::array faces;
  for (const engine::RushmoreCandidate* c : carved) {
    // Never null here: a candidate entered `carved` only because this same lookup found his row.
    const FaceRow* row = row_of(rows, c->player_id);
    faces.push_back(serialize_rushmore_face(load_face_details(*c, seasons, row->year, row->picked_by)));
  }
  json::array next;
  for (const engine::RushmoreCandidate* c : in_line) {
    // Those in line have no row, hence no carving year and no picker.
    next.push_back(serialize_rushmore_face(load_face_details(*c, seasons, std::nullopt, std::nullopt)));
  }

  json::object out;
  out["faces"] = std::move(faces);
  out["next"] = std::move(next);
  out["events"] = mountain_events(db, scope);
  out["editable"] = mountain_editor(db, scope).has_value();
  out["seasons"] = count_archived_seasons(db);
  return out;
}

json::value rushmore_candidates_view(SQLite::Database& db) {
  // Throws when the user has no program, before any candidate is read.
  const engine::Scope scope{engine::Scope::Kind::program, require_user_program(load_game_row(db))};
  const std::shared_ptr<const KeptRushmore> kept = kept_rushmore(db);
  const std::vector<engine::RushmoreCandidate>& candidates = kept->candidates(scope);
  // No player filter, unlike the mountain view, because every candidate is serialized below.
  const engine::RushmoreCareers careers = kept->careers_in(scope);
  FaceQueries queries(db);
  const ScopeSeasons seasons = group_scope_seasons(queries, careers.seasons, scope);
  json::array out;
  out.reserve(candidates.size());
  for (const engine::RushmoreCandidate& c : candidates) {
    // Year and picker stay empty even for a candidate who is already carved, since this view does
    // not read the face rows.
    out.push_back(serialize_rushmore_face(load_face_details(c, seasons, std::nullopt, std::nullopt)));
  }
  return out;
}

}  // namespace hm::app
