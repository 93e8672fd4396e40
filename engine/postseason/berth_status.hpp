// Which teams of a group competing for N places are sure of one, can still get
// one, or cannot.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace hm::engine {

struct BerthLine {
  std::uint32_t wins = 0;
  std::uint32_t losses = 0;
  std::uint32_t games_left = 0;
};

enum class BerthStatus : std::uint8_t { clinched = 0, alive = 1, out = 2 };

inline constexpr std::array<std::string_view, 3> kBerthStatusTexts = {"clinched", "alive", "out"};

constexpr std::string_view berth_status_text(BerthStatus s) {
  return kBerthStatusTexts[static_cast<std::size_t>(s)];
}

// One status per line, in input order. A possible tie keeps a team from both
// clinching and being out.
std::vector<BerthStatus> berth_status(std::span<const BerthLine> lines, std::size_t berths);

}  // namespace hm::engine
