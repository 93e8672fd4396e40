// The recruiting reads build on a world kept between calls; after every kind of write of a
// recruiting year each read must answer what it answers from a world loaded afresh.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/recruiting/commitments_loader.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "engine/recruiting/commitment.hpp"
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

void expect_same_program(const engine::RecruitingProgram& a, const engine::RecruitingProgram& b) {
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.school, b.school);
  EXPECT_EQ(a.prestige, b.prestige);
  EXPECT_EQ(a.lat, b.lat);
  EXPECT_EQ(a.lon, b.lon);
  EXPECT_EQ(a.state, b.state);
  EXPECT_EQ(a.roster_limit, b.roster_limit);
  EXPECT_EQ(a.colors, b.colors);
  EXPECT_EQ(a.ovr_by_position, b.ovr_by_position);
  ASSERT_EQ(a.coaches.size(), b.coaches.size());
  for (std::size_t i = 0; i < a.coaches.size(); ++i) {
    EXPECT_EQ(a.coaches[i].id, b.coaches[i].id);
    EXPECT_EQ(a.coaches[i].recruiting, b.coaches[i].recruiting);
  }
  EXPECT_EQ(a.facility_score, b.facility_score);
}

void expect_same_recruit(const engine::ClassRecruit& a, const engine::ClassRecruit& b) {
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.name(), b.name());
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.hometown, b.hometown);
  EXPECT_EQ(a.home_state, b.home_state);
  EXPECT_EQ(a.home_lat, b.home_lat);
  EXPECT_EQ(a.home_lon, b.home_lon);
  EXPECT_EQ(a.stars, b.stars);
  EXPECT_EQ(a.potential, b.potential);
  EXPECT_EQ(a.rostered_program, b.rostered_program) << "recruit " << a.id;
  EXPECT_TRUE(a.ratings == b.ratings);
  EXPECT_EQ(a.ovr, b.ovr);
}

// Every field of two worlds; the gains as an ordered map, their table's order being no part.
void expect_same_world(const engine::RecruitingWorld& kept, const engine::RecruitingWorld& loaded) {
  EXPECT_EQ(kept.user_program_id, loaded.user_program_id);
  EXPECT_EQ(kept.seed, loaded.seed);
  EXPECT_EQ(kept.year, loaded.year);
  EXPECT_EQ(kept.phase, loaded.phase);
  ASSERT_EQ(kept.programs.size(), loaded.programs.size());
  for (std::size_t i = 0; i < kept.programs.size(); ++i) expect_same_program(kept.programs[i], loaded.programs[i]);
  ASSERT_EQ(kept.recruits.size(), loaded.recruits.size());
  for (std::size_t i = 0; i < kept.recruits.size(); ++i) expect_same_recruit(kept.recruits[i], loaded.recruits[i]);
  EXPECT_EQ(kept.interest, loaded.interest);
  using Ordered = std::map<std::pair<std::int64_t, std::int64_t>, std::int32_t>;
  EXPECT_EQ(Ordered(kept.pitch_gains.begin(), kept.pitch_gains.end()),
            Ordered(loaded.pitch_gains.begin(), loaded.pitch_gains.end()));
}

void expect_same_picture(const engine::CommitmentPicture& got, const engine::CommitmentPicture& fresh) {
  EXPECT_EQ(got.commitments, fresh.commitments);
  EXPECT_EQ(got.unsigned_recruits, fresh.unsigned_recruits);
  EXPECT_EQ(got.open_spots, fresh.open_spots);
  EXPECT_EQ(got.wave, fresh.wave);
  ASSERT_EQ(got.preferences.size(), fresh.preferences.size());
  for (const auto& [recruit, line] : fresh.preferences) {
    const auto at = got.preferences.find(recruit);
    ASSERT_NE(at, got.preferences.end()) << recruit;
    EXPECT_EQ(at->second.programs, line.programs) << recruit;
    EXPECT_EQ(at->second.cursor, line.cursor) << recruit;
  }
}

