#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/services/files.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;

std::size_t entries_in(const fs::path& folder) {
  std::size_t n = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    (void)entry;
    ++n;
  }
  return n;
}

// A link at the target is replaced by the new file, and what it pointed to keeps its bytes.
TEST(WriteFileAtomic, ReplacesALinkAtTheTargetInsteadOfWritingThroughIt) {
  test::TempDir dir;
  fs::create_directories(dir.path() / "data");
  const fs::path outside = dir.path() / "outside.txt";
  const fs::path target = dir.path() / "data" / "settings.json";
  test::write_text(outside, "keep me");
  fs::create_symlink(outside, target);

  write_file_atomic(target, "{}");

  EXPECT_EQ(test::read_text(outside), "keep me");
  EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
  EXPECT_EQ(test::read_text(target), "{}");
  EXPECT_EQ(entries_in(dir.path() / "data"), 1u);
}

// A write that cannot end leaves the target as it was and no working file behind.
TEST(WriteFileAtomic, AFailedWriteLeavesNoWorkingFile) {
  test::TempDir dir;
  const fs::path target = dir.path() / "taken";
  fs::create_directories(target / "inside");
  try {
    write_file_atomic(target, "text");
    ADD_FAILURE() << "renamed over a folder";
  } catch (const fs::filesystem_error& e) {
    EXPECT_TRUE(e.code() == std::errc::is_a_directory || e.code() == std::errc::directory_not_empty) << e.what();
  }
  EXPECT_EQ(entries_in(dir.path()), 1u);
  EXPECT_TRUE(fs::is_directory(target / "inside"));
}

}  // namespace
}  // namespace hm::app
