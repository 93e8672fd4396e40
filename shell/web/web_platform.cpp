/*
 * Forwards the data folder question to the shared resolver, file opening to a detached xdg-open
 * and exits to the callback.
 */
#include "shell/web/web_platform.hpp"

#include "shell/common/process.hpp"

namespace hm::shell {

std::filesystem::path WebPlatform::app_data_dir() const { return app::resolve_app_data_dir(); }

void WebPlatform::open_path(const std::filesystem::path& path) {
  spawn_detached({"xdg-open", path.string()});
}

void WebPlatform::request_exit(int code) { on_exit_(code); }

}  // namespace hm::shell
