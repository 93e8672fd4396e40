#include <boost/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/desktop/desktop_shell.hpp"

namespace hm::shell {

namespace {

// Waits for the page's version line, then calls app_info through the real channel. It
// reports two Game Day settings from local storage and, on a first run, stores them, so a
// second run shows whether local storage outlives the program.
constexpr const char* kProbe = R"JS(
  const deadline = Date.now() + 30000;
  let el = null;
  while (Date.now() < deadline) {
    el = document.querySelector('[data-testid="app-version"]');
    if (el && el.textContent) break;
    await new Promise(r => setTimeout(r, 20));
  }
  const paint = performance.getEntriesByType('paint').find(e => e.name === 'first-contentful-paint');
  const timing = {menu: performance.timeOrigin + performance.now(),
                  paint: paint ? performance.timeOrigin + paint.startTime : null};
  const reply = await window.webkit.messageHandlers.hallowmark.postMessage(
      {name: 'app_info', args: {}});
  const stored = [localStorage.getItem('gameday.speed'), localStorage.getItem('gameday.stops')];
  if (stored[0] === null) {
    localStorage.setItem('gameday.speed', 'fast');
    localStorage.setItem('gameday.stops', 'late');
  }
  return JSON.stringify({shown: el ? el.textContent : null, reply: reply, stored: stored,
                         origin: location.origin, timing});
)JS";

// What the window manager reads from the window's properties: the two parts of WM_CLASS
// and the size of the first image in _NET_WM_ICON. Null where the backend has no such
// properties (X11 has them).
std::string window_report(GtkWindow* window) {
  GdkWindow* w = gtk_widget_get_window(GTK_WIDGET(window));
  auto read = [w](const char* property, const char* type, gulong bytes, auto&& use) {
    GdkAtom actual = GDK_NONE;
    gint format = 0;
    gint length = 0;
    guchar* data = nullptr;
    if (w != nullptr &&
        gdk_property_get(w, gdk_atom_intern_static_string(property),
                         gdk_atom_intern_static_string(type), 0, bytes, FALSE, &actual, &format,
                         &length, &data) &&
        data != nullptr)
      use(format, length, data);
    g_free(data);
  };
  boost::json::object o;
  o["wm_class"] = nullptr;
  o["icon"] = nullptr;
  read("WM_CLASS", "STRING", 256, [&](gint format, gint length, const guchar* data) {
    if (format != 8) return;
    // "name\0class\0"
    std::string_view text(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    boost::json::array parts;
    while (!text.empty()) {
      std::size_t end = std::min(text.find('\0'), text.size());
      parts.emplace_back(text.substr(0, end));
      text.remove_prefix(std::min(end + 1, text.size()));
    }
    o["wm_class"] = std::move(parts);
  });
  // Format-32 properties come back as one C long per item: width, height, pixels...
  read("_NET_WM_ICON", "CARDINAL", 8, [&](gint format, gint length, const guchar* data) {
    if (format != 32 || length < static_cast<gint>(2 * sizeof(long))) return;
    const auto* items = reinterpret_cast<const long*>(data);
    o["icon"] = std::to_string(items[0]) + "x" + std::to_string(items[1]);
  });
  return boost::json::serialize(o);
}

// Milliseconds since the process started, on the wall clock the page's times use.
double process_start_epoch_ms() {
  static const double start = [] {
    long ticks = sysconf(_SC_CLK_TCK);
    unsigned long long started = 0;
    if (FILE* f = std::fopen("/proc/self/stat", "r")) {
      char buf[4096];
      std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
      std::fclose(f);
      buf[n] = '\0';
      // Field 22, counted after the command name's closing parenthesis.
      const char* p = std::strrchr(buf, ')');
      for (int field = 2; p != nullptr && field < 22; ++field) p = std::strchr(p + 1, ' ');
      if (p != nullptr) started = std::strtoull(p + 1, nullptr, 10);
    }
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    double since_boot_ms = boot.tv_sec * 1e3 + boot.tv_nsec / 1e6;
    double age_ms = since_boot_ms - static_cast<double>(started) * 1e3 / static_cast<double>(ticks);
    return static_cast<double>(g_get_real_time()) / 1e3 - age_ms;
  }();
  return start;
}

double since_start_ms() { return static_cast<double>(g_get_real_time()) / 1e3 - process_start_epoch_ms(); }

struct Smoke {
  DesktopShell* shell;
  std::string png;
  std::vector<std::string> steps;
  std::vector<std::string> closes;
  std::size_t next = 0;
  bool failed = false;
  int waited = 0;
  double shown_ms = 0, started_ms = 0, committed_ms = 0, finished_ms = 0;
};

std::vector<std::string> split(const char* list) {
  std::vector<std::string> out;
  std::string_view rest = list != nullptr ? list : "";
  while (!rest.empty()) {
    std::size_t comma = std::min(rest.find(','), rest.size());
    if (comma > 0) out.emplace_back(rest.substr(0, comma));
    rest.remove_prefix(std::min(comma + 1, rest.size()));
  }
  return out;
}

// Opens League Setup from the main menu and changes a rule of the new league, edits with
// no single save path; answers what the page then tells the shell about them.
constexpr const char* kSetup = R"JS(
  const wait = async (find, what) => {
    const deadline = Date.now() + 30000;
    while (Date.now() < deadline) {
      const found = find();
      if (found) return found;
      await new Promise(r => setTimeout(r, 100));
    }
    throw new Error('no ' + what);
  };
  const button = (pattern) =>
    [...document.querySelectorAll('button')].find(b => !b.disabled && pattern.test(b.textContent.trim()));
  const edits = () => window.hallowmarkEdits;
  (await wait(() => button(/^New Game$/), 'New Game button')).click();
  (await wait(() => button(/^Next: Rules$/), 'Rules step')).click();
  const before = edits().pending();
  (await wait(() => document.querySelector('[role="switch"][aria-label="Midweek games"]'), 'Midweek games switch')).click();
  await wait(() => edits().pending(), 'pending edits');
  return JSON.stringify({before, pending: edits().pending(), canSave: edits().canSave()});
)JS";

// From League Setup's Rules step (in the smallest window), starts the game and waits for
// Choose a Program with its take-over form; answers whether the side panel scrolls
// sideways (WebKit scrolls a panel that a box reaches into the end padding of) and whether
// edits are still pending.
constexpr const char* kChoose = R"JS(
  const wait = async (find, what) => {
    const deadline = Date.now() + 30000;
    while (Date.now() < deadline) {
      const found = find();
      if (found) return found;
      await new Promise(r => setTimeout(r, 100));
    }
    throw new Error('no ' + what);
  };
  const button = (pattern) =>
    [...document.querySelectorAll('button')].find(b => !b.disabled && pattern.test(b.textContent.trim()));
  (await wait(() => button(/^Next: Conferences$/), 'Conferences step')).click();
  const name = await wait(() => document.querySelector('.setup-foot input'), 'save name');
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(name, 'Smoke Setup');
  name.dispatchEvent(new Event('input', {bubbles: true}));
  (await wait(() => button(/^Start Game$/), 'Start Game button')).click();
  const panel = await wait(() => document.querySelector('aside.detail:has(.program-hero .program-hero-school)'), 'Choose a Program');
  await wait(() => panel.querySelector('.preview-list'), 'program preview');
  await new Promise(r => setTimeout(r, 300));
  return JSON.stringify({window: innerWidth, scroll: panel.scrollWidth, width: panel.clientWidth,
                         pending: window.hallowmarkEdits.pending()});
)JS";

