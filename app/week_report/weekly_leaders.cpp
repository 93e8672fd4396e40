/*
 * Sums batting and pitching lines in SQL to one row per player and program, scores each row, then
 * picks from the results in memory. The loaders cover a whole conference, and the honor picks can
 * read that list directly. One program's hitters go through keep_program_hitters, then
 * sort_week_hitters, before take_top_hitters and pick_cold_hitter, which both rely on the sorted
 * order. Picks are copies of the chosen lines, and an empty pick becomes JSON null in the
 * serializers.
 */
#include "app/week_report/weekly_leaders.hpp"

#include <algorithm>
#include <compare>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"

namespace hm::app {

namespace json = boost::json;
using season_columns::u32;

namespace {

// Both queries number their parameters alike, with ?3 the day after the last one counted, so
// renumbering one query means changing the other and this binder.
void bind_span(SQLite::Statement& st, std::int64_t year, std::int32_t start, std::int32_t end,
               std::int64_t conference_id) {
  st.bind(1, year);
  st.bind(2, start);
  st.bind(3, end);
  st.bind(4, conference_id);
}

}  // namespace

// With 10 at-bats, 4 hits including a double and a homer, 2 walks, 3 rbi, 2 runs and a steal: 8
// total bases, slugging 0.8, on-base 6 / 12 = 0.5, ops 1.3, and score 8 + 3 + 0.5 * 5 = 13.5.
void score_week_hitter(WeekHitterLine& x, std::uint32_t hbp, std::uint32_t sf) {
  // h already counts every hit once, so a double adds one more base, a triple two and a homer
  // three.
  const double tb = double(x.h) + double(x.doubles) + 2.0 * double(x.triples) + 3.0 * double(x.hr);
  // A hitter who only walked has no at-bats: slugging is then 0 while on-base still counts, so the
  // two divisors are checked separately.
  const double slg = x.ab == 0 ? 0.0 : tb / double(x.ab);
  const double obp_den = double(x.ab) + double(x.bb) + double(hbp) + double(sf);
  const double obp = obp_den == 0.0 ? 0.0 : (double(x.h) + double(x.bb) + double(hbp)) / obp_den;
  x.ops = obp + slg;
  x.score = tb + double(x.rbi) + 0.5 * (double(x.r) + double(x.bb) + double(x.sb));
}

// 21 outs with 8 strikeouts, 2 earned runs, 5 hits and a walk score 8 + 21 - 4 - 5 - 1 = 19. A
// poor outing can go below zero.
double pitcher_score(const WeekPitcherLine& x) {
  return double(x.so) + double(x.outs) - 2.0 * double(x.er) - double(x.h) - double(x.bb);
}

std::vector<WeekHitterLine> load_week_batting(SQLite::Database& db, std::int64_t year, std::int32_t start,
                                              std::int32_t end, std::int64_t conference_id) {
  // The conference is that of the program on the line, so games against other conferences count
  // too. A player with lines for two programs in the span gets two rows, each scored alone.
  SQLite::Statement st(
      db,
      "SELECT b.player_id, p.first_name, p.last_name, p.position, b.program_id, pr.school, "
      "SUM(b.pa), SUM(b.ab), SUM(b.h), SUM(b.doubles), SUM(b.triples), SUM(b.hr), SUM(b.rbi), "
      "SUM(b.r), SUM(b.bb), SUM(b.sb), SUM(b.so), SUM(b.hbp), SUM(b.sf) "
      "FROM batting_lines b JOIN games g ON g.id = b.game_id JOIN players p ON p.id = b.player_id "
      "JOIN programs pr ON pr.id = b.program_id "
      "WHERE g.year = ?1 AND g.stage = 'regular' AND g.day >= ?2 AND g.day < ?3 AND pr.conference_id = ?4 "
      "GROUP BY b.player_id, b.program_id ORDER BY b.player_id, b.program_id");
  bind_span(st, year, start, end, conference_id);
  std::vector<WeekHitterLine> out;
  while (st.executeStep()) {
    WeekHitterLine x;
    x.player_id = st.getColumn(0).getInt64();
    x.name = st.getColumn(1).getString() + " " + st.getColumn(2).getString();
    x.position = st.getColumn(3).getString();
    x.program_id = st.getColumn(4).getInt64();
    x.school = st.getColumn(5).getString();
    x.pa = u32(st, 6);
    x.ab = u32(st, 7);
    x.h = u32(st, 8);
    x.doubles = u32(st, 9);
    x.triples = u32(st, 10);
    x.hr = u32(st, 11);
    x.rbi = u32(st, 12);
    x.r = u32(st, 13);
    x.bb = u32(st, 14);
    x.sb = u32(st, 15);
    x.so = u32(st, 16);
    // Must come after the sums above are filled, since the scorer reads them from x. The last two
    // columns are passed straight in because the line does not keep them.
    score_week_hitter(x, u32(st, 17), u32(st, 18));
    out.push_back(std::move(x));
  }
  return out;
}

std::vector<WeekPitcherLine> load_week_pitching(SQLite::Database& db, std::int64_t year, std::int32_t start,
                                                std::int32_t end, std::int64_t conference_id) {
  // SQLite comparisons yield 0 or 1, so these sums count rows: seq 0 is a start. IS gives 0 for a
  // null decision, where = would give null.
  SQLite::Statement st(
      db,
      "SELECT l.player_id, p.first_name, p.last_name, l.program_id, pr.school, COUNT(*), "
      "SUM(l.seq = 0), SUM(l.outs), SUM(l.h), SUM(l.er), SUM(l.bb), SUM(l.so), "
      "SUM(l.decision IS 'W'), SUM(l.decision IS 'L'), SUM(l.decision IS 'S') "
      "FROM pitching_lines l JOIN games g ON g.id = l.game_id JOIN players p ON p.id = l.player_id "
      "JOIN programs pr ON pr.id = l.program_id "
      "WHERE g.year = ?1 AND g.stage = 'regular' AND g.day >= ?2 AND g.day < ?3 AND pr.conference_id = ?4 "
      "GROUP BY l.player_id, l.program_id ORDER BY l.player_id, l.program_id");
  bind_span(st, year, start, end, conference_id);
  std::vector<WeekPitcherLine> out;
  while (st.executeStep()) {
    WeekPitcherLine x;
    x.player_id = st.getColumn(0).getInt64();
    x.name = st.getColumn(1).getString() + " " + st.getColumn(2).getString();
    x.program_id = st.getColumn(3).getInt64();
    x.school = st.getColumn(4).getString();
    x.games = u32(st, 5);
    x.starts = u32(st, 6);
    x.outs = u32(st, 7);
    x.h = u32(st, 8);
    x.er = u32(st, 9);
    x.bb = u32(st, 10);
    x.so = u32(st, 11);
    x.w = u32(st, 12);
    x.l = u32(st, 13);
    x.sv = u32(st, 14);
    x.score = pitcher_score(x);
    out.push_back(std::move(x));
  }
  return out;
}

namespace {

// The first line passing `keep` with the strictly highest score.
template <typename Line, typename Keep>
std::optional<Line> best_line(const std::vector<Line>& lines, Keep keep) {
  const Line* best = nullptr;
  // An equal score does not replace the earlier line, so with the loaders' order the lower player
  // id wins a tie.
  for (const Line& x : lines)
    if (keep(x) && (!best || std::strong_order(x.score, best->score) > 0)) best = &x;
  return best ? std::optional<Line>(*best) : std::nullopt;
}

}  // namespace

// The 10 plate appearances are summed over the span, not per game. No qualifier gives an empty
// result.
std::optional<WeekHitterLine> pick_honor_hitter(const std::vector<WeekHitterLine>& lines) {
  return best_line(lines, [](const WeekHitterLine& x) { return x.pa >= 10; });
}

// 15 outs are five full innings, which may be spread over several games.
std::optional<WeekPitcherLine> pick_honor_pitcher(const std::vector<WeekPitcherLine>& lines) {
  return best_line(lines, [](const WeekPitcherLine& x) { return x.outs >= 15; });
}

std::vector<WeekHitterLine> keep_program_hitters(const std::vector<WeekHitterLine>& lines,
                                                 std::int64_t program_id) {
  std::vector<WeekHitterLine> out;
  for (const WeekHitterLine& x : lines)
    if (x.program_id == program_id && x.pa >= 1) out.push_back(x);
  return out;
}

void sort_week_hitters(std::vector<WeekHitterLine>& lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const WeekHitterLine& a, const WeekHitterLine& b) {
    const auto c = std::strong_order(a.score, b.score);
    if (c != 0) return c > 0;
    return a.player_id < b.player_id;
  });
}

