/*
 * Checks that scripts and links cannot lead the window away from the game, and that a page of
 * another origin is refused by the command channel. try_doors runs the first script in the game's
 * page; on_own judges it and loads the foreign address, on_foreign_loaded runs the second script
 * there, and on_foreign loads the game again for back_home. One heap-allocated Doors travels
 * through these callbacks until finish frees it and passes the verdict on. A failed check clears
 * ok without stopping the run, so the later stages are still reported.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/desktop/desktop_shell.hpp"
#include "shell/desktop/game_origin.hpp"

namespace hm::shell {

namespace {

// From the game's page: a command through each channel (both must be answered and
// logged), then addresses outside the game, each of which must leave the window where it is.
constexpr const char* kOwnPage = R"JS(
  const own = {};
  own.fetch = await fetch('/invoke/log_error', {method: 'POST',
      body: JSON.stringify({message: 'smoke own fetch'})}).then(r => r.status, e => 'threw ' + e);
  own.message = await window.webkit.messageHandlers.hallowmark.postMessage(
      {name: 'log_error', args: {message: 'smoke own message'}});
  const tries = [
    () => { location.href = foreign; },
    () => { location.href = 'data:text/html,<p>away</p>'; },
    () => { window.open(foreign, '_self'); },
    () => { window.open(foreign); },
    () => { location.assign('about:blank'); },
  ];
  for (const go of tries) {
    go();
    await new Promise(r => setTimeout(r, 700));
  }
  own.page = location.href;
  own.menu = !!document.querySelector('[data-testid="app-version"]');
  return JSON.stringify(own);
)JS";

// From a page of another origin shown in the window: the same calls, which must be refused.
constexpr const char* kForeignPage = R"JS(
  const out = {origin: location.origin};
  out.message = await window.webkit.messageHandlers.hallowmark.postMessage(
      {name: 'log_error', args: {message: 'smoke foreign message'}}).then(r => String(r), e => 'threw ' + e);
  out.fetch = await fetch('hallowmark://localhost/invoke/log_error', {method: 'POST', mode: 'no-cors',
      body: JSON.stringify({message: 'smoke foreign fetch'})}).then(r => 'status ' + r.status, e => 'threw ' + e);
  out.read = await fetch('hallowmark://localhost/invoke/app_info', {method: 'POST', body: '{}'})
      .then(r => r.text(), e => 'threw ' + e);
  return JSON.stringify(out);
)JS";

// State of one run, created in try_doors and deleted in finish. ok starts true and is only ever
// cleared, so a later stage that passes cannot hide an earlier failure.
struct Doors {
  DesktopShell* shell;
  SmokeStepDone done;
  void* data;
  std::string foreign;
  bool ok = true;
  gulong load_handler = 0;
  // The stage that waits for the current load; while it is null, finished loads are ignored.
  void (*next)(Doors*) = nullptr;
};

void report(const char* what, const std::string& text) {
  std::printf("smoke: doors %s %s\n", what, text.c_str());
  std::fflush(stdout);
}

// A script that failed comes back as text starting with "failed: ", so the callers can print it
// and search it for their marker like any other answer.
std::string script_text(GObject* source, GAsyncResult* result) {
  GError* error = nullptr;
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (value == nullptr) {
    std::string text = std::string("failed: ") + (error ? error->message : "?");
    g_clear_error(&error);
    return text;
  }
  gchar* raw = jsc_value_to_string(value);
  std::string text = raw != nullptr ? raw : "";
  g_free(raw);
  g_object_unref(value);
  return text;
}

// The policy handler the shell connected to the view: blocked while the test puts a page of
// another origin into the window, which the shell itself would never load.
void block_policy(DesktopShell& shell, bool block) {
  guint id = g_signal_lookup("decide-policy", WEBKIT_TYPE_WEB_VIEW);
  auto mask = static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA);
  // The match is by signal and by the shell's address as user data, so handlers connected with
  // other data keep running. GLib counts blocks, so each one needs its own unblock.
  if (block) g_signal_handlers_block_matched(shell.view, mask, id, 0, nullptr, nullptr, &shell);
  else g_signal_handlers_unblock_matched(shell.view, mask, id, 0, nullptr, nullptr, &shell);
}

void finish(Doors* doors) {
  // The handler carries the Doors pointer, so it has to go before the delete, or the next load
  // would reach freed memory. The callback and its arguments are copied out for the same reason.
  g_signal_handler_disconnect(doors->shell->view, doors->load_handler);
  SmokeStepDone done = doors->done;
  void* data = doors->data;
  bool ok = doors->ok;
  delete doors;
  done(data, ok);
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* doors = static_cast<Doors*>(data);
  if (event != WEBKIT_LOAD_FINISHED || doors->next == nullptr) return;
  auto next = doors->next;
  // Cleared before the call, because next may set a stage of its own through load_then or, as
  // back_home does, free doors. Nothing may touch doors after the call.
  doors->next = nullptr;
  next(doors);
}

// Loads an address and runs next once the view has finished loading it.
void load_then(Doors* doors, const char* uri, void (*next)(Doors*)) {
  doors->next = next;
  webkit_web_view_load_uri(doors->shell->view, uri);
}

void back_home(Doors* doors) {
  std::string page = webkit_web_view_get_uri(doors->shell->view);
  report("back", page);
  if (!is_game_page(page)) doors->ok = false;
  finish(doors);
}

void on_foreign(GObject* source, GAsyncResult* result, gpointer data) {
  auto* doors = static_cast<Doors*>(data);
  std::string text = script_text(source, result);
  report("foreign", text);
  // The refusal is looked for anywhere in the script's JSON, so a script that failed as a whole
  // passes only if its error text holds that message.
  if (text.find(kForeignCallError) == std::string::npos) doors->ok = false;
  load_then(doors, "hallowmark://localhost/index.html", back_home);
}

void on_foreign_loaded(Doors* doors) {
  // The page is in place, so the shell's own policy applies again from here on, including to the
  // load that returns to the game.
  block_policy(*doors->shell, false);
  report("shown", webkit_web_view_get_uri(doors->shell->view));
  webkit_web_view_call_async_javascript_function(doors->shell->view, kForeignPage, -1, nullptr, nullptr,
                                                 nullptr, nullptr, on_foreign, doors);
}

void on_own(GObject* source, GAsyncResult* result, gpointer data) {
  auto* doors = static_cast<Doors*>(data);
  std::string text = script_text(source, result);
  const gchar* page = webkit_web_view_get_uri(doors->shell->view);
  report("own", text);
  // The address shows that the window stayed on the game, and the menu marker that the page still
  // has its content. JSON.stringify writes no spaces, so the marker is matched exactly as
  // "menu":true.
  if (page == nullptr || !is_game_page(page) || text.find("\"menu\":true") == std::string::npos)
    doors->ok = false;
  block_policy(*doors->shell, true);
  load_then(doors, doors->foreign.c_str(), on_foreign_loaded);
}

}  // namespace

void try_doors(DesktopShell& shell, SmokeStepDone done, void* data) {
  const char* foreign = std::getenv("HM_SMOKE_FOREIGN");
  if (foreign == nullptr || *foreign == '\0') {
    report("skipped", "(no HM_SMOKE_FOREIGN)");
    done(data, false);
    return;
  }
  auto* doors = new Doors{&shell, done, data, foreign};
  doors->load_handler = g_signal_connect(shell.view, "load-changed", G_CALLBACK(on_load_changed), doors);
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
  // The dictionary key becomes the variable foreign inside kOwnPage.
  g_variant_builder_add(&args, "{sv}", "foreign", g_variant_new_string(foreign));
  webkit_web_view_call_async_javascript_function(shell.view, kOwnPage, -1, g_variant_builder_end(&args),
                                                 nullptr, nullptr, nullptr, on_own, doors);
}

}  // namespace hm::shell
