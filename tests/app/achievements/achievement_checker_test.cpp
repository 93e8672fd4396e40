/*
 * Runs the achievement check against saves built row by row and compares what it queues, files and
 * logs. A fixture save is filled first, then check_achievements reads it, appends new unlocks to
 * the save's pending list and records their times in achievements.json. The case table covers the
 * conditions one at a time with their near misses. The later tests cover what surrounds them:
 * times already on file, a failing query, a missing or unwritable data folder and a change of job.
 * The recorded data folder is shared by the whole process, so each test sets or resets it before
 * checking.
 */
#include "app/achievements/pending_unlocks.hpp"
#include "app/achievements/achievement_checker.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/lib/session.hpp"
#include "app/achievements/achievements.hpp"
#include "app/services/app_log.hpp"
#include "app/services/data_folder.hpp"
#include "tests/support/achievement_fixtures.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace fs = std::filesystem;
using test::AchievementSave;
using Ids = std::vector<std::string>;

// Cases count back from this season. Results in Y count for the chosen program with no evaluation
// on file, while an earlier year counts as his only once evaluation() has been called for it.
constexpr std::int64_t Y = AchievementSave::kYear;
constexpr std::int64_t kMe = 1;  // the user's program, and his coach's id

// Keeps the queue's order, duplicates included, so comparing the result also catches an unlock
// queued twice or out of place.
Ids ids_of(const std::vector<Unlock>& unlocks) {
  Ids out;
  for (const auto& u : unlocks) out.push_back(u.id);
  return out;
}

// The ids in table order, as one check queues them.
Ids in_table_order(const std::set<std::string>& ids) {
  // Walking the table rather than the set gives table order, since a std::set would hand the ids
  // back alphabetically.
  Ids out;
  for (const auto& a : ACHIEVEMENTS)
    if (ids.contains(std::string(a.id))) out.emplace_back(a.id);
  // A misspelled id in a case would be dropped by the loop above; comparing the sizes turns that
  // into a failure.
  EXPECT_EQ(out.size(), ids.size()) << "an id outside the table";
  return out;
}

// Every program but the user's commits one recruit ranked 1, 2, ... in `year`: their
// classes all outrank a user class worth less than rank `count`'s.
void others_commit(AchievementSave& s, std::int64_t year, int count) {
  // Program ids start at 2 because 1 is the user's. With count 9 programs 2 to 10 get ranks 1 to
  // 9, which leaves tenth place for the user's class.
  for (int i = 0; i < count; ++i) s.commitment(2 + i, year, 3, 1 + i);
}

// The save and the data folder are separate here: the queue lives with the open save, the file in
// the temporary folder. Members are built in declaration order, so dir must stay above file, which
// is derived from it.
struct CheckerTest : ::testing::Test {
  test::TempDir dir;
  AchievementSave save;
  fs::path file = dir.path() / "achievements.json";

  // The recorded folder outlives a test, so the one left by an earlier test is cleared before this
  // test's own is recorded.
  void SetUp() override {
    reset_data_folder_for_tests();
    record_data_folder(dir.path());
  }
  // Returns only what this check added. The pending list grows across checks, so its size
  // beforehand marks where the new entries begin: with one entry queued earlier and one added, the
  // range starts at index 1.
  Ids check() {
    const std::size_t before = pending_unlocks(save.open_save()).size();
    check_achievements(save.open_save());
    auto& pending = pending_unlocks(save.open_save());
    return ids_of({pending.begin() + static_cast<std::ptrdiff_t>(before), pending.end()});
  }
  // A missing log reads as empty text, which lets a test state that nothing was logged without
  // caring whether the file was made.
  std::string log_text() const {
    const fs::path log = dir.path() / "logs" / "app.log";
    return fs::exists(log) ? test::read_text(log) : "";
  }
  // value() throws when the file does not parse, so a malformed file fails the test instead of
  // passing for an empty one.
  UnlockTimes file_times() const { return parse_unlock_times(test::read_text(file)).value(); }
};

// The earned set is complete: an unlock it does not list fails the case just as a missing one
// does. That is why many setups add rows whose only purpose is to keep another achievement from
// being earned.
struct Case {
  const char* name;
  std::function<void(AchievementSave&)> setup;
  std::set<std::string> earned;
};

