#include <boost/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/desktop/desktop_shell.hpp"

namespace hm::shell {

const char* const kSmokeWait = R"JS(
  const wait = async (find, what) => {
    const deadline = Date.now() + 30000;
    while (Date.now() < deadline) {
      const found = find();
      if (found) return found;
      await new Promise(r => setTimeout(r, 100));
    }
    throw new Error('no ' + what);
  };
)JS";

const char* const kSmokeCall = R"JS(
  const call = async (name, args) => {
    const reply = JSON.parse(await window.webkit.messageHandlers.hallowmark.postMessage({name, args}));
    if (!('ok' in reply)) throw new Error(name + ': ' + JSON.stringify(reply.err));
    return reply.ok;
  };
)JS";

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
const std::string kSetup = std::string(kSmokeWait) + R"JS(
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
const std::string kChoose = std::string(kSmokeWait) + R"JS(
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

// Makes a save whose regular season is played through, by commands, and closes it.
const std::string kSeason = std::string(kSmokeCall) + R"JS(
  await call('create_save', {name: 'Widen', universe: null, rules: null});
  const programs = await call('list_programs', {});
  await call('choose_program', {programId: programs[0].id, firstName: 'Pat', lastName: 'Rowan',
                                recruiting: 40, scouting: 30, development: 30});
  await call('advance', {});
  const state = await call('sim', {scope: 'phase'});
  await call('close_save', {});
  return JSON.stringify({phase: state.phase});
)JS";

// Opens that save and one screen of the navigation, and waits for its table.
const std::string kOpenScreen = std::string(kSmokeWait) + R"JS(
  const button = (scope, label) =>
    [...document.querySelectorAll(scope + ' button')].find(b => !b.disabled && b.textContent.trim().startsWith(label));
  const cont = button('', 'Continue');
  if (cont) cont.click();
  await wait(() => document.querySelector('.phase-actions'), 'phase bar');
  (await wait(() => button('nav', screen), screen + ' entry')).click();
  await wait(() => document.querySelector('.page .dt-wrap table tbody tr'), screen + ' table');
  await new Promise(r => setTimeout(r, 500));
  return JSON.stringify({screen, window: innerWidth});
)JS";

// Goes to another screen and back, and reads the layout (kReadLayout follows).
constexpr const char* kReopenHead = R"JS(
  const entry = (label) => [...document.querySelectorAll('nav button')].find(b => b.textContent.trim().startsWith(label));
  entry(screen === 'Stats' ? 'Schedule' : 'Stats').click();
  await new Promise(r => setTimeout(r, 500));
  entry(screen).click();
  for (const until = Date.now() + 30000; !document.querySelector('.page .dt-wrap table tbody tr') && Date.now() < until;)
    await new Promise(r => setTimeout(r, 100));
  await new Promise(r => setTimeout(r, 1000));
  const wanted = innerWidth;
)JS";

// The layout the page shows: its width, whether the narrow rules apply, and the widths they set.
constexpr const char* kReadLayout = R"JS(
  const deadline = Date.now() + 10000;
  while (innerWidth !== wanted && Date.now() < deadline) await new Promise(r => setTimeout(r, 50));
  await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
  const width = (selector) => {
    const el = document.querySelector(selector);
    return el ? Math.round(el.getBoundingClientRect().width) : null;
  };
  const line = document.querySelector('.linescore-box');
  return JSON.stringify({window: innerWidth, narrow: matchMedia('(max-width: 1180px)').matches,
                         sidebar: width('.sidebar'), detail: width('.detail'),
                         page: width('.page'), line: line ? line.className : null});
)JS";

void run_steps(void* data, bool ok);

// Finds the sim menu's button; answers its centre and its tip.
constexpr const char* kSimMenu = R"JS(
  const deadline = Date.now() + 30000;
  let more = null;
  while (Date.now() < deadline && !(more = document.querySelector('.phase-actions .split-more')))
    await new Promise(r => setTimeout(r, 100));
  if (!more) throw new Error('no sim menu');
  const box = more.getBoundingClientRect();
  return JSON.stringify({at: [box.x + box.width / 2, box.y + box.height / 2], title: more.title});
)JS";

