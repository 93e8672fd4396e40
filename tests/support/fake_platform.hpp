#pragma once
#include <filesystem>
#include <optional>
#include <vector>

#include "app/lib/app_error.hpp"
#include "app/lib/platform.hpp"

namespace hm::test {

// An application handle for tests: a chosen data folder (or none), and a record of what
// commands asked of the shell.
class FakePlatform : public app::Platform {
 public:
  explicit FakePlatform(std::optional<std::filesystem::path> data) : data_(std::move(data)) {}

  std::filesystem::path app_data_dir() const override {
    if (!data_) throw app::AppError::file("unknown path");
    return *data_;
  }
  void open_path(const std::filesystem::path& p) override { opened.push_back(p); }
  void request_exit(int code) override { exit_codes.push_back(code); }
  void set_main_fullscreen(bool on) override { fullscreen_requests.push_back(on); }

  std::vector<std::filesystem::path> opened;
  std::vector<int> exit_codes;
  std::vector<bool> fullscreen_requests;

 private:
  std::optional<std::filesystem::path> data_;
};

}  // namespace hm::test
