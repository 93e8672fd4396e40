// JSON writers of the lists of the player page: each adds one member, the key and its list,
// to the object being written. Reals that are not finite are written null by the reply writer.
#pragma once

#include <string_view>
#include <vector>

#include <boost/json/object.hpp>

namespace hm::app {

struct CareerLine;
struct GameLogEntry;
struct RatingPoint;
struct PlayerAward;

// {year, program_id, school, class, batting {g ... sf}, pitching {g ... hbp, fip_base}, war}
void serialize_career_lines_entry(boost::json::object& out, std::string_view key,
                                  const std::vector<CareerLine>& lines);
// {game_id, week, weekday, stage, home, opponent, opponent_id, runs_for, runs_against,
// batting or null, pitching or null}
void serialize_game_log_entry(boost::json::object& out, std::string_view key,
                              const std::vector<GameLogEntry>& games);
// {year, class, ovr, ratings (each a number or null)}
void serialize_rating_history_entry(boost::json::object& out, std::string_view key,
                                    const std::vector<RatingPoint>& points);
// {year, kind, conference, team, slot}
void serialize_honors_entry(boost::json::object& out, std::string_view key,
                            const std::vector<PlayerAward>& awards);

}  // namespace hm::app