void page_step(Smoke* smoke, const char* script);

void close_next(Smoke* smoke);

// The labels of the close prompt's buttons, in the order they are shown.
std::string prompt_buttons(GtkWidget* dialog) {
  boost::json::array labels;
  for (gint response : {GTK_RESPONSE_CANCEL, GTK_RESPONSE_REJECT, GTK_RESPONSE_ACCEPT}) {
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
    if (button != nullptr && GTK_IS_BUTTON(button)) labels.emplace_back(gtk_button_get_label(GTK_BUTTON(button)));
  }
  return boost::json::serialize(labels);
}

// Polls for the close prompt after a close of the window. "none" expects the window to
// close without one; "stay", "discard" and "save" answer it with that button.
gboolean watch_close(gpointer data) {
  auto* smoke = static_cast<Smoke*>(data);
  const std::string& answer = smoke->closes[smoke->next - 1];
  GtkWidget* dialog = smoke->shell->close_dialog;
  if (dialog == nullptr) {
    if (++smoke->waited < 50) return G_SOURCE_CONTINUE;
    std::printf("smoke: close %s: %s\n", answer.c_str(),
                answer == "none" ? "the window stayed open" : "no prompt");
    std::fflush(stdout);
    request_quit(*smoke->shell, 1);
    return G_SOURCE_REMOVE;
  }
  if (answer == "none") {
    std::printf("smoke: close none: prompt shown with nothing unsaved\n");
    std::fflush(stdout);
    request_quit(*smoke->shell, 1);
    return G_SOURCE_REMOVE;
  }
  // The screen with the prompt on it, beside the run's screenshot.
  GdkWindow* root = gdk_get_default_root_window();
  if (GdkPixbuf* screen = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root),
                                                     gdk_window_get_height(root))) {
    gdk_pixbuf_save(screen, (smoke->png + ".prompt.png").c_str(), "png", nullptr, nullptr);
    g_object_unref(screen);
  }
  std::printf("smoke: close prompt %s %s\n", answer.c_str(), prompt_buttons(dialog).c_str());
  std::fflush(stdout);
  gint response = answer == "save" ? GTK_RESPONSE_ACCEPT
                  : answer == "discard" ? GTK_RESPONSE_REJECT : GTK_RESPONSE_CANCEL;
  gtk_dialog_response(GTK_DIALOG(dialog), response);
  // After "stay" the window must still be there for the next close; the others end it.
  if (answer == "stay")
    g_timeout_add(500, [](gpointer d) -> gboolean {
      close_next(static_cast<Smoke*>(d));
      return G_SOURCE_REMOVE;
    }, smoke);
  return G_SOURCE_REMOVE;
}

