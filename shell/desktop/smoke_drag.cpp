/*
 * Tests reordering the batting order with a real pointer drag, in steps that the smoke run starts
 * separately. seed_lineup_save makes the save that the other two open through "Continue";
 * read_lineup only reports the order, while drag_in_lineup also drags the fourth hitter to the top
 * and compares the order before and after. For the drag, on_lineup stores the order and the two
 * points, drag_step sends the events from a timer, and on_read judges the result. Each step owns a
 * heap-allocated Drag, which finish deletes just before it reports back.
 */
#include <boost/json.hpp>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "shell/desktop/desktop_shell.hpp"

namespace hm::shell {

namespace {

// Makes a save with a chosen program through the command channel and closes it, so the
// next start's main menu offers "Continue".
const std::string kSeed = std::string(kSmokeCall) + R"JS(
  await call('create_save', {name: 'Drag', universe: null, rules: null});
  const programs = await call('list_programs', {});
  await call('choose_program', {programId: programs[0].id, firstName: 'Pat', lastName: 'Rowan',
                                recruiting: 40, scouting: 30, development: 30});
  await call('advance', {});
  await call('close_save', {});
  return 'seeded';
)JS";

// Opens that save and the Lineup screen; answers the batting order and the two points of
// the drag: the fourth hitter's grip and the upper part of the first row.
const std::string kOpenLineup = std::string(kSmokeWait) + R"JS(
  const button = (scope, pattern) =>
    [...document.querySelectorAll(scope + ' button')].find(b => pattern.test(b.textContent.trim()));
  (await wait(() => button('', /^Continue/), 'Continue button')).click();
  await wait(() => document.querySelector('.phase-actions'), 'phase bar');
  (await wait(() => button('nav', /^Lineup/), 'Lineup entry')).click();
  const rows = () => [...document.querySelectorAll('.lu-order-row:not(.head)')];
  await wait(() => rows().length >= 4 && rows()[3].querySelector('.lu-grip'), 'batting order');
  await new Promise(r => setTimeout(r, 300));
  const grip = rows()[3].querySelector('.lu-grip').getBoundingClientRect();
  const first = rows()[0].getBoundingClientRect();
  return JSON.stringify({
    order: rows().map(r => r.querySelector('.lu-name').textContent.trim()),
    from: [grip.x + 12, grip.y + grip.height / 2],
    to: [first.x + 12, first.y + first.height / 4],
  });
)JS";

// Uses the same selectors and trimming as kOpenLineup, so the two orders can be compared name by
// name.
constexpr const char* kReadOrder = R"JS(
  return JSON.stringify([...document.querySelectorAll('.lu-order-row:not(.head)')]
      .map(r => r.querySelector('.lu-name').textContent.trim()));
)JS";

// Pointer moves between press and release. The drag is spread over several events so that the page
// sees the pointer travel instead of jump.
constexpr int kSteps = 8;

// Carries the callback for all three entry points; the order, the points and the step count are
// filled in only for a real drag.
struct Drag {
  DesktopShell* shell;
  SmokeStepDone done;
  void* data;
  boost::json::array before;
  double from_x = 0, from_y = 0, to_x = 0, to_y = 0;
  int step = 0;
};

// Copies the callback out before the delete, as done may start the next step right away. The
// caller must not use drag afterwards.
void finish(Drag* drag, bool ok) {
  SmokeStepDone done = drag->done;
  void* data = drag->data;
  delete drag;
  done(data, ok);
}