constexpr const char* kMenuOpen = R"JS(
  return JSON.stringify({menu: !!document.querySelector('[role="listbox"]')});
)JS";

// Waits for the main menu of a page loaded again and calls a command through its channel.
constexpr const char* kPageBack = R"JS(
  const deadline = Date.now() + 30000;
  let el = null;
  while (Date.now() < deadline && !((el = document.querySelector('[data-testid="app-version"]')) && el.textContent))
    await new Promise(r => setTimeout(r, 50));
  const reply = JSON.parse(await window.webkit.messageHandlers.hallowmark.postMessage({name: 'game_state', args: {}}));
  return JSON.stringify({shown: el ? el.textContent : null, phase: reply.ok ? reply.ok.phase : null,
                         advance: reply.ok ? reply.ok.can_advance : null});
)JS";

// On the played season's save, open in the page, goes on to the postseason and asks for its
// sim without waiting for the answer, which comes after the page is gone.
const std::string kLongCall = std::string(kSmokeCall) + R"JS(
  if ((await call('game_state', {})).phase === 'regular_season') await call('advance', {});
  window.webkit.messageHandlers.hallowmark.postMessage({name: 'sim', args: {scope: 'phase'}});
  return 'asked';
)JS";

void page_step(Smoke* smoke, const char* script);

void say(const std::string& line) {
  std::printf("smoke: %s\n", line.c_str());
  std::fflush(stdout);
}

void after_ms(guint ms, std::function<void()> fn) {
  g_timeout_add_full(G_PRIORITY_DEFAULT, ms, [](gpointer d) -> gboolean {
    (*static_cast<std::function<void()>*>(d))();
    return G_SOURCE_REMOVE;
  }, new std::function<void()>(std::move(fn)), [](gpointer d) { delete static_cast<std::function<void()>*>(d); });
}

// Runs then once ready() holds, checked every 100 ms, or after limit_ms at the latest.
void when(std::function<bool()> ready, int limit_ms, std::function<void()> then) {
  if (ready() || limit_ms <= 0) return then();
  after_ms(100, [ready = std::move(ready), limit_ms, then = std::move(then)]() mutable {
    when(std::move(ready), limit_ms - 100, std::move(then));
  });
}

// Runs a page script (with arguments, or none) and hands on its answer or why there is none.
void run_script(DesktopShell& shell, const char* script, GVariant* args,
                std::function<void(bool ok, std::string text)> then) {
  webkit_web_view_call_async_javascript_function(
      shell.view, script, -1, args, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer d) {
        std::unique_ptr<std::function<void(bool, std::string)>> then(static_cast<std::function<void(bool, std::string)>*>(d));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
        gchar* text = value != nullptr ? jsc_value_to_string(value) : nullptr;
        std::string answer = text != nullptr ? text : std::string("failed: ") + (error ? error->message : "?");
        g_free(text);
        g_clear_error(&error);
        bool ok = value != nullptr;
        if (value != nullptr) g_object_unref(value);
        (*then)(ok, answer);
      },
      new std::function<void(bool, std::string)>(std::move(then)));
}

GVariant* screen_arg(const char* screen) {
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&args, "{sv}", "screen", g_variant_new_string(screen));
  return g_variant_builder_end(&args);
}

GVariant* width_arg(int width) {
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&args, "{sv}", "wanted", g_variant_new_int32(width));
  return g_variant_builder_end(&args);
}

