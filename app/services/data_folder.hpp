#pragma once
#include <filesystem>
#include <optional>

namespace hm::app {

// The process-wide data folder, recorded once by setup_app; later attempts keep the first
// value. Readers see either nothing or the final path.
void record_data_folder(const std::filesystem::path& path);
std::optional<std::filesystem::path> data_folder();

// Tests only: forget the recorded folder so each case starts afresh.
void reset_data_folder_for_tests();

}  // namespace hm::app
