/*
 * Finds the application's data folder from the environment, without creating it.
 */
#include "app/lib/platform.hpp"

#include <cstdlib>

#include "app/lib/app_error.hpp"

namespace hm::app {

std::filesystem::path resolve_app_data_dir() {
  namespace fs = std::filesystem;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty or relative path counts as unset and falls through to HOME.
  if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / kAppIdentifier;
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0' && fs::path(home).is_absolute()) {
    return fs::path(home) / ".local" / "share" / kAppIdentifier;
  }
  throw AppError::file("unknown path");
}

}  // namespace hm::app
