/*
 * Runs setup_app against a temporary folder laid out as different kinds of earlier start would
 * leave it, then looks at the files, the recorded data folder and the requests the fake platform
 * received. It covers taking over an earlier folder, leaving an existing one alone, sweeping
 * unfinished files and starting without a folder; copy_dir_recursive is tested directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/lib/platform.hpp"
#include "app/main/setup.hpp"
#include "app/services/data_folder.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;

// `dir` is declared first because the other paths are built from it. None of the three folders
// exists until a test makes it, and the recorded data folder is cleared before each test.
struct SetupFixture : ::testing::Test {
  test::TempDir dir;
  fs::path data = dir.path() / kAppIdentifier;
  fs::path first = dir.path() / kEarlierIdentifiers[0];
  fs::path second = dir.path() / kEarlierIdentifiers[1];
  void SetUp() override { reset_data_folder_for_tests(); }
  std::string log() { return test::read_text(data / "logs" / "app.log"); }
};

TEST_F(SetupFixture, MovesTheSecondEarlierFolderWhenItIsTheOnlyOne) {
  test::write_text(second / "saves" / "a.sqlite", "save");
  test::write_text(second / "settings.json", R"({"fullscreen": true, "reduce_motion": false})");
  test::FakePlatform platform(data);
  setup_app(platform);
  EXPECT_FALSE(fs::exists(second));
  EXPECT_EQ(test::read_text(data / "saves" / "a.sqlite"), "save");
  EXPECT_NE(log().find("] migrated saves from the previous data folder\n"), std::string::npos);
  EXPECT_EQ(data_folder(), data);
  // The request can come only from the settings file that was moved, so the settings must be read
  // after the move.
  EXPECT_EQ(platform.fullscreen_requests, std::vector<bool>{true});  // the moved settings
}

TEST_F(SetupFixture, PrefersTheFirstEarlierFolderAndSkipsFiles) {
  test::write_text(first, "a file, not a folder");
  test::write_text(second / "saves" / "b.sqlite", "b");
  // A folder whose name merely begins with the earlier identifier stands beside the file and must
  // not be taken for it.
  fs::create_directories(first.string() + "-x");
  test::FakePlatform platform(data);
  setup_app(platform);
  EXPECT_TRUE(fs::exists(data / "saves" / "b.sqlite"));
  EXPECT_TRUE(fs::is_regular_file(first));
}

TEST_F(SetupFixture, LeavesAnExistingDataFolderAlone) {
  fs::create_directories(data);
  test::write_text(first / "saves" / "c.sqlite", "c");
  test::FakePlatform platform(data);
  setup_app(platform);
  EXPECT_TRUE(fs::exists(first / "saves" / "c.sqlite"));
  // No log folder appears either, as nothing was migrated.
  EXPECT_FALSE(fs::exists(data / "logs"));
  EXPECT_TRUE(platform.fullscreen_requests.empty());
}

// A creation cut off by a kill leaves its working file, empty or half written; the next
// start removes it and leaves the saves and their side files alone.
TEST_F(SetupFixture, StartingSweepsTheWorkingFilesOfCutOffCreations) {
  for (const char* name : {"cut.sqlite-new", "half.sqlite-new", "half.sqlite-new-wal"}) {
    // The names starting with h get 1 << 20 bytes, one mebibyte, to stand for a half written file;
    // the other stays empty.
    test::write_text(data / "saves" / name, name[0] == 'h' ? std::string(1 << 20, 'p') : std::string());
  }
  test::write_text(data / "saves" / "kept.sqlite", "save");
  test::write_text(data / "saves" / "kept.sqlite-wal", "log");
  test::FakePlatform platform(data);
  setup_app(platform);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(data / "saves")) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"kept.sqlite", "kept.sqlite-wal"}));
}

TEST_F(SetupFixture, WithoutADataFolderNothingIsRecorded) {
  test::FakePlatform platform(std::nullopt);
  setup_app(platform);
  EXPECT_FALSE(data_folder().has_value());
  EXPECT_TRUE(platform.fullscreen_requests.empty());
}

TEST(CopyDirRecursive, CopiesNestedFolders) {
  test::TempDir dir;
  test::write_text(dir.path() / "src" / "a" / "b" / "c.txt", "deep");
  test::write_text(dir.path() / "src" / "top.txt", "top");
  // The result is an error, so false means the copy succeeded and a missing source gives true.
  EXPECT_FALSE(copy_dir_recursive(dir.path() / "src", dir.path() / "dst"));
  EXPECT_EQ(test::read_text(dir.path() / "dst" / "a" / "b" / "c.txt"), "deep");
  EXPECT_EQ(test::read_text(dir.path() / "dst" / "top.txt"), "top");
  EXPECT_TRUE(copy_dir_recursive(dir.path() / "missing", dir.path() / "dst2"));
}

}  // namespace
}  // namespace hm::app