// Schedule, then Stats: each opened in the smallest window and read, then read again after
// the window is widened to 1280x800 ("smoke: widen <screen> <width> <layout>").
void widen(Smoke* smoke, std::size_t index) {
  static constexpr const char* kScreens[] = {"Schedule", "Stats"};
  if (index == std::size(kScreens)) {
    run_steps(smoke, true);
    return;
  }
  DesktopShell& shell = *smoke->shell;
  const std::string screen = kScreens[index];
  auto failed = [smoke, screen](const std::string& text) {
    say("widen " + screen + " " + text);
    run_steps(smoke, false);
  };
  gtk_window_resize(shell.window, 1024, 680);
  after_ms(500, [smoke, index, screen, failed, &shell] {
    run_script(shell, kOpenScreen.c_str(), screen_arg(screen.c_str()), [=, &shell](bool ok, std::string text) {
      if (!ok) return failed(text);
      run_script(shell, kReadLayout, width_arg(1024), [=, &shell](bool ok, std::string narrow) {
        if (!ok) return failed(narrow);
        say("widen " + screen + " 1024 " + narrow);
        gtk_window_resize(shell.window, 1280, 800);
        after_ms(500, [=, &shell] {
          run_script(shell, kReadLayout, width_arg(1280), [=](bool ok, std::string wide) {
            if (!ok) return failed(wide);
            say("widen " + screen + " 1280 " + wide);
            // The same screen opened afresh at this width, to set beside the widened one.
            static const std::string reopen = std::string(kReopenHead) + kReadLayout;
            run_script(*smoke->shell, reopen.c_str(), screen_arg(screen.c_str()), [=](bool ok, std::string fresh) {
              if (!ok) return failed(fresh);
              say("widen " + screen + " fresh " + fresh);
              widen(smoke, index + 1);
            });
          });
        });
      });
    });
  });
}

// Makes the played season's save, then loads the page again so its main menu offers it.
void season(Smoke* smoke) {
  DesktopShell& shell = *smoke->shell;
  run_script(shell, kSeason.c_str(), nullptr, [smoke, &shell](bool ok, std::string text) {
    say("season " + text);
    if (!ok) return run_steps(smoke, false);
    g_signal_connect(shell.view, "load-changed", G_CALLBACK(+[](WebKitWebView* view, WebKitLoadEvent event, gpointer d) {
      if (event != WEBKIT_LOAD_FINISHED) return;
      g_signal_handlers_disconnect_matched(view, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, d);
      run_steps(d, true);
    }), smoke);
    webkit_web_view_reload(shell.view);
  });
}

// The window's web processes: the program's descendants of that name, whatever sandbox
// helpers stand between.
std::vector<pid_t> web_processes() {
  std::vector<std::pair<pid_t, pid_t>> parents;
  std::vector<pid_t> web;
  GDir* dir = g_dir_open("/proc", 0, nullptr);
  if (dir == nullptr) return web;
  std::vector<std::pair<pid_t, std::string>> names;
  while (const gchar* entry = g_dir_read_name(dir)) {
    char* end = nullptr;
    long pid = std::strtol(entry, &end, 10);
    if (*end != '\0') continue;
    std::ifstream status(std::string("/proc/") + entry + "/status");
    std::string line, name;
    pid_t parent = 0;
    while (std::getline(status, line)) {
      if (line.rfind("Name:\t", 0) == 0) name = line.substr(6);
      if (line.rfind("PPid:\t", 0) == 0) parent = static_cast<pid_t>(std::atol(line.c_str() + 6));
    }
    parents.emplace_back(static_cast<pid_t>(pid), parent);
    names.emplace_back(static_cast<pid_t>(pid), name);
  }
  g_dir_close(dir);
  auto descends = [&](pid_t pid) {
    for (int depth = 0; depth < 16 && pid > 1; ++depth) {
      auto it = std::find_if(parents.begin(), parents.end(), [pid](const auto& p) { return p.first == pid; });
      if (it == parents.end()) return false;
      pid = it->second;
      if (pid == getpid()) return true;
    }
    return false;
  };
  for (const auto& [pid, name] : names)
    if (name.rfind("WebKitWebProces", 0) == 0 && descends(pid)) web.push_back(pid);
  return web;
}

// Ends the window's web processes as a crash would; answers how many there were.
std::size_t kill_web_processes() {
  std::vector<pid_t> pids = web_processes();
  for (pid_t pid : pids) kill(pid, SIGKILL);
  return pids.size();
}

