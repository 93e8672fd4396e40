// The seven fielder zones a ball in play goes to, and the ball types by zone.
#pragma once

#include <array>

#include "engine/position.hpp"

namespace hm::engine {

struct Zone {
  Position fielder;
  double base_weight;
  bool infield;  // weighted by the ground factor, else by the air factor
  double throw_error, throw_arm, range_speed, range_glove;
};

inline constexpr std::array<Zone, 7> kZones = {{
    {Position::B1, 0.09, true, 0, 0, 0, 0.072},
    {Position::B2, 0.15, true, 0.012, 0.04, 0.026, 0.04},
    {Position::SS, 0.16, true, 0.03, 0.15, 0.034, 0.02},
    {Position::B3, 0.12, true, 0.04, 0.21, 0, 0.028},
    {Position::LF, 0.15, false, 0, 0, 0.013, 0.045},
    {Position::CF, 0.18, false, 0, 0, 0.03, 0.065},
    {Position::RF, 0.15, false, 0, 0, 0.013, 0.045},
}};

inline constexpr std::array<double, 3> kInfieldTypes = {0.77, 0.115, 0.115};  // ground, line, popup
inline constexpr std::array<double, 2> kOutfieldTypes = {0.69, 0.31};         // fly, line

}  // namespace hm::engine
