#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <memory>

#include "app/config/app_configuration.hpp"
#include "app/lib/dispatcher.hpp"
#include "app/lib/platform.hpp"
#include "app/lib/session.hpp"

namespace hm::shell {

// The desktop program: one GTK window hosting a WebKitWebView on the hallowmark:// scheme.
// Everything here lives on the GTK main thread unless a comment says otherwise.
struct DesktopShell {
  app::AppConfiguration config;
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
  app::Session session;
  std::unique_ptr<app::Platform> platform;
  std::unique_ptr<app::Dispatcher> dispatcher;
  std::atomic<int> exit_code{0};
};

// The application handle: data folder, file manager, exit and full screen. Calls from
// worker threads are marshalled onto the main loop.
std::unique_ptr<app::Platform> make_desktop_platform(DesktopShell& shell);

// The web view's context, its website data (local storage) in the folder "webview" of the
// data folder. Call after the set-up hook has recorded the data folder.
WebKitWebContext* make_web_context();

// Serves the embedded assets (GET) and commands (POST /invoke/<name>) on hallowmark://.
void register_asset_scheme(DesktopShell& shell, WebKitWebContext* context);

// The page's command channel: a script message handler "hallowmark" with reply.
void register_message_handler(DesktopShell& shell, WebKitUserContentManager* manager);

// Links that open a new window (or with Ctrl/Shift) go to the system's handler when they
// are http, https, mailto or tel.
void connect_link_policy(DesktopShell& shell);

// HM_SMOKE_SCREENSHOT=<png>: waits for the page, round-trips app_info, reports (and on a
// first run stores) two local-storage settings, saves a screenshot
// and quits (0 on success, 1 on failure or after 90 s).
// With HM_SMOKE_DRAG=seed it then makes a save with a chosen program; with =drag it opens
// that save's Lineup screen and drags the fourth hitter to the top with pointer events
// made by GTK, reporting the order before and after; a failed step fails the run.
void maybe_start_smoke_test(DesktopShell& shell);

// The smoke test's steps past the probe; each ends by calling done(data, ok).
using SmokeStepDone = void (*)(void* data, bool ok);
void seed_lineup_save(DesktopShell& shell, SmokeStepDone done, void* data);
void drag_in_lineup(DesktopShell& shell, SmokeStepDone done, void* data);

// Gives the window the 32 px application icon that the task switcher shows.
void set_window_icon(GtkWindow* window);

// Asks the main loop to end with this code (any thread).
void request_quit(DesktopShell& shell, int code);

}  // namespace hm::shell