struct PageEnd {
  Smoke* smoke;
  gulong handler = 0;
  int loads = 0;
  std::function<void()> on_loaded;
};

std::string notice_report(DesktopShell& shell) {
  boost::json::object o{{"shown", gtk_widget_get_visible(shell.notice) != FALSE},
                        {"text", gtk_label_get_text(GTK_LABEL(shell.notice_text))}};
  return boost::json::serialize(o);
}

// Ends the page's process while a command of it is still running; the page must come back
// with the notice, and its channel answer. Then ends it twice more, each soon after its load:
// the page must stay down with the notice saying so, and the window close at once.
void crash(Smoke* smoke) {
  DesktopShell& shell = *smoke->shell;
  auto* end = new PageEnd{smoke, 0, 0, {}};
  end->handler = g_signal_connect(shell.view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer d) {
    auto* end = static_cast<PageEnd*>(d);
    if (event == WEBKIT_LOAD_STARTED) ++end->loads;
    if (event == WEBKIT_LOAD_FINISHED && end->on_loaded) {
      auto next = std::move(end->on_loaded);
      end->on_loaded = nullptr;
      next();
    }
  }), end);
  run_script(shell, kLongCall.c_str(), nullptr, [end, &shell](bool ok, std::string text) {
    if (!ok) {
      say("crash " + text);
      return run_steps(end->smoke, false);
    }
    end->on_loaded = [end, &shell] {
      run_script(shell, kPageBack, nullptr, [end, &shell](bool ok, std::string back) {
        say("crash back " + back + " " + notice_report(shell));
        if (!ok) return run_steps(end->smoke, false);
        // Twice more, each as soon as the page is there again.
        end->on_loaded = [end, &shell] {
          end->on_loaded = nullptr;
          after_ms(300, [end, &shell] {
            int loads = end->loads;
            say("crash again " + std::to_string(kill_web_processes()));
            auto down = [&shell] { return gtk_info_bar_get_message_type(GTK_INFO_BAR(shell.notice)) == GTK_MESSAGE_WARNING; };
            // Then a while more, in which no load may start.
            when(down, 10000, [end, &shell, loads] { after_ms(2000, [end, &shell, loads] {
              say("crash stopped {\"loads\":" + std::to_string(end->loads - loads) + ",\"notice\":" + notice_report(shell) + "}");
              gtk_window_close(shell.window);
              after_ms(5000, [end] {
                say("crash close: the window stayed open");
                request_quit(*end->smoke->shell, 1);
              });
            }); });
          });
        };
        say("crash again " + std::to_string(kill_web_processes()));
      });
    };
    say("crash killed " + std::to_string(kill_web_processes()));
  });
}

// The tooltip of the sim menu's button, shown while the pointer rests on it; then the button
// is pressed with the pointer left there, which opens the menu: the tooltip must not come back.
std::string shown_tooltip() {
  std::string text;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w != nullptr; w = w->next) {
    auto* widget = GTK_WIDGET(w->data);
    if (!gtk_widget_get_mapped(widget) || std::strcmp(G_OBJECT_TYPE_NAME(widget), "GtkTooltipWindow") != 0) continue;
    std::function<void(GtkWidget*)> find = [&](GtkWidget* child) {
      if (GTK_IS_LABEL(child) && gtk_widget_get_visible(child)) text = gtk_label_get_text(GTK_LABEL(child));
      else if (GTK_IS_CONTAINER(child))
        gtk_container_foreach(GTK_CONTAINER(child), [](GtkWidget* c, gpointer f) {
          (*static_cast<std::function<void(GtkWidget*)>*>(f))(c);
        }, &find);
    };
    find(widget);
    if (text.empty()) text = "?";
  }
  g_list_free(windows);
  return text;
}

