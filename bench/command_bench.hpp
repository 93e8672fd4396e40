// Running real commands in a benchmark, as the shells do: one call through the command table
// on the benchmark's thread, with a platform on a data folder of its own or on none.
// Header only: each benchmark file is its own program.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <boost/json/parse.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/dispatcher.hpp"
#include "app/lib/platform.hpp"
#include "app/lib/session.hpp"
#include "app/services/data_folder.hpp"

namespace hm::bench {

// Without a folder, a command that asks for the data folder fails.
class BenchPlatform : public app::Platform {
 public:
  BenchPlatform() = default;
  explicit BenchPlatform(std::filesystem::path data) : data_(std::move(data)) {}
  std::filesystem::path app_data_dir() const override {
    if (!data_) throw std::runtime_error("no data folder");
    return *data_;
  }
  void open_path(const std::filesystem::path&) override {}
  void request_exit(int) override {}
  void set_main_fullscreen(bool) override {}

 private:
  std::optional<std::filesystem::path> data_;
};

// A data folder of its own, removed with everything in it.
struct BenchFolder {
  std::filesystem::path path;
  explicit BenchFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    app::reset_data_folder_for_tests();
    app::record_data_folder(path);
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
};

// The reply's text; a failed command stops the benchmark with its error.
inline std::string run(app::Session& session, app::Platform& platform, const std::string& name,
                       const std::string& args = "{}") {
  const app::CommandSpec* spec = app::command_table().find(name);
  if (spec == nullptr) throw std::runtime_error("no command " + name);
  bool ok = false;
  std::string text;
  app::CommandRequest request{name, boost::json::parse(args), [&](bool good, std::string reply) {
                                ok = good;
                                text = std::move(reply);
                              }};
  app::run_command(*spec, request, session, platform);
  if (!ok) throw std::runtime_error(name + ": " + text);
  return text;
}

// run() on a platform without a data folder, for commands on the session's open save.
inline std::string call(app::Session& session, const std::string& name, const std::string& args = "{}") {
  static BenchPlatform platform;
  return run(session, platform, name, args);
}

}  // namespace hm::bench
