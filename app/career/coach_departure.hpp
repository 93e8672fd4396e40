// How a head coach left a job: fired or retired at a season close, or left for another.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace hm::app {

enum class CoachDeparture : std::uint8_t { fired, retired, left };

inline constexpr std::array<std::string_view, 3> kDepartureTexts = {"fired", "retired", "left"};

constexpr std::string_view departure_text(CoachDeparture d) { return kDepartureTexts[static_cast<std::size_t>(d)]; }

}  // namespace hm::app
