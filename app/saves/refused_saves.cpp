#include "app/saves/refused_saves.hpp"

#include <sys/stat.h>

#include <map>
#include <mutex>

namespace hm::app {

namespace fs = std::filesystem;

namespace {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

std::optional<FileIdentity> identity_of(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

struct Refusal {
  FileIdentity file;
  std::string reason;
};

std::mutex g_mutex;
std::map<std::string, Refusal> g_refused;  // guarded by g_mutex, keyed by path

}  // namespace

void mark_refused_save(const fs::path& file, std::string reason) {
  const std::optional<FileIdentity> id = identity_of(file);
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!id) {
    g_refused.erase(file.string());
    return;
  }
  g_refused[file.string()] = Refusal{*id, std::move(reason)};
}

void clear_refused_save(const fs::path& file) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_refused.erase(file.string());
}

std::optional<std::string> refused_save_reason(const fs::path& file) {
  std::unique_lock<std::mutex> lock(g_mutex);
  const auto it = g_refused.find(file.string());
  if (it == g_refused.end()) return std::nullopt;
  const Refusal refusal = it->second;
  lock.unlock();
  if (identity_of(file) != refusal.file) return std::nullopt;
  return refusal.reason;
}

}  // namespace hm::app
