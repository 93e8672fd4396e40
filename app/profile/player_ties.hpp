// A player's ties to programs beyond his roster spot: his commitment as a recruit and the
// program he became a booster of.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace SQLite {
class Database;
}

namespace hm::app {

struct PlayerCommitment {
  std::int64_t year = 0;
  std::uint32_t wave = 0;
};

struct PlayerBooster {
  std::int64_t program_id = 0;
  std::string school;
  std::int64_t joined = 0;
  std::optional<std::int64_t> left;  // none while he is still a booster
};

// His commitments row; none without one.
std::optional<PlayerCommitment> load_player_commitment(SQLite::Database& db, std::int64_t player_id);

// The program he is a booster of, or the one he left once he has left; of several rows the
// lowest booster id.
std::optional<PlayerBooster> load_player_booster(SQLite::Database& db, std::int64_t player_id);

}  // namespace hm::app
