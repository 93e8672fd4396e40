/*
 * Turns the CSV texts of a universe into a validated Universe and writes programs and conferences
 * back as CSV. parse_universe_files reads the programs first, then reads the conferences or
 * derives them from the programs, keeps the conferences in use, and passes the result to
 * validate_universe. Each stage hands back either its value or a Problem, and the first Problem
 * ends the parse. Rows are read through column indexes looked up once in the header, so the
 * columns may come in any order.
 */
#include "engine/universe/universe_files.hpp"

#include <cmath>
#include <unordered_set>

#include "engine/universe/csv.hpp"
#include "engine/universe/decimal_text.hpp"
#include "engine/universe/unicode_text.hpp"
#include "engine/universe/validate.hpp"

namespace hm::engine {

namespace {

constexpr std::uint8_t kDefaultPrestige = 40;
constexpr std::string_view kDefaultPrimary = "#3A3F44";
constexpr std::string_view kDefaultSecondary = "#F2EFE6";

Problem at(std::string_view file, std::optional<std::uint64_t> line, std::string message) {
  return Problem{std::string(file), line, std::move(message)};
}

// Sets the place on a Problem from an entry check, which is called with the entry alone and so
// isn't told its file or line.
Problem with_place(Problem p, std::string_view file, std::uint64_t line) {
  p.file = std::string(file);
  p.line = line;
  return p;
}

// A column that is absent and a row too short to reach it both read as an empty cell, so callers
// handle one case instead of three.
std::string cell_at(const CsvRecord& record, std::optional<std::size_t> column) {
  if (!column || *column >= record.cells.size()) return {};
  return std::string(trim_unicode(record.cells[*column]));
}

// The colour of a cell, "#" added when missing and letters in upper case; nothing when the
// value is no colour (`value` then holds the text for the message).
bool read_colour(const std::string& cell, std::string& value) {
  // The "#" is added before the check, so "1a2b3c" becomes "#1A2B3C", and the message for "red"
  // shows "#red".
  value = (!cell.empty() && cell[0] == '#') ? cell : "#" + cell;
  if (!is_hex_colour(value)) return false;
  for (char& c : value) {
    // The value has passed is_hex_colour, so the only letters to raise are a to f.
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
  }
  return true;
}

// Required columns are plain indexes, because read_programs stops when one is missing; the others
// stay optional and their absence leads to the defaults.
struct ProgramColumns {
  std::size_t conference, school, nickname, city, state, lat, lon;
  std::optional<std::size_t> prestige, primary, secondary;
};

// The order of the checks decides which problem is reported for a row with several: prestige,
// latitude, longitude, the two colours, the missing conference, then check_program_entry. A row
// with a bad prestige and no conference reports the prestige.
OrProblem<Program> read_program(const CsvRecord& record, const ProgramColumns& cols) {
  const auto fail = [&](std::string message) { return at(kProgramsFile, record.line, std::move(message)); };
  Program p;

  const std::string prestige = cell_at(record, cols.prestige);
  if (prestige.empty()) {
    p.prestige = kDefaultPrestige;
  } else {
    const std::optional<double> v = parse_decimal(prestige);
    if (!v) return fail("prestige \"" + prestige + "\" isn't a number");
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // check comes before rounding, so 99.4 is refused although it would round to 99. The escape
    // takes exactly four hex digits, so the 99 after it is plain text.
    if (!(*v >= 0.0 && *v <= 99.0)) return fail("prestige runs 0\u201399");
    // Halves round away from zero, so 72.5 is stored as 73. The range check above makes the
    // narrowing cast well defined.
    p.prestige = static_cast<std::uint8_t>(std::round(*v));
  }

  p.conference = cell_at(record, cols.conference);
  p.school = cell_at(record, cols.school);
  p.nickname = cell_at(record, cols.nickname);
  p.city = cell_at(record, cols.city);
  p.state = cell_at(record, cols.state);

  // coords and targets are matched by index, so their order must stay the same.
  const std::pair<std::size_t, const char*> coords[] = {{cols.lat, "latitude"}, {cols.lon, "longitude"}};
  double* targets[] = {&p.lat, &p.lon};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string cell = cell_at(record, coords[k].first);
    const std::optional<double> v = parse_decimal(cell);
    // Coordinates have no default: an empty cell is not a number and stops the read.
    if (!v) return fail(std::string(coords[k].second) + " \"" + cell + "\" isn't a number");
    *targets[k] = *v;
  }

  const std::pair<std::optional<std::size_t>, std::string_view> colours[] = {
      {cols.primary, kDefaultPrimary}, {cols.secondary, kDefaultSecondary}};
  std::string* colour_targets[] = {&p.primary, &p.secondary};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string cell = cell_at(record, colours[k].first);
    // An empty cell must be caught before read_colour, which would turn it into a lone "#" and
    // refuse it.
    if (cell.empty()) {
      *colour_targets[k] = std::string(colours[k].second);
      continue;
    }
    std::string value;
    if (!read_colour(cell, value)) return fail(value + " isn't a #rrggbb color");
    *colour_targets[k] = std::move(value);
  }

  if (p.conference.empty()) return fail("missing conference");
  // Runs last, when every field of the entry has been filled in.
  if (auto problem = check_program_entry(p)) return with_place(std::move(*problem), kProgramsFile, record.line);
  return p;
}

