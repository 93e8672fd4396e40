/*
 * Checks how the two display settings are parsed, written and served through the `get_settings`
 * and `set_settings` commands. The first tests call the text parser and the file writer directly.
 * The others send a command through `test::call`, then look at the three places it can leave a
 * trace: the answer text, settings.json in a temporary folder, and the full-screen requests logged
 * by the fake platform. The data folder is state outside the fixture, so it must be reset and
 * recorded before a command runs.
 */
#include <gtest/gtest.h>

#include "app/lib/session.hpp"
#include "app/services/data_folder.hpp"
#include "app/services/settings.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;

// Members are built in declaration order, and both `file` and `platform` take their path from
// `dir`, so `dir` must stay first. `SetUp` drops any folder recorded earlier in the same process
// before it records this one.
struct SettingsFixture : ::testing::Test {
  test::TempDir dir;
  fs::path file = dir.path() / "settings.json";
  test::FakePlatform platform{dir.path()};
  Session session;
  void SetUp() override {
    reset_data_folder_for_tests();
    record_data_folder(dir.path());
  }
};

TEST(SettingsText, ReadsRecordsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    // The pair is fullscreen, then reduce_motion. An empty optional means the text must be
    // refused, which differs from {false, false}, a record read with both values at their
    // defaults.
    std::optional<std::pair<bool, bool>> read;
  };
  // Unknown keys are skipped, even when repeated like "theme", but a repeated known key is
  // refused. Names match by exact case, so "Fullscreen" counts as unknown and leaves the default.
  // The array form goes by position: [true] gives {true, false}, while a third element is refused.
  const Case cases[] = {
      {R"({"fullscreen":true,"reduce_motion":true})", {{true, true}}},
      {R"({"fullscreen":true})", {{true, false}}},
      {R"({})", {{false, false}}},
      {" \t\r\n{\"reduce_motion\":true} \n", {{false, true}}},
      {R"({"theme":{"a":[1,2]},"fullscreen":true,"theme":null})", {{true, false}}},
      {R"([true])", {{true, false}}},
      {R"([false,true])", {{false, true}}},
      {R"([])", {{false, false}}},
      // Refused: the whole record falls back, fields read before the fault included.
      {R"({"fullscreen":true,"reduce_motion":1})", std::nullopt},
      {R"({"fullscreen":true,"reduce_motion":"yes"})", std::nullopt},
      {R"({"fullscreen":null})", std::nullopt},
      {R"({"fullscreen":true,"fullscreen":true})", std::nullopt},
      {R"({"Fullscreen":true})", {{false, false}}},
      {"", std::nullopt},
      {"null", std::nullopt},
      {"true", std::nullopt},
      {R"({"fullscreen":true} x)", std::nullopt},
      {R"({"fullscreen":true}{})", std::nullopt},
      {"\xEF\xBB\xBF{}", std::nullopt},
      {R"([true,false,true])", std::nullopt},
      {R"([1])", std::nullopt},
      {R"({"fullscreen":true,})", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto s = parse_settings_text(c.text);
    // Presence is compared first and ends the test on a mismatch, so `*c.read` below is reached
    // only when it holds a pair.
    ASSERT_EQ(s.has_value(), c.read.has_value());
    if (s) {
      EXPECT_EQ(std::pair(s->fullscreen, s->reduce_motion), *c.read);
    }
  }
}

TEST(SettingsText, PrettyFormHasTheDocumentedBytes) {
  EXPECT_EQ(settings_file_text({false, false}),
            "{\n  \"fullscreen\": false,\n  \"reduce_motion\": false\n}");
  // "false" is one byte longer than "true", so each setting turned on shortens the file by one:
  // 51, 50, then 49 bytes. There is no newline after the closing brace.
  EXPECT_EQ(settings_file_text({false, false}).size(), 51u);
  EXPECT_EQ(settings_file_text({true, false}).size(), 50u);
  EXPECT_EQ(settings_file_text({true, true}).size(), 49u);
  // The file reader reads back what the writer wrote.
  for (bool f : {false, true})
    for (bool r : {false, true}) {
      auto back = parse_settings_text(settings_file_text({f, r}));
      ASSERT_TRUE(back);
      EXPECT_EQ(std::pair(back->fullscreen, back->reduce_motion), std::pair(f, r));
    }
}

TEST_F(SettingsFixture, GetSettingsReadsTheFileAndFallsBackSilently) {
  EXPECT_EQ(test::call(session, platform, "get_settings").text,
            R"({"fullscreen":false,"reduce_motion":false})");
  EXPECT_FALSE(fs::exists(file));  // reading creates nothing

  test::write_text(file, R"({"reduce_motion":true})");
  EXPECT_EQ(test::call(session, platform, "get_settings").text,
            R"({"fullscreen":false,"reduce_motion":true})");

  // The 2 is not a boolean, so the whole record is refused and the answer shows fullscreen false
  // although the file says true.
  test::write_text(file, R"({"fullscreen":true,"reduce_motion":2})");
  EXPECT_EQ(test::call(session, platform, "get_settings").text,
            R"({"fullscreen":false,"reduce_motion":false})");
  EXPECT_EQ(test::read_text(file), R"({"fullscreen":true,"reduce_motion":2})");  // not repaired
  // Reading settings sends no full-screen request, whatever the file holds; that belongs to
  // `set_settings`.
  EXPECT_TRUE(platform.fullscreen_requests.empty());
}

