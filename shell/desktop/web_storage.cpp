#include "app/services/data_folder.hpp"
#include "shell/desktop/desktop_shell.hpp"

namespace hm::shell {

// The page's local storage (display and Game Day preferences) is kept in the data folder,
// keyed by the page's fixed origin hallowmark://localhost, so it outlives the program.
// Caches stay in WebKit's default cache folder.
WebKitWebContext* make_web_context() {
  const std::optional<std::filesystem::path> folder = app::data_folder();
  if (!folder) return webkit_web_context_new();
  const std::string storage = (*folder / "webview").string();
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", storage.c_str(), "hsts-cache-directory", storage.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  return context;
}

}  // namespace hm::shell