// One condition per case, with the achievements it implies, and the near misses.
const Case kCases[] = {
    {"a win", [](auto& s) { s.win(kMe, Y); }, {"first_win"}},
    {"a loss", [](auto& s) { s.win(2, Y, 1, false, kMe); }, {}},
    {"a win on Game Day", [](auto& s) { s.win(kMe, Y, 1, true); }, {"first_win", "game_day_win"}},
    {"a managed game of others", [](auto& s) { s.win(2, Y, 1, true, 3); }, {}},
    {"50 wins", [](auto& s) { s.win(kMe, Y, 50); }, {"first_win", "fifty_wins"}},
    {"49 wins", [](auto& s) { s.win(kMe, Y, 49); }, {"first_win"}},
    {"50 wins over two seasons",
     [](auto& s) {
       // The evaluation makes the earlier season his, so the 25 + 25 wins are all his own. They
       // still do not add up to fifty_wins, which looks at one season at a time.
       s.evaluation(kMe, Y - 1, kMe);
       s.win(kMe, Y - 1, 25);
       s.win(kMe, Y, 25);
     },
     {"first_win"}},
    {"first in the conference", [](auto& s) { s.season(kMe, Y, 1); }, {"conference_title"}},
    {"second in the conference", [](auto& s) { s.season(kMe, Y, 2); }, {}},
    {"conference tournament won",
     [](auto& s) {
       s.bracket(Y, "conference", {kMe, 2}, kMe);
     },
     {"tournament_title"}},
    {"conference tournament lost",
     [](auto& s) {
       s.bracket(Y, "conference", {kMe, 2}, 2);
     },
     {}},
    {"a pod won, the conference final lost",
     [](auto& s) {
       // The last argument tells the brackets of one conference tournament apart: 11 and 12 are
       // the pods and 10 is the final between their winners. Winning bracket 11 must not pass for
       // the title once 10 is lost.
       s.bracket(Y, "conference", {kMe, 3, 5, 7}, kMe, 11);
       s.bracket(Y, "conference", {2, 4, 6, 8}, 2, 12);
       s.bracket(Y, "conference", {kMe, 2}, 2, 10);
     },
     {}},
    {"the second pod won, its final not yet played",
     [](auto& s) {
       // With both pods decided and no bracket 10 yet, the user's 12 is the highest number on
       // file. Neither being the last bracket nor having a winner makes it the final.
       s.bracket(Y, "conference", {2, 3, 5, 7}, 2, 11);
       s.bracket(Y, "conference", {kMe, 4, 6, 8}, kMe, 12);
     },
     {}},
    {"a pod won and the conference final too",
     [](auto& s) {
       s.bracket(Y, "conference", {kMe, 3, 5, 7}, kMe, 11);
       s.bracket(Y, "conference", {2, 4, 6, 8}, 2, 12);
       s.bracket(Y, "conference", {kMe, 2}, kMe, 10);
     },
     {"tournament_title"}},
    {"a regional",
     [](auto& s) {
       // Program 2 wins this regional, so the case shows that being in the bracket is enough for
       // field.
       s.bracket(Y, "regional", {2, kMe, 3, 4}, 2);
     },
     {"field"}},
    {"a super regional",
     [](auto& s) {
       // No regional is on file, yet field is earned too: reaching a later stage implies the
       // earlier ones.
       s.bracket(Y, "super", {kMe, 2}, 2);
     },
     {"field", "super"}},
    {"the championship series",
     [](auto& s) {
       s.bracket(Y, "cws", {kMe, 2}, 2);
     },
     {"field", "super", "omaha"}},
    {"the final lost",
     [](auto& s) {
       // A place in the final implies the three stages before it; only champion depends on who
       // won.
       s.bracket(Y, "final", {kMe, 2}, 2);
     },
     {"field", "super", "omaha"}},
    {"the final won",
     [](auto& s) {
       s.bracket(Y, "final", {kMe, 2}, kMe);
     },
     {"field", "super", "omaha", "champion"}},
    {"a final the user was not in",
     [](auto& s) {
       s.bracket(Y, "final", {2, 3}, 2);
     },
     {}},
    {"titles in consecutive years at two programs",
     [](auto& s) {
       // The first title belongs to program 2, where the evaluation puts him that year. The repeat
       // follows the coach, not the program.
       s.evaluation(kMe, Y - 1, 2);
       s.bracket(Y - 1, "final", {2, 3}, 2);
       s.bracket(Y, "final", {kMe, 3}, kMe);
     },
     {"field", "super", "omaha", "champion", "repeat"}},
    {"three titles two years apart",
     [](auto& s) {
       // Three titles within five seasons (Y-4, Y-2 and Y) make the dynasty. No two of them are
       // adjacent, so repeat stays locked.
       for (std::int64_t y : {Y - 4, Y - 2}) {
         s.evaluation(kMe, y, kMe);
         s.bracket(y, "final", {kMe, 3}, kMe);
       }
       s.bracket(Y, "final", {kMe, 3}, kMe);
     },
     {"field", "super", "omaha", "champion", "dynasty"}},
    {"two titles two years apart",
     [](auto& s) {
       // One title short of a dynasty and one year too far apart for a repeat, so this pins the
       // lower edge of both.
       s.evaluation(kMe, Y - 2, kMe);
       s.bracket(Y - 2, "final", {kMe, 3}, kMe);
       s.bracket(Y, "final", {kMe, 3}, kMe);
     },
     {"field", "super", "omaha", "champion"}},
    {"a first-season title at a program hired under 50",
     [](auto& s) {
       // No season prestige is on file here, so the prestige at hiring decides, and 49 is just
       // under the limit of 50.
       s.choose(kMe, Y, 49);
       s.bracket(Y, "final", {kMe, 3}, kMe);
     },
     {"field", "super", "omaha", "champion", "cinderella"}},
    {"a title where the first evaluated season started at 55",
     [](auto& s) {
       // The hire prestige of 40 alone would qualify. The first evaluated season's starting
       // prestige of 55 takes precedence over it, so cinderella stays locked.
       s.choose(kMe, Y - 1, 40);
       s.evaluation(kMe, Y - 1, kMe);
       s.season(kMe, Y - 1, 3, 55, 52);
       s.bracket(Y, "final", {kMe, 3}, kMe);
     },
     {"field", "super", "omaha", "champion"}},
    {"a title where the first evaluated season started at 45",
     [](auto& s) {
       // The reverse of the case before: hired at 60, but the first evaluated season started at
       // 45, which counts. The next season's start of 70 is there to show that the earliest one is
       // used. The rise from 45 to 60 is only 15, so builder is not earned.
       s.choose(kMe, Y - 2, 60);
       s.evaluation(kMe, Y - 2, kMe);
       s.season(kMe, Y - 2, 3, 45, 47);
       s.evaluation(kMe, Y - 1, kMe);
       s.season(kMe, Y - 1, 3, 70, 60);
       s.bracket(Y, "final", {kMe, 3}, kMe);
     },
     {"field", "super", "omaha", "champion", "cinderella"}},
    {"a title with no hire prestige on file",
     [](auto& s) {
       // With neither a hire prestige nor a season on file there is nothing to compare with 50,
       // and the unknown value must not count as a low one.
       s.choose(kMe, Y, std::nullopt);
       s.bracket(Y, "final", {kMe, 3}, kMe);
     },
     {"field", "super", "omaha", "champion"}},
    {"prestige up 20 on his watch",
     [](auto& s) {
       // The rise runs from the start of his first season to the end of the latest one: 60 - 40 =
       // 20. Neither season reaches 20 by itself (15 and 5).
       s.evaluation(kMe, Y - 1, kMe);
       s.season(kMe, Y - 1, 3, 40, 55);
       s.season(kMe, Y, 3, 55, 60);
     },
     {"builder"}},
    {"prestige up 19",
     [](auto& s) {
       // One point less at the start, 60 - 41 = 19, falls just short.
       s.evaluation(kMe, Y - 1, kMe);
       s.season(kMe, Y - 1, 3, 41, 55);
       s.season(kMe, Y, 3, 55, 60);
     },
     {}},
    {"prestige up 20 counting a season before his",
     [](auto& s) {
       // The same numbers as the 20-point case but without the evaluation, so Y-1 is not his and
       // only 60 - 55 = 5 remains.
       s.season(kMe, Y - 1, 3, 40, 55);
       s.season(kMe, Y, 3, 55, 60);
     },
     {}},
    {"a five-star recruit",
     [](auto& s) {
       // Eleven ranked classes push the user's unranked recruit, worth 0 points, out of the top
       // ten, leaving five_star alone to be earned.
       others_commit(s, Y, 11);
       s.commitment(kMe, Y, 5);
     },
     {"five_star"}},
    {"a four-star recruit",
     [](auto& s) {
       others_commit(s, Y, 11);
       s.commitment(kMe, Y, 4);
     },
     {}},
    {"a five-star recruit of another program", [](auto& s) { s.commitment(2, Y, 5); }, {}},
    {"the tenth class",
     [](auto& s) {
       // Nine classes with ranks 1 to 9 are ahead of rank 40, which makes the user's the tenth.
       others_commit(s, Y, 9);
       s.commitment(kMe, Y, 3, 40);
     },
     {"top10_class"}},
    {"the eleventh class",
     [](auto& s) {
       // One more program ahead makes the user's class the eleventh, the first place that earns
       // nothing.
       others_commit(s, Y, 10);
       s.commitment(kMe, Y, 3, 40);
     },
     {}},
    {"ranked recruits of an older class count",
     [](auto& s) {
       // The extra argument gives these recruits an older class year than the season they commit
       // in. They must still count in Y: left out, they would lift the user from eleventh to
       // first.
       for (int i = 0; i < 10; ++i) s.commitment(2 + i, Y, 3, 1 + i, Y - 1);
       s.commitment(kMe, Y, 3, 40);
     },
     {}},
    {"the tenth class of a former year",
     [](auto& s) {
       // Three years back nine classes are ahead and the user is tenth. This year eleven are
       // ahead, so the unlock can only come from the former season, which the evaluation makes
       // his.
       s.evaluation(kMe, Y - 3, kMe);
       others_commit(s, Y - 3, 9);
       s.commitment(kMe, Y - 3, 3, 40);
       others_commit(s, Y, 11);
       s.commitment(kMe, Y, 3, 900);
     },
     {"top10_class"}},
    {"the top class",
     [](auto& s) {
       s.commitment(kMe, Y, 3, 1);
       s.commitment(2, Y, 3, 2);
     },
     {"top10_class", "top_class"}},
    {"more recruits outweigh better ones",
     [](auto& s) {
       // Class points are a sum over recruits: ranks 10, 11 and 12 together outweigh ranks 1 and
       // 2. The user's class comes second, so top_class stays locked.
       s.commitment(kMe, Y, 3, 1);
       s.commitment(kMe, Y, 3, 2);
       for (int rank : {10, 11, 12}) s.commitment(2, Y, 3, rank);
     },
     {"top10_class"}},
    {"equal class points, the lower program id first",
     [](auto& s) {
       // This choice replaces the program 1 that the test picks before each setup. Both classes
       // have the same points, so program 1 is placed first and the user, now at 2, second.
       s.choose(2);
       s.commitment(1, Y, 3, 5);
       s.commitment(2, Y, 3, 5);
     },
     {"top10_class"}},
    {"a national rank below 1 counts as 1",
     [](auto& s) {
       // Counted as rank 1, the -5 only ties with program 1 and loses on the higher id. Taken as
       // it stands it could have put the user first.
       s.choose(2);
       s.commitment(1, Y, 3, 1);
       s.commitment(2, Y, 3, -5);
     },
     {"top10_class"}},
    {"unranked recruits only: every class ties at 0",
     [](auto& s) { s.commitment(kMe, Y, 3); },
     {"top10_class", "top_class"}},
    {"a level-5 facility", [](auto& s) { s.project(kMe, 5, Y, true); }, {"facility_max"}},
    {"a level-5 project not done", [](auto& s) { s.project(kMe, 5, Y, false); }, {}},
    {"a level-4 facility", [](auto& s) { s.project(kMe, 4, Y, true); }, {}},
    {"a level-5 facility started before his time",
     [](auto& s) { s.project(kMe, 5, Y - 1, true); },
     {}},
    {"the national player of the year",
     [](auto& s) { s.award(Y, "player_of_year", std::nullopt, 1, kMe); },
     {"poy"}},
    {"a conference player of the year",
     [](auto& s) { s.award(Y, "player_of_year", 1, 1, kMe); },
     {}},
    {"a first-team all-national",
     [](auto& s) { s.award(Y, "all_american", std::nullopt, 1, kMe); },
     {"all_american"}},
    {"a second-team all-national",
     [](auto& s) { s.award(Y, "all_american", std::nullopt, 2, kMe); },
     {}},
    {"a grade of 15", [](auto& s) { s.evaluation(kMe, Y - 1, kMe, 15); }, {"exceeded"}},
    {"a grade of 14.9", [](auto& s) { s.evaluation(kMe, Y - 1, kMe, 14.9); }, {}},
    {"another coach's grade of 15", [](auto& s) { s.evaluation(2, Y - 1, 2, 15); }, {}},
    {"hot seat, then secure",
     [](auto& s) {
       // Security of 34 is the hot seat and 60 is secure. The next case has the same kind of
       // seasons in reverse order and earns nothing, so the low one must come first.
       s.evaluation(kMe, Y - 3, kMe, 0, 34);
       s.evaluation(kMe, Y - 2, kMe, 0, 50);
       s.evaluation(kMe, Y - 1, kMe, 0, 60);
     },
     {"survivor"}},
    {"secure, then hot seat",
     [](auto& s) {
       s.evaluation(kMe, Y - 2, kMe, 0, 60);
       s.evaluation(kMe, Y - 1, kMe, 0, 34);
     },
     {}},
    {"hot seat and secure at two programs",
     [](auto& s) {
       // The order is right, 20 and then 80, but the recovery happened at another program and does
       // not count.
       s.evaluation(kMe, Y - 2, 2, 0, 20);
       s.evaluation(kMe, Y - 1, kMe, 0, 80);
     },
     {}},
    {"an accepted offer", [](auto& s) { s.offer(Y, 3, "accepted"); }, {"new_job"}},
    {"a declined offer", [](auto& s) { s.offer(Y, 3, "declined"); }, {}},
    {"fired", [](auto& s) { s.evaluation(kMe, Y - 1, kMe, -10, 10, "fired"); }, {"fired"}},
    {"ten seasons",
     [](auto& s) {
       // Even offsets are at program 1 and odd ones at program 2: five seasons each, so decade
       // counts the career across programs.
       for (int i = 1; i <= 10; ++i) s.evaluation(kMe, Y - i, i % 2 == 0 ? kMe : 2);
     },
     {"decade"}},
    {"nine seasons",
     [](auto& s) {
       for (int i = 1; i <= 9; ++i) s.evaluation(kMe, Y - i, kMe);
     },
     {}},
    {"twenty seasons at one program",
     [](auto& s) {
       for (int i = 1; i <= 20; ++i) s.evaluation(kMe, Y - i, kMe);
     },
     {"decade", "lifer"}},
    {"twenty seasons at two programs",
     [](auto& s) {
       // Nineteen seasons at one program and one at another total twenty. That satisfies decade
       // but not lifer, which needs all twenty in one place.
       for (int i = 1; i <= 19; ++i) s.evaluation(kMe, Y - i, kMe);
       s.evaluation(kMe, Y - 20, 2);
     },
     {"decade"}},
    {"the season of a program before he took its job",
     [](auto& s) {
       // Program 2 has rows here that would earn many unlocks, all in the season in which he takes
       // its job. That season was played before his time, so none may count.
       s.take_job(2);
       s.win(2, Y, 50, true);
       s.season(2, Y, 1);
       s.bracket(Y, "conference", {2, 3}, 2);
       s.bracket(Y, "final", {2, 3}, 2);
       s.commitment(2, Y, 5, 1);
       s.project(2, 5, Y, true);
       s.award(Y, "player_of_year", std::nullopt, 1, 2);
     },
     {}},
    {"his seasons at the program he left",
     [](auto& s) {
       // The evaluation ties season Y to program 1, so its conference title remains his after he
       // moves to program 2.
       s.evaluation(kMe, Y, kMe);
       s.season(kMe, Y, 1);
       s.take_job(2);
     },
     {"conference_title"}},
};