void close_next(Smoke* smoke) {
  if (smoke->next == smoke->closes.size()) {
    std::printf("smoke: close: the window is still open after every answer\n");
    std::fflush(stdout);
    request_quit(*smoke->shell, 1);
    return;
  }
  ++smoke->next;
  smoke->waited = 0;
  gtk_window_close(smoke->shell->window);
  g_timeout_add(100, watch_close, smoke);
}

void on_snapshot(GObject* source, GAsyncResult* result, gpointer data) {
  auto* smoke = static_cast<Smoke*>(data);
  cairo_surface_t* surface =
      webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
  int code = 1;
  if (surface != nullptr) {
    code = cairo_surface_write_to_png(surface, smoke->png.c_str()) == CAIRO_STATUS_SUCCESS && !smoke->failed ? 0 : 1;
    cairo_surface_destroy(surface);
  }
  std::printf("smoke: screenshot %s\n", code == 0 ? smoke->png.c_str() : "failed");
  std::fflush(stdout);
  if (code != 0 || smoke->closes.empty()) {
    request_quit(*smoke->shell, code);
    return;
  }
  // The run ends by closing the window as a player would.
  smoke->next = 0;
  close_next(smoke);
}

void snapshot(Smoke* smoke) {
  webkit_web_view_get_snapshot(smoke->shell->view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                               WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, on_snapshot, smoke);
}

void run_steps(void* data, bool ok) {
  auto* smoke = static_cast<Smoke*>(data);
  if (!ok) smoke->failed = true;
  if (smoke->failed || smoke->next == smoke->steps.size()) {
    snapshot(smoke);
    return;
  }
  const std::string& step = smoke->steps[smoke->next++];
  if (step == "doors") try_doors(*smoke->shell, run_steps, smoke);
  else if (step == "seed") seed_lineup_save(*smoke->shell, run_steps, smoke);
  else if (step == "drag") drag_in_lineup(*smoke->shell, run_steps, smoke);
  else if (step == "lineup") read_lineup(*smoke->shell, run_steps, smoke);
  else if (step == "setup") page_step(smoke, kSetup);
  else if (step == "choose") {
    // The smallest window, where the panel is narrowest and its padding smallest.
    gtk_window_resize(smoke->shell->window, 1024, 680);
    g_timeout_add(500, [](gpointer d) -> gboolean {
      page_step(static_cast<Smoke*>(d), kChoose);
      return G_SOURCE_REMOVE;
    }, smoke);
  }
  else {
    std::printf("smoke: unknown step %s\n", step.c_str());
    std::fflush(stdout);
    run_steps(smoke, false);
  }
}

// Runs the current step's page script and reports its answer as "smoke: <step> <answer>".
void page_step(Smoke* smoke, const char* script) {
  webkit_web_view_call_async_javascript_function(
      smoke->shell->view, script, -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* smoke = static_cast<Smoke*>(data);
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
        gchar* text = value != nullptr ? jsc_value_to_string(value) : nullptr;
        std::printf("smoke: %s %s\n", smoke->steps[smoke->next - 1].c_str(),
                    text != nullptr ? text : (error ? error->message : "failed"));
        std::fflush(stdout);
        g_free(text);
        g_clear_error(&error);
        if (value != nullptr) g_object_unref(value);
        run_steps(smoke, value != nullptr);
      },
      smoke);
}

