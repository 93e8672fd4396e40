// Saves that open_save refused as damaged during this run, or that were found damaged while
// open (app/saves/save_damage.hpp). The list shows them as damaged, and open_save refuses
// them, without looking into every file; a mark holds only while the file is the one that was
// refused (same device, inode, size and modification time), so a file put back or
// replaced is read afresh.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace hm::app {

void mark_refused_save(const std::filesystem::path& file, std::string reason);
// After a good open, a delete or a new save at the path.
void clear_refused_save(const std::filesystem::path& file);
// The reason the file was refused, while it is still that file.
std::optional<std::string> refused_save_reason(const std::filesystem::path& file);

}  // namespace hm::app
