/*
 * Checks the text form of UTC times and the app log in logs/app.log under the data folder. The
 * data folder is shared by the whole process, so tests reset it before recording their own; until
 * one is recorded, log lines are dropped.
 */
#include <gtest/gtest.h>

#include <regex>

#include "app/lib/session.hpp"
#include "app/services/app_log.hpp"
#include "app/services/data_folder.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;

TEST(UtcTimeText, CivilDates) {
  // The cases cover the last second of a day, the leap day of 2000, and 2100, which has none: its
  // March 1 follows February 28.
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "1970-01-01 00:00:00 UTC"},
      {86'399, "1970-01-01 23:59:59 UTC"},
      {951'782'400, "2000-02-29 00:00:00 UTC"},
      {1'700'000'000, "2023-11-14 22:13:20 UTC"},
      {4'107'542'400, "2100-03-01 00:00:00 UTC"},
  };
  for (const auto& [t, text] : cases) EXPECT_EQ(utc_time_text(t), text) << t;
}

struct LogFixture : ::testing::Test {
  test::TempDir dir;
  fs::path logs = dir.path() / "logs";
  void SetUp() override {
    reset_data_folder_for_tests();
    record_data_folder(dir.path());
  }
};

TEST_F(LogFixture, RollsOverOnlyPastAMillionBytes) {
  // Exactly 1,000,000 bytes is not yet past the limit, so the line is appended; the next write
  // finds the larger file and rolls it over.
  test::write_text(logs / "app.log", std::string(1'000'000, 'x'));
  write_app_log("kept");
  EXPECT_FALSE(fs::exists(logs / "app.old.log"));
  EXPECT_GT(fs::file_size(logs / "app.log"), 1'000'000u);

  test::write_text(logs / "app.old.log", "older generation");
  write_app_log("fresh");
  // The byte after the million x's opens the "kept" line, which shows that the former app.log
  // replaced the older generation.
  EXPECT_EQ(test::read_text(logs / "app.old.log").substr(1'000'000, 1), "[");
  std::string now = test::read_text(logs / "app.log");
  EXPECT_TRUE(std::regex_match(now, std::regex(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC\] fresh\n)")))
      << now;
}

TEST_F(LogFixture, LogErrorAppendsAUiLineAndKeepsLineBreaks) {
  test::FakePlatform platform(dir.path());
  Session session;
  EXPECT_EQ(test::call(session, platform, "log_error", R"({"message":"x"})").text, "null");
  EXPECT_EQ(test::call(session, platform, "log_error", R"({"message":"a\nb"})").text, "null");
  std::string log = test::read_text(logs / "app.log");
  // The break inside the message is kept as it is, so its second line has no time stamp.
  EXPECT_TRUE(std::regex_match(log, std::regex(R"(\[[^\]]+ UTC\] ui: x\n\[[^\]]+ UTC\] ui: a\nb\n)")))
      << log;
  auto refused = test::call(session, platform, "log_error", "{}");
  EXPECT_EQ(refused.text,
            "invalid args `message` for command `log_error`: command log_error missing required "
            "key message");
}

TEST(AppLog, DropsLinesBeforeTheDataFolderIsKnown) {
  reset_data_folder_for_tests();
  test::TempDir dir;
  write_app_log("lost");
  EXPECT_TRUE(fs::is_empty(dir.path()));
  EXPECT_FALSE(logs_dir().has_value());
}

}  // namespace
}  // namespace hm::app
