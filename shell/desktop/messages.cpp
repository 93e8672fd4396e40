/*
 * Receives the page's script messages, objects with a "name" and optional "args", and answers them
 * through their reply handles. on_message checks the view's address, then the message's shape,
 * then offers the name to handle_plugin_call and passes what is left to the dispatcher. Refusals
 * and shell calls are answered on the spot, while a dispatched command answers through
 * finish_on_main, which brings the reply to the main loop.
 */
#include <boost/json.hpp>

#include <string>

#include "app/lib/dispatcher.hpp"
#include "shell/common/invoke_reply.hpp"
#include "shell/common/process.hpp"
#include "shell/desktop/desktop_shell.hpp"
#include "shell/desktop/game_origin.hpp"

namespace hm::shell {

namespace json = boost::json;

namespace {

// A pending reply: the message's own JSC context is reused to build the answer.
struct PendingReply {
  // This and the context each carry a reference taken in on_message; finish_on_main gives both
  // back.
  WebKitScriptMessageReply* reply;
  JSCContext* context;
  std::string text;
};

// Takes ownership of p. A command's callback may run on a worker thread, so the JSC value is built
// and the reply sent inside the main-loop callback, which then deletes p.
void finish_on_main(PendingReply* p) {
  g_main_context_invoke(nullptr, [](gpointer data) -> gboolean {
    auto* p = static_cast<PendingReply*>(data);
    JSCValue* value = jsc_value_new_string(p->context, p->text.c_str());
    webkit_script_message_reply_return_value(p->reply, value);
    g_object_unref(value);
    webkit_script_message_reply_unref(p->reply);
    g_object_unref(p->context);
    delete p;
    return G_SOURCE_REMOVE;
  }, p);
}

void answer_now(WebKitScriptMessageReply* reply, JSCContext* context, bool ok,
                const std::string& json_text) {
  JSCValue* value = jsc_value_new_string(context, wrap_reply(ok, json_text).c_str());
  webkit_script_message_reply_return_value(reply, value);
  g_object_unref(value);
}

// Calls addressed to the shell itself rather than to the program's commands.
bool handle_plugin_call(DesktopShell& shell, const std::string& name, const json::value* args,
                        WebKitScriptMessageReply* reply, JSCContext* context) {
  // True tells on_message that the call has been answered, even by a refusal, so a name starting
  // with "plugin:" never reaches the dispatcher.
  if (name.rfind("plugin:", 0) != 0) return false;
  const json::object* o = args != nullptr && args->is_object() ? &args->get_object() : nullptr;
  // The type is tested before to_number, which takes whole numbers too: a factor of 1 becomes 1.0.
  // A missing or non-numeric factor ends in the "not allowed" reply.
  if (name == "plugin:webview|set_zoom" && o != nullptr && o->contains("factor") &&
      o->at("factor").is_number()) {
    webkit_web_view_set_zoom_level(shell.view, o->at("factor").to_number<double>());
    answer_now(reply, context, true, "null");
  } else if (name == "plugin:opener|open_url" && o != nullptr && o->contains("url") &&
             o->at("url").is_string() && is_external_link(std::string(o->at("url").get_string()))) {
    g_app_info_launch_default_for_uri(std::string(o->at("url").get_string()).c_str(), nullptr,
                                      nullptr);
    answer_now(reply, context, true, "null");
  } else {
    answer_now(reply, context, false, json::serialize(json::string("not allowed: " + name)));
  }
  return true;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                    gpointer data) {
  auto& shell = *static_cast<DesktopShell*>(data);
  JSCContext* context = jsc_value_get_context(value);
  // The handler is reachable from any page the view shows; only the game's own answers.
  const gchar* page = webkit_web_view_get_uri(shell.view);
  if (page == nullptr || !is_game_page(page)) {
    answer_now(reply, context, false, json::serialize(json::string(kForeignCallError)));
    return TRUE;
  }
  gchar* text = jsc_value_to_json(value, 0);
  // With an error code the parser reports bad text instead of throwing into GLib's signal code.
  // Null text is parsed as "", which is an error as well, and so gets the "malformed call" reply.
  boost::system::error_code ec;
  json::value message = json::parse(text != nullptr ? text : "", ec);
  g_free(text);
  if (ec || !message.is_object() || !message.get_object().contains("name") ||
      !message.at("name").is_string()) {
    answer_now(reply, context, false, json::serialize(json::string("malformed call")));
    return TRUE;
  }
  std::string name(message.at("name").get_string());
  const json::value* args = message.get_object().if_contains("args");
  if (handle_plugin_call(shell, name, args, reply, context)) return TRUE;

  // The command can outlive this handler, so both objects need references of their own. They are
  // taken before dispatch because the callback may already run before dispatch returns.
  webkit_script_message_reply_ref(reply);
  g_object_ref(context);
  // A call without "args" reaches the command as an empty object, not as an absent value.
  app::CommandRequest call{name, args != nullptr ? std::optional<json::value>(*args)
                                                 : std::optional<json::value>(json::object()),
                           [reply, context](bool ok, std::string json_text) {
                             finish_on_main(new PendingReply{reply, context,
                                                             wrap_reply(ok, json_text)});
                           }};
  // On false the callback is not expected to run, so the two references are given back here.
  if (!shell.dispatcher->dispatch(call)) {
    answer_now(reply, context, false, app::not_found_reply(name));
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  }
  return TRUE;
}

}  // namespace

void register_message_handler(DesktopShell& shell, WebKitUserContentManager* manager) {
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "hallowmark",
                                                                         nullptr);
  g_signal_connect(manager, "script-message-with-reply-received::hallowmark",
                   G_CALLBACK(on_message), &shell);
}

}  // namespace hm::shell
