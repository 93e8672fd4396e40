/*
 * Builds the JSON reply that explains how a program's rostered players changed in the game's
 * current year. One query yields a row per player, a second the program's staff, budget and
 * facility values. A player's stored factors go through grade_development, which splits his change
 * into points per factor, and factors_json writes both out. Columns are read by index, so a SELECT
 * list and the code reading it must change together.
 */
#include "app/offseason/development_report.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/offseason/stored_ratings.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "engine/development/development_factors.hpp"
#include "engine/position.hpp"
#include "engine/world/class_year.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Points and factors share key names, so the points sit in a nested object. The roll multiplier,
// facility level and share come straight from the stored row.
json::object factors_json(const DevelopmentBreakdown& b, const GrowthFactorRow& f) {
  json::object points;
  points["grade"] = b.grade;
  points["staff"] = b.staff;
  points["budget"] = b.budget;
  points["facility"] = b.facility;
  points["play"] = b.play;
  points["roll"] = b.roll;
  points["ceiling"] = b.ceiling;
  json::object out;
  out["points"] = std::move(points);
  out["gain"] = b.gain;
  out["staff"] = b.staff_factor;
  out["budget"] = b.budget_factor;
  out["facility"] = b.facility_factor;
  out["play"] = b.play_factor;
  out["roll"] = f.roll;
  out["facility_level"] = f.facility;
  out["share"] = f.share;
  return out;
}

// The LEFT JOIN keeps a player without stored factors, leaving columns 11 to 16 null. Column 10 is
// the ratings he ended last year with, null if he has no row for it. The biggest overall gain
// comes first, and ids break ties.
constexpr const char* kPlayerSql =
    "SELECT p.id, p.first_name, p.last_name, p.position, p.hs_class, p.potential, d.ovr_before, d.ovr_after, "
    "d.ratings_before, d.ratings_after,\n"
    "  (SELECT l.ratings_after FROM development l WHERE l.player_id = d.player_id AND l.year = d.year - 1),\n"
    "  f.staff, f.budget, f.facility, f.share, f.roll, f.ceiling\n"
    "  FROM development d JOIN players p ON p.id = d.player_id\n"
    "  LEFT JOIN growth_factors f ON f.player_id = d.player_id AND f.year = d.year\n"
    "  WHERE d.year = ?1 AND p.program_id = ?2 AND p.status = 'rostered'\n"
    "  ORDER BY d.ovr_after - d.ovr_before DESC, p.id";

// Status is not filtered here, so a player who has departed still supplies a row, though the
// player query leaves him out.
constexpr const char* kProgramSql =
    "SELECT p.position IN ('SP', 'RP'), f.staff, f.budget, f.facility FROM growth_factors f\n"
    "  JOIN players p ON p.id = f.player_id WHERE f.year = ?1 AND p.program_id = ?2";

}  // namespace

// Applies the factors in turn and credits each with the points it adds to the running product. For
// a potential of underlying value 2, j is 5; with splits of 0.1 and 0.1, a facility factor of 1.1,
// a play factor of 1 and a roll of 1.2, u is 6 and s and r are 6.6. Facility then adds 0.6, play 0
// and roll 1.32, for 7.92 before the ceiling, which is a plain addend.
DevelopmentBreakdown grade_development(const GrowthFactorRow& f, engine::Grade potential) {
  const engine::StaffMoneySplit split =
      engine::split_staff_money(engine::money_rating(std::max<std::int64_t>(f.budget, 0)), f.staff);
  DevelopmentBreakdown b;
  const double j = (12.0 - static_cast<double>(static_cast<std::uint8_t>(potential))) * 0.5;
  b.grade = j;
  b.staff = j * split.staff;
  b.budget = j * split.money;
  b.staff_factor = 1.0 + split.staff;
  b.budget_factor = 1.0 + split.money;
  b.facility_factor = engine::facility_factor(f.facility);
  b.play_factor = engine::playing_time_factor(f.share);
  const double u = (split.money + (1.0 + split.staff)) * j;
  const double s = b.facility_factor * u;
  const double r = s * b.play_factor;
  b.facility = s - u;
  b.play = r - s;
  b.roll = (f.roll - 1.0) * r;
  b.ceiling = f.ceiling;
  b.gain = j + b.staff + b.budget + b.facility + b.play + b.roll + b.ceiling;
  return b;
}

ProgramFactorRow read_growth_factor_row(SQLite::Statement& row) {
  ProgramFactorRow out;
  out.pitcher = column_i64(row, 0) != 0;
  out.staff = static_cast<std::int32_t>(column_i64(row, 1));
  out.budget = column_i64(row, 2);
  out.facility = static_cast<std::uint8_t>(column_i64(row, 3));
  return out;
}

void serialize_facility_effect(json::object& out, std::string_view key, std::uint8_t level) {
  json::object effect;
  effect["level"] = level;
  effect["multiplier"] = engine::facility_factor(level);
  out[key] = std::move(effect);
}

