#pragma once
#include <span>

#include "engine/embedded_file.hpp"

namespace hm::app {

// Every migrations/*.sql file, keyed by its file name, in file-name order.
std::span<const EmbeddedFile> embedded_migration_table();

}  // namespace hm::app
