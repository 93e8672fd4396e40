/*
 * Computes the league totals of a running season in two ways that fill the same structure: from
 * each box line of the year's games, or from the kept sums. In both, one query feeds the batting
 * counts and the fielding per position, added up as 64-bit integers and converted at the end.
 * Pitching goes through add_totals_rows, so the pitching queries imitate its 21-column layout.
 * Both ways give fielding in the order of the position texts.
 */
#include "app/stats/live_league_totals.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/raw_rows.hpp"
#include "app/save/stored_texts.hpp"
#include "app/stats/league_totals.hpp"
#include "engine/stats/thousandths.hpp"

namespace hm::app {

namespace {

// Read in one pass and summed here: grouping by position in SQL sorts every line first,
// which costs several times the reading.
constexpr const char* kBattingLines =
    "SELECT b.position, b.pa, b.ab, b.h, b.doubles, b.triples, b.hr, b.bb, b.hbp, b.sb, b.cs, "
    "b.fo, b.oaa, b.fld, b.rng, b.arm, b.frm FROM games g JOIN batting_lines b ON b.game_id = g.id "
    "WHERE g.year = ?1";
// These are columns 1 to 10 of both batting queries, after the position in column 0.
constexpr int kBattingCounts = 10;  // pa, ab, h, doubles, triples, hr, bb, hbp, sb, cs
// The first sum, pa, has no column of its own and is taken from column 1; the other six follow
// each other from kFirstFielding.
constexpr int kFieldingSums = 7;    // pa, fo, oaa, fld, rng, arm, frm
constexpr int kFirstFielding = 11;  // fo

// Aggregates without grouping, so a year without games still gets its row.
constexpr const char* kPitchingTotals =
    "SELECT ?1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, COUNT(*), SUM(l.seq = 0), SUM(l.outs), SUM(l.r), "
    "SUM(l.er), SUM(l.hr), SUM(l.bb), SUM(l.hbp), SUM(l.so), SUM(l.def) "
    "FROM pitching_lines l JOIN games g ON g.id = l.game_id WHERE g.year = ?1";

// The same sums as the box-line triggers keep them, by position text.
constexpr const char* kKeptBatting =
    "SELECT position, pa, ab, h, doubles, triples, hr, bb, hbp, sb, cs, fo, oaa, fld, rng, arm, frm "
    "FROM league_batting_totals WHERE year = ?1 ORDER BY position";
// The ten zeros fill the batting columns that add_totals_rows expects. Without matching rows the
// sums are NULL; COALESCE turns the first into 0, and the reader takes the others as 0.
constexpr const char* kKeptPitching =
    "SELECT ?1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, COALESCE(SUM(lines), 0), SUM(starts), SUM(outs), "
    "SUM(r), SUM(er), SUM(hr), SUM(bb), SUM(hbp), SUM(so), SUM(def) FROM league_pitching_totals "
    "WHERE year = ?1";

// Keeps the position as its stored text, which is decoded only in to_fielding, once per position
// and not once per line.
struct PositionSums {
  std::string text;
  std::array<std::int64_t, kFieldingSums> sums{};
};

// Sums are kept in 64 bits so that they do not wrap while adding; a negative total or one above
// 4294967295 throws here instead of being cut off.
std::uint32_t narrow(std::int64_t v) {
  if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) {
    throw SQLite::Exception("Integral value out of range: " + std::to_string(v));
  }
  return static_cast<std::uint32_t>(v);
}

engine::Batting to_batting(const std::array<std::int64_t, kBattingCounts>& s) {
  engine::Batting b;
  std::uint32_t* counts[] = {&b.pa, &b.ab, &b.h,   &b.doubles, &b.triples,
                             &b.hr, &b.bb, &b.hbp, &b.sb,      &b.cs};
  for (int i = 0; i < kBattingCounts; ++i) *counts[i] = narrow(s[static_cast<std::size_t>(i)]);
  return b;
}

// The slots follow the order noted at kFieldingSums. Ratings are added as whole thousandths and
// divided once, so no rounding builds up: 700 and 800 give 1500, which becomes 1.5.
engine::Fielding to_fielding(const PositionSums& p) {
  engine::Fielding f;
  f.position = stored_position(p.text);
  f.pa = narrow(p.sums[0]);
  f.outs = narrow(p.sums[1]);
  f.oaa = engine::from_thousandths(p.sums[2]);
  f.fld = engine::from_thousandths(p.sums[3]);
  f.rng = engine::from_thousandths(p.sums[4]);
  f.arm = engine::from_thousandths(p.sums[5]);
  f.frm = engine::from_thousandths(p.sums[6]);
  return f;
}

}  // namespace