// Each case gets its own folder and save, so no unlock carries over. Program 1 is chosen before
// the setup runs, which lets a setup choose again. The second check must add nothing, the file
// must exist only if something was earned, and a log file would mean that a check had failed.
TEST(AchievementConditions, EachUnlocksItsAchievementsOnceInTableOrder) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    reset_data_folder_for_tests();
    record_data_folder(dir.path());
    AchievementSave s;
    s.choose(kMe);
    c.setup(s);
    check_achievements(s.open_save());
    EXPECT_EQ(ids_of(pending_unlocks(s.open_save())), in_table_order(c.earned));
    check_achievements(s.open_save());
    EXPECT_EQ(pending_unlocks(s.open_save()).size(), c.earned.size()) << "queued again";
    EXPECT_EQ(fs::exists(dir.path() / "achievements.json"), !c.earned.empty());
    EXPECT_FALSE(fs::exists(dir.path() / "logs" / "app.log"));
  }
}

// Every condition at once: a twenty-season career at program 1.
void whole_career(AchievementSave& s) {
  // The hire prestige of 30, under 50, is what lets the later titles earn cinderella.
  s.choose(kMe, Y - 20, 30);
  for (int i = 1; i <= 20; ++i) {
    const std::int64_t y = Y - i;
    // The oldest season is the hot seat and the nineteen after it are secure, which gives survivor
    // its order.
    const int security = i == 20 ? 30 : 70;
    s.evaluation(kMe, y, kMe, i == 5 ? 16 : 0, security, i == 1 ? "fired" : "kept");
    // Prestige climbs one point a season: Y-20 runs from 30 to 31 and Y-1 from 49 to 50. With the
    // 51 at the end of Y the rise is 21, enough for builder.
    s.season(kMe, y, 3, 30 + 20 - i, 31 + 20 - i);
  }
  // Three titles in a row serve both repeat and dynasty, and with them the achievements for the
  // earlier stages.
  for (std::int64_t y : {Y - 3, Y - 2, Y - 1}) s.bracket(y, "final", {kMe, 2}, kMe);
  s.win(kMe, Y, 50, true);
  s.season(kMe, Y, 1, 50, 51);
  s.bracket(Y, "conference", {kMe, 2}, kMe);
  s.commitment(kMe, Y, 5, 1);
  s.project(kMe, 5, Y, true);
  s.award(Y, "player_of_year", std::nullopt, 1, kMe);
  s.award(Y, "all_american", std::nullopt, 1, kMe);
  s.offer(Y - 20, kMe, "accepted");
}

