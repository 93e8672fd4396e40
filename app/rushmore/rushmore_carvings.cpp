// rushmore_carvings: what the automatic carving of one season added to the three mountains
// the user follows.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/rushmore/face_views.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/rushmore/rushmore_faces.hpp"
#include "app/rushmore/rushmore_views.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/row_collectors.hpp"
#include "engine/rushmore/rushmore_scores.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

using engine::Scope;

// One row of the carving log. Both replaced fields stay empty when the newcomer took an open
// place; the name alone is empty when the replaced id finds no row in players.
struct CarvingEvent {
  std::int64_t player_id = 0;
  std::optional<std::int64_t> replaced_id;
  std::optional<std::string> replaced;
};

struct Mountain {
  Scope scope;
  std::string title;
  std::vector<CarvingEvent> events;
};

}  // namespace

// Gathers the year's events for each mountain first, then rebuilds careers only for mountains that
// have some. The result is an empty array when the user follows no program or the year logged no
// automatic change.
json::value rushmore_carvings(SQLite::Database& db, std::int64_t year) {
  const GameRow game = load_game_row(db);
  if (!game.user_program_id) return json::array{};
  SQLite::Statement home(db,
                         "SELECT c.id, c.name, p.school FROM programs p JOIN conferences c ON c.id = p.conference_id "
                         "WHERE p.id = ?1");
  home.bind(1, *game.user_program_id);
  if (!home.executeStep()) throw SQLite::Exception(kNoRowsText);
  // The order here is the order of the output: nation, conference, program. The nation's id is 0
  // because its rows are stored under scope_id 0.
  std::vector<Mountain> mountains = {
      {{Scope::Kind::national, 0}, "National", {}},
      {{Scope::Kind::conference, column_i64(home, 0)}, column_text(home, 1), {}},
      {{Scope::Kind::program, *game.user_program_id}, column_text(home, 2), {}},
  };

  // Testing picked_by for NULL leaves out the coach's own picks. The LEFT JOIN keeps events that
  // replaced nobody, which an inner join would drop.
  SQLite::Statement events(db,
                           "SELECT e.player_id, e.replaced_id, r.first_name || ' ' || r.last_name "
                           "FROM rushmore_events e LEFT JOIN players r ON r.id = e.replaced_id "
                           "WHERE e.year = ?1 AND e.scope = ?2 AND e.scope_id = ?3 AND e.picked_by IS NULL "
                           "ORDER BY e.rowid");
  std::vector<Mountain> carved;
  for (Mountain& m : mountains) {
    // The statement runs once per mountain, and SQLite refuses new bindings on a statement that
    // has been stepped and not reset.
    events.reset();
    events.bind(1, year);
    events.bind(2, std::string(scope_text(m.scope)));
    events.bind(3, scope_id(m.scope));
    while (events.executeStep()) {
      m.events.push_back({column_i64(events, 0), column_optional_i64(events, 1), column_optional_text(events, 2)});
    }
    // The entry in mountains is moved from here and not read again.
    if (!m.events.empty()) carved.push_back(std::move(m));
  }
  // Leaving here spares a quiet year the cost of fetching the careers and preparing the face
  // queries.
  if (carved.empty()) return json::array{};

  const std::shared_ptr<const KeptRushmore> kept = kept_rushmore(db);
  FaceQueries queries(db);
  SQLite::Statement faces(db, "SELECT player_id FROM rushmore_faces WHERE scope = ?1 AND scope_id = ?2");
  json::array out;
  for (const Mountain& m : carved) {
    const engine::RushmoreCareers careers = kept->careers_in(m.scope);
    // Candidates are taken as of the asked year, while the faces read below are those on the
    // mountain now, so an old year's events can name players who have since left it.
    const std::vector<engine::RushmoreCandidate> candidates =
        engine::rushmore_candidates_for_scope(careers, year, m.scope);
    faces.reset();
    faces.bind(1, std::string(scope_text(m.scope)));
    faces.bind(2, scope_id(m.scope));
    const std::vector<std::int64_t> face_ids = collect_id_column(faces);
    // Current faces in candidate order, which gives the ranks. With candidates 7, 3, 9 and faces 9
    // and 3, standing is 3, 9: player 9 gets rank 2, and an event for player 7 gets a null rank.
    std::vector<std::int64_t> standing;
    for (const engine::RushmoreCandidate& c : candidates) {
      if (std::find(face_ids.begin(), face_ids.end(), c.player_id) != face_ids.end()) standing.push_back(c.player_id);
    }
    const ScopeSeasons seasons = group_scope_seasons(queries, careers.seasons, m.scope);
    for (const CarvingEvent& e : m.events) {
      const auto candidate = std::find_if(candidates.begin(), candidates.end(),
                                          [&](const engine::RushmoreCandidate& c) { return c.player_id == e.player_id; });
      // The face details are built from the candidate, so an event whose player is no candidate as
      // of that year is left out of the result.
      if (candidate == candidates.end()) continue;
      const auto place = std::find(standing.begin(), standing.end(), e.player_id);
      json::object entry;
      entry["scope"] = scope_text(m.scope);
      entry["scope_id"] = scope_id(m.scope);
      entry["title"] = m.title;
      entry["rank"] = place == standing.end() ? json::value(nullptr)
                                              : json::value(static_cast<std::uint32_t>(place - standing.begin() + 1));
      entry["face"] = serialize_rushmore_face(load_face_details(*candidate, seasons, year, std::nullopt));
      entry["replaced_id"] = optional_json(e.replaced_id);
      entry["replaced"] = optional_json(e.replaced);
      out.push_back(std::move(entry));
    }
  }
  return out;
}

}  // namespace hm::app
