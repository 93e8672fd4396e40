// Value statistics are stored as integers in thousandths; the writers round with
// app::to_thousandths (app/season/store_game_result.hpp).
#pragma once

#include <cstdint>

namespace hm::engine {

constexpr double from_thousandths(std::int64_t v) { return static_cast<double>(v) / 1000.0; }

}  // namespace hm::engine
