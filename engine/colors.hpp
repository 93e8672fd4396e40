// A program's two school colours, each "#" and six hexadecimal digits, carried as stored.
#pragma once

#include <string>

namespace hm::engine {

struct Colors {
  std::string primary;
  std::string secondary;

  bool operator==(const Colors&) const = default;
};

}  // namespace hm::engine
