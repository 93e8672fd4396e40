#pragma once
#include <functional>

#include "app/lib/platform.hpp"

namespace hm::shell {

// The application handle of the browser bridge: the same data folder as the desktop
// program, the file manager through xdg-open, and no window to make full screen.
class WebPlatform : public app::Platform {
 public:
  explicit WebPlatform(std::function<void(int)> on_exit) : on_exit_(std::move(on_exit)) {}
  std::filesystem::path app_data_dir() const override;
  void open_path(const std::filesystem::path& path) override;
  void request_exit(int code) override;
  void set_main_fullscreen(bool) override {}

 private:
  std::function<void(int)> on_exit_;
};

}  // namespace hm::shell
