// A valid universe small enough to read at a glance: eight programs in two
// conferences of four. Tests break one thing in it at a time.
#pragma once

#include <string>

#include "engine/universe/universe.hpp"

namespace hm::test {

inline engine::Program small_program(const std::string& conference, const std::string& school) {
  engine::Program p;
  p.conference = conference;
  p.school = school;
  p.nickname = school + " Nine";
  p.city = "Springfield";
  p.state = "IL";
  p.lat = 39.8;
  p.lon = -89.65;
  p.prestige = 50;
  p.primary = "#112233";
  p.secondary = "#FFFFFF";
  return p;
}

inline engine::Universe small_universe(const std::string& name = "Small League") {
  engine::Universe u;
  u.name = name;
  u.conferences = {{"EAST", "East Conference"}, {"WEST", "West Conference"}};
  for (int i = 1; i <= 4; ++i) u.programs.push_back(small_program("EAST", "East School " + std::to_string(i)));
  for (int i = 1; i <= 4; ++i) u.programs.push_back(small_program("WEST", "West School " + std::to_string(i)));
  return u;
}

}  // namespace hm::test
