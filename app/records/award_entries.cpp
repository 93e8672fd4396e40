/*
 * Loads stored awards or finalists with one query and turns each row into an entry ready to show,
 * then into JSON. The query joins player, program, conference and the season the award was won in,
 * and the reader picks its columns by fixed place. A stored WAR is used as it is; without one the
 * value is worked out from the season's lines, the fielding lines and the league context of that
 * year. FieldingSource holds those contexts for the length of one load, so several entries of a
 * year share them.
 */
#include "app/records/award_entries.hpp"

#include <map>
#include <memory>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/stored_texts.hpp"
#include "app/stats/fielding_lines.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/season_lines.hpp"
#include "engine/world/class_year.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Column places of the entry query.
constexpr int kSeasonColumns = 15;  // g, the first of the 29 season columns
// The 15 batting columns fill places 15 to 29 and the 14 pitching columns 30 to 43, which puts the
// year at 44, hometown and state at 45 and 46, and the four war columns at 47 to 50. A column put
// into the SELECT list moves the places after it, both here and in load_award_entries.
constexpr int kPitchingColumns = 30;
constexpr int kYearColumn = 44;
constexpr int kWarColumns = 47;

// Both tables give the same column list, the finalists with a constant 1 and NULL for team and
// slot, so one reader serves both. The season is a left join on player, year and program: an award
// without such a row still comes out, with null stats. The filter sets how many parameters the
// caller must pass: two for year_and_conference, none for national_singles, one for the others.
std::string entry_query(AwardTable table, AwardFilter filter) {
  std::string sql = "SELECT a.kind, a.conference_id, c.abbrev, ";
  sql += table == AwardTable::awards ? "a.team, a.slot" : "1, NULL";
  sql +=
      ", a.player_id, p.first_name, p.last_name, p.position, p.hs_class, a.program_id, "
      "g.school, g.primary_color, g.secondary_color, g.nickname, s.g, s.pa, s.ab, s.r, s.h, "
      "s.doubles, s.triples, s.hr, s.rbi, s.bb, s.so, s.hbp, s.sb, s.cs, s.sf, s.p_g, s.p_gs, "
      "s.p_w, s.p_l, s.p_sv, s.p_outs, s.p_h, s.p_r, s.p_er, s.p_bb, s.p_so, s.p_hr, s.p_hbp, "
      "s.p_def, a.year, p.hometown, p.home_state, s.war, s.war_fld, s.war_arm, s.war_frm FROM ";
  sql += table == AwardTable::awards ? "awards a" : "award_finalists a";
  sql +=
      " JOIN players p ON p.id = a.player_id JOIN programs g ON g.id = a.program_id "
      "LEFT JOIN conferences c ON c.id = a.conference_id "
      "LEFT JOIN player_seasons s ON s.player_id = a.player_id AND s.year = a.year "
      "AND s.program_id = a.program_id WHERE ";
  switch (filter) {
    case AwardFilter::year: sql += "a.year = ?1"; break;
    case AwardFilter::program: sql += "a.program_id = ?1"; break;
    case AwardFilter::year_and_conference:
      sql += "a.year = ?1 AND (a.conference_id IS NULL OR a.conference_id = ?2)";
      break;
    case AwardFilter::national_singles:
      sql += "a.conference_id IS NULL AND a.kind IN ('player_of_year', 'pitcher_of_year', "
             "'freshman_of_year')";
      break;
  }
  sql += " ORDER BY a.year, a.conference_id IS NOT NULL, c.tier, c.name, a.rowid";
  return sql;
}

// An award year's league context and a player's fielding lines of that year, read the
// first time an entry needs them; other years are never summed, so a past year's awards
// do not wait on the live season's box lines.
class FieldingSource {
 public:
  FieldingSource(SQLite::Database& db, std::int64_t current_year)
      : db_(db), current_year_(current_year) {}

  // The returned reference stays good while other years are added, since a std::map does not move
  // its entries.
  const LeagueContexts& context_of_year(std::int64_t year) {
    if (!loaded_.contains(year)) {
      // The empty entry goes in before the load, so a year without a league context is remembered
      // too and not looked up again for the next award.
      loaded_[year] = {};
      if (auto c = load_league_context(db_, year, current_year_)) loaded_[year].emplace(year, *c);
    }
    return loaded_.at(year);
  }

  // Valued against the year's league.
  std::vector<engine::FieldingLine> lines_of(std::int64_t player_id, std::int64_t year) {
    // The reader is made at the first need and then reused, with the player, the year and that
    // year's context passed to each load.
    if (!reader_) reader_ = std::make_unique<FieldingLinesReader>(db_, ByPlayerYear{}, current_year_);
    FieldingLineMap lines = reader_->load(ByPlayerYear{player_id, year}, context_of_year(year));
    const auto it = lines.find(player_id);
    return it == lines.end() ? std::vector<engine::FieldingLine>{} : std::move(it->second);
  }

 private:
  SQLite::Database& db_;
  std::int64_t current_year_;
  std::map<std::int64_t, LeagueContexts> loaded_;  // each holds at most its own year
  std::unique_ptr<FieldingLinesReader> reader_;
};

}  // namespace

