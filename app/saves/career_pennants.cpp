/*
 * Gathers the titles of the user's program from each save in a folder and sorts them into one
 * list. For each file collect_career_pennants opens the database read-only, and read_save_pennants
 * finds the program, derives tournament, national and cws titles from the bracket tables, adds
 * first places from the season rows, and fills in names and colors. Conference ids become
 * abbreviations through one map loaded per save, and two columns that a file may lack are probed
 * before they are used. serialize_pennant gives the JSON form.
 */
#include "app/saves/career_pennants.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/save/columns.hpp"
#include "app/save/naming_store.hpp"
#include "app/saves/save_files.hpp"
#include "app/saves/save_list.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Used when the game table has no `naming` column, so load_naming cannot be asked.
constexpr const char* kPlainSeriesName = "College World Series";

constexpr std::string_view kind_text(PennantKind kind) {
  switch (kind) {
    case PennantKind::national: return "national";
    case PennantKind::cws: return "cws";
    case PennantKind::tournament: return "tournament";
    case PennantKind::conference: return "conference";
  }
  return "conference";
}

struct Title {
  std::int64_t year = 0;
  PennantKind kind = PennantKind::national;
  std::optional<std::string> conference;
};

struct UserProgram {
  std::int64_t id = 0;
  std::string school, nickname;
  std::optional<std::string> conference, primary, secondary;
};

// The inner join gives no row when no program is chosen or its id is unknown; the left join keeps
// a program without a conference.
std::optional<UserProgram> load_user_program(SQLite::Database& db) {
  SQLite::Statement query(db,
                          "SELECT p.id, p.school, p.nickname, c.abbrev, p.primary_color, p.secondary_color "
                          "FROM game g JOIN programs p ON p.id = g.user_program_id "
                          "LEFT JOIN conferences c ON c.id = p.conference_id WHERE g.id = 1");
  if (!query.executeStep()) return std::nullopt;
  return UserProgram{column_i64(query, 0), column_text(query, 1), column_text(query, 2),
                     column_optional_text(query, 3), column_optional_text(query, 4),
                     column_optional_text(query, 5)};
}

std::unordered_map<std::int64_t, std::string> load_abbrevs(SQLite::Database& db) {
  std::unordered_map<std::int64_t, std::string> abbrevs;
  SQLite::Statement query(db, "SELECT id, abbrev FROM conferences");
  while (query.executeStep()) abbrevs[column_i64(query, 0)] = column_text(query, 1);
  return abbrevs;
}

// None for a missing id as well as for one with no conference row, so the title can fall back to
// the program's conference.
std::optional<std::string> lookup(const std::unordered_map<std::int64_t, std::string>& abbrevs,
                                  std::optional<std::int64_t> id) {
  if (!id) return std::nullopt;
  const auto it = abbrevs.find(*id);
  if (it == abbrevs.end()) return std::nullopt;
  return it->second;
}

// Conference brackets are numbered conference id x 10 + bracket: the pods of an
// eight-team tournament are + 1 and + 2 and their final + 0; a tournament played as one
// bracket has no + 2 beside it.
bool decides_tournament(std::int64_t year, std::int64_t number,
                        const std::set<std::pair<std::int64_t, std::int64_t>>& conference_brackets) {
  if (number % 10 == 0) return true;
  // For conference 7, winning 71 or 72 does not count when 72 exists that year, since 70 decides;
  // with no 72, bracket 71 is the whole tournament.
  return !conference_brackets.contains({year, number - number % 10 + 2});
}

