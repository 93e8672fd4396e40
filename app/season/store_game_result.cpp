/*
 * Writes one finished game into the save: score and linescore on its games row, then one row per
 * batting and pitching line. GameResultWriter keeps its three statements prepared so that many
 * games can share them, and store_game_result is the form for a single game. Values are bound by
 * number, so a change to a column list must be matched in the bind calls. No transaction is opened
 * here; the caller's must cover all the statements for a game to be stored whole or not at all.
 */
#include "app/season/store_game_result.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json/serialize.hpp>

#include "app/sim_json/result_json.hpp"
#include "engine/position.hpp"

namespace hm::app {

namespace {

using engine::GameBattingLine;
using engine::GamePitchingLine;

// The commas keep innings apart once one reaches two digits: 1, 10, 0 becomes "1,10,0".
void append_runs(std::string& out, const std::vector<std::uint8_t>& innings) {
  for (std::size_t i = 0; i < innings.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(innings[i]);
  }
}

}  // namespace

// The away side comes first: innings 0, 2, 0 against 1, 0 give "0,2,0|1,0". The two halves may
// differ in length.
std::string linescore_text(const engine::GameResult& result) {
  std::string out;
  append_runs(out, result.away_line_score);
  out += '|';
  append_runs(out, result.home_line_score);
  return out;
}

// Rounds to the nearest thousandth as a whole number, so 0.1234 becomes 123. NaN becomes 0, and
// values out of range, infinities included, are held to the ends of the 64-bit range, because
// converting them directly would be undefined.
std::int64_t to_thousandths(double value) {
  const double x = std::round(value * 1000.0);
  if (std::isnan(x)) return 0;
  // 2^63 is the first double past the range; every double below it converts exactly.
  constexpr double kLimit = 9223372036854775808.0;
  if (x >= kLimit) return std::numeric_limits<std::int64_t>::max();
  // The comparison is strict because -2^63 itself fits and converts exactly.
  if (x < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

GameResultWriter::GameResultWriter(SQLite::Database& db)
    : update_game_(std::make_unique<SQLite::Statement>(
          db,
          "UPDATE games SET away_runs = ?1, home_runs = ?2, away_hits = ?3, home_hits = ?4, "
          "away_errors = ?5, home_errors = ?6, linescore = ?7, plays = ?8 WHERE id = ?9")),
      insert_batting_(std::make_unique<SQLite::Statement>(
          db,
          "INSERT INTO batting_lines (game_id, player_id, program_id, slot, position, pa, ab, r, "
          "h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf, entered, fo, po, a, e, oaa, "
          "fld, rng, arm, frm) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
          "?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29)")),
      insert_pitching_(std::make_unique<SQLite::Statement>(
          db,
          "INSERT INTO pitching_lines (game_id, player_id, program_id, seq, outs, bf, pitches, "
          "h, r, er, bb, so, hbp, hr, decision, def) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
          "?10, ?11, ?12, ?13, ?14, ?15, ?16)")) {}

GameResultWriter::~GameResultWriter() = default;

// The games row must already exist, since it is updated by id, while the batting and pitching
// lines are inserted as new rows.
void GameResultWriter::store(const DayGame& game, const engine::GameResult& result,
                             bool keep_plays) {
  SQLite::Statement& up = *update_game_;
  up.bind(1, static_cast<std::int64_t>(result.away_runs));
  up.bind(2, static_cast<std::int64_t>(result.home_runs));
  up.bind(3, static_cast<std::int64_t>(result.away_hits));
  up.bind(4, static_cast<std::int64_t>(result.home_hits));
  up.bind(5, static_cast<std::int64_t>(result.away_errors));
  up.bind(6, static_cast<std::int64_t>(result.home_errors));
  up.bind(7, linescore_text(result));
  if (keep_plays) {
    up.bind(8, boost::json::serialize(serialize_plays(result.plays)));
  } else {
    // Binds NULL. A reset keeps the old bindings, so without this the plays of the game stored
    // before would be written again; the empty binds for entered and decision below serve the same
    // end.
    up.bind(8);
  }
  up.bind(9, game.id);
  up.exec();
  // A statement that has run must be reset before it accepts new bindings for the next game or
  // line.
  up.reset();

  // Stores one team's lines. The place of a line in its list, counted from 0 for each team, is
  // kept as slot or seq, so the order of the result's lists matters.
  auto side = [&](std::int64_t program, const std::vector<GameBattingLine>& batting,
                  const std::vector<GamePitchingLine>& pitching) {
    SQLite::Statement& b = *insert_batting_;
    for (std::size_t slot = 0; slot < batting.size(); ++slot) {
      const GameBattingLine& l = batting[slot];
      b.bind(1, game.id);
      b.bind(2, l.player);
      b.bind(3, program);
      b.bind(4, static_cast<std::int64_t>(slot));
      // The code tables hold literals, which outlive every statement.
      b.bindNoCopy(5, engine::position_code(l.position).data());
      // Fourteen counts in the order of the columns pa to sf, filling parameters 6 to 19; entered
      // follows at 20.
      const std::uint32_t counts[] = {l.pa, l.ab,  l.r,   l.h,  l.doubles, l.triples, l.hr,
                                      l.rbi, l.bb, l.so, l.hbp, l.sb,     l.cs,      l.sf};
      int index = 6;
      for (std::uint32_t c : counts) b.bind(index++, static_cast<std::int64_t>(c));
      if (l.entered) {
        b.bindNoCopy(20, kEnteredCodes[static_cast<std::size_t>(*l.entered)].data());
      } else {
        b.bind(20);
      }
      b.bind(21, static_cast<std::int64_t>(l.fo));
      b.bind(22, static_cast<std::int64_t>(l.po));
      b.bind(23, static_cast<std::int64_t>(l.a));
      b.bind(24, static_cast<std::int64_t>(l.e));
      // Fractional values are stored as whole thousandths, which add up to the same sum in any
      // order.
      b.bind(25, to_thousandths(l.oaa));
      b.bind(26, to_thousandths(l.fld));
      b.bind(27, to_thousandths(l.rng));
      b.bind(28, to_thousandths(l.arm));
      b.bind(29, to_thousandths(l.frm));
      b.exec();
      b.reset();
    }
    SQLite::Statement& p = *insert_pitching_;
    for (std::size_t seq = 0; seq < pitching.size(); ++seq) {
      const GamePitchingLine& l = pitching[seq];
      p.bind(1, game.id);
      p.bind(2, l.player);
      p.bind(3, program);
      p.bind(4, static_cast<std::int64_t>(seq));
      // Ten counts in the order of the columns outs to hr, filling parameters 5 to 14; decision
      // and def take 15 and 16.
      const std::uint32_t counts[] = {l.outs, l.bf, l.pitches, l.h,   l.r,
                                      l.er,   l.bb, l.so,      l.hbp, l.hr};
      int index = 5;
      for (std::uint32_t c : counts) p.bind(index++, static_cast<std::int64_t>(c));
      if (l.decision) {
        // The enum value is the index into the code table, so the two must keep the same order.
        p.bindNoCopy(15, kDecisionCodes[static_cast<std::size_t>(*l.decision)].data());
      } else {
        p.bind(15);
      }
      p.bind(16, to_thousandths(l.def));
      p.exec();
      p.reset();
    }
  };
  side(game.away_id, result.away_batting, result.away_pitching);
  side(game.home_id, result.home_batting, result.home_pitching);
}

// Prepares all three statements for one game; a loop over games should hold a GameResultWriter
// instead.
void store_game_result(SQLite::Database& db, const DayGame& game,
                       const engine::GameResult& result, bool keep_plays) {
  GameResultWriter(db).store(game, result, keep_plays);
}

}  // namespace hm::app