// A pointer event as the window system hands it to the web view: in the view's own
// window coordinates, from the seat's pointer.
void send_pointer(GtkWidget* view, GdkEventType type, double x, double y) {
  GdkWindow* window = gtk_widget_get_window(view);
  // A widget without a window of its own draws in its parent's, so its offset there is added. With
  // the view at (0, 30), the page point (12, 100) becomes (12, 130).
  if (!gtk_widget_get_has_window(view)) {
    GtkAllocation box;
    gtk_widget_get_allocation(view, &box);
    x += box.x;
    y += box.y;
  }
  int root_x = 0;
  int root_y = 0;
  gdk_window_get_root_coords(window, static_cast<int>(x), static_cast<int>(y), &root_x, &root_y);
  GdkEvent* event = gdk_event_new(type);
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window)));
  // A synthetic event has no device of its own, and GTK's handling of pointer events looks for
  // one.
  gdk_event_set_device(event, pointer);
  if (type == GDK_MOTION_NOTIFY) {
    // The event owns a reference to its window, which gdk_event_free drops; without the extra one
    // here the view's window would lose a reference with each event.
    event->motion.window = GDK_WINDOW(g_object_ref(window));
    event->motion.time = GDK_CURRENT_TIME;
    event->motion.x = x;
    event->motion.y = y;
    event->motion.x_root = root_x;
    event->motion.y_root = root_y;
    // The button counts as held during a move, which is what makes it a drag and not a hover.
    event->motion.state = GDK_BUTTON1_MASK;
  } else {
    event->button.window = GDK_WINDOW(g_object_ref(window));
    event->button.time = GDK_CURRENT_TIME;
    event->button.x = x;
    event->button.y = y;
    event->button.x_root = root_x;
    event->button.y_root = root_y;
    event->button.button = 1;
    // The state describes the buttons just before the event: none for the press, the first one for
    // the release.
    event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
  }
  gtk_widget_event(view, event);
  gdk_event_free(event);
}

// The JSON a page script answered, or null after reporting why there is none.
std::optional<boost::json::value> script_json(GObject* source, GAsyncResult* result, const char* what) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (value == nullptr) {
    std::printf("smoke: %s failed: %s\n", what, error ? error->message : "?");
    std::fflush(stdout);
    g_clear_error(&error);
    return std::nullopt;
  }
  gchar* text = jsc_value_to_string(value);
  // With an error code, text that is not JSON is reported below and does not throw through the
  // GLib callback that called this.
  boost::system::error_code ec;
  boost::json::value parsed = boost::json::parse(text, ec);
  g_free(text);
  g_object_unref(value);
  if (ec) {
    std::printf("smoke: %s answered no JSON\n", what);
    std::fflush(stdout);
    return std::nullopt;
  }
  return parsed;
}

void on_read(GObject* source, GAsyncResult* result, gpointer data) {
  auto* drag = static_cast<Drag*>(data);
  std::optional<boost::json::value> after = script_json(source, result, "drag read");
  if (!after) {
    finish(drag, false);
    return;
  }
  boost::json::object report{{"before", drag->before}, {"after", *after}};
  std::printf("smoke: drag %s\n", boost::json::serialize(report).c_str());
  std::fflush(stdout);
  // The fourth hitter leads off and the old leadoff man bats second.
  const auto* order = after->if_array();
  // With A, B, C, D, E before, the drag should give D, A, B, C, E: first is the old before[3],
  // second the old before[0]. The size tests come first and keep both indexes in range, since
  // before is as long as the new order and that has at least four names.
  bool moved = order != nullptr && order->size() == drag->before.size() && order->size() >= 4 &&
               (*order)[0] == drag->before[3] && (*order)[1] == drag->before[0];
  finish(drag, moved);
}

