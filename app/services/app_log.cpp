/*
 * Appends timestamped entries to a log under the data folder, and supplies the clock and UTC text
 * that crash reports use too. A write finds and creates the folder, rolls a log that has grown too
 * large, then appends; a step that fails ends it without telling the caller.
 */
#include "app/services/app_log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "app/services/data_folder.hpp"

namespace hm::app {

namespace fs = std::filesystem;

std::optional<fs::path> logs_dir() {
  auto root = data_folder();
  if (!root) return std::nullopt;
  return *root / "logs";
}

std::uint64_t unix_now() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto secs = std::chrono::duration_cast<std::chrono::seconds>(now).count();
  return secs < 0 ? 0 : static_cast<std::uint64_t>(secs);
}

std::string utc_time_text(std::uint64_t s) {
  // Days-to-civil over 400-year eras (Howard Hinnant), all in unsigned arithmetic: s >= 0.
  std::uint64_t days = s / 86'400;
  std::uint64_t sec = s % 86'400;
  // Shifts the count to start at 0000-03-01. With years that begin in March, the leap day falls at
  // the year's end.
  std::uint64_t z = days + 719'468;
  std::uint64_t era = z / 146'097;
  std::uint64_t doe = z - 146'097 * era;
  std::uint64_t yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;
  std::uint64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // `mp` counts months from March as 0, so 10 and 11 are January and February of the next calendar
  // year. For 2000-02-29, z is 730,484, era 4, doe 146,096, yoe 399 and doy 365; mp is then 11,
  // the day 29, the month 2 and the year 399 + 1600 + 1.
  std::uint64_t mp = (5 * doy + 2) / 153;
  std::uint64_t day = doy - (153 * mp + 2) / 5 + 1;
  std::uint64_t month = mp < 10 ? mp + 3 : mp - 9;
  std::uint64_t year = yoe + 400 * era + (month <= 2 ? 1 : 0);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04llu-%02llu-%02llu %02llu:%02llu:%02llu UTC",
                static_cast<unsigned long long>(year), static_cast<unsigned long long>(month),
                static_cast<unsigned long long>(day), static_cast<unsigned long long>(sec / 3600),
                static_cast<unsigned long long>(sec % 3600 / 60),
                static_cast<unsigned long long>(sec % 60));
  return buf;
}

std::string utc_timestamp() { return utc_time_text(unix_now()); }

void write_app_log(std::string_view message) {
  auto dir = logs_dir();
  if (!dir) return;
  std::error_code ec;
  fs::create_directories(*dir, ec);
  if (ec) return;
  fs::path log = *dir / "app.log";
  auto size = fs::file_size(log, ec);
  // A log that does not exist yet sets `ec` and skips the roll. The rename replaces an earlier
  // app.old.log, so one old log is kept.
  if (!ec && size > kLogRollBytes) {
    fs::rename(log, *dir / "app.old.log", ec);
    if (ec) return;
  }
  int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::string entry = "[" + utc_timestamp() + "] ";
  entry.append(message);
  entry.push_back('\n');
  // One append per entry, so concurrent entries never interleave.
  const char* p = entry.data();
  std::size_t left = entry.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ::close(fd);
}

}  // namespace hm::app
