#include "app/services/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>

namespace hm::app {

namespace fs = std::filesystem;

namespace {

// Creates the working file, new and empty, under the stem and kWorkingLetters random letters
// (mkostemp's exclusive create, which never opens a name that is taken, a link included);
// answers its descriptor and sets `working` to its name.
int create_working_file(const fs::path& stem, fs::path& working) {
  std::string name = stem.string() + std::string(kWorkingLetters, 'X');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw fs::filesystem_error("open", fs::path(name), std::error_code(errno, std::generic_category()));
  working = name;
  if (::fchmod(fd, 0644) != 0) {
    std::error_code ec(errno, std::generic_category());
    ::close(fd);
    ::unlink(working.c_str());
    throw fs::filesystem_error("open", working, ec);
  }
  return fd;
}

}  // namespace

void write_file_atomic(const fs::path& target, std::string_view text) {
  fs::path stem = target;
  stem += ".tmp-";
  write_file_atomic(target, text, stem);
}

void write_file_atomic(const fs::path& target, std::string_view text, const fs::path& working_stem) {
  fs::path tmp;
  const int fd = create_working_file(working_stem, tmp);
  // The first error of the write, the sync or the close; the working file goes with it.
  int failed = 0;
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0 && failed == 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno != EINTR) failed = errno;
      continue;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (failed == 0 && ::fsync(fd) != 0) failed = errno;
  if (::close(fd) != 0 && failed == 0) failed = errno;
  if (failed != 0) {
    ::unlink(tmp.c_str());
    throw fs::filesystem_error("write", tmp, std::error_code(failed, std::generic_category()));
  }
  // rename() replaces whatever is at the target, a link included, without following it.
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    ::unlink(tmp.c_str());
    throw fs::filesystem_error("rename", tmp, target, ec);
  }
}

std::optional<std::string> read_file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

std::optional<std::string> read_small_file(const fs::path& path, std::size_t max_bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) <= max_bytes) {
    // One byte more than allowed tells a file that grew since the fstat.
    std::string buffer(max_bytes + 1, '\0');
    std::size_t got = 0;
    bool failed = false;
    while (got < buffer.size()) {
      const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failed = true;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (!failed && got <= max_bytes) {
      buffer.resize(got);
      bytes = std::move(buffer);
    }
  }
  ::close(fd);
  return bytes;
}

bool is_valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

}  // namespace hm::app