TEST_F(SettingsFixture, SetSettingsWritesPrettyFileAppliesFullscreenAndAnswersRecord) {
  auto a = test::call(session, platform, "set_settings",
                      R"({"settings":{"fullscreen":true,"reduce_motion":false}})");
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, R"({"fullscreen":true,"reduce_motion":false})");
  EXPECT_EQ(test::read_text(file), "{\n  \"fullscreen\": true,\n  \"reduce_motion\": false\n}");
  EXPECT_EQ(platform.fullscreen_requests, std::vector<bool>{true});
  // Reads through the recorded data folder, so it also proves that the command wrote where later
  // loads look.
  EXPECT_TRUE(load_settings().fullscreen);

  // The same values again still rewrite the file and still send the request; an empty
  // object is the default record and leaves full screen.
  test::write_text(file, "damaged");
  a = test::call(session, platform, "set_settings",
                 R"({"settings":{"fullscreen":true,"reduce_motion":false}})");
  // 50 bytes is the length with exactly one setting on, so the damaged text was replaced in full.
  EXPECT_EQ(test::read_text(file).size(), 50u);
  a = test::call(session, platform, "set_settings", R"({"settings":{}})");
  EXPECT_EQ(a.text, R"({"fullscreen":false,"reduce_motion":false})");
  EXPECT_EQ(test::read_text(file).size(), 51u);
  EXPECT_EQ(platform.fullscreen_requests, (std::vector<bool>{true, true, false}));
}

TEST_F(SettingsFixture, SetSettingsRecreatesADeletedDataFolder) {
  // Removes the folder itself, not just its contents, while its path stays recorded. The command
  // has to create it again before it can write.
  fs::remove_all(dir.path());
  auto a = test::call(session, platform, "set_settings", R"({"settings":[false,true]})");
  ASSERT_TRUE(a.ok) << a.text;
  EXPECT_EQ(a.text, R"({"fullscreen":false,"reduce_motion":true})");
  EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(SettingsFixture, SetSettingsArgumentErrorsWriteNothing) {
  // Each pair is the argument text and the exact error expected. The command name and key lead the
  // message, and the cause follows.
  const std::pair<const char*, const char*> cases[] = {
      {R"({})", "invalid args `settings` for command `set_settings`: command set_settings "
                "missing required key settings"},
      {R"({"settings":{"fullscreen":null}})",
       "invalid args `settings` for command `set_settings`: invalid type: null, expected a "
       "boolean"},
      {R"({"settings":"on"})", "invalid args `settings` for command `set_settings`: invalid "
                              "type: string \"on\", expected struct Settings"},
      {R"({"settings":[true,true,true]})",
       "invalid args `settings` for command `set_settings`: invalid length 3, expected struct "
       "Settings with 2 elements"},
  };
  for (const auto& [args, error] : cases) {
    SCOPED_TRACE(args);
    auto a = test::call(session, platform, "set_settings", args);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.text, error);
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(platform.fullscreen_requests.empty());
}

TEST_F(SettingsFixture, SetSettingsFailsWithAFileErrorWhenTheFileCannotBeWritten) {
  // The child keeps the folder from being empty, so it cannot simply be replaced by a file.
  fs::create_directories(file / "blocker");  // a folder where the file should go
  auto a = test::call(session, platform, "set_settings", R"({"settings":{"fullscreen":true}})");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text.rfind("file error: ", 0), 0u) << a.text;
  // No request was sent although the arguments were valid: the file is written first, and full
  // screen changes only after that succeeds.
  EXPECT_TRUE(platform.fullscreen_requests.empty());
}

TEST(SettingsWithoutDataFolder, DefaultsAndNotAvailable) {
  // This test stands outside the fixture because it needs no folder recorded, including one left
  // by an earlier test.
  reset_data_folder_for_tests();
  test::FakePlatform platform{std::nullopt};
  Session session;
  EXPECT_EQ(test::call(session, platform, "get_settings").text,
            R"({"fullscreen":false,"reduce_motion":false})");
  // Reading can fall back to defaults without a folder, but saving has nowhere to write. It
  // answers with an error and leaves full screen alone.
  auto a = test::call(session, platform, "set_settings", R"({"settings":{"fullscreen":true}})");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.text, "settings aren't available yet");
  EXPECT_TRUE(platform.fullscreen_requests.empty());
}

}  // namespace
}  // namespace hm::app
