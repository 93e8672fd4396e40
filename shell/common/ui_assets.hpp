#pragma once
#include <span>

#include "engine/embedded_file.hpp"

namespace hm::shell {

// The built UI (ui/dist), each file Brotli-compressed, keyed by its URL path.
std::span<const EmbeddedFile> ui_asset_table();

}  // namespace hm::shell
