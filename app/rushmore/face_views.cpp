/*
 * Builds the picture of one Rushmore player in a scope and turns it into JSON. A caller prepares
 * one FaceQueries, groups the scope's seasons by player, and then joins each candidate's figures
 * with his record over those seasons and with the names and colors read from the save. The
 * grouping holds pointers to the queries and to the caller's season list, so both must outlive it.
 */
#include "app/rushmore/face_views.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/stored_texts.hpp"
#include "app/season_state/head_coach.hpp"
#include "engine/rushmore/rushmore_scores.hpp"

namespace hm::app {

namespace json = boost::json;

// Players and programs are not linked in the query: each is found by its own id, so the school
// shown is the one asked for, whatever program the player belongs to now.
FaceQueries::FaceQueries(SQLite::Database& db)
    : db_(db),
      details_(std::make_unique<SQLite::Statement>(
          db,
          "SELECT p.first_name || ' ' || p.last_name, p.position, p.hometown || ', ' || p.home_state, g.school, "
          "g.primary_color, g.secondary_color FROM players p, programs g WHERE p.id = ?1 AND g.id = ?2")),
      coach_(std::make_unique<SQLite::Statement>(db, "SELECT first_name || ' ' || last_name FROM coaches WHERE id = ?1")) {}

FaceQueries::~FaceQueries() = default;

FaceQueries::Details FaceQueries::details(std::int64_t player_id, std::int64_t program_id) {
  // SQLite refuses new bindings on a statement that has been stepped and not reset, so the reset
  // must come first on each reuse.
  details_->reset();
  details_->bind(1, player_id);
  details_->bind(2, program_id);
  if (!details_->executeStep()) throw SQLite::Exception(kNoRowsText);
  return {column_text(*details_, 0), column_text(*details_, 1), column_text(*details_, 2), column_text(*details_, 3),
          {column_text(*details_, 4), column_text(*details_, 5)}};
}

// Unlike details, a missing row is no error here: the name is simply left out.
std::optional<std::string> FaceQueries::coach_name(std::int64_t coach_id) {
  coach_->reset();
  coach_->bind(1, coach_id);
  if (!coach_->executeStep()) return std::nullopt;
  return column_text(*coach_, 0);
}

// Stores the addresses of elements of `seasons`; growing, sorting or destroying that vector
// afterwards leaves them dangling.
ScopeSeasons group_scope_seasons(FaceQueries& queries, const std::vector<engine::RushmoreSeason>& seasons,
                                 const engine::Scope& scope) {
  ScopeSeasons out{&queries, {}};
  for (const engine::RushmoreSeason& s : seasons) {
    if (engine::season_in_scope(s, scope)) out.by_player[s.player_id].push_back(&s);
  }
  return out;
}

RushmoreFaceView load_face_details(const engine::RushmoreCandidate& candidate, const ScopeSeasons& seasons,
                                   std::optional<std::int64_t> carved, std::optional<std::int64_t> picked_by) {
  static const std::vector<const engine::RushmoreSeason*> kNone;
  // A candidate without seasons in the group gets the record of an empty list instead of failing.
  const auto own = seasons.by_player.find(candidate.player_id);
  RushmoreFaceView v;
  v.record = engine::face_record(own == seasons.by_player.end() ? kNone : own->second);
  FaceQueries::Details d = seasons.queries->details(candidate.player_id, candidate.program_id);
  v.player_id = candidate.player_id;
  v.name = std::move(d.name);
  v.position = stored_position(d.position);
  v.program_id = candidate.program_id;
  v.school = std::move(d.school);
  v.colors = std::move(d.colors);
  // Must follow the move into v.name, since d.name no longer holds the name; d.hometown already
  // includes the state.
  v.face_key = std::to_string(candidate.player_id) + "|" + v.name + "|" + d.hometown;
  v.first = candidate.first_year;
  v.last = candidate.last_year;
  v.seasons = candidate.seasons;
  v.war = candidate.war;
  v.score = candidate.score;
  v.qualified = engine::qualified(candidate);
  v.carved = carved;
  // Stays empty both when no coach picked the face and when the coach's row is gone.
  if (picked_by) v.picked_by = seasons.queries->coach_name(*picked_by);
  return v;
}

json::object serialize_rushmore_face(const RushmoreFaceView& f) {
  json::object o;
  o["player_id"] = f.player_id;
  o["name"] = f.name;
  serialize_position_entry(o, "position", f.position);
  o["program_id"] = f.program_id;
  o["school"] = f.school;
  serialize_colors_entry(o, f.colors);
  o["face_key"] = f.face_key;
  o["first"] = f.first;
  o["last"] = f.last;
  o["seasons"] = f.seasons;
  o["war"] = f.war;
  o["score"] = f.score;
  o["qualified"] = f.qualified;
  json::array honors;
  for (const engine::HonorCount& h : f.record.honors) {
    json::object entry;
    serialize_award_kind_entry(entry, h.kind);
    entry["national"] = h.national;
    entry["count"] = h.count;
    honors.push_back(std::move(entry));
  }
  o["honors"] = std::move(honors);
  o["titles"] = f.record.titles;
  o["omaha"] = f.record.omaha;
  serialize_finish(o, "best_finish", f.record.best_finish);
  o["best_year"] = optional_json(f.record.best_year);
  o["carved"] = optional_json(f.carved);
  o["picked_by"] = optional_json(f.picked_by);
  return o;
}

// Gives nothing when the save has no user program, when the scope is not a program, or when it is
// another program; otherwise the answer is whatever head coach is found, possibly none.
std::optional<std::int64_t> mountain_editor(SQLite::Database& db, const engine::Scope& scope) {
  const GameRow game = load_game_row(db);
  if (!game.user_program_id || scope.kind != engine::Scope::Kind::program || scope.id != *game.user_program_id) {
    return std::nullopt;
  }
  return find_head_coach(db, *game.user_program_id);
}

// The table has rows per program and year, so years are counted once: 300 programs over 4 closed
// years give 4.
std::uint32_t count_archived_seasons(SQLite::Database& db) {
  SQLite::Statement q(db, "SELECT COUNT(DISTINCT year) FROM seasons");
  if (!q.executeStep()) throw SQLite::Exception(kNoRowsText);
  return season_columns::u32(q, 0);
}

}  // namespace hm::app
