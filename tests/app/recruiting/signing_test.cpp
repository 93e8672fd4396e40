/*
 * Checks signing day through clicks that sign, are refused or pass on everyone, and through the
 * staff finishing the job, comparing replies with the commitments, players and game rows. The
 * Signing fixture plays through four weeks to reach week 5, and its tests turn the recommended ids
 * from led() into arguments with picks(). SigningDay jumps to week 5 by SQL instead, so no wave
 * has been resolved when its test starts. A finished signing shows as week 6.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/season_state/class_points_ranking.hpp"
#include "tests/app/recruiting/recruiting_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct Signing : test::RecruitingFixture {
  void SetUp() override {
    RecruitingFixture::SetUp();
    open_recruiting();
    // Pitch a few recruits so the report has lines to show.
    const auto coaches = staff(kUser);
    // The same index picks recruit and coach, so each of three coaches pitches one recruit and the
    // staff must have at least three. This has to come before the weeks are ended, as pitching is
    // over by week 5.
    for (std::size_t i = 0; i < 3; ++i)
      ok("pitch_auto", R"({"recruitId":)" + std::to_string(first_recruit() + static_cast<std::int64_t>(i)) +
                           R"(,"coachId":)" + std::to_string(coaches[i]) + "}");
    for (int week = 1; week <= 4; ++week) ok("end_recruiting_week");
  }

  // Reads the recommendations afresh on each call, so take them before the click they are meant
  // for.
  std::vector<std::int64_t> led() {
    const json::value state = ok("recruiting_state");
    std::vector<std::int64_t> ids;
    for (const json::value& v : state.at("recommended_signings").as_array()) ids.push_back(v.as_int64());
    return ids;
  }

  // An empty list gives {"recruitIds":[]}, a valid request that passes on everyone.
  std::string picks(const std::vector<std::int64_t>& ids) {
    json::object o;
    o["recruitIds"] = json::array(ids.begin(), ids.end());
    return json::serialize(o);
  }
};

TEST_F(Signing, SigningTheRecommendedPicksAnswersTheGameAndAReport) {
  ASSERT_EQ(scalar("SELECT recruiting_week FROM game"), 5);
  // Ending week 4 may already have resolved waves the user had no say in, so the starting wave is
  // read and not taken as 0.
  const std::int64_t wave_before = scalar("SELECT signing_wave FROM game");
  const std::vector<std::int64_t> mine = led();
  ASSERT_FALSE(mine.empty());
  const json::value reply = ok("sign_recruits", picks(mine));
  ASSERT_TRUE(reply.is_object());
  const json::object& o = reply.as_object();
  ASSERT_EQ(o.size(), 2u);
  // JSON objects keep insertion order here, so this line and the loop over keys check the order of
  // the fields as well as their names.
  EXPECT_EQ(o.begin()->key(), "game");
  const json::object& report = o.at("report").as_object();
  const char* keys[] = {"first_wave", "last_wave", "signed", "lost", "moves", "national", "national_count",
                        "class_before", "class_after", "done"};
  std::size_t k = 0;
  for (const auto& entry : report) EXPECT_EQ(entry.key(), keys[k++]);
  // The report spans the waves this click resolved, from one past the stored wave to the one
  // stored now. If the wave was 2 before and is 4 after, it runs from 3 to 4.
  EXPECT_EQ(report.at("first_wave").as_int64(), wave_before + 1);
  EXPECT_EQ(report.at("last_wave").as_int64(), scalar("SELECT signing_wave FROM game"));
  EXPECT_EQ(report.at("signed").as_array().size(), mine.size());
  for (const json::value& row : report.at("signed").as_array()) EXPECT_EQ(row.at("school").as_string(), "School 1");
  // The list stops at eight rows, while national_count covers every commitment since wave_before,
  // the user's own included.
  EXPECT_LE(report.at("national").as_array().size(), 8u);
  EXPECT_EQ(report.at("national_count").as_int64(),
            scalar("SELECT COUNT(*) FROM commitments WHERE wave > " + std::to_string(wave_before)));
  EXPECT_GE(report.at("national_count").as_int64(), static_cast<std::int64_t>(mine.size()));
  EXPECT_EQ(report.at("class_before").at("points").as_int64(), 0);
  EXPECT_GT(report.at("class_after").at("points").as_int64(), 0);
  for (const json::value& m : report.at("moves").as_array())
    EXPECT_LT(m.at("after").at("place").as_int64(), m.at("before").at("place").as_int64());
  EXPECT_EQ(report.at("done").as_bool(), o.at("game").at("recruiting_week").as_int64() == 6);
}

TEST_F(Signing, TheStaffFinishesSigningWithEveryRosterAtItsLimit) {
  const json::value state = ok("finish_signing");
  EXPECT_EQ(state.at("recruiting_week").as_int64(), 6);
  EXPECT_TRUE(state.at("can_advance").as_bool());
  // Counts programs whose rostered players differ from their limit in either direction, so 0 means
  // none is short and none is over.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM programs p WHERE roster_limit <> (SELECT COUNT(*) FROM players x WHERE "
                   "x.program_id = p.id AND x.status = 'rostered')"),
            0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE status = 'recruit'"), 0);
  // Rostered freshmen without stars are the walk-ons who fill the remaining spots, and they must
  // carry no national rank.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM players WHERE status = 'rostered' AND hs_class = 2027 AND stars IS NULL "
                   "AND national_rank IS NOT NULL"),
            0);
  EXPECT_EQ(run("finish_signing").text, "signing isn't open");
  EXPECT_EQ(run("sign_recruits", picks({})).text, "signing isn't open");

  // The year's class ranks count every program, ties by id.
  const auto ranks = rank_recruiting_classes(*db, kYear);
  ASSERT_TRUE(ranks.has_value());
  EXPECT_EQ(ranks->size(), 6u);
  std::vector<std::int64_t> places;
  for (const auto& [program, rank] : *ranks) places.push_back(rank);
  // Sorting drops the link to the programs and leaves the ranks themselves: 1 to 6 once each, so
  // tied programs do not share a place.
  std::sort(places.begin(), places.end());
  EXPECT_EQ(places, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(rank_recruiting_classes(*db, kYear - 1).has_value());
}

TEST_F(Signing, TheUsersOwnMistakesAreRefusedBeforeAnythingIsResolved) {
  const std::vector<std::int64_t> mine = led();
  ASSERT_FALSE(mine.empty());
  // The commitment count and the wave are kept to prove that the refused calls stored nothing and
  // resolved nothing.
  const std::int64_t commitments = scalar("SELECT COUNT(*) FROM commitments");
  const std::int64_t wave = scalar("SELECT signing_wave FROM game");
  const std::int64_t veteran = scalar("SELECT MIN(id) FROM players WHERE status = 'rostered'");
  // The last case also shows the order of the checks. Its five picks include players the user
  // doesn't lead, yet the answer is about the number of picks, so the count is checked first.
  const struct {
    const char* name;
    std::vector<std::int64_t> ids;
    const char* text;
  } cases[] = {
      {"twice", {mine[0], mine[0]}, "that recruit is listed twice"},
      {"not led", {veteran}, "you can only sign recruits you lead"},
      {"too many", {mine[0], veteran, veteran + 1, veteran + 2, veteran + 3}, "more signings than open roster spots"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run("sign_recruits", picks(c.ids)).text, c.text);
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM commitments"), commitments);
  EXPECT_EQ(scalar("SELECT signing_wave FROM game"), wave);
  EXPECT_EQ(run("sign_recruits", R"({"recruitIds":"all"})").text.rfind("invalid args `recruitIds`", 0), 0u);
}

TEST_F(Signing, PassingOnEveryoneMovesThemDownTheirLines) {
  const std::vector<std::int64_t> mine = led();
  ASSERT_FALSE(mine.empty());
  const json::value reply = ok("sign_recruits", picks({}));
  EXPECT_TRUE(reply.at("report").at("signed").as_array().empty());
  // A recruit passed on may have signed elsewhere or still be unsigned; what is ruled out is a
  // commitment to program 1.
  for (std::int64_t id : mine)
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM commitments WHERE program_id = 1 AND recruit_id = " + std::to_string(id)), 0);
  // Every lost recruit the user led and let go is marked passed.
  for (const json::value& row : reply.at("report").at("lost").as_array()) {
    const std::int64_t id = row.at("recruit_id").as_int64();
    if (std::find(mine.begin(), mine.end(), id) != mine.end()) EXPECT_TRUE(row.at("passed").as_bool());
  }
}

}  // namespace
}  // namespace hm::app

namespace hm::app {
namespace {

// Signing day opened by hand with program 2 far ahead on every recruit: in the first wave
// the user's program leads nobody.
struct SigningDay : test::RecruitingFixture {
  void SetUp() override {
    RecruitingFixture::SetUp();
    open_recruiting();
    // Each starred recruit gets an ordinary week 1 pitch row with a real coach of program 2 and a
    // gain of 1000, far above the other programs.
    db->exec("INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted) "
             "SELECT 2027, 1, id, 2, (SELECT MIN(id) FROM coaches WHERE program_id = 2), 1000, 0 FROM players "
             "WHERE stars IS NOT NULL");
    // Setting the week directly skips end_recruiting_week, which would also resolve the first
    // waves, so signing_wave is still 0.
    db->exec("UPDATE game SET recruiting_week = 5");
  }
};

TEST_F(SigningDay, PicksAreRefusedEvenWhenTheUserLeadsNobody) {
  const std::string args = R"({"recruitIds":[)" + std::to_string(first_recruit()) + "]}";
  // The refusal must come before the waves without a user decision are resolved; otherwise the two
  // counts below would no longer be 0.
  EXPECT_EQ(run("sign_recruits", args).text, "you can only sign recruits you lead");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM commitments"), 0);
  EXPECT_EQ(scalar("SELECT signing_wave FROM game"), 0);
  // With no picks the waves the user has no say in resolve, program 2 signing first.
  const json::value reply = ok("sign_recruits", R"({"recruitIds":[]})");
  EXPECT_EQ(reply.at("report").at("first_wave").as_int64(), 1);
  EXPECT_GE(reply.at("report").at("last_wave").as_int64(), 1);
  EXPECT_GT(scalar("SELECT COUNT(*) FROM commitments WHERE program_id = 2 AND wave = 1"), 0);
}

}  // namespace
}  // namespace hm::app