std::vector<WeekHitterLine> take_top_hitters(const std::vector<WeekHitterLine>& sorted) {
  return {sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, sorted.size()))};
}

std::optional<WeekHitterLine> pick_cold_hitter(const std::vector<WeekHitterLine>& sorted) {
  const WeekHitterLine* cold = nullptr;
  // Starts past the two lines take_top_hitters returns, so no line is both top and cold. Two lines
  // or fewer give nothing.
  for (std::size_t i = 2; i < sorted.size(); ++i) {
    const WeekHitterLine& x = sorted[i];
    // Going 2 for 10 with only singles and no walks gives 0.200 + 0.200 = 0.400, which is cold.
    // Equal ops keep the earlier, higher-scored line.
    if (x.pa >= 8 && x.ops < 0.450 && (!cold || x.ops < cold->ops)) cold = &x;
  }
  return cold ? std::optional<WeekHitterLine>(*cold) : std::nullopt;
}

// One out is enough here, against 15 for the conference honor.
std::optional<WeekPitcherLine> pick_program_pitcher(const std::vector<WeekPitcherLine>& lines,
                                                    std::int64_t program_id) {
  return best_line(lines, [&](const WeekPitcherLine& x) { return x.program_id == program_id && x.outs >= 1; });
}

// The score only ranks lines and is left out of the JSON.
json::value serialize_week_hitter(const std::optional<WeekHitterLine>& line) {
  if (!line) return nullptr;
  const WeekHitterLine& x = *line;
  json::object o;
  o["player_id"] = x.player_id;
  o["name"] = x.name;
  o["position"] = x.position;
  o["program_id"] = x.program_id;
  o["school"] = x.school;
  o["pa"] = x.pa;
  o["ab"] = x.ab;
  o["h"] = x.h;
  o["doubles"] = x.doubles;
  o["triples"] = x.triples;
  o["hr"] = x.hr;
  o["rbi"] = x.rbi;
  o["r"] = x.r;
  o["bb"] = x.bb;
  o["sb"] = x.sb;
  o["so"] = x.so;
  o["ops"] = x.ops;
  return o;
}

json::value serialize_week_pitcher(const std::optional<WeekPitcherLine>& line) {
  if (!line) return nullptr;
  const WeekPitcherLine& x = *line;
  json::object o;
  o["player_id"] = x.player_id;
  o["name"] = x.name;
  o["program_id"] = x.program_id;
  o["school"] = x.school;
  o["games"] = x.games;
  o["starts"] = x.starts;
  o["outs"] = x.outs;
  o["h"] = x.h;
  o["er"] = x.er;
  o["bb"] = x.bb;
  o["so"] = x.so;
  o["w"] = x.w;
  o["l"] = x.l;
  o["sv"] = x.sv;
  return o;
}

}  // namespace hm::app