engine::LeagueTotals sum_live_league_totals(SQLite::Database& db, std::int64_t year) {
  std::array<std::int64_t, kBattingCounts> batting{};
  std::vector<PositionSums> positions;
  RawRows lines(db, kBattingLines);
  lines.bind(1, year);
  while (lines.step()) {
    // Batting is added before the position check, because a line without a position still counts
    // for the league's batting.
    for (int i = 0; i < kBattingCounts; ++i) batting[static_cast<std::size_t>(i)] += lines.i64(1 + i);
    const std::string_view position = lines.text(0);
    if (position.empty()) continue;
    auto at = std::find_if(positions.begin(), positions.end(),
                           [&](const PositionSums& p) { return p.text == position; });
    // Inserting may move the vector's elements, so the iterator is taken from the insert itself.
    if (at == positions.end()) at = positions.insert(positions.end(), {std::string(position), {}});
    at->sums[0] += lines.i64(1);
    for (int i = 1; i < kFieldingSums; ++i) {
      // Counter 1 reads column 11 (fo) and counter 6 reads column 16 (frm).
      at->sums[static_cast<std::size_t>(i)] += lines.i64(kFirstFielding - 1 + i);
    }
  }

  engine::LeagueTotals out;
  out.batting = to_batting(batting);
  YearTotals pitching;
  SQLite::Statement query(db, kPitchingTotals);
  add_totals_rows(query, year, pitching);
  // The pitching query has no GROUP BY and selects ?1 as the year, so it gives one row and this
  // entry exists even without games.
  out.pitching = pitching[year].pitching;
  // In the order of the position texts, as SQL grouping gives them.
  std::sort(positions.begin(), positions.end(),
            [](const PositionSums& a, const PositionSums& b) { return a.text < b.text; });
  for (const PositionSums& p : positions) out.fielding.push_back(to_fielding(p));
  return out;
}

engine::LeagueTotals live_league_totals(SQLite::Database& db, std::int64_t year) {
  std::array<std::int64_t, kBattingCounts> batting{};
  std::vector<PositionSums> positions;
  RawRows rows(db, kKeptBatting);
  rows.bind(1, year);
  while (rows.step()) {
    for (int i = 0; i < kBattingCounts; ++i) batting[static_cast<std::size_t>(i)] += rows.i64(1 + i);
    const std::string_view position = rows.text(0);
    if (position.empty()) continue;
    // Appends without searching, which relies on the table holding one row for each year and
    // position; a second row would become a second entry. The query's ORDER BY makes a later sort
    // unnecessary.
    PositionSums& p = positions.emplace_back(PositionSums{std::string(position), {}});
    p.sums[0] = rows.i64(1);
    for (int i = 1; i < kFieldingSums; ++i) p.sums[static_cast<std::size_t>(i)] = rows.i64(kFirstFielding - 1 + i);
  }

  engine::LeagueTotals out;
  out.batting = to_batting(batting);
  YearTotals pitching;
  SQLite::Statement query(db, kKeptPitching);
  add_totals_rows(query, year, pitching);
  out.pitching = pitching[year].pitching;
  for (const PositionSums& p : positions) out.fielding.push_back(to_fielding(p));
  return out;
}

}  // namespace hm::app
