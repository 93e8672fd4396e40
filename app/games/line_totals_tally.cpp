/*
 * Keeps running sums of finished games' box lines in memory and merges them into one year's rows
 * of five totals tables. add folds a game into containers keyed by team, position or player; write
 * later turns each container into rows in key order and hands them to upsert_rows, which adds them
 * to what the tables already hold. The sum arrays are positional: an index means the column at
 * that place in the table's list, so a column list, its array size and the values given to add_to
 * change together. write doesn't clear the tally, so a second write of the same object adds the
 * same sums again.
 */
#include "app/games/line_totals_tally.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <initializer_list>
#include <string_view>
#include <tuple>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/insert_rows_sql.hpp"
#include "app/games/store_game_result.hpp"
#include "app/sim_json/result_json.hpp"
#include "engine/position.hpp"

namespace hm::app {

namespace {

// The summed columns of each table, in the order of the tally's arrays.
constexpr std::array<std::string_view, 22> kTeamColumns = {
    "lines", "games", "ab",   "h",   "doubles", "triples", "hr",   "bb",   "hbp",  "sf",   "sb",
    "r",     "po",    "a",    "e",   "outs",    "p_h",     "p_r",  "p_er", "p_bb", "p_so", "p_hr"};
// One add_to call per batting line fills all 17 in this order; the last five are fielding values
// in thousandths.
constexpr std::array<std::string_view, 17> kLeagueBattingColumns = {
    "lines", "pa", "ab", "h", "doubles", "triples", "hr", "bb", "hbp", "sb", "cs", "fo", "oaa", "fld",
    "rng",   "arm", "frm"};
constexpr std::array<std::string_view, 10> kLeaguePitchingColumns = {
    "lines", "starts", "outs", "r", "er", "hr", "bb", "hbp", "so", "def"};
// Two halves share a row: 0 to 15 hold lines and the batting sums, 16 to 29 (p_g to p_def) the
// pitching sums, which is why add starts at 16 for a pitcher.
constexpr std::array<std::string_view, 30> kPlayerColumns = {
    "lines", "b_g",  "pa",   "ab",  "r",     "h",    "doubles", "triples", "hr",   "rbi",
    "bb",    "so",   "hbp",  "sb",  "cs",    "sf",   "p_g",     "p_gs",    "p_w",  "p_l",
    "p_sv",  "p_outs", "p_h", "p_r", "p_er", "p_bb", "p_so",    "p_hr",    "p_hbp", "p_def"};
constexpr std::array<std::string_view, 12> kPositionColumns = {
    "lines", "g", "pa", "fo", "po", "a", "e", "oaa", "fld", "rng", "arm", "frm"};

// Rows a statement adds at once, at most.
constexpr std::size_t kBatchRows = 64;

// Adds `count` rows in order, kBatchRows to a statement, a row already there taking the sums
// added to its own: bind(st, at, i) binds row i's keys and sums from parameter `at` on.
template <class Bind>
void upsert_rows(SQLite::Database& db, std::string_view table, std::initializer_list<std::string_view> keys,
                 std::span<const std::string_view> sums, std::size_t count, Bind bind) {
  // For team_line_totals, names begins "year, program_id, lines, games" and conflict is "year,
  // program_id". SQLite accepts a conflict target only where a primary key or unique index covers
  // those columns.
  std::string names, set, conflict;
  for (std::string_view c : keys) names += (names.empty() ? "" : ", ") + std::string(c);
  for (std::string_view c : sums) names += ", " + std::string(c);
  for (std::string_view c : sums) {
    // The bare name on the right is the stored value, excluded the one offered: a stored h of 10
    // and a tallied h of 3 leave 13.
    set += (set.empty() ? "" : ", ") + std::string(c) + " = " + std::string(c) + " + excluded." + std::string(c);
  }
  for (std::string_view c : keys) conflict += (conflict.empty() ? "" : ", ") + std::string(c);
  const std::string head = "INSERT INTO " + std::string(table) + " (" + names + ") VALUES ";
  // Keys come before sums in names, so bind has to fill a row in that order. Player rows have 3
  // keys and 30 sums, so a full batch of 64 rows binds 2112 parameters.
  insert_rows_in_order(db, head.c_str(), keys.size() + sums.size(), count, kBatchRows, bind,
                       " ON CONFLICT (" + conflict + ") DO UPDATE SET " + set);
}

// Adds the values to consecutive elements from `from` on. The caller keeps the range inside the
// array: 13 values from 2 fill elements 2 to 14.
template <std::size_t N>
void add_to(std::array<std::int64_t, N>& to, std::initializer_list<std::int64_t> values, std::size_t from = 0) {
  for (std::int64_t v : values) to[from++] += v;
}

// Element i goes to parameter first + i, so `first` is the parameter right after the row's last
// key.
template <std::size_t N>
void bind_sums(SQLite::Statement& st, int first, const std::array<std::int64_t, N>& sums) {
  for (std::size_t i = 0; i < N; ++i) st.bind(first + static_cast<int>(i), sums[i]);
}

std::int64_t i64(std::uint32_t v) { return static_cast<std::int64_t>(v); }

// The optional is tested before it is dereferenced, so a line without a decision is false for
// every code. The enum's value indexes kDecisionCodes, which ties the order of the two together.
bool decided(const engine::GamePitchingLine& l, std::string_view code) {
  return l.decision && kDecisionCodes[static_cast<std::size_t>(*l.decision)] == code;
}

std::string_view code_of(std::size_t position) { return engine::kPositionCodes[position]; }

// The position indexes in the order of their codes' text, the order the rows are written in.
const std::array<std::size_t, engine::kPositionCount>& positions_by_code() {
  // Sorted on the first call and shared by all later ones: element n is the index of the position
  // whose code comes n-th as text.
  static const std::array<std::size_t, engine::kPositionCount> order = [] {
    std::array<std::size_t, engine::kPositionCount> o{};
    for (std::size_t i = 0; i < o.size(); ++i) o[i] = i;
    std::sort(o.begin(), o.end(), [](std::size_t a, std::size_t b) { return code_of(a) < code_of(b); });
    return o;
  }();
  return order;
}

// The map's entries in the order of `less` over their keys.
template <class Map, class Less>
std::vector<const typename Map::value_type*> in_order(const Map& map, Less less) {
  // Holds pointers to the map's own entries, so the map must stay unchanged while the result is in
  // use. A hash map's iteration order is unspecified; sorting by a `less` that separates every two
  // keys makes the row order repeatable.
  std::vector<const typename Map::value_type*> out;
  out.reserve(map.size());
  for (const auto& entry : map) out.push_back(&entry);
  std::sort(out.begin(), out.end(), [&](const auto* a, const auto* b) { return less(a->first, b->first); });
  return out;
}

}  // namespace

// Mixes the fields one after another, with unsigned arithmetic that may wrap. Keys whose hashes
// collide are still told apart by operator==.
std::size_t LineTotalsTally::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::int64_t>()(k.player);
  h = h * 1000003 ^ std::hash<std::int64_t>()(k.program);
  return h * 31 + k.position;
}

