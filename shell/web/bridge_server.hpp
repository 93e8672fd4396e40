// The bridge's HTTP server: cpp-httplib's, with a connection loop of its own so that a
// handler can end the connection after its reply. A request refused before its body is
// read leaves that body unread on the socket; reading on would take it for the next
// request, so the connection is closed instead.
#pragma once

#include <httplib.h>

namespace hm::shell {

class BridgeServer : public httplib::Server {
 public:
  // Called from a handler: the connection closes once this request's reply is written.
  static void close_after_reply();

 private:
  bool process_and_close_socket(socket_t sock) override;
};

}  // namespace hm::shell
