/*
 * Finds embedded bytes by exact path, scanning the table in order; an unknown path panics instead
 * of returning empty data.
 */
#include "engine/data/embedded.hpp"

#include <string>

#include "engine/panic.hpp"

namespace hm::engine {

std::string_view embedded_data(std::string_view relative_path) {
  for (const auto& f : embedded_data_table()) {
    if (f.path == relative_path) return f.bytes;
  }
  HM_PANIC("embedded data file missing: " + std::string(relative_path));
}

}  // namespace hm::engine