OrProblem<std::vector<Program>> read_programs(std::string_view text) {
  const std::vector<CsvRecord> records = split_csv_records(text);
  // Also reached by a text of blank lines only, as these yield no records. There is no row to
  // point at, so no line is given.
  if (records.empty()) return at(kProgramsFile, std::nullopt, "the file is empty");
  const std::vector<std::string>& header = records[0].cells;

  // The order must match the fields of ProgramColumns, which are filled from found by position;
  // lat and lon are both plain indexes, so a swap would go unnoticed by the compiler.
  const char* required[] = {"conference", "school", "nickname", "city", "state", "lat", "lon"};
  std::size_t found[7] = {};
  for (std::size_t k = 0; k < 7; ++k) {
    const auto column = find_csv_column(header, required[k]);
    if (!column) return at(kProgramsFile, 1, std::string("no \"") + required[k] + "\" column");
    found[k] = *column;
  }
  const ProgramColumns cols{found[0], found[1], found[2], found[3], found[4], found[5], found[6],
                            find_csv_column(header, "prestige"), find_csv_column(header, "primary"),
                            find_csv_column(header, "secondary")};

  std::vector<Program> programs;
  // The subtraction can't wrap, because the empty case has returned above. A header without rows
  // gives an empty list, not a problem here.
  programs.reserve(records.size() - 1);
  for (std::size_t r = 1; r < records.size(); ++r) {
    OrProblem<Program> p = read_program(records[r], cols);
    if (auto* problem = std::get_if<Problem>(&p)) return std::move(*problem);
    programs.push_back(std::move(std::get<Program>(p)));
  }
  return programs;
}

// Both columns are required here, and the rows are returned in file order, including conferences
// that no program names.
OrProblem<std::vector<Conference>> read_conferences(std::string_view text) {
  const std::vector<CsvRecord> records = split_csv_records(text);
  if (records.empty()) return at(kConferencesFile, std::nullopt, "the file is empty");
  const std::vector<std::string>& header = records[0].cells;
  const auto abbrev = find_csv_column(header, "abbrev");
  if (!abbrev) return at(kConferencesFile, 1, "no \"abbrev\" column");
  const auto name = find_csv_column(header, "name");
  if (!name) return at(kConferencesFile, 1, "no \"name\" column");

  std::vector<Conference> conferences;
  for (std::size_t r = 1; r < records.size(); ++r) {
    Conference c{cell_at(records[r], abbrev), cell_at(records[r], name)};
    if (auto problem = check_conference_entry(c)) {
      return with_place(std::move(*problem), kConferencesFile, records[r].line);
    }
    conferences.push_back(std::move(c));
  }
  return conferences;
}

std::vector<Conference> derive_conferences(const std::vector<Program>& programs) {
  std::vector<Conference> out;
  // The views point into the strings of programs, which must not change while the set is in use.
  std::unordered_set<std::string_view> seen;
  for (const Program& p : programs) {
    // insert reports whether the abbreviation is new, so programs naming B, A, B give the
    // conferences B, A. With no other source, the abbreviation serves as the name as well.
    if (seen.insert(p.conference).second) out.push_back(Conference{p.conference, p.conference});
  }
  return out;
}

}  // namespace

OrProblem<Universe> parse_universe_files(std::string_view name, std::string_view programs_text,
                                         std::optional<std::string_view> conferences_text) {
  Universe u;
  OrProblem<std::vector<Program>> programs = read_programs(programs_text);
  if (auto* problem = std::get_if<Problem>(&programs)) return std::move(*problem);
  // Stored before the conferences are handled, since both deriving and filtering them read
  // u.programs.
  u.programs = std::move(std::get<std::vector<Program>>(programs));

  std::vector<Conference> conferences;
  if (conferences_text) {
    OrProblem<std::vector<Conference>> read = read_conferences(*conferences_text);
    if (auto* problem = std::get_if<Problem>(&read)) return std::move(*problem);
    conferences = std::move(std::get<std::vector<Conference>>(read));
  } else {
    conferences = derive_conferences(u.programs);
  }

  u.name = std::string(trim_unicode(name));
  u.naming = default_naming();
  // Holds views into u.programs, so that vector must stay untouched until the filter loop is done.
  std::unordered_set<std::string_view> named;
  for (const Program& p : u.programs) named.insert(p.conference);
  for (Conference& c : conferences) {
    // A conference no program names is dropped without a problem. The comparison is byte for byte,
    // so "ACC" and "Acc" differ, and the source order is kept.
    if (named.contains(c.abbrev)) u.conferences.push_back(std::move(c));
  }

  // Runs on the filtered universe, so a dropped conference can't cause a problem at this stage,
  // though its row has already passed check_conference_entry.
  if (auto problem = validate_universe(u)) return std::move(*problem);
  return u;
}

// The cells must follow the order of the header line, because read_programs finds them by those
// names. Coordinates are rounded to three decimals, so 42.33456 is written as 42.335 and reads
// back as that.
std::string write_programs_csv(const std::vector<Program>& programs) {
  std::string out = "conference,school,nickname,city,state,lat,lon,prestige,primary,secondary\n";
  for (const Program& p : programs) {
    out += csv_join_quoted({p.conference, p.school, p.nickname, p.city, p.state, three_decimals(p.lat),
                            three_decimals(p.lon), std::to_string(p.prestige), p.primary, p.secondary});
  }
  return out;
}

// The two header names are the ones read_conferences looks for, and csv_join_quoted keeps a name
// containing a comma in one cell.
std::string write_conferences_csv(const std::vector<Conference>& conferences) {
  std::string out = "abbrev,name\n";
  for (const Conference& c : conferences) out += csv_join_quoted({c.abbrev, c.name});
  return out;
}

}  // namespace hm::engine
