#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/json.hpp>

#include "app/saves/refused_saves.hpp"
#include "app/saves/save_in_progress.hpp"
#include "tests/app/saves/saves_fixture.hpp"
#include "tests/support/fifo_guard.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;

const std::string kReason = "save file is damaged: database disk image is malformed";

struct stat stat_of(const fs::path& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  return st;
}

bool same_time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// A mark's first line as the file stands now; `with_change_time` false gives the line of
// marks written before the change time was kept.
std::string identity_line(const fs::path& file, bool with_change_time = true) {
  const struct stat st = stat_of(file);
  std::string line = std::to_string(st.st_dev) + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) +
                     " " + std::to_string(st.st_mtim.tv_sec) + " " + std::to_string(st.st_mtim.tv_nsec);
  if (with_change_time) line += " " + std::to_string(st.st_ctim.tv_sec) + " " + std::to_string(st.st_ctim.tv_nsec);
  return line + "\n";
}

// The most memory the process has held so far.
long peak_memory_kb() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct RefusedSavesTest : test::SavesFixture {
  void TearDown() override { forget_unwritten_refusals(); }

  fs::path mark_of(const std::string& id) const { return saves() / (id + ".sqlite-damaged"); }

  std::string args(const std::string& id) { return json::serialize(json::object{{"id", id}}); }

  // The list's word on the save: its damage (at most 200 letters of it), "<healthy>" or
  // "<not listed>".
  std::string damaged_of(const std::string& id) {
    test::Answer list = run("list_saves");
    EXPECT_TRUE(list.ok) << list.text;
    if (!list.ok) return "<no list>";
    const json::value rows = json::parse(list.text);
    for (const json::value& row : rows.as_array()) {
      if (row.at("id").as_string() != id) continue;
      const json::object& o = row.as_object();
      return o.contains("damaged") ? std::string(o.at("damaged").as_string()).substr(0, 200) : std::string("<healthy>");
    }
    return "<not listed>";
  }

  // A plain file standing in for a save where only the mark is looked at.
  fs::path plain_save(const std::string& id) {
    fs::create_directories(saves());
    test::write_text(save_file(id), "save bytes");
    return save_file(id);
  }
};

// A sound copy put back over the refused file in place, with its old modification time
// (as `cp -p` does), keeps device, inode, size and that time: only the change time tells
// it from the file that was refused, and the save is judged afresh.
TEST_F(RefusedSavesTest, ASoundCopyRestoredInPlaceIsJudgedAfresh) {
  create("Restored");
  ASSERT_TRUE(run("close_save").ok);
  const fs::path file = save_file("restored");
  const std::string sound = test::read_text(file);
  std::string broken = sound;
  broken.replace(0, 100, 100, 'Z');
  test::write_text(file, broken);
  ASSERT_FALSE(run("open_save", args("restored")).ok);
  ASSERT_TRUE(fs::is_regular_file(mark_of("restored")));
  ASSERT_EQ(damaged_of("restored"), "save file is damaged: file is not a database");
  const struct stat refused = stat_of(file);
  const fs::file_time_type modified = fs::last_write_time(file);

  test::write_text(file, sound);
  fs::last_write_time(file, modified);
  // A coarse file-system clock can give the restore the refusal's change time: set the
  // time again until the clock has moved on.
  for (int i = 0; i < 1000 && same_time(stat_of(file).st_ctim, refused.st_ctim); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    fs::last_write_time(file, modified);
  }
  const struct stat restored = stat_of(file);
  ASSERT_EQ(restored.st_dev, refused.st_dev);
  ASSERT_EQ(restored.st_ino, refused.st_ino);
  ASSERT_EQ(restored.st_size, refused.st_size);
  ASSERT_TRUE(same_time(restored.st_mtim, refused.st_mtim));
  ASSERT_FALSE(same_time(restored.st_ctim, refused.st_ctim));

  EXPECT_EQ(damaged_of("restored"), "<healthy>");
  test::Answer opened = run("open_save", args("restored"));
  EXPECT_TRUE(opened.ok) << opened.text;
  EXPECT_FALSE(fs::exists(mark_of("restored")));
}

// Marks written before the change time was kept cannot tell the refused file from one
// restored over it: they hold nothing, and the save is judged by its check again. A mark
// with the change time holds while the file is unchanged.
TEST_F(RefusedSavesTest, OnlyAMarkWithTheChangeTimeHolds) {
  const fs::path file = plain_save("old");
  test::write_text(mark_of("old"), identity_line(file, false) + kReason);
  EXPECT_EQ(refused_save_reason(file), std::nullopt);
  test::write_text(mark_of("old"), identity_line(file) + kReason);
  EXPECT_EQ(refused_save_reason(file), kReason);
}

