/*
 * Sends commands through the test call helper to a fake platform, which records opened folders and
 * exit codes for the tests to read back. Each test makes its own platform and Session, so no state
 * passes between them.
 */
#include <gtest/gtest.h>

#include "app/lib/session.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;

TEST(AppCommands, AppInfoAnswersTheVersion) {
  test::FakePlatform platform(std::nullopt);
  Session session;
  EXPECT_EQ(test::call(session, platform, "app_info", "null").text,
            R"({"version":"0.5.1","steam":false})");
}

TEST(AppCommands, OpenFolderCreatesAndRevealsOnlyKnownKinds) {
  test::TempDir dir;
  fs::path data = dir.path() / "gone";  // the user deleted the whole data folder
  test::FakePlatform platform(data);
  Session session;
  EXPECT_EQ(test::call(session, platform, "open_folder", R"({"kind":"logs"})").text, "null");
  EXPECT_TRUE(fs::is_directory(data / "logs"));
  ASSERT_EQ(platform.opened.size(), 1u);
  EXPECT_EQ(platform.opened[0], data / "logs");

  // Near misses in case, spacing and spelling, an empty kind and a parent path all get the same
  // refusal, so a kind must match exactly.
  for (const char* kind : {"Saves", " saves", "save", "", "../logs"}) {
    std::string args = std::string(R"({"kind":")") + kind + "\"}";
    EXPECT_EQ(test::call(session, platform, "open_folder", args).text, "no such folder") << kind;
  }
  EXPECT_FALSE(fs::exists(data / "saves"));

  // The kind is unknown here too, yet the path error is answered: a missing data folder is
  // reported ahead of a bad kind.
  test::FakePlatform nowhere(std::nullopt);
  EXPECT_EQ(test::call(session, nowhere, "open_folder", R"({"kind":"nope"})").text,
            "file error: unknown path");
}

TEST(AppCommands, QuitAsksForExitCodeZero) {
  test::FakePlatform platform(std::nullopt);
  Session session;
  EXPECT_EQ(test::call(session, platform, "quit_app").text, "null");
  EXPECT_EQ(platform.exit_codes, std::vector<int>{0});
}

}  // namespace
}  // namespace hm::app
