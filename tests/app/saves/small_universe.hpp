// A small league for save tests: two conferences of four programs, played for a field of 8.
#pragma once

#include <cstdint>
#include <string>

#include <boost/json.hpp>

namespace hm::test {

// The universe's JSON form; `programs` of them (8 by default, two conferences).
inline boost::json::object small_universe_json(int programs = 8) {
  boost::json::object u;
  u["name"] = "Small League";
  boost::json::array conferences;
  conferences.push_back({{"abbrev", "EAST"}, {"name", "East Conference"}});
  conferences.push_back({{"abbrev", "WEST"}, {"name", "West Conference"}});
  u["conferences"] = std::move(conferences);
  boost::json::array list;
  for (int i = 0; i < programs; ++i) {
    boost::json::object p;
    p["conference"] = i % 2 == 0 ? "EAST" : "WEST";
    p["school"] = "School " + std::to_string(i + 1);
    p["nickname"] = "Owls";
    p["city"] = "Ames";
    p["state"] = "IA";
    p["lat"] = 40.0 + i;
    p["lon"] = -90.0 - i;
    p["prestige"] = 10 * i + 5;
    p["primary"] = "#112233";
    p["secondary"] = "#445566";
    list.push_back(std::move(p));
  }
  u["programs"] = std::move(list);
  return u;
}

// create_save arguments for the small league with a field of 8 and any extra rules.
inline std::string small_create_args(const std::string& name, boost::json::object rules = {}) {
  if (!rules.contains("field")) rules["field"] = 8;
  boost::json::object args;
  args["name"] = name;
  args["universe"] = small_universe_json();
  args["rules"] = std::move(rules);
  return boost::json::serialize(args);
}

}  // namespace hm::test
