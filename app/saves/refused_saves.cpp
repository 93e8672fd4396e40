#include "app/saves/refused_saves.hpp"

#include <sys/stat.h>

#include <algorithm>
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
// The working file's name is the save's with this and kWorkingLetters random letters: no
// longer than "-new-journal", so every save id has room for it.
constexpr std::string_view kMarkWorkingStem = "-mark-";
constexpr std::string_view kOldMarkWorkingSuffix = "-damaged-new";
// Far above any mark's identity and reason; a larger file is no mark.
constexpr std::size_t kMarkMaxBytes = 8192;

bool same_time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};  // moves with every write, also one that sets the modification time back

  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && same_time(modified, o.modified) &&
           same_time(changed, o.changed);
  }
};

std::optional<FileIdentity> identity_of(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct Refusal {
  FileIdentity file;
  std::string reason;
};

// The mark's text: the identity on its first line (device, inode, size, modification time
// in seconds and nanoseconds, change time the same way), the reason after it.
std::string mark_text(const Refusal& refusal) {
  std::ostringstream out;
  out << static_cast<unsigned long long>(refusal.file.device) << ' '
      << static_cast<unsigned long long>(refusal.file.inode) << ' ' << static_cast<long long>(refusal.file.size)
      << ' ' << static_cast<long long>(refusal.file.modified.tv_sec) << ' '
      << static_cast<long long>(refusal.file.modified.tv_nsec) << ' '
      << static_cast<long long>(refusal.file.changed.tv_sec) << ' '
      << static_cast<long long>(refusal.file.changed.tv_nsec) << '\n'
      << refusal.reason;
  return out.str();
}

// A mark of an older run without the change time holds nothing: it cannot tell the refused
// file from a sound one copied back over it, and the save's own check finds the damage again.
std::optional<Refusal> parse_mark(const std::string& text) {
  const std::size_t end = text.find('\n');
  if (end == std::string::npos || end + 1 == text.size()) return std::nullopt;
  std::istringstream line(text.substr(0, end));
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long seconds = 0;
  long long nanoseconds = 0;
  long long changed_seconds = 0;
  long long changed_nanoseconds = 0;
  if (!(line >> device >> inode >> size >> seconds >> nanoseconds >> changed_seconds >> changed_nanoseconds))
    return std::nullopt;
  Refusal refusal;
  refusal.file.device = static_cast<dev_t>(device);
  refusal.file.inode = static_cast<ino_t>(inode);
  refusal.file.size = static_cast<off_t>(size);
  refusal.file.modified.tv_sec = static_cast<time_t>(seconds);
  refusal.file.modified.tv_nsec = static_cast<long>(nanoseconds);
  refusal.file.changed.tv_sec = static_cast<time_t>(changed_seconds);
  refusal.file.changed.tv_nsec = static_cast<long>(changed_nanoseconds);
  refusal.reason = text.substr(end + 1);
  return refusal;
}

std::optional<Refusal> read_mark(const fs::path& file) {
  const std::optional<std::string> text = read_small_file(with_suffix(file, kMarkSuffix), kMarkMaxBytes);
  if (!text) return std::nullopt;
  return parse_mark(*text);
}

void remove_mark(const fs::path& file) {
  std::error_code ec;
  fs::remove(with_suffix(file, kMarkSuffix), ec);
  fs::remove(with_suffix(file, kOldMarkWorkingSuffix), ec);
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
  const std::string text = mark_text(refusal);
  // A reason too long for a mark to be read back holds for this run only.
  if (text.size() <= kMarkMaxBytes) {
    try {
      write_file_atomic(with_suffix(file, kMarkSuffix), text, with_suffix(file, kMarkWorkingStem));
      return;
    } catch (const fs::filesystem_error&) {
    }
  }
  g_unwritten[file.string()] = std::move(refusal);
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

bool sweep_mark_working_file(const fs::path& entry) {
  const std::string name = entry.filename().string();
  const std::string save_end = "." + std::string(kSaveExtension);
  const auto ends_with = [&name](std::size_t cut, const std::string& end) {
    return cut > end.size() && name.compare(cut - end.size(), end.size(), end) == 0;
  };
  const auto is_letter = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  };
  bool working = ends_with(name.size(), save_end + std::string(kOldMarkWorkingSuffix));
  if (!working && name.size() > kWorkingLetters) {
    const std::size_t cut = name.size() - kWorkingLetters;
    working = ends_with(cut, save_end + std::string(kMarkWorkingStem)) &&
              std::all_of(name.begin() + static_cast<std::ptrdiff_t>(cut), name.end(), is_letter);
  }
  if (!working) return false;
  // Marks are written whole under the lock, so a working file seen under it is one a
  // writer left behind.
  std::lock_guard<std::mutex> lock(g_mutex);
  std::error_code ec;
  if (fs::symlink_status(entry, ec).type() == fs::file_type::regular) fs::remove(entry, ec);
  return true;
}

void forget_unwritten_refusals() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_unwritten.clear();
}

}  // namespace hm::app
