// The user's coaching career: his graded seasons, stops, the offers he did not take, his
// reputation and his ratings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

struct GameRow;

struct TurnedDownOffer {
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::string school;
  std::int64_t prestige = 0;  // the program's, today
};
// Every declined offer of the save, newest year first, the most prestigious first within.
std::vector<TurnedDownOffer> load_turned_down_offers(SQLite::Database& db);

// The reply of `coaching_career`; "choose a program first" without a program or coach.
boost::json::object build_coaching_career(SQLite::Database& db, const GameRow& row);

}  // namespace hm::app
