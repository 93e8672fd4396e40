/*
 * Builds the box score of a played game from its games row and the stored batting and pitching
 * lines, then turns it into JSON. load_box_score checks the game, cuts the line score into two
 * halves and fills each side's id, totals and innings before load_box_team adds names and player
 * lines, which it finds by the id just set. Side 0 is away and side 1 home throughout: in the
 * column offsets, the line-score halves and the teams array.
 */
#include "app/season_views/box_score.hpp"

#include <charconv>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

using season_columns::u32;

// std::from_chars takes no leading plus sign, so one is stripped first. The number must then use
// up the whole entry: "+3" gives 3, while "", "+", "++3", "3x", " 3", "-1" and the too large
// "4294967296" give nothing.
std::optional<std::uint32_t> read_runs(std::string_view part) {
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  if (part.empty()) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

// The lines' queries, prepared once and run for each side.
struct LineQueries {
  // In the batting order, "entered IS NOT NULL" is 0 for a starter and 1 for a substitute, which
  // puts the starter first within a slot; substitutes sharing a slot follow by player id.
  explicit LineQueries(SQLite::Database& db)
      : program(db, "SELECT school, nickname FROM programs WHERE id = ?1"),
        batting(db,
                "SELECT b.player_id, p.first_name, p.last_name, b.position, b.ab, b.r, b.h, "
                "b.rbi, b.bb, b.so, b.doubles, b.triples, b.hr, b.sb, b.entered "
                "FROM batting_lines b JOIN players p ON p.id = b.player_id "
                "WHERE b.game_id = ?1 AND b.program_id = ?2 "
                "ORDER BY b.slot, b.entered IS NOT NULL, b.player_id"),
        pitching(db,
                 "SELECT l.player_id, p.first_name, p.last_name, l.outs, l.h, l.r, l.er, l.bb, "
                 "l.so, l.hr, l.pitches, l.decision FROM pitching_lines l "
                 "JOIN players p ON p.id = l.player_id WHERE l.game_id = ?1 AND "
                 "l.program_id = ?2 ORDER BY l.seq") {}
  SQLite::Statement program;
  SQLite::Statement batting;
  SQLite::Statement pitching;
};

// Expects team.program_id to be set and both line vectors to be empty, since rows are appended.
// Each statement is reset before binding because SQLite refuses new bindings on a statement that
// has been stepped and not reset, as these are when the second side is loaded.
void load_box_team(LineQueries& q, std::int64_t game_id, BoxTeam& team) {
  q.program.reset();
  q.program.bind(1, team.program_id);
  if (!q.program.executeStep()) throw SQLite::Exception(kNoRowsText);
  team.school = column_text(q.program, 0);
  team.nickname = column_text(q.program, 1);

  q.batting.reset();
  q.batting.bind(1, game_id);
  q.batting.bind(2, team.program_id);
  while (q.batting.executeStep()) {
    BoxBattingLine& b = team.batting.emplace_back();
    b.player_id = column_i64(q.batting, 0);
    b.name = box_name(column_text(q.batting, 1), column_text(q.batting, 2));
    b.position = column_text(q.batting, 3);
    // The pointers follow the SELECT's columns 4 to 13 one for one. Changing the order in either
    // place alone would put counts in the wrong fields without an error.
    std::uint32_t* counts[] = {&b.ab, &b.r,       &b.h,       &b.rbi, &b.bb,
                               &b.so, &b.doubles, &b.triples, &b.hr,  &b.sb};
    for (int i = 0; i < 10; ++i) *counts[i] = u32(q.batting, 4 + i);
    b.entered = column_optional_text(q.batting, 14);
  }

  q.pitching.reset();
  q.pitching.bind(1, game_id);
  q.pitching.bind(2, team.program_id);
  while (q.pitching.executeStep()) {
    BoxPitchingLine& p = team.pitching.emplace_back();
    p.player_id = column_i64(q.pitching, 0);
    p.name = box_name(column_text(q.pitching, 1), column_text(q.pitching, 2));
    // The same pairing for pitching: these eight pointers match columns 3 to 10, and the decision
    // follows in column 11.
    std::uint32_t* counts[] = {&p.outs, &p.h, &p.r, &p.er, &p.bb, &p.so, &p.hr, &p.pitches};
    for (int i = 0; i < 8; ++i) *counts[i] = u32(q.pitching, 3 + i);
    p.decision = column_optional_text(q.pitching, 11);
  }
}

json::object serialize_batting(const BoxBattingLine& b) {
  json::object o;
  o["player_id"] = b.player_id;
  o["name"] = b.name;
  o["position"] = b.position;
  o["ab"] = b.ab;
  o["r"] = b.r;
  o["h"] = b.h;
  o["rbi"] = b.rbi;
  o["bb"] = b.bb;
  o["so"] = b.so;
  o["doubles"] = b.doubles;
  o["triples"] = b.triples;
  o["hr"] = b.hr;
  o["sb"] = b.sb;
  o["entered"] = optional_json(b.entered);
  return o;
}

json::object serialize_pitching(const BoxPitchingLine& p) {
  json::object o;
  o["player_id"] = p.player_id;
  o["name"] = p.name;
  o["outs"] = p.outs;
  o["h"] = p.h;
  o["r"] = p.r;
  o["er"] = p.er;
  o["bb"] = p.bb;
  o["so"] = p.so;
  o["hr"] = p.hr;
  o["pitches"] = p.pitches;
  o["decision"] = optional_json(p.decision);
  return o;
}

json::object serialize_team(const BoxTeam& t) {
  json::object o;
  o["program_id"] = t.program_id;
  o["school"] = t.school;
  o["nickname"] = t.nickname;
  o["runs"] = t.runs;
  o["hits"] = t.hits;
  o["errors"] = t.errors;
  json::array innings;
  for (std::uint32_t r : t.innings) innings.emplace_back(r);
  o["innings"] = std::move(innings);
  json::array batting;
  for (const BoxBattingLine& b : t.batting) batting.push_back(serialize_batting(b));
  o["batting"] = std::move(batting);
  json::array pitching;
  for (const BoxPitchingLine& p : t.pitching) pitching.push_back(serialize_pitching(p));
  o["pitching"] = std::move(pitching);
  return o;
}

}  // namespace

