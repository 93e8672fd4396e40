/*
 * Converts ratings between their stored text and whole points, and works out what a player's
 * ratings were before an offseason's growth. Reading tries one of two text forms, chosen by the
 * first character, and is all or nothing: a bad value or a wrong count gives none, not a partial
 * set. When the before text cannot be read, last year's after text is parsed instead and the
 * year's summed training gains are added by rating index. Gains and ratings must therefore use the
 * same set, hitting or pitching, which the player's position decides.
 */
#include "app/offseason/stored_ratings.hpp"

#include <charconv>
#include <limits>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/stored_texts.hpp"
#include "engine/development/training_pick.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// A JSON number written with a fraction is a double and gives none, even a whole one such as 55.0.
std::optional<std::int32_t> json_i32(const json::value& v) {
  if (v.is_int64()) {
    const std::int64_t n = v.get_int64();
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return {};
    return static_cast<std::int32_t>(n);
  }
  if (v.is_uint64() && v.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    return static_cast<std::int32_t>(v.get_uint64());
  }
  return std::nullopt;
}

std::optional<engine::Ratings> parse_object_form(std::string_view text, bool pitcher) {
  boost::system::error_code ec;
  const json::value parsed = json::parse(text, ec);
  if (ec || !parsed.is_object()) return std::nullopt;
  const json::object& object = parsed.get_object();
  // Keys outside the set are checked too, so a single text value anywhere refuses the whole
  // object. This check is also what makes the unchecked dereference in the loop below valid.
  for (const auto& member : object) {
    if (!json_i32(member.value())) return std::nullopt;
  }
  engine::Ratings out;
  for (std::string_view name : engine::rating_column_names(pitcher)) {
    const json::value* v = object.if_contains(name);
    if (!v) return std::nullopt;
    out.push_back(*json_i32(*v));
  }
  return out;
}

std::optional<std::int32_t> parse_piece(std::string_view piece) {
  if (piece.empty()) return std::nullopt;
  // from_chars takes a leading minus but not a plus.
  std::string_view digits = piece;
  // "+5" reads as 5, while "+" and "+-5" are refused; without the test for the minus, "+-5" would
  // read as -5.
  if (digits.front() == '+') {
    digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '-') return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole piece must be used up: "5x" and "55 " stop early and are refused, as is a number
  // beyond 32 bits.
  if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<engine::Ratings> parse_comma_form(std::string_view text, bool pitcher) {
  const std::size_t wanted = engine::rating_column_names(pitcher).size();
  engine::Ratings out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const auto value = parse_piece(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    // The count is tested before the push, so one value too many ends the parse at once. An empty
    // piece fails as well, which refuses "55,,61" and a trailing comma.
    if (!value || out.size() == wanted) return std::nullopt;
    out.push_back(*value);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (out.size() != wanted) return std::nullopt;
  return out;
}

}  // namespace

std::string ratings_text(const engine::Ratings& points) {
  std::string out;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(points[i]);
  }
  return out;
}

std::optional<engine::Ratings> parse_stored_ratings(std::string_view text, bool pitcher) {
  // A space before the brace sends the text to the comma form, which refuses it.
  if (!text.empty() && text.front() == '{') return parse_object_form(text, pitcher);
  return parse_comma_form(text, pitcher);
}

engine::Ratings add_training_gains(const engine::Ratings& points, const PlayerTrainingGains* gains) {
  engine::Ratings out = points;
  if (gains) {
    for (std::size_t i = 0; i < out.size(); ++i) out.values[i] += (*gains)[i];
  }
  return out;
}

TrainingGains load_training_gains(SQLite::Database& db, std::int64_t year,
                                  std::optional<std::int64_t> player_id) {
  SQLite::Statement q(db,
                      "SELECT t.player_id, t.rating, t.gain, p.position FROM training t JOIN players p ON p.id = t.player_id\n"
                      "WHERE t.year = ?1 AND (?2 IS NULL OR t.player_id = ?2)");
  q.bind(1, year);
  if (player_id) {
    q.bind(2, *player_id);
  } else {
    // Binds NULL, which makes the first half of the OR true, so the rows of all players pass.
    q.bind(2);
  }
  TrainingGains out;
  while (q.executeStep()) {
    const engine::Position position = stored_position(column_text(q, 3));
    // The label is looked up in the set of the position the player has now, not the one he had
    // when he trained.
    const auto index = engine::training_rating_index(engine::is_pitcher_position(position), column_text(q, 1));
    if (!index) continue;
    // A new player's array starts at zeros, so repeated training of one rating adds up: gains of 2
    // and 1 give 3.
    out[column_i64(q, 0)][*index] += static_cast<std::int32_t>(column_i64(q, 2));
  }
  return out;
}

std::optional<engine::Ratings> rebuild_ratings_before(std::string_view before_text,
                                                      const std::optional<std::string>& last_after,
                                                      bool pitcher, const PlayerTrainingGains* gains) {
  if (auto before = parse_stored_ratings(before_text, pitcher)) return before;
  if (!last_after) return std::nullopt;
  const auto after = parse_stored_ratings(*last_after, pitcher);
  if (!after) return std::nullopt;
  // If last year's after text starts with 55 and the gain at index 0 is 2, the rebuilt ratings
  // start with 57.
  return add_training_gains(*after, gains);
}

std::optional<engine::Ratings> ratings_before_offseason(SQLite::Database& db, std::int64_t player_id,
                                                        std::int64_t year, bool pitcher,
                                                        std::string_view before_text,
                                                        const std::optional<std::string>& last_after) {
  if (auto before = parse_stored_ratings(before_text, pitcher)) return before;
  // Tested here so that the gains are not queried when the fallback would fail anyway;
  // rebuild_ratings_before parses the text again.
  if (!last_after || !parse_stored_ratings(*last_after, pitcher)) return std::nullopt;
  const TrainingGains gains = load_training_gains(db, year, player_id);
  const auto it = gains.find(player_id);
  // A player without counted training has no entry, and null leaves last year's values as they
  // are.
  return rebuild_ratings_before(before_text, last_after, pitcher, it == gains.end() ? nullptr : &it->second);
}

// The column numbers follow the select list of kDevelopmentHistorySql, so the two must change
// together. The caller steps the statement; this reads the row it stands on.
DevelopmentRow read_development_row(SQLite::Statement& row) {
  DevelopmentRow out;
  out.year = column_i64(row, 0);
  out.ovr_before = static_cast<std::int32_t>(column_i64(row, 1));
  out.ovr_after = static_cast<std::int32_t>(column_i64(row, 2));
  out.ratings_before = column_text(row, 3);
  out.ratings_after = column_text(row, 4);
  return out;
}

}  // namespace hm::app