TEST_F(CheckerTest, AllTwentyFiveQueueInTableOrderWithOneTimeAndAreFiled) {
  whole_career(save);
  // The clock is read on both sides of the check, so the unlock time can be bounded without fixing
  // it.
  const std::uint64_t before = unix_now();
  const Ids queued = check();
  const std::uint64_t after = unix_now();
  Ids all;
  for (const auto& a : ACHIEVEMENTS) all.emplace_back(a.id);
  EXPECT_EQ(queued, all);
  const auto& pending = pending_unlocks(save.open_save());
  const std::uint64_t t = pending.front().unlocked.value();
  EXPECT_GE(t, before);
  EXPECT_LE(t, after);
  // One check stamps a single time on everything it finds, so the unlocks agree even if the clock
  // ticks over meanwhile.
  for (const auto& u : pending) EXPECT_EQ(u.unlocked, t) << u.id;
  EXPECT_EQ(pending[2].name, "Fifty");
  EXPECT_EQ(pending[2].description, "Win 50 games in a season");
  const UnlockTimes filed = file_times();
  EXPECT_EQ(filed.size(), 25u);
  for (const auto& [id, time] : filed) EXPECT_EQ(time, t) << id;

  // The text is compared as well as the queue: a check that finds nothing new must leave the
  // file's bytes alone.
  const std::string text = test::read_text(file);
  EXPECT_EQ(check(), Ids{});
  EXPECT_EQ(test::read_text(file), text);
}

