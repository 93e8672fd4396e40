#include "app/saves/refused_saves.hpp"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

#include "app/saves/save_files.hpp"
#include "app/services/files.hpp"

namespace hm::app {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarkSuffix = "-damaged";
constexpr std::string_view kMarkWorkingSuffix = "-damaged-new";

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

// The mark's text: the identity on its first line, the reason after it.
std::string mark_text(const Refusal& refusal) {
  std::ostringstream out;
  out << static_cast<unsigned long long>(refusal.file.device) << ' '
      << static_cast<unsigned long long>(refusal.file.inode) << ' ' << static_cast<long long>(refusal.file.size)
      << ' ' << static_cast<long long>(refusal.file.modified.tv_sec) << ' '
      << static_cast<long long>(refusal.file.modified.tv_nsec) << '\n'
      << refusal.reason;
  return out.str();
}

std::optional<Refusal> parse_mark(const std::string& text) {
  const std::size_t end = text.find('\n');
  if (end == std::string::npos || end + 1 == text.size()) return std::nullopt;
  std::istringstream line(text.substr(0, end));
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long seconds = 0;
  long long nanoseconds = 0;
  if (!(line >> device >> inode >> size >> seconds >> nanoseconds)) return std::nullopt;
  Refusal refusal;
  refusal.file.device = static_cast<dev_t>(device);
  refusal.file.inode = static_cast<ino_t>(inode);
  refusal.file.size = static_cast<off_t>(size);
  refusal.file.modified.tv_sec = static_cast<time_t>(seconds);
  refusal.file.modified.tv_nsec = static_cast<long>(nanoseconds);
  refusal.reason = text.substr(end + 1);
  return refusal;
}

std::optional<Refusal> read_mark(const fs::path& file) {
  const std::optional<std::string> text = read_file_bytes(with_suffix(file, kMarkSuffix));
  if (!text) return std::nullopt;
  return parse_mark(*text);
}

void remove_mark(const fs::path& file) {
  std::error_code ec;
  fs::remove(with_suffix(file, kMarkSuffix), ec);
  fs::remove(with_suffix(file, kMarkWorkingSuffix), ec);
}

std::mutex g_mutex;  // around every mark's writing and removal
std::map<std::string, Refusal> g_unwritten;  // guarded by g_mutex, keyed by path: marks no file holds

}  // namespace

void mark_refused_save(const fs::path& file, std::string reason) {
  const std::optional<FileIdentity> id = identity_of(file);
  std::lock_guard<std::mutex> lock(g_mutex);
  g_unwritten.erase(file.string());
  if (!id) {
    remove_mark(file);
    return;
  }
  Refusal refusal{*id, std::move(reason)};
  try {
    write_file_atomic(with_suffix(file, kMarkSuffix), mark_text(refusal), with_suffix(file, kMarkWorkingSuffix));
  } catch (const fs::filesystem_error&) {
    g_unwritten[file.string()] = std::move(refusal);
  }
}

void clear_refused_save(const fs::path& file) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_unwritten.erase(file.string());
  remove_mark(file);
}

std::optional<std::string> refused_save_reason(const fs::path& file) {
  std::optional<Refusal> refusal;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_unwritten.find(file.string());
    if (it != g_unwritten.end()) refusal = it->second;
  }
  if (!refusal) refusal = read_mark(file);
  if (!refusal || identity_of(file) != refusal->file) return std::nullopt;
  return refusal->reason;
}

void forget_unwritten_refusals() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_unwritten.clear();
}

}  // namespace hm::app
