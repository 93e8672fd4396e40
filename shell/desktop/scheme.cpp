/*
 * Answers requests on the custom scheme from within the process. on_scheme_request hands a POST
 * under /invoke/ to the dispatcher once from_game_page accepts it, and looks up any other request
 * among the embedded assets by its path. Both routes end in respond, which builds the stream,
 * status and headers. A command's answer may come from another thread, so serve_invoke holds the
 * request and returns to the main loop before responding.
 */
#include <libsoup/soup.h>

#include <boost/json.hpp>

#include <string>

#include "app/lib/dispatcher.hpp"
#include "shell/common/invoke_reply.hpp"
#include "shell/desktop/desktop_shell.hpp"
#include "shell/desktop/game_origin.hpp"

namespace hm::shell {

namespace {

namespace json = boost::json;

void respond(WebKitURISchemeRequest* request, int status, std::string body,
             std::string_view content_type) {
  // The body moves to the heap because WebKit can still be reading the stream after this function
  // returns.
  auto* owned = new std::string(std::move(body));
  GInputStream* stream = g_memory_input_stream_new_from_data(
      owned->data(), static_cast<gssize>(owned->size()),
      [](gpointer) {});
  // The stream borrows the bytes; free them with the stream.
  g_object_set_data_full(G_OBJECT(stream), "hm-body", owned,
                         [](gpointer p) { delete static_cast<std::string*>(p); });
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(owned->size()));
  // A string_view need not end in a null byte, and the C calls below need one.
  std::string type(content_type);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(status), nullptr);
  // fetch() only sees Content-Type when it is among the headers too.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  // The response takes over the headers, so they are not freed here, unlike the response and
  // stream below.
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

std::string read_body(WebKitURISchemeRequest* request) {
  std::string body;
  GInputStream* in = webkit_uri_scheme_request_get_http_body(request);
  if (in == nullptr) return body;
  char buf[16384];
  gssize n;
  // Reads until 0 (end) or a negative result (error). A body of 40000 bytes, with full reads,
  // arrives as 16384, 16384 and 7232.
  while ((n = g_input_stream_read(in, buf, sizeof buf, nullptr, nullptr)) > 0)
    body.append(buf, static_cast<std::size_t>(n));
  // The getter hands its caller a reference to the stream, so it is released here.
  g_object_unref(in);
  return body;
}

void serve_invoke(DesktopShell& shell, WebKitURISchemeRequest* request, std::string name) {
  // Keeps the request alive until its answer is sent; released after respond, either in the
  // main-loop callback or in the branch for an unknown command.
  g_object_ref(request);
  app::CommandRequest call{std::move(name), parse_call_args(read_body(request)),
                           [request](bool ok, std::string text) {
                             struct Answer {
                               WebKitURISchemeRequest* request;
                               bool ok;
                               std::string text;
                             };
                             auto* a = new Answer{request, ok, std::move(text)};
                             g_main_context_invoke(nullptr, [](gpointer p) -> gboolean {
                               auto* a = static_cast<Answer*>(p);
                               respond(a->request, a->ok ? 200 : 400, std::move(a->text),
                                       "application/json");
                               g_object_unref(a->request);
                               delete a;
                               return G_SOURCE_REMOVE;
                             }, a);
                           }};
  if (!shell.dispatcher->dispatch(call)) {
    // Uses call.name because the parameter was moved from above.
    respond(request, 400, app::not_found_reply(call.name), "application/json");
    g_object_unref(request);
  }
}

// Whether a command request comes from the game's own page: the view that sent it shows
// one, and the request's Origin and Referer, where given, agree.
bool from_game_page(WebKitURISchemeRequest* request) {
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  const gchar* page = view != nullptr ? webkit_web_view_get_uri(view) : nullptr;
  // Without a view or an address the sender can't be shown to be the game's page, so the call is
  // refused.
  if (page == nullptr) return false;
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  // An absent header stays null, which is_game_call accepts; one that is present has to match.
  const char* origin = headers != nullptr ? soup_message_headers_get_one(headers, "Origin") : nullptr;
  const char* referer = headers != nullptr ? soup_message_headers_get_one(headers, "Referer") : nullptr;
  return is_game_call(page, origin, referer);
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto& shell = *static_cast<DesktopShell*>(data);
  std::string path = webkit_uri_scheme_request_get_path(request);
  const gchar* method = webkit_uri_scheme_request_get_http_method(request);
  constexpr std::string_view kInvoke = "/invoke/";
  if (method != nullptr && std::string_view(method) == "POST" && path.rfind(kInvoke, 0) == 0) {
    if (!from_game_page(request)) {
      respond(request, 403, json::serialize(json::string(kForeignCallError)), "application/json");
      return;
    }
    // The command's name is what follows the prefix: "/invoke/app_info" gives "app_info".
    serve_invoke(shell, request, path.substr(kInvoke.size()));
    return;
  }
  if (path.empty() || path == "/") path = "/index.html";
  auto body = app::decode_asset(shell.config, path);
  if (!body) {
    respond(request, 404, "not found", "text/plain");
    return;
  }
  respond(request, 200, std::move(*body), app::content_type_for(path));
}

}  // namespace

// The context keeps a bare pointer to the shell, so the shell has to outlive the requests it
// serves.
void register_asset_scheme(DesktopShell& shell, WebKitWebContext* context) {
  webkit_web_context_register_uri_scheme(context, "hallowmark", on_scheme_request, &shell,
                                         nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "hallowmark");
  // Not CORS-enabled: only the game's own page, of the same origin, fetches from it.
}

}  // namespace hm::shell