TEST_F(CheckerTest, AchievementsAlreadyFiledKeepTheirTimeAndAreNotQueued) {
  // The first entry is an achievement the save also satisfies, the second an id outside the table.
  // Both must survive the rewrite that adds conference_title.
  test::write_text(file, R"({"first_win": 5, "not_an_achievement": 9})");
  save.choose(kMe);
  save.win(kMe, Y);
  save.season(kMe, Y, 1);
  EXPECT_EQ(check(), Ids{"conference_title"});
  const UnlockTimes filed = file_times();
  EXPECT_EQ(filed.at("first_win"), 5u);
  EXPECT_EQ(filed.at("not_an_achievement"), 9u);
  EXPECT_EQ(filed.at("conference_title"), pending_unlocks(save.open_save())[0].unlocked);
}

// With top10_class filed only the top class is still to be won.
TEST_F(CheckerTest, AFiledTopTenLeavesOnlyTheTopClassToWin) {
  test::write_text(file, R"({"top10_class": 4})");
  // Both seasons put the user's class second. In Y-1 it is rank 2 against rank 1; in Y two
  // recruits lose to three. Second place would earn top10_class, which is already filed, so the
  // first check finds nothing.
  save.choose(kMe);
  save.evaluation(kMe, Y - 1, kMe);
  save.commitment(kMe, Y - 1, 3, 2);
  save.commitment(2, Y - 1, 3, 1);
  save.commitment(kMe, Y, 3, 1);
  save.commitment(kMe, Y, 3, 2);
  for (int rank : {10, 11, 12}) save.commitment(2, Y, 3, rank);
  EXPECT_EQ(check(), Ids{});
  // A third recruit evens the numbers, and ranks 1, 2 and 3 beat 10, 11 and 12.
  save.commitment(kMe, Y, 3, 3);
  EXPECT_EQ(check(), Ids{"top_class"});
}

