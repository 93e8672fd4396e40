#include "shell/desktop/desktop_shell.hpp"

#include <functional>
#include <string_view>

#include "app/lib/app_error.hpp"
#include "shell/common/process.hpp"
#include "shell/desktop/game_origin.hpp"

namespace hm::shell {

namespace {

// Runs fn on the GTK main loop: at once when called there, else queued.
void on_main_loop(std::function<void()> fn) {
  auto* boxed = new std::function<void()>(std::move(fn));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      boxed, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

class DesktopPlatform : public app::Platform {
 public:
  explicit DesktopPlatform(DesktopShell& shell) : shell_(shell) {}

  std::filesystem::path app_data_dir() const override { return app::resolve_app_data_dir(); }

  void open_path(const std::filesystem::path& path) override {
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
    if (uri != nullptr) {
      g_app_info_launch_default_for_uri(uri, nullptr, &error);
      g_free(uri);
    }
    if (error != nullptr) {
      std::string message = error->message;
      g_error_free(error);
      throw app::AppError::file(message);
    }
  }

  void request_exit(int code) override { request_quit(shell_, code); }

  void set_main_fullscreen(bool on) override {
    GtkWindow* window = shell_.window;
    on_main_loop([window, on] {
      if (on) gtk_window_fullscreen(window);
      else gtk_window_unfullscreen(window);
    });
  }

 private:
  DesktopShell& shell_;
};

// Every navigation of the window or of a frame in it: the game's own pages load, a link
// the user followed to the outside opens in the system's handler, the rest nowhere.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
    return FALSE;
  auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
  guint modifiers = webkit_navigation_action_get_modifiers(action);
  bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
                    (modifiers & (GDK_CONTROL_MASK | GDK_SHIFT_MASK)) != 0;
  const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  std::string_view address = uri != nullptr ? uri : "";
  switch (navigation_target(address, new_window, webkit_navigation_action_is_user_gesture(action))) {
    case NavigationTarget::window:
      webkit_policy_decision_use(decision);
      return TRUE;
    case NavigationTarget::browser:
      g_app_info_launch_default_for_uri(uri, nullptr, nullptr);
      break;
    case NavigationTarget::nowhere:
      break;
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace

std::unique_ptr<app::Platform> make_desktop_platform(DesktopShell& shell) {
  return std::make_unique<DesktopPlatform>(shell);
}

void request_quit(DesktopShell& shell, int code) {
  shell.exit_code = code;
  on_main_loop([] { gtk_main_quit(); });
}

void connect_link_policy(DesktopShell& shell) {
  g_signal_connect(shell.view, "decide-policy", G_CALLBACK(on_decide_policy), &shell);
}

}  // namespace hm::shell
