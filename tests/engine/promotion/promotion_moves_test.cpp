#include "engine/promotion/promotion_moves.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace hm::engine {
namespace {

std::vector<std::int64_t> rung(std::int64_t first, std::size_t size) {
  std::vector<std::int64_t> r(size);
  std::iota(r.begin(), r.end(), first);
  return r;
}

std::string text(const std::vector<PromotionMove>& moves) {
  std::string out;
  for (const PromotionMove& m : moves) {
    out += std::to_string(m.program_id) + ":" + std::to_string(m.from) + ">" + std::to_string(m.to) + " ";
  }
  return out;
}

TEST(PromotionMoves, CrossingsPerBoundary) {
  struct Case {
    std::vector<std::vector<std::int64_t>> rungs;
    std::size_t k;
    std::string moves;
  };
  const Case cases[] = {
      // The last of tier 1 down, the first of tier 2 up, then the next boundary.
      {{rung(1, 4), rung(11, 4), rung(21, 4)}, 1, "4:0>1 11:1>0 14:1>2 21:2>1 "},
      // Sizes 10, 8, 7 with k = 3: three cross each boundary.
      {{rung(1, 10), rung(11, 8), rung(21, 7)}, 3,
       "8:0>1 9:0>1 10:0>1 11:1>0 12:1>0 13:1>0 16:1>2 17:1>2 18:1>2 21:2>1 22:2>1 23:2>1 "},
      // Half of a rung of 5 is 2.
      {{rung(1, 10), rung(11, 5)}, 3, "9:0>1 10:0>1 11:1>0 12:1>0 "},
      // A rung without programs stops both its boundaries.
      {{rung(1, 4), {}, rung(21, 4)}, 2, ""},
      {{rung(1, 4)}, 3, ""},
      {{rung(1, 4), rung(11, 4)}, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(text(promotion_moves(c.rungs, c.k)), c.moves);
}

}  // namespace
}  // namespace hm::engine