void on_probe(GObject* source, GAsyncResult* result, gpointer data) {
  auto* smoke = static_cast<Smoke*>(data);
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (value == nullptr) {
    std::printf("smoke: probe failed: %s\n", error ? error->message : "?");
    std::fflush(stdout);
    request_quit(*smoke->shell, 1);
    return;
  }
  gchar* text = jsc_value_to_string(value);
  std::printf("smoke: %s\n", text);
  boost::system::error_code ec;
  boost::json::value probe = boost::json::parse(text, ec);
  g_free(text);
  // When each stage of the start was reached, in ms after the process started.
  boost::json::object start{{"window", smoke->shown_ms}, {"started", smoke->started_ms}, {"committed", smoke->committed_ms},
                            {"loaded", smoke->finished_ms}, {"paint", nullptr}, {"menu", nullptr}};
  const double origin = process_start_epoch_ms();
  if (const auto* timing = !ec && probe.is_object() ? probe.as_object().if_contains("timing") : nullptr) {
    for (const char* key : {"paint", "menu"})
      if (const auto* at = timing->as_object().if_contains(key); at != nullptr && at->is_number())
        start[key] = std::round(at->to_number<double>() - origin);
  }
  std::printf("smoke: start %s\n", boost::json::serialize(start).c_str());
  std::fflush(stdout);
  g_object_unref(value);
  std::printf("smoke: window %s\n", window_report(smoke->shell->window).c_str());
  std::fflush(stdout);
  run_steps(smoke, true);
}

void on_load(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* smoke = static_cast<Smoke*>(data);
  if (event == WEBKIT_LOAD_STARTED) smoke->started_ms = std::round(since_start_ms());
  if (event == WEBKIT_LOAD_COMMITTED) smoke->committed_ms = std::round(since_start_ms());
  if (event != WEBKIT_LOAD_FINISHED) return;
  smoke->finished_ms = std::round(since_start_ms());
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_load), data);
  webkit_web_view_call_async_javascript_function(view, kProbe, -1, nullptr, nullptr, nullptr,
                                                 nullptr, on_probe, data);
}

// The colour the window shows at its centre, as the X server holds it ("#rrggbb").
std::string centre_colour(GtkWindow* window) {
  GdkWindow* w = gtk_widget_get_window(GTK_WIDGET(window));
  if (w == nullptr) return "none";
  int width = gdk_window_get_width(w);
  int height = gdk_window_get_height(w);
  GdkPixbuf* pixel = gdk_pixbuf_get_from_window(w, width / 2, height / 2, 1, 1);
  if (pixel == nullptr) return "none";
  const guchar* p = gdk_pixbuf_get_pixels(pixel);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", p[0], p[1], p[2]);
  g_object_unref(pixel);
  return text;
}

// What the window shows once it is first drawn, before the page has painted.
gboolean on_first_draw(GtkWidget* widget, cairo_t*, gpointer data) {
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(on_first_draw), data);
  g_idle_add([](gpointer d) -> gboolean {
    auto* smoke = static_cast<Smoke*>(d);
    std::printf("smoke: first frame {\"at\":%.0f,\"committed\":%s,\"colour\":\"%s\"}\n",
                since_start_ms(), smoke->committed_ms > 0 ? "true" : "false",
                centre_colour(smoke->shell->window).c_str());
    std::fflush(stdout);
    return G_SOURCE_REMOVE;
  }, data);
  return FALSE;
}

}  // namespace

void maybe_start_smoke_test(DesktopShell& shell) {
  const char* png = std::getenv("HM_SMOKE_SCREENSHOT");
  if (png == nullptr || *png == '\0') return;
  auto* smoke = new Smoke{&shell, png, split(std::getenv("HM_SMOKE_STEPS")),
                          split(std::getenv("HM_SMOKE_CLOSE"))};
  smoke->shown_ms = std::round(since_start_ms());
  g_signal_connect(shell.view, "load-changed", G_CALLBACK(on_load), smoke);
  g_signal_connect_after(shell.window, "draw", G_CALLBACK(on_first_draw), smoke);
  g_timeout_add_seconds(90, [](gpointer data) -> gboolean {
    std::printf("smoke: timed out\n");
    std::fflush(stdout);
    request_quit(*static_cast<Smoke*>(data)->shell, 1);
    return G_SOURCE_REMOVE;
  }, smoke);
}

}  // namespace hm::shell
