#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/services/app_log.hpp"
#include "app/services/crash_reports.hpp"
#include "app/services/data_folder.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

TEST(CrashFileName, WhichEntriesAreReports) {
  const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
      {"crash-42.txt", 42},       {"crash-42", 42},          {"crash-42.log", 42},
      {"crash-42-x.txt", 42},     {"crash-+7.txt", 7},       {"crash-100-10.txt", 100},
      {"crash-abc.txt", {}},      {"crash-.txt", {}},        {"crash--5.txt", {}},
      {"crash-1.5.txt", {}},      {"crash-+.txt", {}},       {"app.log", {}},
      {"crash-18446744073709551615.txt", 18446744073709551615ull},
      {"crash-18446744073709551616.txt", {}},
  };
  for (const auto& [name, time] : cases) EXPECT_EQ(parse_crash_file_name(name), time) << name;
}

struct CrashFixture : ::testing::Test {
  test::TempDir dir;
  fs::path logs = dir.path() / "logs";
  test::FakePlatform platform{dir.path()};
  Session session;
  void SetUp() override {
    reset_data_folder_for_tests();
    record_data_folder(dir.path());
  }
};

TEST_F(CrashFixture, ListsInTimeThenPathOrder) {
  for (const char* n : {"crash-100.txt", "crash-100-2.txt", "crash-100-10.txt", "crash-100-1.txt",
                        "crash-99.txt"})
    test::write_text(logs / n, "r");
  std::vector<std::string> names;
  for (const auto& e : list_crash_reports(logs)) names.push_back(e.path.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"crash-99.txt", "crash-100-1.txt", "crash-100-10.txt",
                                             "crash-100-2.txt", "crash-100.txt"}));
}

TEST_F(CrashFixture, SameSecondGetsNumberedNamesAndRetentionKeepsTen) {
  // Ten entries named like reports, the oldest a stray log file, and one that is not a report.
  test::write_text(logs / "crash-1.log", "stray");
  for (int i = 2; i <= 10; ++i) test::write_text(logs / ("crash-" + std::to_string(i) + ".txt"), "old");
  test::write_text(logs / "notes.txt", "keep");

  fs::path first = write_crash_report("one");
  EXPECT_FALSE(fs::exists(logs / "crash-1.log"));  // the oldest of eleven went, whatever its kind
  EXPECT_TRUE(fs::exists(logs / "crash-2.txt"));
  EXPECT_TRUE(fs::exists(logs / "notes.txt"));
  EXPECT_EQ(list_crash_reports(logs).size(), 10u);

  fs::path second = write_crash_report("two");
  EXPECT_NE(first, second);
  std::string stem = first.stem().string();
  if (second.stem().string().rfind(stem + "-", 0) != 0) {
    // The clock moved on between the two writes.
    EXPECT_GT(*parse_crash_file_name(second), *parse_crash_file_name(first));
  } else {
    EXPECT_EQ(second.filename().string(), stem + "-1.txt");
  }
  EXPECT_EQ(test::read_text(second), "two");
  EXPECT_FALSE(fs::exists(logs / "crash-2.txt"));
  EXPECT_EQ(list_crash_reports(logs).size(), 10u);
}

TEST_F(CrashFixture, ReportCrashLastCrashAndDismiss) {
  EXPECT_EQ(test::call(session, platform, "last_crash").text, "null");
  auto reported = test::call(session, platform, "report_crash", R"({"message":"","detail":""})");
  ASSERT_TRUE(reported.ok);
  std::string text(json::parse(reported.text).as_string());
  EXPECT_EQ(text.substr(0, 47), "Hallowmark: College Baseball 0.5.1\nUI error: \nW");
  EXPECT_NE(text.find("\nSystem: linux x86_64\n\n\n"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');

  json::value last = json::parse(test::call(session, platform, "last_crash").text);
  EXPECT_EQ(last.at("report").as_string(), text);
  auto t = last.at("time").to_number<std::uint64_t>();

  test::write_text(logs / "acknowledged", std::to_string(t) + "\n");
  EXPECT_EQ(test::call(session, platform, "last_crash").text, "null");
  test::write_text(logs / "acknowledged", std::to_string(t - 1));
  EXPECT_NE(test::call(session, platform, "last_crash").text, "null");
  test::write_text(logs / "acknowledged", "-5");
  EXPECT_NE(test::call(session, platform, "last_crash").text, "null");

  EXPECT_EQ(test::call(session, platform, "dismiss_crash").text, "null");
  EXPECT_EQ(test::call(session, platform, "last_crash").text, "null");
}

TEST(CrashReports, NeedTheDataFolder) {
  reset_data_folder_for_tests();
  test::FakePlatform platform(std::nullopt);
  Session session;
  EXPECT_EQ(test::call(session, platform, "last_crash").text, "null");
  EXPECT_EQ(test::call(session, platform, "dismiss_crash").text, "logs aren't available yet");
  EXPECT_EQ(test::call(session, platform, "report_crash", R"({"message":"m","detail":"d"})").text,
            "logs aren't available yet");
}

}  // namespace
}  // namespace hm::app
