// The staff rating a program's coaches give together.
#pragma once

#include <cstdint>
#include <span>

namespace hm::engine {

// The sum of the four highest ratings (missing ones count 0) times 0.25, clamped to 20..80
// and truncated: a lone coach of 50 gives 20, coaches of 70, 60, 50 give 45.
std::int32_t top_four_average(std::span<const std::int32_t> ratings);

}  // namespace hm::engine
