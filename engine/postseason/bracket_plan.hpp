// One bracket to create: its format and its programs, best seed first.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/postseason/bracket_format.hpp"

namespace hm::engine {

// Seed 1 is at home in the bracket's first game; later home teams follow
// bracket_advance.
struct BracketPlan {
  BracketFormat format = BracketFormat::double_elim;
  std::vector<std::int64_t> seeds;

  bool operator==(const BracketPlan&) const = default;
};

}  // namespace hm::engine
