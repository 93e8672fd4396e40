// A pitcher and his season so far, as the home week and the game preview show a probable
// starter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
class Statement;
}

namespace hm::app {

struct StarterLine {
  std::int64_t player_id = 0;
  std::string first_name;
  std::string last_name;
  std::string hometown;
  std::string home_state;
  std::string_view class_year = "--";  // FR to SR, else "--"; never "IN"
  std::string throws;
  std::uint32_t w = 0;  // over every game of the year, any stage
  std::uint32_t l = 0;
  std::uint32_t outs = 0;
  std::uint32_t er = 0;

  bool operator==(const StarterLine&) const = default;
};

// Reads pitchers' lines for a year, the query prepared once and run once per pitcher. A
// pitcher without a players row is a database error.
class StarterLineReader {
 public:
  explicit StarterLineReader(SQLite::Database& db);
  ~StarterLineReader();
  StarterLineReader(const StarterLineReader&) = delete;
  StarterLineReader& operator=(const StarterLineReader&) = delete;

  StarterLine load(std::int64_t pitcher, std::int64_t year);

 private:
  std::unique_ptr<SQLite::Statement> query_;
};

// player_id, first_name, last_name, hometown, home_state, class, throws, w, l, outs, er.
boost::json::object serialize_starter_line(const StarterLine& s);

}  // namespace hm::app