// A failing query is logged, as AFailingQuestionLogsOneLineAndRecordsNothing shows, so the empty
// log here proves that the dropped table was not asked for.
TEST_F(CheckerTest, TwentyFiveKnownIdsRunNoQuestion) {
  UnlockTimes all;
  for (const auto& a : ACHIEVEMENTS) all.emplace(std::string(a.id), 7);
  test::write_text(file, achievements_file_text(all));
  save.db().exec("DROP TABLE job_offers");  // any question asked would fail
  save.choose(kMe);
  EXPECT_EQ(check(), Ids{});
  EXPECT_EQ(log_text(), "");
  EXPECT_EQ(file_times(), all);
}

TEST_F(CheckerTest, TwentyFiveEntriesWithAnUnknownIdStillCheck) {
  // Twenty-four known ids and a retired one make 25 entries. A check that only counted entries
  // would take the list for complete and miss lifer.
  UnlockTimes times{{"retired_achievement", 3}};
  for (const auto& a : ACHIEVEMENTS)
    if (a.id != "lifer") times.emplace(std::string(a.id), 7);
  ASSERT_EQ(times.size(), 25u);
  test::write_text(file, achievements_file_text(times));
  save.choose(kMe);
  for (int i = 1; i <= 20; ++i) save.evaluation(kMe, Y - i, kMe);
  EXPECT_EQ(check(), Ids{"lifer"});
  EXPECT_EQ(file_times().size(), 26u);
  EXPECT_EQ(file_times().at("retired_achievement"), 3u);
}

