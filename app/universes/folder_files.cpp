#include "app/universes/folder_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/lib/app_error.hpp"
#include "app/services/files.hpp"

namespace hm::app {

namespace fs = std::filesystem;

namespace {

std::string os_error(int err) { return std::error_code(err, std::generic_category()).message(); }

}  // namespace

std::variant<std::string, std::string> read_utf8_file(const fs::path& path) {
  using Result = std::variant<std::string, std::string>;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Result(std::in_place_index<1>, os_error(errno));
  std::string text;
  char buf[65536];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return Result(std::in_place_index<1>, os_error(err));
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!is_valid_utf8(text)) return Result(std::in_place_index<1>, "stream did not contain valid UTF-8");
  return Result(std::in_place_index<0>, std::move(text));
}

bool path_exists(const fs::path& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  return !ec && fs::exists(st);
}

bool name_taken(const fs::path& path) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  // Any failure but "no such entry" (a name too long, a folder that cannot be searched) is
  // no answer to the question, and no other name of the same folder would fare better.
  if (ec && ec != std::errc::no_such_file_or_directory) throw AppError::file(ec.message());
  return st.type() != fs::file_type::not_found;
}

}  // namespace hm::app