void press_at(GtkWidget* view, GdkEventType type, double x, double y) {
  GdkWindow* window = gtk_widget_get_window(view);
  if (!gtk_widget_get_has_window(view)) {
    GtkAllocation box;
    gtk_widget_get_allocation(view, &box);
    x += box.x;
    y += box.y;
  }
  int root_x = 0, root_y = 0;
  gdk_window_get_root_coords(window, static_cast<int>(x), static_cast<int>(y), &root_x, &root_y);
  GdkEvent* event = gdk_event_new(type);
  gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window))));
  event->button.window = GDK_WINDOW(g_object_ref(window));
  event->button.time = GDK_CURRENT_TIME;
  event->button.x = x;
  event->button.y = y;
  event->button.x_root = root_x;
  event->button.y_root = root_y;
  event->button.button = 1;
  event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
  // Through the main loop's own path, as the window system's events go (tooltips see it).
  gtk_main_do_event(event);
  gdk_event_free(event);
}

void tooltip(Smoke* smoke) {
  DesktopShell& shell = *smoke->shell;
  run_script(shell, kSimMenu, nullptr, [smoke, &shell](bool ok, std::string text) {
    boost::system::error_code ec;
    boost::json::value found = boost::json::parse(text, ec);
    if (!ok || ec || !found.is_object()) {
      say("tooltip " + text);
      return run_steps(smoke, false);
    }
    const auto& at = found.at("at").as_array();
    double x = at.at(0).to_number<double>(), y = at.at(1).to_number<double>();
    GtkWidget* view = GTK_WIDGET(shell.view);
    GtkAllocation box;
    gtk_widget_get_allocation(view, &box);
    int root_x = 0, root_y = 0;
    gdk_window_get_root_coords(gtk_widget_get_window(view), static_cast<int>(x) + box.x, static_cast<int>(y) + box.y, &root_x, &root_y);
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(view)));
    // Moved there in two steps, so the window system reports motion over the button.
    gdk_device_warp(pointer, gtk_widget_get_screen(view), root_x - 6, root_y - 2);
    after_ms(200, [=, &shell] {
      gdk_device_warp(pointer, gtk_widget_get_screen(view), root_x, root_y);
      when([] { return !shown_tooltip().empty(); }, 8000, [=, &shell] {
        std::string before = shown_tooltip();
        press_at(view, GDK_BUTTON_PRESS, x, y);
        press_at(view, GDK_BUTTON_RELEASE, x, y);
        // A hand at rest still moves a pixel or two.
        after_ms(300, [=] { gdk_device_warp(pointer, gtk_widget_get_screen(view), root_x + 2, root_y + 1); });
        after_ms(2500, [=, &shell] {
          std::string after = shown_tooltip();
          run_script(shell, kMenuOpen, nullptr, [=, &shell](bool ok, std::string menu) {
            // Off the button and back: its tooltip shows again.
            gdk_device_warp(pointer, gtk_widget_get_screen(view), root_x - 260, root_y + 4);
            after_ms(600, [=] {
              gdk_device_warp(pointer, gtk_widget_get_screen(view), root_x - 1, root_y);
              when([] { return !shown_tooltip().empty(); }, 8000, [=] {
                std::string again = shown_tooltip();
                boost::system::error_code bad;
                boost::json::object o;
                o["before"] = before;
                o["after"] = after;
                o["page"] = boost::json::parse(ok ? menu : "null", bad);
                o["again"] = again;
                say("tooltip " + boost::json::serialize(o));
                run_steps(smoke, ok && !before.empty() && after.empty() && again == before &&
                                     menu.find("true") != std::string::npos);
              });
            });
          });
        });
      });
    });
  });
}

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
  else if (step == "setup") page_step(smoke, kSetup.c_str());
  else if (step == "season") season(smoke);
  else if (step == "widen") widen(smoke, 0);
  else if (step == "crash") crash(smoke);
  else if (step == "tooltip") tooltip(smoke);
  else if (step == "choose") {
    // The smallest window, where the panel is narrowest and its padding smallest.
    gtk_window_resize(smoke->shell->window, 1024, 680);
    g_timeout_add(500, [](gpointer d) -> gboolean {
      page_step(static_cast<Smoke*>(d), kChoose.c_str());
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
