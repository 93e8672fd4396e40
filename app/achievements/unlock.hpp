#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace hm::app {

// One achievement as the page receives it; unlocked is absent while it is locked.
struct Unlock {
  std::string id;
  std::string name;
  std::string description;
  std::optional<std::uint64_t> unlocked;
};

}  // namespace hm::app
