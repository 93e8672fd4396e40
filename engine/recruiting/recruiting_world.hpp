// Everything recruiting evaluates in one command: the programs with their returning
// players and staffs, the year's recruit class and every recruit's interest in every
// program. Loaded afresh by each call and dropped at its end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/colors.hpp"
#include "engine/phase.hpp"
#include "engine/position.hpp"
#include "engine/ratings.hpp"

namespace hm::engine {

struct StaffRecruiter {
  std::int64_t id = 0;
  std::uint8_t recruiting = 0;  // 0..100
};

struct RecruitingProgram {
  std::int64_t id = 0;
  std::string school;
  std::int64_t prestige = 0;
  double lat = 0.0;
  double lon = 0.0;
  std::string state;
  std::int64_t roster_limit = 0;
  Colors colors;
  // Overall ratings of the returning players listed at each position, best first; the
  // current class never counts here, signed or not.
  std::array<std::vector<std::int32_t>, kPositionCount> ovr_by_position;
  // Head coach first, then assistants by id.
  std::vector<StaffRecruiter> coaches;
  std::int32_t facility_score = 0;  // 0..5, from the clubhouse

  const std::vector<std::int32_t>& depth_at(Position p) const { return ovr_by_position[index_of(p)]; }
};

// A player of the current class (hs_class is the year and stars are set), of any status.
struct ClassRecruit {
  std::int64_t id = 0;
  std::string first_name;
  std::string last_name;
  Position position = Position::C;
  std::string hometown;
  std::string home_state;
  double home_lat = 0.0;
  double home_lon = 0.0;
  std::uint8_t stars = 1;
  std::string potential;
  std::optional<std::int64_t> rostered_program;  // set once he has signed
  Ratings ratings;
  std::int32_t ovr = 0;  // true overall rating at his position

  std::string name() const { return first_name + " " + last_name; }
};

struct PairHash {
  std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& k) const noexcept {
    return std::hash<std::int64_t>{}(k.first * 0x9e3779b97f4a7c15LL ^ k.second);
  }
};

// (recruit id, program id) -> this year's summed pitch gains; absent pairs count 0.
using PitchGains = std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::int32_t, PairHash>;

struct RecruitingWorld {
  std::optional<std::int64_t> user_program_id;
  std::int64_t seed = 0;
  std::int64_t year = 0;
  Phase phase = Phase::preseason;
  std::vector<RecruitingProgram> programs;  // ascending id; the index is the interest column
  std::vector<ClassRecruit> recruits;       // ascending id; the index is the interest row
  // One row per recruit, one column per program: baseline parts plus pitch gains.
  std::vector<std::int32_t> interest;
  PitchGains pitch_gains;

  std::int32_t interest_at(std::size_t recruit, std::size_t program) const {
    return interest[recruit * programs.size() + program];
  }
  std::int32_t& interest_at(std::size_t recruit, std::size_t program) {
    return interest[recruit * programs.size() + program];
  }
  std::int32_t pitch_gain(std::int64_t recruit_id, std::int64_t program_id) const;
  std::optional<std::size_t> program_index(std::int64_t id) const;
  std::optional<std::size_t> recruit_index(std::int64_t id) const;
  // The user's program's index, when there is one and it is in the list.
  std::optional<std::size_t> user_index() const;
};

}  // namespace hm::engine
