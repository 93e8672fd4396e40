#include "app/services/data_folder.hpp"

#include <atomic>
#include <memory>

#include "app/lib/frame_reports.hpp"
#include "app/services/app_log.hpp"

namespace hm::app {

namespace {
// Set once and never freed while the process runs, so readers can hold the pointer.
std::atomic<const std::filesystem::path*> g_data_folder{nullptr};
}  // namespace

void record_data_folder(const std::filesystem::path& path) {
  auto fresh = std::make_unique<std::filesystem::path>(path);
  const std::filesystem::path* expected = nullptr;
  if (g_data_folder.compare_exchange_strong(expected, fresh.get())) fresh.release();
  // The frame's error lines go to the log from now on.
  set_log_writer(&write_app_log);
}

std::optional<std::filesystem::path> data_folder() {
  const auto* p = g_data_folder.load();
  if (p == nullptr) return std::nullopt;
  return *p;
}

void reset_data_folder_for_tests() {
  // Leaks the old value on purpose: another thread may still read it.
  g_data_folder.store(nullptr);
}

}  // namespace hm::app