std::vector<std::uint32_t> parse_innings(std::string_view text) {
  std::vector<std::uint32_t> out;
  for (;;) {
    const std::size_t comma = text.find(',');
    // Without a comma left, substr(0, npos) takes the rest, so the last entry is read before the
    // loop ends. A skipped entry leaves no gap: "0,x,2" gives 0 and 2, with the 2 in second place.
    if (const auto runs = read_runs(text.substr(0, comma))) out.push_back(*runs);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

std::string box_name(std::string_view first, std::string_view last) {
  std::size_t initial = 0;
  if (!first.empty()) {
    initial = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the initial grows until the next
    // character starts. An accented capital stored in two bytes is kept whole instead of being cut
    // into invalid text.
    while (initial < first.size() && (static_cast<unsigned char>(first[initial]) & 0xC0) == 0x80) {
      ++initial;
    }
  }
  std::string out = initial == 0 ? std::string(" ") : std::string(first.substr(0, initial));
  out += ". ";
  out += last;
  return out;
}

BoxScore load_box_score(SQLite::Database& db, std::int64_t game_id) {
  SQLite::Statement game(db,
                         "SELECT year, day, stage, away_id, home_id, away_runs, home_runs, "
                         "away_hits, home_hits, away_errors, home_errors, linescore "
                         "FROM games WHERE id = ?1");
  game.bind(1, game_id);
  if (!game.executeStep()) throw AppError::fixed("that game doesn't exist");
  // A null home_runs marks a game not yet played. Testing it here gives the caller the fixed
  // message before any of the totals are read.
  if (game.getColumn(6).isNull()) throw AppError::fixed("that game hasn't been played");

  BoxScore box;
  box.id = game_id;
  box.year = column_i64(game, 0);
  const std::int32_t day = season_columns::i32(game, 1);
  box.week = engine::week_of_day(day);
  box.weekday = engine::weekday_name(day);
  box.stage = column_text(game, 2);
  // Away runs, a bar, home runs; anything after a second bar is ignored.
  const std::string linescore = column_text(game, 11);
  // The halves are views into linescore, which must therefore stay alive and unchanged until both
  // sides have been parsed.
  const std::string_view text(linescore);
  const std::size_t bar = text.find('|');
  // "0,1|2,0" splits into "0,1" for the away side and "2,0" for the home side. With no bar, the
  // whole text goes to the away side and the home side gets no innings.
  std::string_view parts[2] = {text.substr(0, bar), {}};
  if (bar != std::string_view::npos) {
    parts[1] = text.substr(bar + 1);
    parts[1] = parts[1].substr(0, parts[1].find('|'));
  }
  LineQueries queries(db);
  for (std::size_t side = 0; side < 2; ++side) {
    BoxTeam& t = box.teams[side];
    // The SELECT lists its paired columns away first, so adding side to the base column picks the
    // right one: 3 and 4 are the ids, 5 and 6 the runs, 7 and 8 the hits, 9 and 10 the errors.
    t.program_id = column_i64(game, 3 + static_cast<int>(side));
    t.runs = u32(game, 5 + static_cast<int>(side));
    t.hits = u32(game, 7 + static_cast<int>(side));
    t.errors = u32(game, 9 + static_cast<int>(side));
    t.innings = parse_innings(parts[side]);
    load_box_team(queries, game_id, t);
  }
  return box;
}

json::object serialize_box_score(const BoxScore& box) {
  json::object o;
  o["id"] = box.id;
  o["year"] = box.year;
  o["week"] = box.week;
  o["weekday"] = box.weekday;
  o["stage"] = box.stage;
  o["teams"] = json::array{serialize_team(box.teams[0]), serialize_team(box.teams[1])};
  return o;
}

}  // namespace hm::app
