#pragma once
#include <string>
#include <vector>

namespace hm::shell {

// Starts a program with an argument vector (never a shell string) and does not wait for
// it. Throws the File error when it cannot be started.
void spawn_detached(const std::vector<std::string>& argv);

// Whether a link may leave the page for the system's handler: http, https, mailto, tel.
bool is_external_link(const std::string& uri);

}  // namespace hm::shell
