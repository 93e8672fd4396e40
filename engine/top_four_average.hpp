// The staff rating of a program: its four best coach ratings averaged.
#pragma once

#include <cstdint>
#include <span>

namespace hm::engine {

// The four highest values summed (missing ones count 0), times 0.25, clamped to 20..80
// and truncated toward zero.
std::int32_t top_four_average(std::span<const std::int32_t> ratings);

}  // namespace hm::engine
