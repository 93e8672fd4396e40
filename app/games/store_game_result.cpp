/*
 * Writes a finished game to the database: an update of its games row, then its batting and
 * pitching lines. GameResultWriter keeps its prepared statements between games, the inserts cached
 * by row count, so each use binds every parameter afresh and resets the statement after running
 * it. Lines of both sides go into one insert per table, the away side first, with parameters
 * numbered on from row to row. to_thousandths turns the fielding values into integers for storage.
 */
#include "app/games/store_game_result.hpp"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json/serialize.hpp>

#include "app/db/insert_rows_sql.hpp"
#include "app/sim_json/result_json.hpp"
#include "engine/position.hpp"

namespace hm::app {

namespace {

using engine::GameBattingLine;
using engine::GamePitchingLine;

// to_string matters here: appending a uint8_t directly would add a character with that code, not
// its digits. No innings append nothing, so two empty sides give "|".
void append_runs(std::string& out, const std::vector<std::uint8_t>& innings) {
  for (std::size_t i = 0; i < innings.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(innings[i]);
  }
}

}  // namespace

std::string linescore_text(const engine::GameResult& result) {
  std::string out;
  append_runs(out, result.away_line_score);
  out += '|';
  append_runs(out, result.home_line_score);
  return out;
}

// For example, -1.2346 becomes -1234.6 and rounds to -1235. NaN is caught before the range checks
// because it fails every comparison and would reach the cast, which is undefined for it;
// infinities end at the limits.
std::int64_t to_thousandths(double value) {
  const double x = std::round(value * 1000.0);
  if (std::isnan(x)) return 0;
  // 2^63 is the first double past the range; every double below it converts exactly.
  constexpr double kLimit = 9223372036854775808.0;
  if (x >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (x < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

namespace {

constexpr const char* kBattingHead =
    "INSERT INTO batting_lines (game_id, player_id, program_id, slot, position, pa, ab, r, h, doubles, "
    "triples, hr, rbi, bb, so, hbp, sb, cs, sf, entered, fo, po, a, e, oaa, fld, rng, arm, frm) VALUES ";
// Must equal the number of columns named in kBattingHead: it sets both the placeholders per row
// and the step from one row's parameters to the next.
constexpr std::size_t kBattingColumns = 29;
constexpr const char* kPitchingHead =
    "INSERT INTO pitching_lines (game_id, player_id, program_id, seq, outs, bf, pitches, h, r, er, bb, "
    "so, hbp, hr, decision, def) VALUES ";
constexpr std::size_t kPitchingColumns = 16;

// `at` is the number of parameters before this row, so the first column is at + 1. With 29
// columns, the second row has at = 29 and starts at parameter 30.
void bind_batting(SQLite::Statement& b, int at, std::int64_t game_id, std::int64_t program, std::size_t slot,
                  const GameBattingLine& l) {
  b.bind(at + 1, game_id);
  b.bind(at + 2, l.player);
  b.bind(at + 3, program);
  b.bind(at + 4, static_cast<std::int64_t>(slot));
  // The code tables hold literals, which outlive every statement.
  b.bindNoCopy(at + 5, engine::position_code(l.position).data());
  // In the column order of the insert, pa to sf: these 14 take at + 6 to at + 19, which leaves at
  // + 20 for entered.
  const std::uint32_t counts[] = {l.pa, l.ab, l.r,  l.h,   l.doubles, l.triples, l.hr,
                                  l.rbi, l.bb, l.so, l.hbp, l.sb,     l.cs,      l.sf};
  int index = at + 6;
  for (std::uint32_t c : counts) b.bind(index++, static_cast<std::int64_t>(c));
  if (l.entered) {
    b.bindNoCopy(at + 20, kEnteredCodes[static_cast<std::size_t>(*l.entered)].data());
  } else {
    // Binds NULL explicitly, since a reset statement keeps its bindings and would otherwise repeat
    // the value of an earlier game.
    b.bind(at + 20);
  }
  b.bind(at + 21, static_cast<std::int64_t>(l.fo));
  b.bind(at + 22, static_cast<std::int64_t>(l.po));
  b.bind(at + 23, static_cast<std::int64_t>(l.a));
  b.bind(at + 24, static_cast<std::int64_t>(l.e));
  b.bind(at + 25, to_thousandths(l.oaa));
  b.bind(at + 26, to_thousandths(l.fld));
  b.bind(at + 27, to_thousandths(l.rng));
  b.bind(at + 28, to_thousandths(l.arm));
  b.bind(at + 29, to_thousandths(l.frm));
}

void bind_pitching(SQLite::Statement& p, int at, std::int64_t game_id, std::int64_t program, std::size_t seq,
                   const GamePitchingLine& l) {
  p.bind(at + 1, game_id);
  p.bind(at + 2, l.player);
  p.bind(at + 3, program);
  p.bind(at + 4, static_cast<std::int64_t>(seq));
  // Ten counts in column order, outs to hr, at + 5 to at + 14; the decision follows at + 15.
  const std::uint32_t counts[] = {l.outs, l.bf, l.pitches, l.h, l.r, l.er, l.bb, l.so, l.hbp, l.hr};
  int index = at + 5;
  for (std::uint32_t c : counts) p.bind(index++, static_cast<std::int64_t>(c));
  if (l.decision) {
    p.bindNoCopy(at + 15, kDecisionCodes[static_cast<std::size_t>(*l.decision)].data());
  } else {
    p.bind(at + 15);
  }
  p.bind(at + 16, to_thousandths(l.def));
}

}  // namespace

GameResultWriter::GameResultWriter(SQLite::Database& db)
    : db_(db),
      update_game_(std::make_unique<SQLite::Statement>(
          db,
          "UPDATE games SET away_runs = ?1, home_runs = ?2, away_hits = ?3, home_hits = ?4, "
          "away_errors = ?5, home_errors = ?6, linescore = ?7, plays = ?8 WHERE id = ?9")) {}

// Defined here because the header only forward-declares SQLite::Statement, and unique_ptr needs
// the complete type to delete it.
GameResultWriter::~GameResultWriter() = default;

// Prepares the insert for this row count on first use: 20 batting lines use cache[20], with 580
// parameters. Growing the cache moves only the pointers, so references returned earlier stay
// valid.
SQLite::Statement& GameResultWriter::insert_for(std::vector<std::unique_ptr<SQLite::Statement>>& cache,
                                                std::size_t rows, const char* head, std::size_t columns) {
  if (cache.size() <= rows) cache.resize(rows + 1);
  std::unique_ptr<SQLite::Statement>& slot = cache[rows];
  if (!slot) slot = std::make_unique<SQLite::Statement>(db_, insert_rows_sql(head, rows, columns));
  return *slot;
}

void GameResultWriter::store(const DayGame& game, const engine::GameResult& result,
                             bool keep_plays) {
  store_score(game, result, keep_plays);
  store_lines(game, result);
}

void GameResultWriter::store_score(const DayGame& game, const engine::GameResult& result, bool keep_plays) {
  SQLite::Statement& up = *update_game_;
  up.bind(1, static_cast<std::int64_t>(result.away_runs));
  up.bind(2, static_cast<std::int64_t>(result.home_runs));
  up.bind(3, static_cast<std::int64_t>(result.away_hits));
  up.bind(4, static_cast<std::int64_t>(result.home_hits));
  up.bind(5, static_cast<std::int64_t>(result.away_errors));
  up.bind(6, static_cast<std::int64_t>(result.home_errors));
  // The text is a temporary; bind copies it, so it may be gone by the time the update runs.
  // bindNoCopy would not do here.
  up.bind(7, linescore_text(result));
  if (keep_plays) {
    up.bind(8, boost::json::serialize(serialize_plays(result.plays)));
  } else {
    // Also clears the plays bound for an earlier game.
    up.bind(8);
  }
  up.bind(9, game.id);
  up.exec();
  up.reset();
}

void GameResultWriter::store_lines(const DayGame& game, const engine::GameResult& result) {
  // One statement per table, away side first: a game's two dozen lines cost two trips
  // through SQLite instead of one each.
  const std::size_t hitters = result.away_batting.size() + result.home_batting.size();
  // An insert needs at least one row after VALUES, so a game without batting lines skips the
  // statement.
  if (hitters > 0) {
    SQLite::Statement& b = insert_for(insert_batting_, hitters, kBattingHead, kBattingColumns);
    int at = 0;
    // `at` runs on across both sides while slot restarts at 0: after 10 away lines the home side
    // begins with at = 290.
    for (const auto& [program, lines] : {std::pair{game.away_id, &result.away_batting},
                                         std::pair{game.home_id, &result.home_batting}}) {
      for (std::size_t slot = 0; slot < lines->size(); ++slot) {
        bind_batting(b, at, game.id, program, slot, (*lines)[slot]);
        at += static_cast<int>(kBattingColumns);
      }
    }
    b.exec();
    b.reset();
  }
  const std::size_t pitchers = result.away_pitching.size() + result.home_pitching.size();
  if (pitchers > 0) {
    SQLite::Statement& p = insert_for(insert_pitching_, pitchers, kPitchingHead, kPitchingColumns);
    int at = 0;
    for (const auto& [program, lines] : {std::pair{game.away_id, &result.away_pitching},
                                         std::pair{game.home_id, &result.home_pitching}}) {
      for (std::size_t seq = 0; seq < lines->size(); ++seq) {
        bind_pitching(p, at, game.id, program, seq, (*lines)[seq]);
        at += static_cast<int>(kPitchingColumns);
      }
    }
    p.exec();
    p.reset();
  }
}

// Prepares its statements for this one call; a run of games should share one GameResultWriter
// instead.
void store_game_result(SQLite::Database& db, const DayGame& game,
                       const engine::GameResult& result, bool keep_plays) {
  GameResultWriter(db).store(game, result, keep_plays);
}

}  // namespace hm::app
