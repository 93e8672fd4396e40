// Running a command of the real table to its reply, as the shells do, for the benchmarks.
// Header only: each benchmark file is its own program.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/dispatcher.hpp"
#include "app/lib/platform.hpp"
#include "app/lib/session.hpp"

namespace hm::bench {

class BenchPlatform : public app::Platform {
 public:
  std::filesystem::path app_data_dir() const override { throw std::runtime_error("no data folder"); }
  void open_path(const std::filesystem::path&) override {}
  void request_exit(int) override {}
  void set_main_fullscreen(bool) override {}
};

// The reply text, as the shell receives it; throws on an error reply.
inline std::string call(app::Session& session, const std::string& name,
                        const std::string& args = "{}") {
  static BenchPlatform platform;
  const app::CommandSpec* spec = app::command_table().find(name);
  if (spec == nullptr) throw std::runtime_error("no command " + name);
  bool ok = false;
  std::string text;
  app::CommandRequest req{name, boost::json::parse(args), [&](bool good, std::string reply) {
                            ok = good;
                            text = std::move(reply);
                          }};
  app::run_command(*spec, req, session, platform);
  if (!ok) throw std::runtime_error(name + ": " + text);
  return text;
}

}  // namespace hm::bench
