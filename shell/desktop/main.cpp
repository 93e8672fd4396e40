// hallowmark: the desktop program.
#include "shell/desktop/desktop_shell.hpp"

#include <cstdio>
#include <string>

#include "app/lib/command_table.hpp"
#include "app/main/setup.hpp"
#include "app/services/panic_hook.hpp"
#include "shell/common/run_config.hpp"

namespace {

using hm::shell::DesktopShell;

// The page's own background (its --bg with the default team colour), shown by the window
// and the web view until the page paints, so the start is not a black window.
constexpr const char* kPageBackground = "#0e1113";

GdkRGBA page_background() {
  GdkRGBA colour;
  gdk_rgba_parse(&colour, kPageBackground);
  return colour;
}

void paint_window_background(GtkWindow* window) {
  GtkCssProvider* css = gtk_css_provider_new();
  const std::string rule = std::string("window { background-color: ") + kPageBackground + "; }";
  gtk_css_provider_load_from_data(css, rule.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)),
                                 GTK_STYLE_PROVIDER(css), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
}

// Builds the window, runs the set-up hook, then builds the web view and runs the event loop.
int run_app() {
  DesktopShell shell;
  shell.config = hm::shell::build_configuration_on_thread();

  shell.window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  const auto& w = shell.config.window;
  gtk_window_set_title(shell.window, w.title.c_str());
  gtk_window_set_default_size(shell.window, static_cast<int>(w.width), static_cast<int>(w.height));
  GdkGeometry geometry{};
  geometry.min_width = static_cast<int>(w.min_width);
  geometry.min_height = static_cast<int>(w.min_height);
  gtk_window_set_geometry_hints(shell.window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
  hm::shell::set_window_icon(shell.window);
  // The window shows at once, in the page's colour, while the web view starts.
  paint_window_background(shell.window);
  gtk_widget_show(GTK_WIDGET(shell.window));
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);

  shell.platform = hm::shell::make_desktop_platform(shell);
  shell.dispatcher = std::make_unique<hm::app::Dispatcher>(hm::app::command_table(),
                                                           shell.session, *shell.platform);
  // The set-up hook settles the data folder (moving an older one there) before the web
  // view's storage goes into it.
  hm::app::setup_app(*shell.platform);

  WebKitWebContext* context = hm::shell::make_web_context();
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  hm::shell::register_asset_scheme(shell, context);
  hm::shell::register_message_handler(shell, manager);
  shell.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", manager, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(shell.view);
  webkit_settings_set_enable_developer_extras(settings, g_getenv("HM_DEVTOOLS") != nullptr);
  const GdkRGBA background = page_background();
  webkit_web_view_set_background_color(shell.view, &background);
  // The notice bar (hidden) above the page.
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(column), hm::shell::make_page_notice(shell), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(column), GTK_WIDGET(shell.view), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(shell.window), column);
  g_signal_connect(shell.window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) {
                     gtk_main_quit();
                   }), nullptr);
  hm::shell::connect_link_policy(shell);
  hm::shell::connect_close_prompt(shell);
  hm::shell::connect_page_recovery(shell);
  hm::shell::connect_tooltip_guard(shell);

  hm::shell::load_game_page(shell);
  gtk_widget_show_all(GTK_WIDGET(shell.window));
  hm::shell::maybe_start_smoke_test(shell);
  gtk_main();
  // Commands still running finish before the process ends; no answers are delivered.
  shell.dispatcher->join();
  return shell.exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  hm::app::mark_main_thread();
  // The application id names the window's class (X11) and app id (Wayland), which the
  // desktop matches to the installed menu entry of the same name.
  g_set_prgname(hm::app::kAppIdentifier);
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "hallowmark: no display; run hallowmark-web to play in a browser\n");
    return 1;
  }
  gdk_set_program_class(hm::app::kAppIdentifier);
  return run_app();
}
