/*
 * Covers crash reports from file name to command: which files count as reports, their order, how
 * many are kept, and how an oversized text is cut. Reports live as files in the logs folder, and
 * the time in the file name drives both the listing and the removal of the oldest. The last_crash
 * command compares that time with the one in the acknowledged file, so a dismissed report is not
 * shown again. Most tests share a fixture that records a temporary data folder first.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/services/app_log.hpp"
#include "app/services/crash_reports.hpp"
#include "app/services/data_folder.hpp"
#include "app/services/files.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

TEST(CrashFileName, WhichEntriesAreReports) {
  // The time is the text after "crash-" up to the next dash, once the extension is removed. That
  // is why "1.5" fails as a number, "crash--5" has an empty time, and any extension will do. A
  // leading plus is accepted; the largest 64-bit number still fits and one more is refused.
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
  // Reports of the same second are ordered by path as text, not by their number: "-10" comes
  // before "-2", and "crash-100.txt" comes last because a dash sorts before a dot.
  EXPECT_EQ(names, (std::vector<std::string>{"crash-99.txt", "crash-100-1.txt", "crash-100-10.txt",
                                             "crash-100-2.txt", "crash-100.txt"}));
}

TEST_F(CrashFixture, SameSecondGetsNumberedNamesAndRetentionKeepsTen) {
  // Ten entries named like reports, the oldest a stray log file, and one that is not a report.
  test::write_text(logs / "crash-1.log", "stray");
  // With crash-1.log these nine files make ten reports, so the next write has to remove one.
  // notes.txt does not count and is never up for removal.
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
  // Tells whether the second name is the first one plus a dash, which happens when both writes
  // fall in the same second.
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
  // An empty message still leaves its "UI error: " label, with the space after it.
  EXPECT_EQ(text.substr(0, 47), "Hallowmark: College Baseball 0.5.1\nUI error: \nW");
  EXPECT_NE(text.find("\nSystem: linux x86_64\n\n\n"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');

  json::value last = json::parse(test::call(session, platform, "last_crash").text);
  EXPECT_EQ(last.at("report").as_string(), text);
  // Read back from the answer, because the test cannot know in which second the report was
  // written.
  auto t = last.at("time").to_number<std::uint64_t>();

  // The report is hidden when the acknowledged time equals its own, here with a line break after
  // the number. One second less shows it again, and so does text that is no valid time, so a
  // damaged file does not hide a crash.
  test::write_text(logs / "acknowledged", std::to_string(t) + "\n");
  EXPECT_EQ(test::call(session, platform, "last_crash").text, "null");
  test::write_text(logs / "acknowledged", std::to_string(t - 1));
  EXPECT_NE(test::call(session, platform, "last_crash").text, "null");
  test::write_text(logs / "acknowledged", "-5");
  EXPECT_NE(test::call(session, platform, "last_crash").text, "null");

  EXPECT_EQ(test::call(session, platform, "dismiss_crash").text, "null");
  EXPECT_EQ(test::call(session, platform, "last_crash").text, "null");
}

// A report past the cap keeps where the failure is named and the end of its detail, where
// a panic's stack trace is, cut between lines and never inside a character; it says so.
TEST_F(CrashFixture, AnOversizedReportIsCutToItsHeadAndItsStackTrace) {
  std::string frames;
  // The 200 lines come to less than 4 KB, far below the cap, so they can be expected to survive
  // whole.
  for (int i = 0; i < 200; ++i) frames += " " + std::to_string(i) + "# hm::frame_" + std::to_string(i) + "\n";
  // The accented letter takes two bytes in UTF-8, so a cut at a careless place would leave half of
  // it.
  const std::string filler_line = std::string(100, 'x') + "\u00e9\n";
  std::string filler;
  while (filler.size() < (10u << 20)) filler += filler_line;
  std::string one_line;
  // 10 MiB without a single line break, so this text offers no place to cut between lines and the
  // cut has to respect characters.
  for (std::size_t i = 0; i < (5u << 20); ++i) one_line += "\u00e9";
  struct Case {
    const char* name;
    std::string message;
    std::string detail;
    std::vector<std::string> kept;
  };
  // Each case is too long in another part: a detail of many lines, a detail of one line, and the
  // message. The kept texts come from both ends, the naming lines at the head and the frames at
  // the tail.
  const Case cases[] = {
      {"a huge detail", "boom", "Thread: worker\nAt: a.cpp:1\n\n" + filler + frames,
       {"Panic: boom\n", "Thread: worker\nAt: a.cpp:1\n", frames}},
      {"a detail of one endless line", "boom", "Thread: worker\n" + one_line + frames,
       {"Thread: worker\n", frames}},
      {"a huge message", std::string(10u << 20, 'm'), "Thread: worker\n\n" + frames,
       {"Panic: mmmm", "\nThread: worker\n\n" + frames}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = build_crash_report("Panic", c.message, c.detail);
    // The limit is 71,680 bytes, while the inputs run to 10 MiB and more.
    EXPECT_LT(text.size(), 70u << 10);
    for (const std::string& part : c.kept) EXPECT_NE(text.find(part), std::string::npos) << part.substr(0, 40);
    EXPECT_NE(text.find(" bytes cut from this report]"), std::string::npos);
    EXPECT_TRUE(is_valid_utf8(text)) << "cut inside a character";
  }

  // A short report is whole, and what the command writes is what it answers.
  const std::string whole = build_crash_report("Panic", "boom", "Thread: worker\n\n" + frames);
  EXPECT_EQ(whole.find("bytes cut"), std::string::npos);
  // The same kind of oversized detail, now through the command, so the text also has to pass
  // through JSON and the file unharmed.
  json::object args{{"message", "render failed"}, {"detail", filler + frames}};
  const test::Answer a = test::call(session, platform, "report_crash", json::serialize(args));
  ASSERT_TRUE(a.ok);
  const std::string answered(json::parse(a.text).as_string());
  EXPECT_LT(answered.size(), 70u << 10);
  EXPECT_TRUE(is_valid_utf8(answered));
  const std::vector<CrashReportEntry> reports = list_crash_reports(logs);
  // Exactly one file: the build_crash_report calls above only return text, and the command is what
  // writes.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(test::read_text(reports[0].path), answered);
}

TEST(CrashReports, NeedTheDataFolder) {
  // The folder outlasts a test, so one recorded earlier has to be cleared first.
  reset_data_folder_for_tests();
  test::FakePlatform platform(std::nullopt);
  Session session;
  // Without a folder there is simply no last crash to show, while the two commands that have to
  // write refuse.
  EXPECT_EQ(test::call(session, platform, "last_crash").text, "null");
  EXPECT_EQ(test::call(session, platform, "dismiss_crash").text, "logs aren't available yet");
  EXPECT_EQ(test::call(session, platform, "report_crash", R"({"message":"m","detail":"d"})").text,
            "logs aren't available yet");
}

}  // namespace
}  // namespace hm::app
