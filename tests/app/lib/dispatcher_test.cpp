/*
 * Drives the command layer both through a Dispatcher, whose answers come back as futures, and
 * through test::call with the fixture's own table. The fixture registers small commands that
 * succeed, panic, throw or work inside with_open_save, and the tests check their answers, crash
 * reports, log lines and overlap. Commands on a save need open_memory_save first, or they answer
 * that no save is open. Tests with extra commands add them to the table before anything is sent.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <boost/json.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "app/lib/command_table.hpp"
#include "app/lib/dispatcher.hpp"
#include "app/lib/save_health.hpp"
#include "app/lib/session.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/services/crash_reports.hpp"
#include "app/services/data_folder.hpp"
#include "app/services/panic_hook.hpp"
#include "engine/panic.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using namespace std::chrono_literals;

// Member order matters: platform is built from dir's path, so dir must come first.
struct Fixture : ::testing::Test {
  test::TempDir dir;
  test::FakePlatform platform{dir.path()};
  Session session;
  CommandTable table;
  std::atomic<int> in_save_work{0};
  std::atomic<int> max_overlap{0};

  void SetUp() override {
    // The recorded data folder outlives a single test, so it is reset before this test's own
    // folder is recorded; reports and logs are then looked for under dir.
    reset_data_folder_for_tests();
    record_data_folder(dir.path());
    install_panic_hook();
    table.add({"quick", false, CommandThread::Pool, [](CommandCall&) { return json::value(1); }});
    table.add({"boom", false, CommandThread::Pool,
               [](CommandCall&) -> json::value { HM_PANIC("the bases are overfull"); }});
    table.add({"vector_at", false, CommandThread::Pool, [](CommandCall&) -> json::value {
                 std::vector<int> v;
                 // The vector is empty, so at(3) throws std::out_of_range, a standard exception
                 // that is neither a panic nor an AppError.
                 return v.at(3);
               }});
    table.add({"on_save", true, CommandThread::Pool, [this](CommandCall& c) {
                 auto ms = c.args.optional_i64("ms").value_or(0);
                 return with_open_save(c.session, [&](OpenSave&) {
                   int now = ++in_save_work;
                   int prev = max_overlap.load();
                   // Raises the maximum without losing another thread's higher value: a failed
                   // exchange reloads prev, and the loop ends once now is no longer above it. With
                   // two bodies inside at once, the second sees now as 2 and stores 2, which a
                   // late 1 can't overwrite.
                   while (now > prev && !max_overlap.compare_exchange_weak(prev, now)) {
                   }
                   std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                   --in_save_work;
                   return json::value(nullptr);
                 });
               }});
    table.add({"bad_sql", true, CommandThread::Pool, [](CommandCall& c) {
                 return with_open_save(c.session, [](OpenSave& s) -> json::value {
                   // The in-memory save has no tables, so this statement makes SQLite itself fail.
                   s.conn->exec("SELECT * FROM nowhere");
                   return nullptr;
                 });
               }});
    table.add({"refuse", true, CommandThread::Pool, [](CommandCall& c) {
                 return with_open_save(c.session, [](OpenSave&) -> json::value {
                   throw AppError::fixed("choose a program first");
                 });
               }});
  }

  void add_text_commands() {
    // The usual handler is null and the last one returns finished text in its place.
    table.add({"text", false, CommandThread::Pool, nullptr, CommandAccess::Write,
               [](CommandCall&) { return std::string(R"([{"a":1},{"b":2.0}])"); }});
    table.add({"text_refuse", true, CommandThread::Pool, nullptr, CommandAccess::Write, [](CommandCall& c) {
                 return with_open_save(c.session, [](OpenSave&) -> std::string {
                   throw AppError::fixed("choose a program first");
                 });
               }});
  }

  void open_memory_save() {
    session.open = OpenSave{"test", std::make_unique<SQLite::Database>(":memory:",
                                                                       SQLite::OPEN_READWRITE),
                            {}};
  }

  // Sends a command and returns a future for its answer. The promise is shared so that the
  // callback can be copied and still reach it after this function has returned. Success text is
  // passed on as it came; a failure arrives as a JSON string and is unwrapped to the bare message.
  std::future<test::Answer> send(Dispatcher& d, const std::string& name, std::string args = "{}") {
    auto p = std::make_shared<std::promise<test::Answer>>();
    CommandRequest req{name, json::parse(args), [p](bool ok, std::string text) {
                         p->set_value({ok, ok ? text : std::string(json::parse(text).as_string())});
                       }};
    EXPECT_TRUE(d.dispatch(req)) << name;
    return p->get_future();
  }
};

TEST_F(Fixture, MatchesNamesExactly) {
  Dispatcher d(table, session, platform, 2);
  for (const char* name : {"", "Quick", " quick", "quick ", "quic", "quickk"}) {
    SCOPED_TRACE(name);
    // An unknown name must be turned down by the return value alone, so the callback fails the
    // test if it is ever called.
    CommandRequest req{name, json::object(), [](bool, std::string) { FAIL(); }};
    EXPECT_FALSE(d.dispatch(req));
  }
  EXPECT_EQ(not_found_reply(""), "\"Command  not found\"");
  EXPECT_EQ(not_found_reply("nope"), "\"Command nope not found\"");
  EXPECT_EQ(send(d, "quick").get().text, "1");
}

TEST_F(Fixture, ACommandThatWritesItsOwnTextIsAnsweredWithItAndRefusesAsAnyOther) {
  add_text_commands();
  open_memory_save();
  Dispatcher d(table, session, platform, 2);
  const test::Answer text = send(d, "text").get();
  EXPECT_TRUE(text.ok);
  // Boost.JSON would write 2.0 as 2E0, so an exact match shows the text was not parsed and written
  // again on the way.
  EXPECT_EQ(text.text, R"([{"a":1},{"b":2.0}])");
  const test::Answer refused = send(d, "text_refuse").get();
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.text, "choose a program first");
}

TEST_F(Fixture, APanicWritesACrashReportAnswersAndTheNextCommandWorks) {
  Dispatcher d(table, session, platform, 2);
  auto a = send(d, "boom").get();
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "internal error: a crash report was written");
  auto reports = list_crash_reports(dir.path() / "logs");
  ASSERT_EQ(reports.size(), 1u);
  std::string text = test::read_text(reports[0].path);
  EXPECT_NE(text.find("Panic: the bases are overfull\n"), std::string::npos);
  // The report names the dispatcher's worker thread, and the source file is the one where HM_PANIC
  // stands, not the place that caught it.
  EXPECT_NE(text.find("Thread: worker\nAt: "), std::string::npos);
  EXPECT_NE(text.find("dispatcher_test.cpp:"), std::string::npos);
  EXPECT_NE(text.find("0# "), std::string::npos);  // a stack trace follows
  EXPECT_EQ(send(d, "quick").get().text, "1");

  // A standard-library exception is an internal error too.
  EXPECT_EQ(send(d, "vector_at").get().text, "internal error: a crash report was written");
  // The second fault adds a report of its own and leaves the first in place.
  EXPECT_EQ(list_crash_reports(dir.path() / "logs").size(), 2u);
}

TEST_F(Fixture, SaveCommandsRunOneAtATimeWhileOthersAnswerAtOnce) {
  open_memory_save();
  Dispatcher d(table, session, platform, 4);
  auto slow1 = send(d, "on_save", R"({"ms":300})");
  auto slow2 = send(d, "on_save", R"({"ms":300})");
  // Gives the slow commands time to start. One then has about 250 ms of its sleep left, so a quick
  // command that had to wait for it would overrun the 200 ms limit below.
  std::this_thread::sleep_for(50ms);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(send(d, "quick").get().text, "1");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms);
  slow1.get();
  slow2.get();
  // Both slow commands have answered by now, so a maximum of 1 means their bodies never ran
  // together.
  EXPECT_EQ(max_overlap.load(), 1);
}

// Work on a thread of its own asks for a trim: it comes once no command has run for a
// moment, never while one runs.
TEST_F(Fixture, ATrimAskedForComesOnceTheCommandsPause) {
  std::promise<void> release;
  // A shared future can be copied into the handler, and the held command stays running until
  // release is set.
  std::shared_future<void> released = release.get_future().share();
  table.add({"held", false, CommandThread::Pool, [released](CommandCall&) {
               released.wait();
               return json::value(nullptr);
             }});
  Dispatcher d(table, session, platform, 2);
  // Polls until the count passes its earlier value or the time is up. The count is compared with a
  // value read just before, since trims from earlier work may already be in it.
  auto trimmed_after = [](std::uint64_t before, std::chrono::milliseconds most) {
    const auto until = std::chrono::steady_clock::now() + most;
    while (idle_trims_done() == before && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
    return idle_trims_done() > before;
  };

  std::uint64_t before = idle_trims_done();
  trim_when_idle();
  EXPECT_FALSE(trimmed_after(before, 100ms));  // not at once: the commands might go on
  EXPECT_TRUE(trimmed_after(before, 3000ms));

  auto held = send(d, "held");
  // Lets the held command start, so the trim is asked for while one is running.
  std::this_thread::sleep_for(20ms);
  before = idle_trims_done();
  trim_when_idle();
  EXPECT_FALSE(trimmed_after(before, 600ms));
  release.set_value();
  EXPECT_EQ(held.get().text, "null");
  // No second request is made: the one asked for during the held command must wait and still be
  // carried out after it.
  EXPECT_TRUE(trimmed_after(before, 3000ms));
}

TEST_F(Fixture, WithOpenSaveLogsOnlyDataErrors) {
  // With no save open, with_open_save refuses before the body runs, so the body's own message
  // isn't seen.
  EXPECT_EQ(test::call(session, platform, "refuse", "{}", &table).text, "no save is open");
  open_memory_save();
  auto refused = test::call(session, platform, "refuse", "{}", &table);
  EXPECT_EQ(refused.text, "choose a program first");
  // Neither refusal so far may even create the log file.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "logs" / "app.log"));

  auto failed = test::call(session, platform, "bad_sql", "{}", &table);
  EXPECT_EQ(failed.text, "database error: no such table: nowhere");
  std::string log = test::read_text(dir.path() / "logs" / "app.log");
  // Skips the bracketed prefix and compares all that follows, so a second logged line would fail
  // this too.
  EXPECT_EQ(log.substr(log.find("] ") + 2), "database error: no such table: nowhere\n");
}

// SQLite's verdict that the file is damaged, met by any command on the open save, marks
// the save: that command and every later one on it, read or write, answer the damage in
// the game's words, and the later ones never start their work.
TEST_F(Fixture, ACommandThatMeetsADamagedFileMarksTheSaveForEveryLaterCommand) {
  // Counts the bodies that really ran, which tells a command refused at the door from one that ran
  // and then failed.
  std::atomic<int> started{0};
  table.add({"malformed", true, CommandThread::Pool, [&](CommandCall& c) {
               return with_open_save(c.session, [&](OpenSave&) -> json::value {
                 ++started;
                 // This is an extended code whose low byte is SQLITE_CORRUPT, so comparing the
                 // whole code with the plain one would miss it.
                 throw SQLite::Exception("database disk image is malformed", SQLITE_CORRUPT_INDEX);
               });
             }});
  table.add({"count", true, CommandThread::Pool, [&](CommandCall& c) {
               return with_open_save(c.session, [&](OpenSave&) -> json::value { return ++started; });
             }});
  table.add({"count_read", true, CommandThread::Pool, [&](CommandCall& c) {
               return with_open_save(c.session, [&](OpenSave&) -> json::value { return ++started; });
             }});
  // Marks one of the two counting commands as a read, so the loop below covers both kinds of
  // access.
  table.mark_reads({"count_read"});
  open_memory_save();
  std::vector<std::string> told;
  auto health = std::make_shared<SaveHealth>([&](const std::string& text) { told.push_back(text); });
  // Puts in a health object whose callback fills told, so the test sees each notice. The slot
  // belongs to the open save, so a save must be open first.
  session.open->slots.get<SaveHealthSlot>().health = health;

  const std::string damaged = "save file is damaged: database disk image is malformed";
  EXPECT_EQ(test::call(session, platform, "count", "{}", &table).text, "1");
  EXPECT_EQ(test::call(session, platform, "malformed", "{}", &table).text, damaged);
  EXPECT_EQ(told, std::vector<std::string>{damaged});
  // Left to run, refuse and bad_sql would answer texts of their own; getting the damage text from
  // them shows that the mark comes first.
  for (const char* name : {"count", "count_read", "malformed", "refuse", "bad_sql"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(test::call(session, platform, name, "{}", &table).text, damaged);
  }
  // The two are the first count and the malformed command; the five commands in the loop added
  // nothing.
  EXPECT_EQ(started.load(), 2);
  // The damage is told once, when it is met, and not again for each command refused because of it.
  EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace hm::app