json::object development_report(SQLite::Database& db, std::int64_t program_id) {
  const GameRow game = load_game_row(db);
  SQLite::Statement players(db, kPlayerSql);
  SQLite::Statement program(db, kProgramSql);

  program.bind(1, game.year);
  program.bind(2, program_id);
  std::optional<ProgramFactorRow> first;
  std::optional<std::uint8_t> indoor;
  std::optional<std::uint8_t> dev_center;
  while (program.executeStep()) {
    const ProgramFactorRow row = read_growth_factor_row(program);
    // Staff and budget come from the first row, each facility level from the last row of its kind.
    // A program with factors for hitters alone gets a null dev_center, and one with no rows a null
    // program.
    if (!first) first = row;
    (row.pitcher ? dev_center : indoor) = row.facility;
  }
  json::value program_json = nullptr;
  if (first) {
    const engine::StaffMoneySplit split =
        engine::split_staff_money(engine::money_rating(std::max<std::int64_t>(first->budget, 0)), first->staff);
    json::object o;
    o["staff_rating"] = first->staff;
    o["budget"] = first->budget;
    o["staff"] = 1.0 + split.staff;
    o["money"] = 1.0 + split.money;
    if (indoor) {
      serialize_facility_effect(o, "indoor", *indoor);
    } else {
      o["indoor"] = nullptr;
    }
    if (dev_center) {
      serialize_facility_effect(o, "dev_center", *dev_center);
    } else {
      o["dev_center"] = nullptr;
    }
    program_json = std::move(o);
  }

  players.bind(1, game.year);
  players.bind(2, program_id);
  std::optional<TrainingGains> gains;  // loaded when a before list must be rebuilt
  json::array out_players;
  while (players.executeStep()) {
    const std::int64_t id = column_i64(players, 0);
    // An unknown position code is reported as DH instead of failing the whole report.
    const engine::Position position =
        engine::position_from_code(column_text(players, 3)).value_or(engine::Position::DH);
    const bool pitcher = engine::is_pitcher_position(position);
    const std::string potential_text = column_text(players, 5);
    const std::optional<engine::Grade> potential = engine::parse_grade(potential_text);

    json::object p;
    p["player_id"] = id;
    p["name"] = column_text(players, 1) + " " + column_text(players, 2);
    serialize_position_entry(p, "position", position);
    p["class"] = engine::class_year_text(column_i64(players, 4), game.year);
    p["potential"] = potential_text;
    p["ovr_before"] = column_i64(players, 6);
    p["ovr_after"] = column_i64(players, 7);
    // The same base as the grade points in grade_development, before any factor; a potential that
    // doesn't parse gives 0.
    p["expected"] = potential ? (12.0 - static_cast<double>(static_cast<std::uint8_t>(*potential))) * 0.5 : 0.0;

    const std::string before_text = column_text(players, 8);
    const std::string after_text = column_text(players, 9);
    const std::optional<std::string> last_after = column_optional_text(players, 10);
    std::optional<engine::Ratings> before = parse_stored_ratings(before_text, pitcher);
    // A before text that doesn't parse is rebuilt from last year's closing ratings and this year's
    // training gains. The gains are loaded at most once per report. Without a row for last year
    // the list stays missing.
    if (!before && last_after) {
      if (!gains) gains = load_training_gains(db, game.year, std::nullopt);
      const auto g = gains->find(id);
      before = rebuild_ratings_before(before_text, last_after, pitcher, g == gains->end() ? nullptr : &g->second);
    }
    const std::optional<engine::Ratings> after = parse_stored_ratings(after_text, pitcher);
    json::array ratings;
    // If either list is missing, the player gets an empty ratings array. The shortest length
    // bounds the loop, so no list is indexed past its end.
    if (before && after) {
      const auto names = engine::rating_column_names(pitcher);
      const std::size_t n = std::min({before->size(), after->size(), names.size()});
      for (std::size_t i = 0; i < n; ++i) {
        json::object r;
        r["name"] = names[i];
        r["before"] = (*before)[i];
        r["after"] = (*after)[i];
        ratings.push_back(std::move(r));
      }
    }
    p["ratings"] = std::move(ratings);

    // A null staff column marks a player the LEFT JOIN found no factors for. The breakdown also
    // needs a grade, so an unparsed potential gives null factors too.
    if (players.getColumn(11).isNull() || !potential) {
      p["factors"] = nullptr;
    } else {
      GrowthFactorRow f;
      f.staff = static_cast<std::int32_t>(column_i64(players, 11));
      f.budget = column_i64(players, 12);
      f.facility = column_i64(players, 13);
      f.share = column_f64(players, 14);
      f.roll = column_f64(players, 15);
      f.ceiling = column_f64(players, 16);
      p["factors"] = factors_json(grade_development(f, *potential), f);
    }
    out_players.push_back(std::move(p));
  }

  json::object out;
  out["players"] = std::move(out_players);
  out["program"] = std::move(program_json);
  return out;
}

}  // namespace hm::app