std::vector<AwardEntry> load_award_entries(SQLite::Database& db, AwardTable table,
                                           AwardFilter filter,
                                           const std::vector<std::int64_t>& parameters) {
  const GameRow game = load_game_row(db);
  FieldingSource source(db, game.year);
  SQLite::Statement q(db, entry_query(table, filter));
  // SQLite numbers its parameters from 1, the vector from 0.
  for (std::size_t i = 0; i < parameters.size(); ++i) q.bind(static_cast<int>(i + 1), parameters[i]);

  std::vector<AwardEntry> out;
  while (q.executeStep()) {
    AwardEntry& e = out.emplace_back();
    e.year = column_i64(q, kYearColumn);
    e.position = stored_position(column_text(q, 8));
    // A null g means the left join found no season row; the batting line then stays at its
    // defaults.
    const bool has_season = !q.getColumn(kSeasonColumns).isNull();
    const engine::BattingLine batting =
        has_season ? read_batting_line(q, kSeasonColumns) : engine::BattingLine{};
    const engine::PitchingLine pitching = read_pitching_line(q, kPitchingColumns);
    const std::string kind_text = column_text(q, 0);
    const std::optional<engine::AwardKind> kind = engine::parse_award_kind(kind_text);
    if (!kind) throw AppError::damaged("award kind " + kind_text);
    e.kind = *kind;
    e.conference_id = column_optional_i64(q, 1);
    e.conference = column_optional_text(q, 2);
    e.team = column_i64(q, 3);
    e.slot = column_optional_text(q, 4);
    e.player_id = column_i64(q, 5);
    e.program_id = column_i64(q, 10);
    const std::optional<engine::PlayerValue> stored = read_stored_war(q, kWarColumns);

    std::vector<engine::FieldingLine> lines;
    // A gold glove needs the fielding lines for its text even when its WAR is stored. Other awards
    // need them just to work out a missing WAR, so with a stored one the fielding read is skipped.
    if (e.kind == engine::AwardKind::gold_glove || !stored) lines = source.lines_of(e.player_id, e.year);
    const double war =
        stored ? stored->war
               : engine::season_war_value(context_of(source.context_of_year(e.year), e.year),
                                          e.year, e.program_id, e.position, batting, pitching,
                                          lines)
                     .war;

    // A gold glove with a slot shows the fielding at that position alone: with lines at SS and 2B
    // and the slot SS, the 2B line is left out. The WAR beside it is still that of the whole
    // season. Without a slot, as for finalists, the entry gets the batting or pitching summary
    // below.
    if (e.kind == engine::AwardKind::gold_glove && e.slot) {
      std::vector<engine::FieldingLine> at_slot;
      for (const engine::FieldingLine& l : lines) {
        // The lines were loaded by player and year, so those from another program have to be
        // dropped here.
        if (l.year == e.year && l.program_id == e.program_id &&
            engine::position_code(l.position) == *e.slot) {
          at_slot.push_back(l);
        }
      }
      std::tie(e.line, e.extra_stats) = award_fielding_extra_stats(at_slot, war);
    } else {
      const bool is_pitcher = engine::is_pitcher_position(e.position);
      e.line = award_stat_line(is_pitcher, batting, pitching);
      e.extra_stats = award_extra_stats(is_pitcher, batting, pitching, war);
    }

    const std::string first = column_text(q, 6);
    const std::string last = column_text(q, 7);
    e.name = first + " " + last;
    // Worked out from the player's hs_class and the award's year, so an old award shows the class
    // of that season.
    e.class_text = std::string(engine::season_class_text(column_i64(q, 9), e.year));
    e.school = column_text(q, 11);
    e.colors = {column_optional_text(q, 12).value_or(""), column_optional_text(q, 13).value_or("")};
    e.nickname = column_text(q, 14);
    // The key has the form "7|First Last|Town, State".
    e.face_key = std::to_string(e.player_id) + "|" + first + " " + last + "|" + column_text(q, 45) +
                 ", " + column_text(q, 46);
  }
  return out;
}

json::array serialize_award_entry(const std::vector<AwardEntry>& entries) {
  json::array out;
  out.reserve(entries.size());
  for (const AwardEntry& e : entries) {
    json::object o;
    o["year"] = e.year;
    serialize_award_kind_entry(o, e.kind);
    o["conference_id"] = e.conference_id ? json::value(*e.conference_id) : json::value(nullptr);
    o["conference"] = e.conference ? json::value(*e.conference) : json::value(nullptr);
    o["team"] = e.team;
    o["slot"] = e.slot ? json::value(*e.slot) : json::value(nullptr);
    o["player_id"] = e.player_id;
    o["name"] = e.name;
    serialize_position_entry(o, "position", e.position);
    o["class"] = e.class_text;
    o["program_id"] = e.program_id;
    o["school"] = e.school;
    o["nickname"] = e.nickname;
    serialize_colors_entry(o, e.colors);
    o["line"] = e.line;
    o["face_key"] = e.face_key;
    json::array extra;
    // Each pair becomes a two-element array, the value first and its label second.
    for (const StatPair& pair : e.extra_stats) extra.push_back(json::array{pair.first, pair.second});
    o["extra_stats"] = std::move(extra);
    out.push_back(std::move(o));
  }
  return out;
}

json::value award_entries_reply(const std::vector<AwardEntry>& entries) {
  return serialize_award_entry(entries);
}

}  // namespace hm::app
