/*
 * Assembles the preview of one unplayed game of the current season: both teams' standings,
 * starters and lineups with season rates, the home side's win chance, earlier meetings and whether
 * the pair are rivals. build_game_preview reads the game, has the pregame sides built, rates them,
 * and then calls build_preview_team for each side with shared standings and readers. Away is index
 * 0 and home index 1 in the sides, units, program ids and teams, and these orders must stay
 * aligned.
 */
#include "app/season_views/game_preview.hpp"

#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"
#include "app/lineup/pregame_sides.hpp"
#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/standings/preseason_rankings.hpp"
#include "app/standings/standings.hpp"
#include "app/stats/stat_columns.hpp"
#include "engine/preview/win_chance.hpp"
#include "engine/schedule/calendar.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Every game of the year he batted in, for whichever team, found through his lines (the
// CROSS JOIN keeps that order); a hitter without a players row is a database error.
class HitterSeasons {
 public:
  // The inner SELECT sums without GROUP BY, so it returns one row even when the hitter has no
  // lines that year, with null sums. A missing row can thus only mean that the player himself is
  // missing.
  explicit HitterSeasons(SQLite::Database& db)
      : query_(db,
               "SELECT p.first_name, p.last_name, p.bats, s.* FROM players p, (SELECT "
               "SUM(b.pa), SUM(b.ab), SUM(b.h), SUM(b.doubles), SUM(b.triples), SUM(b.hr), "
               "SUM(b.bb), SUM(b.hbp), SUM(b.sf) FROM batting_lines b CROSS JOIN games g "
               "ON g.id = b.game_id WHERE b.player_id = ?1 AND g.year = ?2) s WHERE p.id = ?1") {}

  PreviewHitter load(const engine::LineupEntry& entry, std::int64_t year) {
    query_.reset();
    query_.bind(1, entry.hitter.id);
    query_.bind(2, year);
    if (!query_.executeStep()) throw SQLite::Exception(kNoRowsText);
    PreviewHitter h;
    h.player_id = entry.hitter.id;
    h.name = column_text(query_, 0) + " " + column_text(query_, 1);
    h.position = entry.position;
    h.bats = column_text(query_, 2);
    // Filled in the query's order: pa, ab, h, doubles, triples, hr, bb, hbp, sf. Entries 1 to 8
    // are also the arguments of batting_rates in order, so a column added to the query shifts both
    // uses.
    std::uint32_t sums[9];
    for (int i = 0; i < 9; ++i) sums[i] = u32_or_zero(query_, 3 + i);
    h.pa = sums[0];
    h.hr = sums[5];
    const BattingRates rates =
        batting_rates(sums[1], sums[2], sums[3], sums[4], sums[5], sums[6], sums[7], sums[8]);
    h.avg = rates.avg;
    h.ops = rates.ops;
    return h;
  }

 private:
  SQLite::Statement query_;
};

// Returns a reference into the given standings, which must outlive its use. A program found in no
// conference is reported as damaged data, not given an empty record.
const StandingsRow& standings_row(const std::vector<ConferenceStandings>& standings,
                                  std::int64_t program) {
  for (const ConferenceStandings& c : standings) {
    for (const StandingsRow& r : c.rows) {
      if (r.program_id == program) return r;
    }
  }
  throw AppError::damaged("program " + std::to_string(program) + " has no standings row");
}

PreviewTeam build_preview_team(const std::vector<ConferenceStandings>& standings,
                               const engine::Side& side, const engine::TeamStrength& units,
                               std::int64_t program, std::int64_t year,
                               StarterLineReader& starters, HitterSeasons& hitters) {
  const StandingsRow& row = standings_row(standings, program);
  PreviewTeam t;
  t.program_id = program;
  t.school = row.school;
  t.w = row.w;
  t.l = row.l;
  t.conf_w = row.conf_w;
  t.conf_l = row.conf_l;
  t.rpi_rank = row.rpi_rank;
  t.last10 = row.last10;
  t.streak = row.streak;
  t.starter = starters.load(side.starter.id, year);
  t.units = units;
  // Keeps the lineup's own order and runs the hitter query once per entry.
  for (const engine::LineupEntry& e : side.lineup) t.lineup.push_back(hitters.load(e, year));
  return t;
}

