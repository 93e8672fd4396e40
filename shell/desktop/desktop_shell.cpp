#include "shell/desktop/desktop_shell.hpp"

#include <functional>
#include <string_view>

#include "app/lib/app_error.hpp"
#include "shell/common/process.hpp"
#include "shell/desktop/game_origin.hpp"

namespace hm::shell {

namespace {

// A process end this soon after the page was last loaded again counts as quick; after
// kQuickEnds quick ends in a row the page is left down.
constexpr gint64 kQuickEndUs = 15 * G_USEC_PER_SEC;
constexpr int kQuickEnds = 3;

constexpr const char* kReloadedNotice =
    "The game's page stopped unexpectedly and was loaded again. Nothing was lost.";
constexpr const char* kStoppedNotice =
    "The game's page keeps stopping, so it was not loaded again. Nothing was lost: close "
    "the window and start the game again.";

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

void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  auto& shell = *static_cast<DesktopShell*>(data);
  const gint64 now = g_get_monotonic_time();
  const bool quick = shell.reloaded_at != 0 && now - shell.reloaded_at < kQuickEndUs;
  shell.quick_ends = quick ? shell.quick_ends + 1 : 1;
  // Commands the dead page called still finish; their replies go to its reply handles, which
  // drop them. The new page starts afresh.
  shell.tooltip_held = false;
  const bool reload = shell.quick_ends < kQuickEnds;
  gtk_label_set_text(GTK_LABEL(shell.notice_text), reload ? kReloadedNotice : kStoppedNotice);
  gtk_info_bar_set_message_type(GTK_INFO_BAR(shell.notice), reload ? GTK_MESSAGE_INFO : GTK_MESSAGE_WARNING);
  gtk_widget_show(shell.notice);
  if (!reload) return;
  shell.reloaded_at = now;
  load_game_page(shell);
}

gboolean on_view_press(GtkWidget*, GdkEventButton*, gpointer data) {
  static_cast<DesktopShell*>(data)->tooltip_held = true;
  return FALSE;
}

void on_mouse_target(WebKitWebView*, WebKitHitTestResult*, guint, gpointer data) {
  static_cast<DesktopShell*>(data)->tooltip_held = false;
}

// The view drops its tooltip when the pointer is over something without one.
void on_has_tooltip(GObject* view, GParamSpec*, gpointer data) {
  if (!gtk_widget_get_has_tooltip(GTK_WIDGET(view))) static_cast<DesktopShell*>(data)->tooltip_held = false;
}

gboolean on_view_leave(GtkWidget*, GdkEventCrossing*, gpointer data) {
  static_cast<DesktopShell*>(data)->tooltip_held = false;
  return FALSE;
}

// Runs before the view's own handler; stopping the emission keeps the tooltip from showing.
gboolean on_query_tooltip(GtkWidget* widget, gint, gint, gboolean keyboard, GtkTooltip*, gpointer data) {
  if (keyboard || !static_cast<DesktopShell*>(data)->tooltip_held) return FALSE;
  g_signal_stop_emission_by_name(widget, "query-tooltip");
  return FALSE;
}

}  // namespace

std::unique_ptr<app::Platform> make_desktop_platform(DesktopShell& shell) {
  return std::make_unique<DesktopPlatform>(shell);
}

void request_quit(DesktopShell& shell, int code) {
  shell.exit_code = code;
  on_main_loop([] { gtk_main_quit(); });
}

void load_game_page(DesktopShell& shell) {
  webkit_web_view_load_uri(shell.view, ("hallowmark://localhost/" + shell.config.window.page).c_str());
}

GtkWidget* make_page_notice(DesktopShell& shell) {
  shell.notice = gtk_info_bar_new();
  gtk_info_bar_set_show_close_button(GTK_INFO_BAR(shell.notice), TRUE);
  shell.notice_text = gtk_label_new(nullptr);
  gtk_label_set_line_wrap(GTK_LABEL(shell.notice_text), TRUE);
  gtk_label_set_xalign(GTK_LABEL(shell.notice_text), 0);
  gtk_container_add(GTK_CONTAINER(gtk_info_bar_get_content_area(GTK_INFO_BAR(shell.notice))), shell.notice_text);
  gtk_widget_show(shell.notice_text);
  g_signal_connect(shell.notice, "response", G_CALLBACK(+[](GtkInfoBar* bar, gint, gpointer) {
                     gtk_widget_hide(GTK_WIDGET(bar));
                   }), nullptr);
  // Shown only when the page's process ends, not with the rest of the window.
  gtk_widget_set_no_show_all(shell.notice, TRUE);
  return shell.notice;
}

void connect_page_recovery(DesktopShell& shell) {
  g_signal_connect(shell.view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), &shell);
}

void connect_tooltip_guard(DesktopShell& shell) {
  g_signal_connect(shell.view, "button-press-event", G_CALLBACK(on_view_press), &shell);
  g_signal_connect(shell.view, "mouse-target-changed", G_CALLBACK(on_mouse_target), &shell);
  g_signal_connect(shell.view, "leave-notify-event", G_CALLBACK(on_view_leave), &shell);
  g_signal_connect(shell.view, "notify::has-tooltip", G_CALLBACK(on_has_tooltip), &shell);
  g_signal_connect(shell.view, "query-tooltip", G_CALLBACK(on_query_tooltip), &shell);
}

void connect_link_policy(DesktopShell& shell) {
  g_signal_connect(shell.view, "decide-policy", G_CALLBACK(on_decide_policy), &shell);
}

}  // namespace hm::shell
