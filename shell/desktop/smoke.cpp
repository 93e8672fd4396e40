#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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
    await new Promise(r => setTimeout(r, 100));
  }
  const reply = await window.webkit.messageHandlers.hallowmark.postMessage(
      {name: 'app_info', args: {}});
  const stored = [localStorage.getItem('gameday.speed'), localStorage.getItem('gameday.stops')];
  if (stored[0] === null) {
    localStorage.setItem('gameday.speed', 'fast');
    localStorage.setItem('gameday.stops', 'late');
  }
  return JSON.stringify({shown: el ? el.textContent : null, reply: reply, stored: stored,
                         origin: location.origin});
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

struct Smoke {
  DesktopShell* shell;
  std::string png;
  bool failed = false;
};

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
  request_quit(*smoke->shell, code);
}

void snapshot(Smoke* smoke) {
  webkit_web_view_get_snapshot(smoke->shell->view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                               WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, on_snapshot, smoke);
}

void after_step(void* data, bool ok) {
  auto* smoke = static_cast<Smoke*>(data);
  if (!ok) smoke->failed = true;
  snapshot(smoke);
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
  std::fflush(stdout);
  g_free(text);
  g_object_unref(value);
  std::printf("smoke: window %s\n", window_report(smoke->shell->window).c_str());
  std::fflush(stdout);
  const char* drag = std::getenv("HM_SMOKE_DRAG");
  std::string_view step = drag != nullptr ? drag : "";
  if (step == "seed")
    seed_lineup_save(*smoke->shell, after_step, smoke);
  else if (step == "drag")
    drag_in_lineup(*smoke->shell, after_step, smoke);
  else
    snapshot(smoke);
}

void on_load(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(on_load), data);
  webkit_web_view_call_async_javascript_function(view, kProbe, -1, nullptr, nullptr, nullptr,
                                                 nullptr, on_probe, data);
}

}  // namespace

void maybe_start_smoke_test(DesktopShell& shell) {
  const char* png = std::getenv("HM_SMOKE_SCREENSHOT");
  if (png == nullptr || *png == '\0') return;
  auto* smoke = new Smoke{&shell, png};
  g_signal_connect(shell.view, "load-changed", G_CALLBACK(on_load), smoke);
  g_timeout_add_seconds(90, [](gpointer data) -> gboolean {
    std::printf("smoke: timed out\n");
    std::fflush(stdout);
    request_quit(*static_cast<Smoke*>(data)->shell, 1);
    return G_SOURCE_REMOVE;
  }, smoke);
}

}  // namespace hm::shell
