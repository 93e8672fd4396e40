// hallowmark-web: serves the embedded UI and the commands on 127.0.0.1 only, for a real
// browser. Prints "http://127.0.0.1:<port>/?token=<token>" and serves until SIGTERM/SIGINT.
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <future>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "app/lib/command_table.hpp"
#include "app/lib/dispatcher.hpp"
#include "app/lib/session.hpp"
#include "app/main/setup.hpp"
#include "app/services/panic_hook.hpp"
#include "shell/common/invoke_reply.hpp"
#include "shell/common/run_config.hpp"
#include "shell/web/bridge_server.hpp"
#include "shell/web/connection_threads.hpp"
#include "shell/web/loopback_host.hpp"
#include "shell/web/web_platform.hpp"

namespace {

// The largest body a call may carry: an import of three 4 MiB files, each of whose bytes
// may take two in JSON, with room to spare.
constexpr std::size_t kMaxCallBytes = 64u << 20;
// Connections served at once; a browser opens a handful per page.
constexpr std::size_t kMaxConnections = 256;

std::string random_token() {
  std::random_device rd;
  std::string t;
  const char* hex = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) t.push_back(hex[rd() % 16]);
  return t;
}

int parse_port(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--port" && i + 1 < argc) return std::stoi(argv[++i]);
    if (a.rfind("--port=", 0) == 0) return std::stoi(a.substr(7));
    std::cerr << "usage: hallowmark-web [--port N]\n";
    std::exit(2);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace hm;
  int port = parse_port(argc, argv);
  app::mark_main_thread();
  app::AppConfiguration config = shell::build_configuration_on_thread();

  // Signals are taken by one waiting thread; every other thread blocks them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  shell::BridgeServer server;
  std::atomic<int> exit_code{0};
  shell::WebPlatform platform([&](int code) {
    exit_code = code;
    std::thread([&server] { server.stop(); }).detach();
  });
  app::setup_app(platform);
  app::Session session;
  app::Dispatcher dispatcher(app::command_table(), session, platform);
  const std::string token = random_token();

  server.new_task_queue = [] { return new shell::ConnectionThreads(kMaxConnections); };
  server.set_payload_max_length(kMaxCallBytes);
  int bound = 0;
  // Runs once the headers are in, before any of the body is read: a request for another
  // host (a name rebound to the loopback), a call without the token or with a body past
  // the cap is answered at once and its connection closed, its body left unread.
  server.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response& res) {
    using Outcome = httplib::Server::HandlerResponse;
    if (!shell::is_loopback_host(req.get_header_value("Host"), bound)) {
      res.status = 403;
      res.set_content("\"forbidden\"", "application/json");
    } else if (req.path.rfind("/invoke/", 0) != 0) {
      return Outcome::Unhandled;
    } else if (req.get_header_value("X-Hallowmark-Token") != token) {
      res.status = 403;
      res.set_content("\"forbidden\"", "application/json");
    } else if (req.get_header_value<std::uint64_t>("Content-Length") > kMaxCallBytes) {
      res.status = 413;
      res.set_content("\"request too large\"", "application/json");
    } else {
      return Outcome::Unhandled;
    }
    res.set_header("Connection", "close");
    shell::BridgeServer::close_after_reply();
    return Outcome::Handled;
  });

  // The body is taken as it arrives and counted, so a chunked body, which names no length
  // ahead, is cut off at the cap as well.
  server.Post(R"(/invoke/([^/]*))", [&](const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& read_body) {
    std::string body;
    bool too_large = false;
    const bool complete = read_body([&](const char* data, std::size_t size) {
      if (size > kMaxCallBytes - body.size()) {
        too_large = true;
        return false;
      }
      body.append(data, size);
      return true;
    });
    if (!complete) {
      res.status = too_large ? 413 : 400;
      res.set_content(too_large ? "\"request too large\"" : "\"unreadable request\"", "application/json");
      res.set_header("Connection", "close");
      shell::BridgeServer::close_after_reply();
      return;
    }
    std::promise<std::pair<bool, std::string>> answer;
    app::CommandRequest call{req.matches[1], shell::parse_call_args(body),
                             [&answer](bool ok, std::string text) {
                               answer.set_value({ok, std::move(text)});
                             }};
    auto reply = answer.get_future();
    if (!dispatcher.dispatch(call)) {
      res.status = 400;
      res.set_content(app::not_found_reply(call.name), "application/json");
      return;
    }
    auto [ok, text] = reply.get();
    res.status = ok ? 200 : 400;
    // Given with its charset, the reply is left uncompressed: the library compresses plain
    // "application/json" with Brotli at its slowest setting, which takes longer on a large
    // reply than the loopback saves. The text is moved in, not copied (set_content copies).
    res.body = std::move(text);
    res.set_header("Content-Type", "application/json; charset=utf-8");
  });

  server.Get(R"(/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
    std::string path = req.path == "/" ? "/index.html" : req.path;
    auto body = app::decode_asset(config, path);
    if (!body) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    res.set_header("Cache-Control", "no-store");
    res.set_content(std::move(*body), std::string(app::content_type_for(path)));
  });

  bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : port;
  if (port != 0 && !server.bind_to_port("127.0.0.1", port)) {
    std::cerr << "hallowmark-web: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  if (bound < 0) {
    std::cerr << "hallowmark-web: cannot listen on 127.0.0.1\n";
    return 1;
  }
  std::thread waiter([&] {
    int sig = 0;
    sigwait(&stop_signals, &sig);
    server.stop();
  });
  waiter.detach();
  std::cout << "http://127.0.0.1:" << bound << "/?token=" << token << std::endl;
  server.listen_after_bind();
  dispatcher.join();
  return exit_code;
}