// Treats the away side, then the home side, alike. A batting line feeds four totals (team, league
// by position, player, player by position), a pitching line three (team, league, player). Someone
// with one line of each kind in a game gets 2 in lines, and 1 each in b_g and p_g, of a single
// player row.
void LineTotalsTally::add(const DayGame& game, const engine::GameResult& result) {
  for (const auto& [program, batting, pitching] :
       {std::tuple{game.away_id, &result.away_batting, &result.away_pitching},
        std::tuple{game.home_id, &result.home_batting, &result.home_pitching}}) {
    // Creates a zeroed entry even for a side without lines; write recognises it by its line count
    // of 0.
    Team& team = teams_[program];
    // games rises once per side, and only with batting lines, while lines counts both kinds: 10
    // hitters and 4 pitchers add 14 lines and 1 game.
    if (!batting->empty()) team[1] += 1;
    for (const engine::GameBattingLine& l : *batting) {
      // Rounded line by line, as the stored box lines are, so the sums match theirs: two values of
      // 0.0014 give 1 + 1 = 2, where rounding their total would give 3.
      const std::int64_t oaa = to_thousandths(l.oaa), fld = to_thousandths(l.fld), rng = to_thousandths(l.rng),
                         arm = to_thousandths(l.arm), frm = to_thousandths(l.frm);
      const auto position = static_cast<std::size_t>(l.position);
      team[0] += 1;
      // Elements 0 and 1 are lines and games, raised above, so these 13 values run from ab at 2 to
      // e at 14.
      add_to(team, {i64(l.ab), i64(l.h), i64(l.doubles), i64(l.triples), i64(l.hr), i64(l.bb), i64(l.hbp),
                    i64(l.sf), i64(l.sb), i64(l.r), i64(l.po), i64(l.a), i64(l.e)}, 2);
      add_to(league_batting_[position],
             {1, i64(l.pa), i64(l.ab), i64(l.h), i64(l.doubles), i64(l.triples), i64(l.hr), i64(l.bb), i64(l.hbp),
              i64(l.sb), i64(l.cs), i64(l.fo), oaa, fld, rng, arm, frm});
      // The 0 is a filler, not a position: it gathers a player's lines for a program in one entry,
      // whatever positions were played.
      add_to(players_[{l.player, program, 0}],
             {1, 1, i64(l.pa), i64(l.ab), i64(l.r), i64(l.h), i64(l.doubles), i64(l.triples), i64(l.hr),
              i64(l.rbi), i64(l.bb), i64(l.so), i64(l.hbp), i64(l.sb), i64(l.cs), i64(l.sf)});
      add_to(positions_[{l.player, program, position}],
             {1, 1, i64(l.pa), i64(l.fo), i64(l.po), i64(l.a), i64(l.e), oaa, fld, rng, arm, frm});
    }
    for (std::size_t seq = 0; seq < pitching->size(); ++seq) {
      const engine::GamePitchingLine& l = (*pitching)[seq];
      const std::int64_t def = to_thousandths(l.def);
      // The pitcher listed first for a side is its starter.
      const std::int64_t start = seq == 0 ? 1 : 0;
      team[0] += 1;
      // Fills the rest of the team array, outs at 15 to p_hr at 21.
      add_to(team, {i64(l.outs), i64(l.h), i64(l.r), i64(l.er), i64(l.bb), i64(l.so), i64(l.hr)}, 15);
      add_to(league_pitching_,
             {1, start, i64(l.outs), i64(l.r), i64(l.er), i64(l.hr), i64(l.bb), i64(l.hbp), i64(l.so), def});
      Player& player = players_[{l.player, program, 0}];
      // lines sits at 0, outside the range filled from 16 on, so it is raised separately.
      player[0] += 1;
      add_to(player,
             {1, start, decided(l, "W") ? 1 : 0, decided(l, "L") ? 1 : 0, decided(l, "S") ? 1 : 0, i64(l.outs),
              i64(l.h), i64(l.r), i64(l.er), i64(l.bb), i64(l.so), i64(l.hr), i64(l.hbp), def},
             16);
    }
  }
}

