#include "shell/desktop/desktop_shell.hpp"

#include <string>

namespace hm::shell {

namespace {

// How long the page has to say whether it holds unsaved edits before the window closes
// anyway (a page that hangs must not keep the window open).
constexpr guint kAskTimeoutMs = 3000;

// "none" without unsaved edits; "save" when one save stores them all (also on a page that
// cannot tell), "discard" when they have no save and are kept only by staying.
constexpr const char* kPending =
    "const edits = window.hallowmarkEdits;"
    "if (!edits || !edits.pending()) return 'none';"
    "return edits.canSave && !edits.canSave() ? 'discard' : 'save';";
constexpr const char* kSave =
    "return !!(window.hallowmarkEdits && await window.hallowmarkEdits.save());";

void close_now(DesktopShell& shell) {
  shell.close_confirmed = true;
  gtk_widget_destroy(GTK_WIDGET(shell.window));
}

void stop_asking(DesktopShell& shell) {
  shell.close_asking = false;
  if (shell.close_timer != 0) g_source_remove(shell.close_timer);
  shell.close_timer = 0;
}

// A true answer of one of the scripts above; false when it failed.
bool script_true(GObject* source, GAsyncResult* result) {
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
  if (value == nullptr) return false;
  bool yes = jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
  g_object_unref(value);
  return yes;
}

// A string answer of one of the scripts above; empty when it failed.
std::string script_string(GObject* source, GAsyncResult* result) {
  JSCValue* value =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
  if (value == nullptr) return {};
  std::string text;
  if (jsc_value_is_string(value)) {
    gchar* chars = jsc_value_to_string(value);
    text = chars;
    g_free(chars);
  }
  g_object_unref(value);
  return text;
}

void on_saved(GObject* source, GAsyncResult* result, gpointer data) {
  auto& shell = *static_cast<DesktopShell*>(data);
  if (shell.close_confirmed) return;
  // A failed save keeps the window open on the screen, which shows the error.
  if (script_true(source, result)) close_now(shell);
  else stop_asking(shell);
}

void on_response(GtkDialog* dialog, gint response, gpointer data) {
  auto& shell = *static_cast<DesktopShell*>(data);
  gtk_widget_destroy(GTK_WIDGET(dialog));
  shell.close_dialog = nullptr;
  if (response == GTK_RESPONSE_ACCEPT) {
    webkit_web_view_call_async_javascript_function(shell.view, kSave, -1, nullptr, nullptr, nullptr,
                                                   nullptr, on_saved, &shell);
  } else if (response == GTK_RESPONSE_REJECT) {
    close_now(shell);
  } else {
    stop_asking(shell);
  }
}

// Without a save that stores every pending edit, the prompt offers Stay and Discard only,
// and Stay is its default.
void ask(DesktopShell& shell, bool can_save) {
  GtkWidget* dialog = gtk_message_dialog_new(
      shell.window, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s",
      can_save ? "Save your changes before closing?" : "Close without your changes?");
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(dialog), "%s",
      can_save ? "A screen holds changes that are not saved yet."
               : "A screen holds changes that are not saved yet, and closing drops them.");
  gtk_window_set_title(GTK_WINDOW(dialog), "Unsaved changes");
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "Stay", GTK_RESPONSE_CANCEL, "Discard",
                         GTK_RESPONSE_REJECT, nullptr);
  if (can_save) gtk_dialog_add_button(GTK_DIALOG(dialog), "Save", GTK_RESPONSE_ACCEPT);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), can_save ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), &shell);
  shell.close_dialog = dialog;
  gtk_widget_show(dialog);
}

void on_pending(GObject* source, GAsyncResult* result, gpointer data) {
  auto& shell = *static_cast<DesktopShell*>(data);
  if (shell.close_confirmed || shell.close_timer == 0) return;
  g_source_remove(shell.close_timer);
  shell.close_timer = 0;
  std::string pending = script_string(source, result);
  if (pending == "save" || pending == "discard") ask(shell, pending == "save");
  else close_now(shell);
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto& shell = *static_cast<DesktopShell*>(data);
  if (shell.close_confirmed) return FALSE;
  // A question already under way (or its dialog open) answers this close too.
  if (shell.close_asking) return TRUE;
  shell.close_asking = true;
  shell.close_timer = g_timeout_add(kAskTimeoutMs, [](gpointer d) -> gboolean {
    auto& shell = *static_cast<DesktopShell*>(d);
    shell.close_timer = 0;
    close_now(shell);
    return G_SOURCE_REMOVE;
  }, &shell);
  webkit_web_view_call_async_javascript_function(shell.view, kPending, -1, nullptr, nullptr, nullptr,
                                                 nullptr, on_pending, &shell);
  return TRUE;
}

}  // namespace

void connect_close_prompt(DesktopShell& shell) {
  g_signal_connect(shell.window, "delete-event", G_CALLBACK(on_delete), &shell);
}

}  // namespace hm::shell
