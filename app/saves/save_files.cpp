#include "app/saves/save_files.hpp"

#include <string>
#include <system_error>

#include "app/lib/app_error.hpp"
#include "app/lib/platform.hpp"
#include "engine/panic.hpp"

namespace hm::app {

namespace fs = std::filesystem;

fs::path saves_dir(const Platform& platform) { return platform.app_data_dir() / "saves"; }

bool is_plain_save_id(std::string_view id) {
  if (id.empty() || id == "." || id == "..") return false;
  return id.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

fs::path save_file_path(const fs::path& folder, std::string_view id) {
  HM_ASSERT(is_plain_save_id(id), "save ids are checked before they name a file");
  return folder / (std::string(id) + "." + std::string(kSaveExtension));
}

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

void remove_side_file(const fs::path& file, std::string_view suffix) {
  std::error_code ec;
  fs::remove(with_suffix(file, suffix), ec);
  if (ec && ec != std::errc::no_such_file_or_directory) throw AppError::file(ec.message());
}

void refuse_special_file(const fs::path& file) {
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  if (ec) throw AppError::file(ec.message());
  switch (st.type()) {
    case fs::file_type::fifo:
    case fs::file_type::socket:
    case fs::file_type::block:
    case fs::file_type::character:
      throw AppError::damaged("not a regular file");
    default:
      return;
  }
}

void discard_save_files(const fs::path& file) noexcept {
  std::error_code ec;
  fs::remove(file, ec);
  fs::remove(with_suffix(file, "-wal"), ec);
  fs::remove(with_suffix(file, "-shm"), ec);
}

}  // namespace hm::app