void LineTotalsTally::write(SQLite::Database& db, std::int64_t year) const {
  if (empty()) return;
  {
    std::vector<const std::pair<const std::int64_t, Team>*> rows;
    for (const auto& entry : teams_) {
      if (entry.second[0] > 0) rows.push_back(&entry);  // a side without lines leaves no row
    }
    upsert_rows(db, "team_line_totals", {"year", "program_id"}, kTeamColumns, rows.size(),
                [&](SQLite::Statement& st, int at, std::size_t i) {
                  st.bind(at, year);
                  st.bind(at + 1, rows[i]->first);
                  bind_sums(st, at + 2, rows[i]->second);
                });
  }
  {
    std::vector<std::size_t> rows;
    for (const std::size_t position : positions_by_code()) {
      if (league_batting_[position][0] > 0) rows.push_back(position);  // no line at the position
    }
    upsert_rows(db, "league_batting_totals", {"year", "position"}, kLeagueBattingColumns, rows.size(),
                [&](SQLite::Statement& st, int at, std::size_t i) {
                  st.bind(at, year);
                  // bindNoCopy keeps the pointer and reads up to the terminator, so the code has
                  // to be null-terminated and outlive the statement.
                  st.bindNoCopy(at + 1, code_of(rows[i]).data());
                  bind_sums(st, at + 2, league_batting_[rows[i]]);
                });
  }
  // The year alone is the key here, so there is one row at most, and none without a pitching line.
  if (league_pitching_[0] > 0) {
    upsert_rows(db, "league_pitching_totals", {"year"}, kLeaguePitchingColumns, 1,
                [&](SQLite::Statement& st, int at, std::size_t) {
                  st.bind(at, year);
                  bind_sums(st, at + 1, league_pitching_);
                });
  }
  {
    // position is left out because add sets it to 0 in every key of players_.
    const auto by_player = [](const Key& a, const Key& b) {
      return std::tie(a.player, a.program) < std::tie(b.player, b.program);
    };
    const auto rows = in_order(players_, by_player);
    upsert_rows(db, "player_line_totals", {"year", "player_id", "program_id"}, kPlayerColumns, rows.size(),
                [&](SQLite::Statement& st, int at, std::size_t i) {
                  st.bind(at, year);
                  st.bind(at + 1, rows[i]->first.player);
                  st.bind(at + 2, rows[i]->first.program);
                  bind_sums(st, at + 3, rows[i]->second);
                });
  }
  {
    // Compares the codes, not the indexes, so that rows follow the text written to the position
    // column.
    const auto by_position = [](const Key& a, const Key& b) {
      return std::tie(a.player, a.program) < std::tie(b.player, b.program) ||
             (std::tie(a.player, a.program) == std::tie(b.player, b.program) &&
              code_of(a.position) < code_of(b.position));
    };
    const auto rows = in_order(positions_, by_position);
    upsert_rows(db, "player_position_totals", {"year", "player_id", "program_id", "position"}, kPositionColumns,
                rows.size(), [&](SQLite::Statement& st, int at, std::size_t i) {
                  st.bind(at, year);
                  st.bind(at + 1, rows[i]->first.player);
                  st.bind(at + 2, rows[i]->first.program);
                  st.bindNoCopy(at + 3, code_of(rows[i]->first.position).data());
                  bind_sums(st, at + 4, rows[i]->second);
                });
  }
}

}  // namespace hm::app