// A check is all or nothing: the win found before the error is neither queued nor filed, and the
// error goes to the log instead of to the caller.
TEST_F(CheckerTest, AFailingQuestionLogsOneLineAndRecordsNothing) {
  save.choose(kMe);
  save.win(kMe, Y);  // first_win holds before the failing question is reached
  save.db().exec("DROP TABLE job_offers");
  EXPECT_NO_THROW(check_achievements(save.open_save()));
  EXPECT_TRUE(pending_unlocks(save.open_save()).empty());
  EXPECT_FALSE(fs::exists(file));
  const std::string log = log_text();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
  EXPECT_NE(log.find("] achievements: database error: no such table: job_offers\n"),
            std::string::npos)
      << log;
}

// The win, season and recruit rows belong to program 1, which nobody has chosen, so they earn
// nothing. An accepted offer belongs to the coach himself and needs no program.
TEST_F(CheckerTest, NoProgramChosenEarnsOnlyATakenOffer) {
  save.win(kMe, Y, 50, true);
  save.season(kMe, Y, 1);
  save.commitment(kMe, Y, 5, 1);
  EXPECT_EQ(check(), Ids{});
  EXPECT_FALSE(fs::exists(file));
  save.offer(Y, 3, "accepted");
  EXPECT_EQ(check(), Ids{"new_job"});
}

