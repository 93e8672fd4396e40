// The Host header a loopback server answers to, the usual guard against a name that an
// attacker rebinds to 127.0.0.1 (DNS rebinding): the page's own origin only.
#pragma once

#include <string>
#include <string_view>

namespace hm::shell {

// True for "127.0.0.1:<port>" and "localhost:<port>" (the name in any case).
inline bool is_loopback_host(std::string_view host, int port) {
  const std::string suffix = ":" + std::to_string(port);
  if (host.size() <= suffix.size() || host.substr(host.size() - suffix.size()) != suffix) return false;
  const std::string_view name = host.substr(0, host.size() - suffix.size());
  if (name == "127.0.0.1") return true;
  constexpr std::string_view kLocalhost = "localhost";
  if (name.size() != kLocalhost.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] + 32) : name[i];
    if (c != kLocalhost[i]) return false;
  }
  return true;
}

}  // namespace hm::shell
