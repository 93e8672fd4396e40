#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>

#include "app/achievements/unlock.hpp"

namespace hm::app {

struct Achievement {
  std::string_view id;
  std::string_view name;
  std::string_view description;
};

// The fixed table; its order is the order of the `achievements` reply and the order in which
// one check queues several unlocks.
inline constexpr std::array<Achievement, 25> ACHIEVEMENTS{{
    {"first_win", "Opening Day", "Win a game"},
    {"game_day_win", "Skipper", "Win a game you managed on Game Day"},
    {"fifty_wins", "Fifty", "Win 50 games in a season"},
    {"conference_title", "Regular Season Champions", "Win your conference"},
    {"tournament_title", "Tournament Champions", "Win your conference tournament"},
    {"field", "Selection Monday", "Make the national tournament"},
    {"super", "Super", "Reach a Super Regional"},
    {"omaha", "Championship Bound", "Reach the national championship series"},
    {"champion", "National Champions", "Win the national title"},
    {"repeat", "Back-to-Back", "Win consecutive national titles"},
    {"dynasty", "Dynasty", "Win three national titles"},
    {"cinderella", "Cinderella",
     "Win the national title at a program under 50 prestige when you took over"},
    {"builder", "Program Builder", "Raise a program's prestige 20 points on your watch"},
    {"five_star", "Blue Chip", "Sign a five-star recruit"},
    {"top10_class", "Top Ten Class", "Sign a top-10 class"},
    {"top_class", "Signing Day Kings", "Sign the nation's top class"},
    {"facility_max", "State of the Art", "Build a facility to level 5"},
    {"poy", "Player of the Year", "Coach the national Player of the Year"},
    {"all_american", "All-National", "Coach a first-team national selection"},
    {"exceeded", "Overachiever", "Beat expectations by 15"},
    {"survivor", "Off the Hot Seat", "Go from the hot seat to secure"},
    {"new_job", "Moving Up", "Take a job offer"},
    {"fired", "Pink Slip", "Get fired"},
    {"decade", "Ten Seasons", "Coach ten seasons"},
    {"lifer", "Lifer", "Coach twenty seasons at one program"},
}};

// Achievement id -> Unix seconds of its unlock, ordered by the bytes of the id (the file's
// order). Ids outside the table are kept and written back, never shown.
using UnlockTimes = std::map<std::string, std::uint64_t>;

Unlock make_unlock(const Achievement& a, std::optional<std::uint64_t> unlocked);

// The file's content: one object of ids to whole, unsigned numbers; a repeated id takes its
// later value. Nothing for any other text.
std::optional<UnlockTimes> parse_unlock_times(std::string_view text);

// achievements.json of the data folder. Never fails: no data folder, a missing, unreadable
// or damaged file all give an empty map, silently.
UnlockTimes read_achievements_file();

// The file's pretty form: one "  \"id\": time" line per entry, LF line ends, no LF at the end.
std::string achievements_file_text(const UnlockTimes& times);

// Replaces achievements.json with the map, creating the data folder when needed. A file
// there that cannot be read or parsed is first kept aside as achievements.json.bad-<unix>,
// so unlocks it may still hold are never lost to a map read as empty (the three newest such
// copies are kept, older ones removed); when that move fails nothing is written. Returns whether the file was written; no failure is reported further.
bool write_achievements_file(const UnlockTimes& times);

// [{"id":…,"name":…,"description":…,"unlocked":…},…] with no whitespace.
boost::json::value unlocks_to_json(const std::vector<Unlock>& unlocks);
std::string serialize_unlocks(const std::vector<Unlock>& unlocks);

}  // namespace hm::app
