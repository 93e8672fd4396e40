/*
 * Turns embedded CSV text into tables for weighted draws. Rows are split into views of the
 * original text, numbers are parsed strictly, and the weights of each table become a cumulative
 * table whose index leads back to the row. That link depends on parallel vectors: names with their
 * weights, and cities with their places and weights, must keep the same order and length. The text
 * must outlive the tables, because names and city strings are not copied.
 */
#include "engine/world/world_data.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/data/embedded.hpp"
#include "engine/panic.hpp"
#include "engine/rng.hpp"

namespace hm::engine {
namespace {

constexpr std::size_t kCityFields = 7;

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Also removes the CR that a CRLF file leaves after the split at LF.
std::string_view trim_end(std::string_view s) {
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

bool only_blank(std::string_view s) { return trim_end(s).empty(); }

// An upper bound on the rows, so the tables are allocated once.
std::size_t line_count(std::string_view text) {
  // The extra one covers a last line without LF.
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// Calls `on_line` for each line split at LF, the LF removed.
template <class OnLine>
void for_each_line(std::string_view text, OnLine on_line) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    on_line(text.substr(0, end));
    // A final line without LF has already been delivered here. Text that ends in LF empties
    // instead, so no extra blank line is reported.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// A decimal floating-point field, an optional leading "+" allowed; the whole
// field must be the number.
bool parse_double(std::string_view s, double& out) {
  // from_chars rejects a leading plus, so it is dropped first, but not before another sign: "+-5"
  // still fails.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
  // The end check refuses trailing characters, such as the x in "12x".
  return result.ec == std::errc{} && result.ptr == s.data() + s.size();
}

double number_field(std::string_view field) {
  double value = 0.0;
  if (!parse_double(field, value)) HM_PANIC("bad number in data: " + std::string(field));
  return value;
}

std::uint32_t population_field(std::string_view field) {
  std::string_view digits = field;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) HM_PANIC("bad city population: cannot parse integer from empty string");
  std::uint32_t value = 0;
  // For an unsigned type from_chars takes no minus sign, so "-5" ends as an invalid digit, while
  // 4294967296 is out of range.
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    HM_PANIC("bad city population: number too large to fit in target type");
  }
  if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size()) {
    HM_PANIC("bad city population: invalid digit found in string");
  }
  return value;
}

City parse_city_row(std::string_view line) {
  std::array<std::string_view, kCityFields> fields;
  std::size_t count = 0;
  std::string_view rest = line;
  while (true) {
    const std::size_t comma = rest.find(',');
    // Tested before the store, so an eighth field stops here instead of writing past the array.
    // Quotes have no special meaning: a comma inside a quoted name still splits the row.
    if (count == kCityFields) HM_PANIC("bad data row: " + std::string(line));
    fields[count++] = rest.substr(0, comma);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (count != kCityFields) HM_PANIC("bad data row: " + std::string(line));
  City city;
  city.city = fields[0];
  city.state = fields[1];
  city.lat = number_field(fields[2]);
  city.lon = number_field(fields[3]);
  city.weight = number_field(fields[4]);
  city.geoid = fields[5];
  city.population = population_field(fields[6]);
  return city;
}

}  // namespace

std::vector<City> parse_city_table(std::string_view text) {
  std::vector<City> cities;
  cities.reserve(line_count(text));
  bool header = true;
  for_each_line(text, [&](std::string_view line) {
    // The first line is dropped whatever it holds, even when blank, so a table without a header
    // would lose its first city.
    if (header) {
      header = false;
      return;
    }
    if (only_blank(line)) return;
    // Trimmed first, because a trailing blank or CR would make the population field fail.
    cities.push_back(parse_city_row(trim_end(line)));
  });
  return cities;
}

NameTable parse_name_table(std::string_view text) {
  NameTable table;
  std::vector<double> counts;
  counts.reserve(line_count(text));
  table.names.reserve(counts.capacity());
  for_each_line(text, [&](std::string_view line) {
    line = trim_end(line);
    if (line.empty()) return;
    // Splits at the first comma and the remainder must be a number, so a name containing a comma
    // stops the program.
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) HM_PANIC("bad name row");
    double count = 0.0;
    if (!parse_double(line.substr(comma + 1), count)) HM_PANIC("bad name count");
    // Both pushes follow the checks, which keeps names and counts aligned by index.
    table.names.push_back(line.substr(0, comma));
    counts.push_back(count);
  });
  table.weights = build_cumulative_weights(counts);
  return table;
}

std::vector<CityPlace> city_places_of(const std::vector<City>& cities) {
  constexpr double kRadiansPerDegree = 0.017453292519943295;
  std::vector<CityPlace> out;
  out.reserve(cities.size());
  for (const City& c : cities) {
    const double phi = c.lat * kRadiansPerDegree;
    out.push_back({phi, std::cos(phi)});
  }
  return out;
}

WorldData load_world_data() {
  WorldData world;
  world.cities = parse_city_table(embedded_data("cities.csv"));
  // Needs the finished city list, since places match cities by index.
  world.city_places = city_places_of(world.cities);
  std::vector<double> weights;
  weights.reserve(world.cities.size());
  for (const City& city : world.cities) weights.push_back(city.weight);
  world.city_weights = build_cumulative_weights(weights);
  world.first_names = parse_name_table(embedded_data("first_names.csv"));
  world.coach_first_names = parse_name_table(embedded_data("coach_first_names.csv"));
  world.last_names = parse_name_table(embedded_data("last_names.csv"));
  return world;
}

const WorldData& shared_world_data() {
  static const WorldData world = load_world_data();
  return world;
}

std::string_view draw_cumulative(const NameTable& table, Rng& rng) {
  // The index drawn from the weights is used directly as the row of the name.
  return table.names[draw_cumulative_index(table.weights, rng)];
}

}  // namespace hm::engine
