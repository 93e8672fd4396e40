// A league definition: name, naming, conferences and programs, as every source gives it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/naming.hpp"

namespace hm::engine {

struct Conference {
  std::string abbrev;  // the key programs name their conference by
  std::string name;

  bool operator==(const Conference&) const = default;
};

struct Program {
  std::string conference;  // a conference's abbrev, byte for byte
  std::string school;
  std::string nickname;
  std::string city;
  std::string state;
  double lat = 0.0;  // degrees, north positive
  double lon = 0.0;  // degrees, east positive
  std::uint8_t prestige = 40;
  std::string primary = "#3A3F44";
  std::string secondary = "#F2EFE6";

  bool operator==(const Program&) const = default;
};

// Owns everything in it; limits are enforced by validate_universe, not by the record.
struct Universe {
  std::string name;
  Naming naming = default_naming();
  std::vector<Conference> conferences;  // in source order
  std::vector<Program> programs;        // in source order

  bool operator==(const Universe&) const = default;
};

}  // namespace hm::engine