// Tournament titles in bracket order, then national and cws titles by year.
std::vector<Title> bracket_titles(SQLite::Database& db, std::int64_t program_id,
                                  const std::unordered_map<std::int64_t, std::string>& abbrevs) {
  // Brackets of all programs are needed, because the program's own seats do not show whether a
  // second pod was played.
  std::set<std::pair<std::int64_t, std::int64_t>> conference_brackets;
  SQLite::Statement all(db, "SELECT year, number FROM brackets WHERE stage = 'conference'");
  while (all.executeStep()) conference_brackets.insert({column_i64(all, 0), column_i64(all, 1)});

  std::vector<Title> titles;
  std::map<std::int64_t, PennantKind> national_years;
  SQLite::Statement seats(db,
                          "SELECT b.year, b.stage, b.champion_id, b.number FROM brackets b "
                          "JOIN bracket_teams t ON t.bracket_id = b.id "
                          "WHERE t.program_id = ?1 AND b.stage IN ('conference', 'cws', 'final') "
                          "ORDER BY b.id");
  seats.bind(1, program_id);
  while (seats.executeStep()) {
    const std::int64_t year = column_i64(seats, 0);
    const std::string stage = column_text(seats, 1);
    // A bracket without a champion compares unequal, so it is not won.
    const bool won = column_optional_i64(seats, 2) == program_id;
    const std::int64_t number = column_i64(seats, 3);
    if (stage == "final" && won) {
      // Assignment overwrites a cws entry of the same year, while emplace below never replaces a
      // national one, so a year gives one title whatever the row order.
      national_years[year] = PennantKind::national;
    } else if (stage == "final" || stage == "cws") {
      // A seat is enough here: a lost final or any cws bracket counts as cws, won or not.
      national_years.emplace(year, PennantKind::cws);
    } else if (won && decides_tournament(year, number, conference_brackets)) {
      // Integer division drops the bracket digit: 71 / 10 is conference 7.
      titles.push_back({year, PennantKind::tournament, lookup(abbrevs, number / 10)});
    }
  }
  for (const auto& [year, kind] : national_years) titles.push_back({year, kind, std::nullopt});
  return titles;
}

}  // namespace

std::vector<Pennant> read_save_pennants(SQLite::Database& db) {
  const std::optional<UserProgram> program = load_user_program(db);
  if (!program) return {};
  const auto abbrevs = load_abbrevs(db);
  std::vector<Title> titles = bracket_titles(db, program->id, abbrevs);

  const bool season_conference = column_exists(db, "seasons", "conference_id");
  // Without the column a NULL stands in, so the query keeps two columns and the title falls back
  // to the program's conference.
  SQLite::Statement seasons(db, std::string("SELECT year, ") + (season_conference ? "conference_id" : "NULL") +
                                    " FROM seasons WHERE program_id = ?1 AND conf_rank = 1");
  seasons.bind(1, program->id);
  while (seasons.executeStep()) {
    titles.push_back({column_i64(seasons, 0), PennantKind::conference,
                      lookup(abbrevs, column_optional_i64(seasons, 1))});
  }

  const std::string series = column_exists(db, "game", "naming") ? load_naming(db).series : kPlainSeriesName;
  std::vector<Pennant> pennants;
  pennants.reserve(titles.size());
  for (Title& t : titles) {
    // National and cws titles carry no conference and so show the program's current one.
    pennants.push_back({series, t.kind, t.year, program->school, program->nickname,
                        t.conference ? std::move(t.conference) : program->conference, program->primary,
                        program->secondary});
  }
  return pennants;
}

std::vector<Pennant> collect_career_pennants(const std::filesystem::path& folder) {
  std::vector<Pennant> all;
  for (const SaveFileEntry& entry : list_save_files(folder)) {
    try {
      refuse_special_file(entry.path);
      auto db = open_save_read_only(entry.path);
      std::vector<Pennant> found = read_save_pennants(*db);
      // Reached only after the whole save was read, so a failure part-way adds none of its
      // pennants.
      all.insert(all.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    } catch (...) {
      // A save that cannot be read only leaves its pennants out.
    }
  }
  // Kinds compare by their enum order, so a national title comes before any cws title, even a
  // later one; equal kind and year keep the listing order.
  std::stable_sort(all.begin(), all.end(), [](const Pennant& a, const Pennant& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.year > b.year;
  });
  return all;
}

// A missing conference or color is written as null, so the object has the same keys for every
// pennant.
json::object serialize_pennant(const Pennant& p) {
  json::object out;
  out["series_name"] = p.series_name;
  out["kind"] = kind_text(p.kind);
  out["year"] = p.year;
  out["school"] = p.school;
  out["nickname"] = p.nickname;
  out["conference"] = p.conference ? json::value(*p.conference) : json::value(nullptr);
  out["primary_color"] = p.primary_color ? json::value(*p.primary_color) : json::value(nullptr);
  out["secondary_color"] = p.secondary_color ? json::value(*p.secondary_color) : json::value(nullptr);
  return out;
}

}  // namespace hm::app
