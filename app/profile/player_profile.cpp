/*
 * Builds the whole player page as one JSON object. One wide query fetches the player with his
 * program, and separate loaders add career, fielding, games, awards and ties. Order matters:
 * season values are worked out before the DH lines are dropped, and the career's last season
 * decides the status, which in turn decides whether ratings are shown and whether a playing
 * position is looked up. The JSON is written last, partly from the still open player row.
 */
#include "app/profile/player_profile.hpp"

#include <optional>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/save/column_values.hpp"
#include "app/lib/app_error.hpp"
#include "app/profile/career_lines.hpp"
#include "app/profile/game_log.hpp"
#include "app/profile/player_awards.hpp"
#include "app/profile/player_ties.hpp"
#include "app/profile/positions_played.hpp"
#include "app/profile/profile_lists_json.hpp"
#include "app/profile/rating_history.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/read_ratings.hpp"
#include "app/save/stored_texts.hpp"
#include "app/stats/fielding_lines.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/season_line_json.hpp"
#include "engine/ratings.hpp"
#include "engine/stats/profile_status.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Columns 0 to 19 are the fixed ones named in player_query, so the hitting ratings start at 20.
// Adding or removing a fixed column there means changing this number and the indexes used below.
constexpr int kFirstRatingColumn = 20;

// Both joins are LEFT joins, so a player without a program still yields a row. The rating columns
// come last, hitting before pitching, and their names come from the engine's lists.
std::string player_query() {
  std::string sql =
      "SELECT p.first_name, p.last_name, p.position, p.hs_class, p.status, p.bats, p.throws, "
      "p.hometown, p.home_state, p.stars, p.potential, g.id, g.school, g.nickname, c.abbrev, "
      "g.primary_color, g.secondary_color, p.national_rank, p.position_rank, p.recruit_position, ";
  sql += engine::hitting_columns;
  sql += ", ";
  sql += engine::pitching_columns;
  sql += " FROM players p LEFT JOIN programs g ON g.id = p.program_id "
         "LEFT JOIN conferences c ON c.id = g.conference_id WHERE p.id = ?1";
  return sql;
}

// A NULL program id means the join found no program, and the member becomes null instead of an
// object. Missing colors are passed on as empty texts.
json::value program_object(SQLite::Statement& row) {
  const std::optional<std::int64_t> id = column_optional_i64(row, 11);
  if (!id) return nullptr;
  json::object o;
  o["id"] = *id;
  o["school"] = column_text(row, 12);
  o["nickname"] = column_text(row, 13);
  o["conference"] = column_text(row, 14);
  o["colors"] = serialize_colors({column_optional_text(row, 15).value_or(""),
                                  column_optional_text(row, 16).value_or("")});
  return o;
}

json::value ratings_list(const engine::Ratings& ratings) {
  json::array out;
  out.reserve(ratings.size());
  for (std::int32_t r : ratings) out.push_back(r);
  return out;
}

}  // namespace

