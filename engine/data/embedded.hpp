#pragma once
#include <span>
#include <string_view>

#include "engine/embedded_file.hpp"

namespace hm::engine {

// Every file of engine/data/, keyed by its path below that folder (generated at build time).
std::span<const EmbeddedFile> embedded_data_table();

// The bytes of one embedded data file; panics when the program was built without it.
std::string_view embedded_data(std::string_view relative_path);

}  // namespace hm::engine