// No link is written through: not one planted at the fixed working name of older runs,
// not one at the mark's own name. The mark becomes a file of its own, and the file
// outside the folder keeps its bytes.
TEST_F(RefusedSavesTest, AMarkIsNeverWrittenThroughAPlantedLink) {
  const fs::path file = plain_save("planted");
  const fs::path outside = dir.path() / "outside.txt";
  const fs::path outside_mark = dir.path() / "outside-mark.txt";
  test::write_text(outside, "keep me");
  test::write_text(outside_mark, "keep me too");
  fs::create_symlink(outside, saves() / "planted.sqlite-damaged-new");
  fs::create_symlink(outside_mark, mark_of("planted"));

  mark_refused_save(file, kReason);

  EXPECT_EQ(test::read_text(outside), "keep me");
  EXPECT_EQ(test::read_text(outside_mark), "keep me too");
  EXPECT_EQ(fs::symlink_status(mark_of("planted")).type(), fs::file_type::regular);
  forget_unwritten_refusals();
  EXPECT_EQ(refused_save_reason(file), kReason);
  EXPECT_EQ(names_in(saves()),
            (std::vector<std::string>{"planted.sqlite", "planted.sqlite-damaged", "planted.sqlite-damaged-new"}));
}

// Something other than a small regular file at the mark's name is no mark: the list and
// the open never wait on it or read it whole, the save is judged by its own check, and
// the next mark takes its place (a folder, which cannot be replaced, leaves the mark to
// this run).
TEST_F(RefusedSavesTest, AMarkThatIsNoSmallRegularFileIsIgnoredAndReplaced) {
  create("Sound");
  ASSERT_TRUE(run("close_save").ok);
  const fs::path file = save_file("sound");
  const fs::path outside_mark = dir.path() / "outside-mark.txt";

  struct Case {
    std::string name;
    std::function<void()> plant;
    bool replaced;
  };
  std::unique_ptr<test::FifoGuard> fifo;
  const std::vector<Case> cases = {
      {"fifo",
       [&] {
         fifo = std::make_unique<test::FifoGuard>(mark_of("sound"));
         ASSERT_TRUE(fifo->made());
       },
       true},
      {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", mark_of("sound")); }, true},
      // Through a link, even a mark that would hold is not read.
      {"link to a mark",
       [&] {
         test::write_text(outside_mark, identity_line(file) + kReason);
         fs::create_symlink(outside_mark, mark_of("sound"));
       },
       true},
      {"oversize", [&] { test::write_text(mark_of("sound"), identity_line(file) + std::string(1 << 20, 'x')); }, true},
      {"folder", [&] { fs::create_directory(mark_of("sound")); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto replant = [&] {
      if (fifo) EXPECT_FALSE(fifo->finish()) << "the FIFO was opened";
      fifo.reset();
      fs::remove(mark_of("sound"));
      c.plant();
    };
    const long peak_before = peak_memory_kb();
    replant();
    EXPECT_EQ(damaged_of("sound"), "<healthy>");
    replant();
    test::Answer opened = run("open_save", args("sound"));
    EXPECT_TRUE(opened.ok) << opened.text.substr(0, 200);
    ASSERT_TRUE(run("close_save").ok);
    EXPECT_LT(peak_memory_kb() - peak_before, 256 * 1024) << "the mark was read whole";

    replant();
    mark_refused_save(file, kReason);
    EXPECT_EQ(fs::symlink_status(mark_of("sound")).type() == fs::file_type::regular, c.replaced);
    EXPECT_EQ(refused_save_reason(file), kReason);
    EXPECT_EQ(damaged_of("sound"), kReason);
    if (fifo) EXPECT_FALSE(fifo->finish()) << "the FIFO was opened";
    fifo.reset();
    clear_refused_save(file);
    fs::remove(mark_of("sound"));
  }
}

// A kill while a mark is written leaves its working file beside a save that is still
// there; the sweep at start-up removes it, and leaves the save, its mark and names that
// are not a working file's.
TEST_F(RefusedSavesTest, TheSweepRemovesWorkingFilesOfMarksBesideTheirSave) {
  const fs::path file = plain_save("kept");
  mark_refused_save(file, kReason);
  for (const char* name : {"kept.sqlite-damaged-new", "kept.sqlite-mark-Ab3dE9", "gone.sqlite-mark-000000"})
    test::write_text(saves() / name, "partial");
  test::write_text(saves() / "kept.sqlite-mark-abc", "not a working file");

  sweep_abandoned_save_files(saves());

  EXPECT_EQ(names_in(saves()),
            (std::vector<std::string>{"kept.sqlite", "kept.sqlite-damaged", "kept.sqlite-mark-abc"}));
  forget_unwritten_refusals();
  EXPECT_EQ(refused_save_reason(file), kReason);
}

}  // namespace
}  // namespace hm::app
