/*
 * Loads a year's postseason brackets with their games and seeded teams, works out display names
 * and win-loss records, and serializes the result. Naming takes three steps, because each needs
 * more data than the one before: base_bracket_name uses the bracket's own row, name_pods needs the
 * whole list, and regional and super names wait for the teams. Records are not read from the
 * database but counted from the loaded game scores.
 */
#include "app/season_views/brackets_view.hpp"

#include <algorithm>
#include <unordered_set>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Number 32 means conference 3, kind 2. Kind 0 is the championship, 1 the tournament or first pod,
// and 2 upward the further pods. The bracket query divides by a literal 10 to find the conference,
// so the two must change together.
constexpr std::int64_t kConferenceSpan = 10;  // number = 10 x conference id + kind
constexpr std::int64_t kSecondPod = 2;

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// A conference whose brackets include a second pod calls its first " Pod 1".
void name_pods(std::vector<BracketView>& brackets) {
  // Two passes, so that it doesn't matter which pod comes first in the list. Bracket 32 marks 31,
  // whose name then changes from "<abbrev> Tournament" to "<abbrev> Pod 1".
  std::unordered_set<std::int64_t> first_pods;
  for (const BracketView& b : brackets) {
    if (b.stage == "conference" && b.number % kConferenceSpan == kSecondPod) {
      first_pods.insert(b.number - 1);
    }
  }
  for (BracketView& b : brackets) {
    if (b.stage == "conference" && first_pods.contains(b.number)) {
      replace_all(b.name, " Tournament", " Pod 1");
    }
  }
}

// Adds to w and l, so it runs once per bracket, after both teams and games are loaded. A game
// missing either score is passed over.
void count_records(BracketView& b) {
  for (BracketTeamView& t : b.teams) {
    for (const BracketGameView& g : b.games) {
      if (!g.home_runs || !g.away_runs) continue;
      if (g.home_id == t.program_id) {
        (*g.home_runs > *g.away_runs ? t.w : t.l) += 1;
      } else if (g.away_id == t.program_id) {
        (*g.away_runs > *g.home_runs ? t.w : t.l) += 1;
      }
    }
  }
}

}  // namespace

std::string base_bracket_name(const std::string& stage, std::int64_t number,
                              const std::string& abbrev, const engine::Naming& naming) {
  if (stage == "cws") return naming.series_short + " Bracket " + std::to_string(number);
  if (stage == "conference") {
    // For conference 3, number 30 is the championship, 31 the tournament and 33 "Pod 3".
    const std::int64_t kind = number % kConferenceSpan;
    if (kind == 0) return abbrev + " Championship";
    if (kind == 1) return abbrev + " Tournament";
    return abbrev + " Pod " + std::to_string(kind);
  }
  if (stage == "regional" || stage == "super") return {};
  // Any stage not matched above is named as the finals.
  return naming.finals;
}

std::vector<BracketView> load_bracket_views(SQLite::Database& db, std::int64_t year,
                                            const engine::Naming& naming) {
  // The LEFT JOIN keeps brackets of other stages, which match no conference; their null
  // abbreviation is read as an empty string.
  SQLite::Statement rows(db,
                         "SELECT b.id, b.stage, b.number, b.format, b.champion_id, c.abbrev "
                         "FROM brackets b LEFT JOIN conferences c ON b.stage = 'conference' AND "
                         "c.id = b.number / 10 WHERE b.year = ?1 ORDER BY b.id");
  rows.bind(1, year);
  std::vector<BracketView> out;
  while (rows.executeStep()) {
    BracketView& b = out.emplace_back();
    b.id = column_i64(rows, 0);
    b.stage = column_text(rows, 1);
    b.number = column_i64(rows, 2);
    b.format = column_text(rows, 3);
    b.champion_id = column_optional_i64(rows, 4);
    b.name = base_bracket_name(b.stage, b.number, column_optional_text(rows, 5).value_or(""), naming);
  }
  // Has to wait for the full list, since a first pod is recognized by the presence of its second.
  name_pods(out);

  SQLite::Statement games(db,
                          "SELECT id, slot, day, home_id, away_id, home_runs, away_runs FROM games "
                          "WHERE bracket_id = ?1 ORDER BY slot");
  SQLite::Statement teams(db,
                          "SELECT t.seed, t.program_id, p.school FROM bracket_teams t "
                          "JOIN programs p ON p.id = t.program_id WHERE t.bracket_id = ?1 "
                          "ORDER BY t.seed");
  for (BracketView& b : out) {
    games.reset();
    games.bind(1, b.id);
    while (games.executeStep()) {
      b.games.push_back({column_i64(games, 0), season_columns::u32(games, 1),
                         season_columns::i32(games, 2), column_i64(games, 3),
                         column_i64(games, 4), season_columns::optional_u32(games, 5),
                         season_columns::optional_u32(games, 6)});
    }
    teams.reset();
    teams.bind(1, b.id);
    while (teams.executeStep()) {
      b.teams.push_back({season_columns::u32(teams, 0), column_i64(teams, 1), column_text(teams, 2)});
    }
    count_records(b);
    if (b.stage == "regional" || b.stage == "super") {
      // Teams come sorted by seed, so the front one is the top seed and gives the bracket its
      // name. Without teams, just " Regional" or " Super Regional" remains.
      b.name = (b.teams.empty() ? std::string() : b.teams.front().school) +
               (b.stage == "regional" ? " Regional" : " Super Regional");
    }
  }
  return out;
}

json::array serialize_bracket_views(const std::vector<BracketView>& brackets) {
  json::array out;
  for (const BracketView& b : brackets) {
    json::object o;
    o["id"] = b.id;
    o["stage"] = b.stage;
    o["number"] = b.number;
    o["name"] = b.name;
    o["format"] = b.format;
    o["champion_id"] = optional_json(b.champion_id);
    json::array teams;
    for (const BracketTeamView& t : b.teams) {
      teams.push_back(json::object{{"seed", t.seed}, {"program_id", t.program_id},
                                   {"school", t.school}, {"w", t.w}, {"l", t.l}});
    }
    o["teams"] = std::move(teams);
    json::array games;
    for (const BracketGameView& g : b.games) {
      json::object go;
      go["id"] = g.id;
      go["slot"] = g.slot;
      go["day"] = g.day;
      go["home_id"] = g.home_id;
      go["away_id"] = g.away_id;
      go["home_runs"] = optional_json(g.home_runs);
      go["away_runs"] = optional_json(g.away_runs);
      games.push_back(std::move(go));
    }
    o["games"] = std::move(games);
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