// The two teams may be passed in either order, since the query accepts both venues; each meeting's
// home_id tells who hosted. Games without a home score are left out, so the list holds played
// games, oldest first.
std::vector<Meeting> load_meetings(SQLite::Database& db, std::int64_t year, std::int64_t a,
                                   std::int64_t b) {
  SQLite::Statement st(db,
                       "SELECT id, day, stage, home_id, home_runs, away_runs FROM games "
                       "WHERE year = ?1 AND home_runs IS NOT NULL AND ((home_id = ?2 AND "
                       "away_id = ?3) OR (home_id = ?3 AND away_id = ?2)) ORDER BY day, id");
  st.bind(1, year);
  st.bind(2, a);
  st.bind(3, b);
  std::vector<Meeting> out;
  while (st.executeStep()) {
    Meeting& m = out.emplace_back();
    m.game_id = column_i64(st, 0);
    const std::int32_t day = season_columns::i32(st, 1);
    m.week = engine::week_of_day(day);
    m.weekday = engine::weekday_name(day);
    m.stage = column_text(st, 2);
    m.home_id = column_i64(st, 3);
    m.home_runs = season_columns::u32(st, 4);
    m.away_runs = season_columns::u32(st, 5);
  }
  return out;
}

json::object serialize_team(const PreviewTeam& t) {
  json::object o;
  o["program_id"] = t.program_id;
  o["school"] = t.school;
  o["w"] = t.w;
  o["l"] = t.l;
  o["conf_w"] = t.conf_w;
  o["conf_l"] = t.conf_l;
  o["rpi_rank"] = optional_json(t.rpi_rank);
  o["last10"] = json::array{t.last10.first, t.last10.second};
  o["streak"] = t.streak;
  o["starter"] = serialize_starter_line(t.starter);
  serialize_units(o, t.units);
  json::array lineup;
  for (const PreviewHitter& h : t.lineup) {
    json::object ho;
    ho["player_id"] = h.player_id;
    ho["name"] = h.name;
    serialize_position_entry(ho, "position", h.position);
    ho["bats"] = h.bats;
    ho["pa"] = h.pa;
    ho["avg"] = h.avg;
    ho["ops"] = h.ops;
    ho["hr"] = h.hr;
    lineup.push_back(std::move(ho));
  }
  o["lineup"] = std::move(lineup);
  return o;
}

}  // namespace

BattingRates batting_rates(std::uint32_t ab, std::uint32_t h, std::uint32_t doubles,
                           std::uint32_t triples, std::uint32_t hr, std::uint32_t bb,
                           std::uint32_t hbp, std::uint32_t sf) {
  // A zero denominator gives 0.0, so a hitter without at-bats shows zeros instead of NaN, which
  // JSON cannot represent.
  const auto ratio = [](double num, double den) { return den == 0 ? 0.0 : num / den; };
  const double fab = ab;
  // h already counts every hit as one base, so a double adds one more, a triple two and a home run
  // three. With 10 at-bats and 3 hits, one a double and one a homer, that is 3 + 1 + 3 = 7 bases,
  // or .700. Two walks make on-base 5 / 12, about .417, and OPS about 1.117. The sums are done in
  // double, so the unsigned counts cannot wrap.
  const double slugging = ratio(double(h) + doubles + 2.0 * triples + 3.0 * hr, fab);
  const double on_base = ratio(double(h) + bb + hbp, fab + bb + hbp + sf);
  return {ratio(h, fab), on_base + slugging};
}