json::object player_profile(SQLite::Database& db, std::int64_t player_id) {
  const GameRow game = load_game_row(db);
  const std::int64_t year = game.year;

  SQLite::Statement row(db, player_query());
  row.bind(1, player_id);
  // No row means the id is unknown. This ends the call before any of the other loaders run.
  if (!row.executeStep()) throw AppError::fixed("that player doesn't exist");
  const engine::Position listed = stored_position(column_text(row, 2));
  const std::int64_t hs_class = column_i64(row, 3);
  const std::string stored_status = column_text(row, 4);
  std::optional<engine::Position> recruit_position;
  if (auto text = column_optional_text(row, 19)) recruit_position = stored_position(*text);

  std::vector<CareerLine> career = load_career_lines(db, player_id, year, hs_class);
  const LeagueContexts contexts = load_league_totals(db, year);
  FieldingLineMap by_player = load_fielding_lines(db, ByPlayer{player_id}, year, contexts);
  // Indexing the map creates an empty list for a player without fielding lines, so no separate
  // check is needed.
  std::vector<engine::FieldingLine> fielding = std::move(by_player[player_id]);
  for (CareerLine& line : career) {
    const engine::LeagueContext* context = context_of(contexts, line.year);
    // Each career line is valued against the league context of its own year. The full fielding
    // list goes into every call, together with the line's year and program.
    line.war = engine::season_war_value(context, line.year, line.program_id, listed, line.batting,
                                        line.pitching, fielding)
                   .war;
    line.pitching.fip_base = engine::fip_base(context, line.pitching.outs);
  }
  // DH lines count in the season's value but are no fielding.
  std::erase_if(fielding, [](const engine::FieldingLine& f) { return f.position == engine::Position::DH; });

  // Takes the last career line as the latest season, which relies on the lines being in year
  // order. Without any line there is no last season.
  const std::optional<std::int64_t> last_season =
      career.empty() ? std::nullopt : std::optional<std::int64_t>(career.back().year);
  const engine::ProfileStatus status = engine::profile_status(stored_status, hs_class, year, last_season);
  const bool withheld = engine::ratings_withheld(status);

  std::optional<engine::Position> playing;
  // For any other status the playing position stays empty, and the overall below falls back to the
  // listed one.
  if (status == engine::ProfileStatus::rostered) {
    playing = load_positions_played(db, player_id, listed, year);
  }
  const std::optional<PlayerCommitment> commitment = load_player_commitment(db, player_id);
  const std::optional<PlayerBooster> booster = load_player_booster(db, player_id);

  // These stay null, and the history stays empty, when the status withholds ratings, so the page
  // still has all its members.
  json::value potential = nullptr;
  json::value ovr = nullptr;
  json::value ratings = nullptr;
  std::vector<RatingPoint> history;
  if (!withheld) {
    const engine::Ratings current = read_ratings(row, kFirstRatingColumn, listed);
    // The ratings are read for the listed position, but the overall is computed at the position he
    // is actually playing, if one was found. A listed shortstop playing second base is rated as a
    // second baseman.
    const std::int32_t overall = engine::overall_rating(playing.value_or(listed), current);
    potential = optional_json(column_optional_text(row, 10));
    ovr = overall;
    // This copies the ratings into JSON, so current is still intact for the history call that
    // follows.
    ratings = ratings_list(current);
    history = load_rating_history(db, player_id, listed, hs_class, career, engine::career_over(status),
                                  {year, overall, current});
  }
  const std::vector<GameLogEntry> games = load_game_log(db, player_id, year);
  const std::vector<PlayerAward> honors = load_player_awards(db, player_id);

  json::object out;
  out["id"] = player_id;
  // The statement must still stand on the player's row here: it is stepped once, and the loaders
  // above run their own queries on the same connection.
  out["first_name"] = column_text(row, 0);
  out["last_name"] = column_text(row, 1);
  serialize_position_entry(out, "position", listed);
  serialize_optional_position_entry(out, "playing", playing);
  out["class"] = engine::profile_class_text(status, hs_class, year);
  out["status"] = engine::profile_status_text(status);
  out["bats"] = column_text(row, 5);
  out["throws"] = column_text(row, 6);
  out["hometown"] = column_text(row, 7);
  out["home_state"] = column_text(row, 8);
  out["program"] = program_object(row);
  out["stars"] = optional_json(season_columns::optional_u32(row, 9));
  out["national_rank"] = optional_json(season_columns::optional_u32(row, 17));
  out["position_rank"] = optional_json(season_columns::optional_u32(row, 18));
  serialize_optional_position_entry(out, "recruit_position", recruit_position);
  if (commitment) {
    // A pair in the order year, wave: year 2031 and wave 2 give [2031, 2].
    out["signed"] = json::array{json::value(commitment->year), json::value(commitment->wave)};
  } else {
    out["signed"] = nullptr;
  }
  out["potential"] = std::move(potential);
  out["ovr"] = std::move(ovr);
  out["ratings"] = std::move(ratings);
  serialize_career_lines_entry(out, "seasons", career);
  serialize_fielding_lines_entry(out, "fielding", fielding);
  serialize_game_log_entry(out, "games", games);
  serialize_rating_history_entry(out, "rating_history", history);
  serialize_honors_entry(out, "honors", honors);
  if (booster) {
    json::object b;
    b["program_id"] = booster->program_id;
    b["school"] = booster->school;
    b["joined"] = booster->joined;
    b["left"] = optional_json(booster->left);
    out["booster"] = std::move(b);
  } else {
    out["booster"] = nullptr;
  }
  return out;
}

}  // namespace hm::app