// The win in Y predates his first season at program 2. Moving the year on does not bring it in
// afterwards; only a win in Y+1 counts.
TEST_F(CheckerTest, ASeasonCountsOnceHisFirstSeasonAtTheNewProgramBegins) {
  save.choose(kMe);
  save.take_job(2);
  save.win(2, Y);
  EXPECT_EQ(check(), Ids{});
  save.set_year(Y + 1);
  EXPECT_EQ(check(), Ids{});
  save.win(2, Y + 1);
  EXPECT_EQ(check(), Ids{"first_win"});
}

TEST_F(CheckerTest, ChecksAccumulateInThePendingListAndTakeUnlocksDrainsIt) {
  save.choose(kMe);
  save.win(kMe, Y);
  EXPECT_EQ(check(), Ids{"first_win"});
  save.season(kMe, Y, 1);
  EXPECT_EQ(check(), Ids{"conference_title"});
  Session session;
  // The save is moved into the session because the command reads it from there. From here on the
  // fixture's own save must not be used, and so check() must not be called.
  session.open.emplace(std::move(save.open_save()));
  test::FakePlatform platform{dir.path()};
  auto taken = test::call(session, platform, "take_unlocks");
  ASSERT_TRUE(taken.ok) << taken.text;
  EXPECT_NE(taken.text.find(R"([{"id":"first_win","name":"Opening Day")"), std::string::npos);
  EXPECT_NE(taken.text.find(R"({"id":"conference_title")"), std::string::npos);
  EXPECT_EQ(test::call(session, platform, "take_unlocks").text, "[]");
}

// With no folder recorded the win is not even queued. This differs from a recorded folder that
// cannot be written, where the unlock is still announced.
TEST(AchievementCheckWithoutDataFolder, DoesNothing) {
  reset_data_folder_for_tests();
  AchievementSave s;
  s.choose(kMe);
  s.win(kMe, Y);
  check_achievements(s.open_save());
  EXPECT_TRUE(pending_unlocks(s.open_save()).empty());
}

// A data folder below a plain file: neither it nor achievements.json can be made.
TEST(AchievementCheckUnwritableFile, AnnouncesEachUnlockOnceAndFilesItWhenItCan) {
  test::TempDir dir;
  const fs::path blocker = dir.path() / "blocker";
  test::write_text(blocker, "");
  reset_data_folder_for_tests();
  record_data_folder(blocker / "data");
  AchievementSave s;
  // The reference is kept across the checks, so the list is seen to grow in place.
  auto& pending = pending_unlocks(s.open_save());
  s.choose(kMe);
  s.win(kMe, Y);
  check_achievements(s.open_save());
  ASSERT_EQ(ids_of(pending), Ids{"first_win"});
  // Copied now, to be compared with the file after a later check has written it.
  const std::uint64_t first = pending[0].unlocked.value();
  check_achievements(s.open_save());
  EXPECT_EQ(ids_of(pending), Ids{"first_win"});

  // Removing the plain file makes the folder possible. The next check must then file both unlocks,
  // and first_win with the time it was announced, not the time of the successful write.
  fs::remove(blocker);
  s.season(kMe, Y, 1);
  check_achievements(s.open_save());
  EXPECT_EQ(ids_of(pending), (Ids{"first_win", "conference_title"}));
  const auto filed = parse_unlock_times(test::read_text(blocker / "data" / "achievements.json"));
  ASSERT_TRUE(filed);
  EXPECT_EQ(filed->at("first_win"), first);
  EXPECT_EQ(filed->at("conference_title"), pending[1].unlocked);
}

}  // namespace
}  // namespace hm::app
