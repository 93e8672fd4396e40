// A newly made player, before it is stored.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/grade.hpp"
#include "engine/position.hpp"
#include "engine/world/rating_list.hpp"

namespace hm::engine {

// Names and the hometown point into the WorldData tables (embedded text).
struct Player {
  RatingList ratings;
  std::string_view first_name;
  std::string_view last_name;
  Hand bats = Hand::R;
  Hand throws = Hand::R;
  std::string_view hometown;
  std::string_view home_state;
  double home_lat = 0.0;
  double home_lon = 0.0;
  std::int32_t hs_class = 0;
  Position position = Position::C;
  Grade potential = Grade::C;
};

}  // namespace hm::engine
