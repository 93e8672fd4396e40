// sign_recruits hands its report what its waves started from; every click's reply must equal
// the report built the earlier way, from a world and pictures loaded afresh after the waves.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

#include <boost/json.hpp>

#include "app/game_state/game_state.hpp"
#include "app/recruiting/commitments_loader.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/recruiting/signing_report.hpp"
#include "app/save/json_forms.hpp"
#include "tests/app/recruiting/recruiting_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

// The report's moves and passes as they were first built: the world loaded after the waves,
// both pictures replayed from the first wave.
json::object reference_report(SQLite::Database& db, std::int64_t program, std::int64_t wave_before) {
  json::object report = build_signing_report(db, wave_before);
  const engine::RecruitingWorld world = load_recruiting_world(db);
  // The picture after has no wave limit and follows the user's program, which also yields the
  // recruits it passed on. The picture before stops at wave_before. Both are replayed on the same
  // world, so they differ by the waves and not by the load.
  const ReplayedCommitments after = load_commitments(world, db, program, std::nullopt);
  const engine::CommitmentPicture before = load_commitments(world, db, std::nullopt, wave_before).picture;
  for (json::value& row : report["lost"].as_array())
    row.as_object()["passed"] = after.passed_by_program.count(row.at("recruit_id").as_int64()) != 0;

  struct Move {
    // Points into world.recruits, so a Move must not outlive the world loaded above.
    const engine::ClassRecruit* recruit;
    engine::LinePlace before;
    engine::LinePlace after;
  };
  std::vector<Move> moves;
  for (const engine::ClassRecruit& r : world.recruits) {
    // A recruit without a recorded pitch gain from this program is left out, even if his line
    // moved.
    if (world.pitch_gains.count({r.id, program}) == 0) continue;
    const auto was = engine::commitment_outlook(before, r.id, program);
    const auto now = engine::commitment_outlook(after.picture, r.id, program);
    // Without an outlook in both pictures there are no two places to compare.
    if (!was || !now) continue;
    Move m{&r, engine::top_program_rows(world.programs, before.open_spots, *was),
           engine::top_program_rows(world.programs, after.picture.open_spots, *now)};
    // Place 1 is the front of the line, so a smaller number is better: 3 to 2 is kept, while 2 to
    // 2 and 2 to 3 are dropped.
    if (m.after.place < m.before.place) moves.push_back(std::move(m));
  }
  // More stars come first, then the better new place. Full ties keep the order of world.recruits,
  // which matters because the replies are compared as text.
  std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
    if (a.recruit->stars != b.recruit->stars) return a.recruit->stars > b.recruit->stars;
    return a.after.place < b.after.place;
  });
  json::array out;
  for (const Move& m : moves) {
    json::object o;
    // Keys go in by the order the reply uses, since a JSON object keeps its insertion order when
    // serialized.
    o["recruit_id"] = m.recruit->id;
    o["name"] = m.recruit->name();
    serialize_position_entry(o, "position", m.recruit->position);
    o["stars"] = m.recruit->stars;
    o["before"] = serialize_line_place(m.before);
    o["after"] = serialize_line_place(m.after);
    out.push_back(std::move(o));
  }
  report["moves"] = std::move(out);
  return report;
}

// What a click sends: the whole recommended list, an empty list, or just the first recommended
// recruit.
enum class Picks { recommended, none, first };

struct Case {
  std::uint64_t seed;
  int roster_size;
  Picks picks;
};

struct SigningClicks : test::RecruitingFixture, ::testing::WithParamInterface<Case> {
  void SetUp() override {
    // The seed and roster size must be in shape before the base SetUp runs, or the league would be
    // set up without them.
    shape.seed = GetParam().seed;
    shape.roster_size = GetParam().roster_size;
    RecruitingFixture::SetUp();
    open_recruiting();
    // The staff pitches for the user each week, so he leads recruits and has lines to move in.
    for (int week = 1; week <= 4; ++week) {
      ok("auto_recruit_week");
      ok("end_recruiting_week");
    }
  }
};

TEST_P(SigningClicks, EveryClickAnswersTheReportBuiltFromScratch) {
  int clicks = 0;
  bool moved = false;
  bool lost = false;
  while (scalar("SELECT recruiting_week FROM game") == 5) {
    // The bound turns a signing that never finishes into a failure instead of an endless loop.
    ASSERT_LT(clicks++, 100);
    std::vector<std::int64_t> ids;
    const json::value state = ok("recruiting_state");
    for (const json::value& v : state.at("recommended_signings").as_array())
      ids.push_back(v.as_int64());
    if (GetParam().picks == Picks::none) ids.clear();
    // The size check keeps an empty list empty; resizing that to 1 would add a recruit id of 0.
    if (GetParam().picks == Picks::first && ids.size() > 1) ids.resize(1);
    json::object args;
    args["recruitIds"] = json::array(ids.begin(), ids.end());
    // Read before the click, because the click moves signing_wave on and the reference report
    // needs the starting value.
    const std::int64_t wave_before = scalar("SELECT signing_wave FROM game");

    const json::value reply = ok("sign_recruits", json::serialize(args));
    ASSERT_TRUE(reply.is_object());
    json::object expected;
    // Built after the click from the same database, so it describes the state the click left
    // behind.
    expected["game"] = build_game_state(*db, "recruiting");
    expected["report"] = reference_report(*db, kUser, wave_before);
    EXPECT_EQ(json::serialize(reply), json::serialize(expected)) << "click " << clicks;
    // One click may show no moves or losses, so both flags gather over the whole signing.
    moved = moved || !reply.at("report").at("moves").as_array().empty();
    lost = lost || !reply.at("report").at("lost").as_array().empty();
  }
  EXPECT_GT(clicks, 1);
  // The staff's pitching gives every league lines to move up in and recruits to lose.
  EXPECT_TRUE(moved);
  EXPECT_TRUE(lost);
}

INSTANTIATE_TEST_SUITE_P(Leagues, SigningClicks,
                         ::testing::Values(Case{1, 30, Picks::recommended}, Case{2, 30, Picks::none},
                                           Case{3, 28, Picks::first}, Case{4, 26, Picks::recommended},
                                           Case{5, 26, Picks::none}));

}  // namespace
}  // namespace hm::app
