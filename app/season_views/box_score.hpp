// The box score of one played game of any season: runs by inning, each side's runs, hits
// and errors, and every batting and pitching line stored for the game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/fwd.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

struct BoxBattingLine {
  std::int64_t player_id = 0;
  std::string name;  // initial, ". ", last name
  std::string position;
  std::uint32_t ab = 0, r = 0, h = 0, rbi = 0, bb = 0, so = 0, doubles = 0, triples = 0, hr = 0,
                sb = 0;
  std::optional<std::string> entered;  // none for a starter
};

struct BoxPitchingLine {
  std::int64_t player_id = 0;
  std::string name;
  std::uint32_t outs = 0, h = 0, r = 0, er = 0, bb = 0, so = 0, hr = 0, pitches = 0;
  std::optional<std::string> decision;
};

struct BoxTeam {
  std::int64_t program_id = 0;
  std::string school;
  std::string nickname;
  std::uint32_t runs = 0, hits = 0, errors = 0;
  std::vector<std::uint32_t> innings;
  std::vector<BoxBattingLine> batting;    // by batting slot, a starter before who replaced him
  std::vector<BoxPitchingLine> pitching;  // in order of entry
};

struct BoxScore {
  std::int64_t id = 0;
  std::int64_t year = 0;
  std::int32_t week = 0;
  std::string_view weekday;
  std::string stage;
  std::array<BoxTeam, 2> teams;  // away, home
};

// One side's part of a line-score text: each comma-separated entry that reads as an
// unsigned 32-bit decimal (digits, an optional leading "+"); others are skipped.
std::vector<std::uint32_t> parse_innings(std::string_view text);

// "P. Last" from the first character (a whole UTF-8 sequence) of the first name; a blank
// stands in for an empty first name.
std::string box_name(std::string_view first, std::string_view last);

// Fixed messages "that game doesn't exist" and "that game hasn't been played"; a program
// row missing or a line-score text that is null is a database error.
BoxScore load_box_score(SQLite::Database& db, std::int64_t game_id);

boost::json::object serialize_box_score(const BoxScore& box);

}  // namespace hm::app
