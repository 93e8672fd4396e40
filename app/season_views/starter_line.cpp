/*
 * Reads a pitcher's identity and his totals for a year through one prepared statement, then writes
 * them as JSON. The reader is built once and its load method called per pitcher, each call
 * resetting and rebinding the same statement. It must therefore not outlive the database it was
 * built on.
 */
#include "app/season_views/starter_line.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/columns.hpp"
#include "app/stats/stat_columns.hpp"
#include "engine/world/class_year.hpp"

namespace hm::app {

// His lines found through his index (the CROSS JOIN keeps that order), then their games.
StarterLineReader::StarterLineReader(SQLite::Database& db)
    : query_(std::make_unique<SQLite::Statement>(
          db,
          "SELECT p.first_name, p.last_name, p.hometown, p.home_state, p.hs_class, p.throws, "
          "s.* FROM players p, (SELECT SUM(l.decision = 'W'), SUM(l.decision = 'L'), "
          "SUM(l.outs), SUM(l.er) FROM pitching_lines l CROSS JOIN games g ON g.id = l.game_id "
          "WHERE l.player_id = ?1 AND g.year = ?2) s WHERE p.id = ?1")) {}

// Defined here because the header only forward-declares the statement type, and unique_ptr needs
// the complete type to delete it.
StarterLineReader::~StarterLineReader() = default;

StarterLine StarterLineReader::load(std::int64_t pitcher, std::int64_t year) {
  SQLite::Statement& q = *query_;
  // SQLite refuses new bindings on a statement that has been stepped and not reset.
  q.reset();
  q.bind(1, pitcher);
  q.bind(2, year);
  // The inner sums give one row even without any games, so an empty result means the player
  // himself is missing.
  if (!q.executeStep()) throw SQLite::Exception(kNoRowsText);
  StarterLine s;
  s.player_id = pitcher;
  s.first_name = column_text(q, 0);
  s.last_name = column_text(q, 1);
  s.hometown = column_text(q, 2);
  s.home_state = column_text(q, 3);
  s.class_year = engine::season_class_text(column_i64(q, 4), year);
  s.throws = column_text(q, 5);
  // The sums are null for a pitcher with no lines that year; they become 0.
  s.w = u32_or_zero(q, 6);
  s.l = u32_or_zero(q, 7);
  s.outs = u32_or_zero(q, 8);
  s.er = u32_or_zero(q, 9);
  return s;
}

boost::json::object serialize_starter_line(const StarterLine& s) {
  boost::json::object o;
  o["player_id"] = s.player_id;
  o["first_name"] = s.first_name;
  o["last_name"] = s.last_name;
  o["hometown"] = s.hometown;
  o["home_state"] = s.home_state;
  o["class"] = s.class_year;
  o["throws"] = s.throws;
  o["w"] = s.w;
  o["l"] = s.l;
  o["outs"] = s.outs;
  o["er"] = s.er;
  return o;
}

}  // namespace hm::app