// Runs every 40 ms and sends one event per call: the press at step 0, moves at steps 1 to 8, the
// release at step 9. Returning to the main loop in between lets the view handle each event before
// the next.
gboolean drag_step(gpointer data) {
  auto* drag = static_cast<Drag*>(data);
  GtkWidget* view = GTK_WIDGET(drag->shell->view);
  if (drag->step == 0) {
    send_pointer(view, GDK_BUTTON_PRESS, drag->from_x, drag->from_y);
  } else if (drag->step <= kSteps) {
    // The fraction of the way covered. At step 2 it is 0.25, so a drag from y 200 to y 100 stands
    // at 175; at step 8 it is 1, and the pointer is on the target before the release.
    double t = static_cast<double>(drag->step) / kSteps;
    send_pointer(view, GDK_MOTION_NOTIFY, drag->from_x + (drag->to_x - drag->from_x) * t,
                 drag->from_y + (drag->to_y - drag->from_y) * t);
  } else {
    send_pointer(view, GDK_BUTTON_RELEASE, drag->to_x, drag->to_y);
    // Let the page draw the new order before reading it.
    g_timeout_add(500, [](gpointer d) -> gboolean {
      auto* drag = static_cast<Drag*>(d);
      webkit_web_view_call_async_javascript_function(drag->shell->view, kReadOrder, -1, nullptr, nullptr,
                                                     nullptr, nullptr, on_read, drag);
      // Both timers end here, and on_read takes over drag and frees it.
      return G_SOURCE_REMOVE;
    }, drag);
    return G_SOURCE_REMOVE;
  }
  ++drag->step;
  return G_SOURCE_CONTINUE;
}

void on_lineup(GObject* source, GAsyncResult* result, gpointer data) {
  auto* drag = static_cast<Drag*>(data);
  std::optional<boost::json::value> reply = script_json(source, result, "lineup");
  if (!reply) {
    finish(drag, false);
    return;
  }
  // at(), as_array() and to_number() throw when a member is missing or has another type, so one
  // handler covers any answer of the wrong shape. No pointer event has been sent by then.
  try {
    const auto& o = reply->as_object();
    drag->before = o.at("order").as_array();
    const auto& from = o.at("from").as_array();
    const auto& to = o.at("to").as_array();
    drag->from_x = from.at(0).to_number<double>();
    drag->from_y = from.at(1).to_number<double>();
    drag->to_x = to.at(0).to_number<double>();
    drag->to_y = to.at(1).to_number<double>();
  } catch (const std::exception&) {
    std::printf("smoke: lineup answered %s\n", boost::json::serialize(*reply).c_str());
    std::fflush(stdout);
    finish(drag, false);
    return;
  }
  g_timeout_add(40, drag_step, drag);
}

// Only success matters, not the text the script returns: a script that throws, for instance
// because a command was refused, gives a null value and an error.
void on_seeded(GObject* source, GAsyncResult* result, gpointer data) {
  auto* drag = static_cast<Drag*>(data);
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
  std::printf("smoke: seed %s\n", value != nullptr ? "done" : (error ? error->message : "failed"));
  std::fflush(stdout);
  g_clear_error(&error);
  if (value != nullptr) g_object_unref(value);
  finish(drag, value != nullptr);
}

}  // namespace

void seed_lineup_save(DesktopShell& shell, SmokeStepDone done, void* data) {
  webkit_web_view_call_async_javascript_function(shell.view, kSeed.c_str(), -1, nullptr, nullptr, nullptr,
                                                 nullptr, on_seeded, new Drag{&shell, done, data, {}});
}

void read_lineup(DesktopShell& shell, SmokeStepDone done, void* data) {
  webkit_web_view_call_async_javascript_function(
      shell.view, kOpenLineup.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer d) {
        auto* drag = static_cast<Drag*>(d);
        std::optional<boost::json::value> reply = script_json(source, result, "lineup");
        // Stays null both when the script failed and when its answer is not an object, so one test
        // covers the two cases.
        const auto* o = reply ? reply->if_object() : nullptr;
        bool ok = o != nullptr && o->contains("order");
        if (ok) {
          std::printf("smoke: lineup %s\n", boost::json::serialize(o->at("order")).c_str());
          std::fflush(stdout);
        }
        finish(drag, ok);
      },
      new Drag{&shell, done, data, {}});
}

// The points are measured in the page and used as view coordinates, so the layout must stay put
// between the script's answer and the release.
void drag_in_lineup(DesktopShell& shell, SmokeStepDone done, void* data) {
  webkit_web_view_call_async_javascript_function(shell.view, kOpenLineup.c_str(), -1, nullptr, nullptr, nullptr,
                                                 nullptr, on_lineup, new Drag{&shell, done, data, {}});
}

}  // namespace hm::shell
