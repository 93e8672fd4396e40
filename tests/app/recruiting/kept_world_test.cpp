// The recruiting reads build on a world kept between calls; after every kind of write of a
// recruiting year each read must answer what it answers from a world loaded afresh.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "tests/app/recruiting/recruiting_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct KeptWorld : test::RecruitingFixture {
  // Every read answers the same before and after anything kept is dropped (any write that
  // the world could be built from drops it).
  void expect_fresh(const std::string& step) {
    const char* reads[] = {"recruits", "class_rankings", "recruiting_state"};
    std::vector<std::string> fast;
    for (const char* name : reads) fast.push_back(run(name).text);
    db->exec("UPDATE game SET name = name");
    for (std::size_t i = 0; i < fast.size(); ++i) EXPECT_EQ(fast[i], run(reads[i]).text) << step << ": " << reads[i];
  }
};

TEST_F(KeptWorld, EveryReadFollowsEachWriteOfTheYear) {
  open_recruiting();
  expect_fresh("week 1");
  const auto coaches = staff(kUser);
  const std::string recruit = std::to_string(first_recruit());
  ok("pitch_auto", R"({"recruitId":)" + recruit + R"(,"coachId":)" + std::to_string(coaches[0]) + "}");
  expect_fresh("a pitch");
  ok("target_recruit", R"({"recruitId":)" + recruit + R"(,"on":true})");
  expect_fresh("a star");
  ok("scout", R"({"recruitId":)" + std::to_string(first_recruit() + 1) + "}");
  expect_fresh("a scout");
  ok("suggest_targets");
  expect_fresh("suggested targets");
  db->exec("UPDATE programs SET prestige = prestige + 7 WHERE id = 2");
  expect_fresh("a prestige change");
  db->exec("UPDATE coaches SET recruiting = 90 WHERE program_id = 3");
  expect_fresh("a better recruiter");
  for (int week = 1; week <= 4; ++week) {
    ok("auto_recruit_week");
    expect_fresh("the staff's week " + std::to_string(week));
    ok("end_recruiting_week");
    expect_fresh("the end of week " + std::to_string(week));
  }
  while (scalar("SELECT recruiting_week FROM game") == 5) {
    ok("sign_recruits", R"({"recruitIds":[]})");
    expect_fresh("a wave");
  }
}

}  // namespace
}  // namespace hm::app
