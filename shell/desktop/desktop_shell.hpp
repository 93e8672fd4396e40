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
  // Closing the window: set once the close goes ahead; while the page is asked whether it
  // holds unsaved edits (timer running) or the prompt is open, further closes wait.
  bool close_confirmed = false;
  bool close_asking = false;
  guint close_timer = 0;
  GtkWidget* close_dialog = nullptr;
  // The bar above the view that says the page's process ended, and what became of the page.
  GtkWidget* notice = nullptr;
  GtkWidget* notice_text = nullptr;
  // When the page was last loaded after its process ended, and how many such ends in a row
  // came soon after the load before them.
  gint64 reloaded_at = 0;
  int quick_ends = 0;
  // Set by a button press in the view: the tooltip of what was pressed stays hidden until
  // the pointer is over something else.
  bool tooltip_held = false;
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

// The window stays on the game's own pages: an http, https, mailto or tel link the user
// follows goes to the system's handler, every other navigation is dropped.
void connect_link_policy(DesktopShell& shell);

// Closing the window while a screen of the page holds unsaved edits asks first: Save
// (through the screen's own save, then close; a failed save stays), Discard or Stay; Save
// only when every pending edit has its save. Without such edits, or when the page does not
// answer, the window closes at once.
void connect_close_prompt(DesktopShell& shell);

// Loads the game's own page into the view.
void load_game_page(DesktopShell& shell);

// The bar that tells the player the page's process ended; hidden until then. Pack it above
// the view.
GtkWidget* make_page_notice(DesktopShell& shell);

// When the view's web process ends, the game's page is loaded again (the game itself lives in
// this process) and the notice says so. A page whose process keeps ending soon after each load
// is left down, the notice saying that instead.
void connect_page_recovery(DesktopShell& shell);

// A press on a control hides its tooltip until the pointer is over something else, so a
// tooltip never stands over the popup the control opened.
void connect_tooltip_guard(DesktopShell& shell);

// HM_SMOKE_SCREENSHOT=<png>: waits for the page, round-trips app_info, reports (and on a
// first run stores) two local-storage settings, runs the steps HM_SMOKE_STEPS names (a
// comma list), saves a screenshot and quits (0 on success, 1 on failure or after 90 s).
// Steps: "doors" tries to leave the game's page and calls the commands from a page of
// the origin HM_SMOKE_FOREIGN; "seed" makes a save with a chosen program; "drag" opens
// that save's Lineup screen and drags the fourth hitter to the top with pointer events
// made by GTK, reporting the order before and after; "lineup" opens it and reports the
// order; "setup" opens League Setup from the main menu and changes a rule, reporting what
// the page's unsaved-edits registry then says; "choose", on League Setup's Rules step,
// starts the game in the smallest window and reports whether Choose a Program's side
// panel scrolls sideways and whether edits are still pending; "tooltip" rests the pointer
// on the sim menu's button, presses it and reports the tooltip shown before, after and once
// the pointer has been off the button and back; "season" makes a save with its regular
// season played; "widen" opens that save's Schedule and then Stats in the smallest window,
// widens the window and reports the layout at each width and once the screen is opened
// again at the wide one; "crash", on that open save, ends
// the web process while a command of the page runs, reports the page loaded again and the
// notice, then ends it twice more and reports that the page stayed down, and closes the
// window. A failed step fails the run. With HM_SMOKE_CLOSE (a comma list of "none", "stay", "discard", "save") the run
// ends by closing the window, each close expecting the unsaved-edits prompt (or, for
// "none", no prompt) and answering it; the run reports the prompt's buttons.
void maybe_start_smoke_test(DesktopShell& shell);

// The smoke test's steps past the probe; each ends by calling done(data, ok).
using SmokeStepDone = void (*)(void* data, bool ok);
void try_doors(DesktopShell& shell, SmokeStepDone done, void* data);
void seed_lineup_save(DesktopShell& shell, SmokeStepDone done, void* data);
void drag_in_lineup(DesktopShell& shell, SmokeStepDone done, void* data);
void read_lineup(DesktopShell& shell, SmokeStepDone done, void* data);

// Openings the smoke steps' page scripts share: `wait(find, what)` waits up to 30 s for
// find() to answer something; `call(name, args)` sends a command through the page's channel
// and answers its reply, throwing on an error.
extern const char* const kSmokeWait;
extern const char* const kSmokeCall;

// Gives the window the 32 px application icon that the task switcher shows.
void set_window_icon(GtkWindow* window);

// Asks the main loop to end with this code (any thread).
void request_quit(DesktopShell& shell, int code);

}  // namespace hm::shell