// The steps of the year that write recruiting rows keep the world they have changed instead
// of leaving the next step a load: that world must be the one the rows load now.
TEST_F(KeptWorld, AWorldKeptByAStepIsTheWorldItsRowsLoad) {
  open_recruiting();
  auto expect_kept_is_loaded = [&](const std::string& step) {
    SCOPED_TRACE(step);
    // Looked up as a command of the open save does, in its slots.
    RunningSaveScope running({&session.open->slots, db, db, false});
    const auto kept = kept_recruiting_world_if_any(*db);
    ASSERT_NE(kept, nullptr) << "nothing kept";
    const engine::RecruitingWorld loaded = load_recruiting_world(*db);
    expect_same_world(*kept, loaded);
    if (scalar("SELECT recruiting_week FROM game") != 5) return;
    // On signing day the waves' picture is kept beside the world: taken, checked against
    // a replay of the stored waves, and kept again for the next wave.
    TakenWorld taken = take_recruiting_world_and_picture(*db);
    ASSERT_TRUE(taken.picture) << "no picture kept";
    expect_same_picture(*taken.picture, load_commitment_picture(loaded, *db));
    keep_recruiting_world(*db, std::move(taken.world), std::move(taken.picture));
  };
  for (int week = 1; week <= 4; ++week) {
    ok("auto_recruit_week");
    expect_kept_is_loaded("the staff's week " + std::to_string(week));
    ok("end_recruiting_week");
    if (week < 4) expect_kept_is_loaded("the end of week " + std::to_string(week));
  }
  ASSERT_EQ(scalar("SELECT recruiting_week FROM game"), 5) << "signing day closed before the user's wave";
  expect_kept_is_loaded("the waves before the user's");
  const std::int64_t signed_before = scalar("SELECT COUNT(*) FROM commitments");
  while (scalar("SELECT recruiting_week FROM game") == 5) {
    ok("sign_recruits", R"({"recruitIds":[]})");
    if (scalar("SELECT recruiting_week FROM game") == 5) expect_kept_is_loaded("a wave");
  }
  EXPECT_GT(scalar("SELECT COUNT(*) FROM commitments"), signed_before) << "no wave signed anyone";
}

// The signing picture before any wave comes from the last world's when that world is the
// same; a world that differs in any part the picture is built from gets its own.
TEST_F(KeptWorld, TheFirstPictureFollowsEveryPartItIsBuiltFrom) {
  open_recruiting();
  const engine::RecruitingWorld world = load_recruiting_world(*db);
  ASSERT_GE(world.recruits.size(), 2u);
  const auto expect_fresh_picture = [&](const engine::RecruitingWorld& w, const std::string& what) {
    SCOPED_TRACE(what);
    expect_same_picture(load_commitments(w, *db, std::nullopt, 0).picture, engine::initial_commitment_picture(w));
  };
  expect_fresh_picture(world, "first");
  const std::vector<std::pair<std::string, std::function<void(engine::RecruitingWorld&)>>> changes = {
      {"the same world", [](engine::RecruitingWorld&) {}},
      {"another seed", [](engine::RecruitingWorld& w) { ++w.seed; }},
      {"the last program first in a recruit's eyes",
       [](engine::RecruitingWorld& w) { w.interest_at(0, w.programs.size() - 1) += 1000; }},
      {"a program with no open spot", [](engine::RecruitingWorld& w) { w.programs[0].roster_limit = 0; }},
      {"another recruit id", [](engine::RecruitingWorld& w) { w.recruits.back().id += 100000; }},
      {"another program id", [](engine::RecruitingWorld& w) { w.programs.back().id += 100000; }},
  };
  for (const auto& [what, change] : changes) {
    engine::RecruitingWorld changed = world;
    change(changed);
    expect_fresh_picture(changed, what);
    expect_fresh_picture(world, "back from " + what);
  }
}

}  // namespace
}  // namespace hm::app
