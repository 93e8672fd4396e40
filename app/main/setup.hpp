#pragma once
#include <filesystem>
#include <system_error>

namespace hm::app {

class Platform;

// The start-up hook, run once on the main thread before any command: resolves the data
// folder, moves an earlier build's folder into place, records the folder, installs the
// panic hook, logs the move and applies the full-screen setting. Never fails.
void setup_app(Platform& platform);

// Copies a folder tree; links to folders are copied as files. The first error ends it.
std::error_code copy_dir_recursive(const std::filesystem::path& source,
                                   const std::filesystem::path& destination);

}  // namespace hm::app
