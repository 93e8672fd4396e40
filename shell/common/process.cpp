/*
 * Launches programs without a shell and sorts links by their scheme.
 */
#include "shell/common/process.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "app/lib/app_error.hpp"

extern char** environ;

namespace hm::shell {

void spawn_detached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // These pointers borrow from argv, which outlives the call. argv needs at least the program
  // name, because args[0] is what gets started.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  // posix_spawnp returns the error number itself, so rc is used, not errno.
  if (rc != 0) throw app::AppError::file(std::strerror(rc));
  // Reap it in the background so it never lingers as a zombie.
  signal(SIGCHLD, SIG_IGN);
}

bool is_external_link(const std::string& uri) {
  auto colon = uri.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = uri.substr(0, colon);
  // Lowercased so that "HTTPS:" matches as well.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), ::tolower);
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

}  // namespace hm::shell