bool is_rivalry(SQLite::Database& db, std::int64_t a, std::int64_t b) {
  SQLite::Statement st(db,
                       "SELECT EXISTS (SELECT 1 FROM rivalries WHERE program_a = ?1 AND "
                       "program_b = ?2)");
  // The lookup puts the lower id in program_a, so the argument order doesn't matter: 9 and 4 are
  // searched as 4 and 9. EXISTS yields exactly one row, which is why the step's result isn't
  // checked.
  st.bind(1, std::min(a, b));
  st.bind(2, std::max(a, b));
  st.executeStep();
  return column_i64(st, 0) != 0;
}

// There are three outcomes: an error when the id is not a game of the current year, nothing when
// the game already has a home score, and otherwise a full preview.
std::optional<GamePreview> build_game_preview(SQLite::Database& db, std::int64_t game_id) {
  const GameRow row = load_game_row(db);
  SQLite::Statement st(db,
                       "SELECT id, stage, home_id, away_id, day, managed, conference, "
                       "home_runs IS NOT NULL FROM games WHERE id = ?1 AND year = ?2");
  st.bind(1, game_id);
  st.bind(2, row.year);
  if (!st.executeStep()) throw AppError::fixed("that game isn't on this season's slate");
  if (season_columns::flag(st, 7)) return std::nullopt;
  TodayGame game;
  game.id = column_i64(st, 0);
  game.stage = column_text(st, 1);
  game.home_id = column_i64(st, 2);
  game.away_id = column_i64(st, 3);
  game.day = season_columns::i32(st, 4);
  game.managed = season_columns::flag(st, 5);

  GamePreview p;
  p.id = game.id;
  p.week = engine::week_of_day(game.day);
  p.weekday = engine::weekday_name(game.day);
  p.stage = game.stage;
  p.conference = season_columns::flag(st, 6);

  const SidePair sides = build_pregame_sides(db, row, game, row.user_program_id.value_or(0), nullptr);
  // The strengths are computed once here and used twice, for the win chance and for each team's
  // displayed units. home_win_chance takes the away side first.
  const engine::TeamStrength units[] = {engine::preview_side_strength(sides[0]),
                                        engine::preview_side_strength(sides[1])};
  p.home_win = engine::home_win_chance(units[0], units[1]);
  const std::vector<ConferenceStandings> standings = build_standings(db, row.year);
  // Both readers serve the two teams in turn, so the hitter query is prepared once for the whole
  // preview.
  StarterLineReader starters(db);
  HitterSeasons hitters(db);
  // Away first, to match sides and units. Swapping the ids would pair each school's record with
  // the other's lineup.
  const std::int64_t programs[] = {game.away_id, game.home_id};
  for (std::size_t side = 0; side < 2; ++side) {
    p.teams[side] = build_preview_team(standings, sides[side], units[side], programs[side],
                                       row.year, starters, hitters);
  }
  p.meetings = load_meetings(db, row.year, game.away_id, game.home_id);
  p.rival = is_rivalry(db, game.away_id, game.home_id);
  return p;
}

json::value serialize_game_preview(const std::optional<GamePreview>& preview) {
  // A game already played becomes a JSON null, not an empty object.
  if (!preview) return nullptr;
  const GamePreview& p = *preview;
  json::object o;
  o["id"] = p.id;
  o["week"] = p.week;
  o["weekday"] = p.weekday;
  o["stage"] = p.stage;
  o["conference"] = p.conference;
  o["rival"] = p.rival;
  o["teams"] = json::array{serialize_team(p.teams[0]), serialize_team(p.teams[1])};
  o["home_win"] = p.home_win;
  json::array meetings;
  for (const Meeting& m : p.meetings) {
    json::object mo;
    mo["game_id"] = m.game_id;
    mo["week"] = m.week;
    mo["weekday"] = m.weekday;
    mo["stage"] = m.stage;
    mo["home_id"] = m.home_id;
    mo["home_runs"] = m.home_runs;
    mo["away_runs"] = m.away_runs;
    meetings.push_back(std::move(mo));
  }
  o["meetings"] = std::move(meetings);
  return o;
}

}  // namespace hm::app
