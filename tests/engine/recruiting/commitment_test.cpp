#include "engine/recruiting/commitment.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>
#include <vector>

namespace hm::engine {
namespace {

// Programs 1..n (roster limit = open spots, no returning players) and recruits 101.. with
// the given interest rows.
RecruitingWorld world_of(std::vector<std::int64_t> open, std::vector<std::vector<std::int32_t>> interest) {
  RecruitingWorld w;
  w.seed = 17;
  w.year = 2027;
  for (std::size_t i = 0; i < open.size(); ++i) {
    RecruitingProgram p;
    p.id = static_cast<std::int64_t>(i + 1);
    p.school = "School " + std::to_string(i + 1);
    p.colors = {"#000000", "#ffffff"};
    p.roster_limit = open[i];
    w.programs.push_back(p);
  }
  for (std::size_t r = 0; r < interest.size(); ++r) {
    ClassRecruit c;
    c.id = static_cast<std::int64_t>(101 + r);
    w.recruits.push_back(c);
    for (std::int32_t v : interest[r]) w.interest.push_back(v);
  }
  return w;
}

std::string error_text(const std::variant<WaveOutcome, SigningPickError>& r) {
  return std::holds_alternative<SigningPickError>(r) ? format_signing_pick_error(std::get<SigningPickError>(r)) : "";
}

TEST(Commitment, PreferenceOrderIsByInterestThenHashThenId) {
  RecruitingWorld w = world_of({1, 1, 1}, {{5, 9, 5}});
  const auto order = preference_order(w, 0);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], 2);
  // Programs 1 and 3 tie on interest: the hash residue orders them.
  const bool one_first = preference_key(w, 0, 0) > preference_key(w, 0, 2);
  EXPECT_EQ(order[1], one_first ? 1 : 3);
  EXPECT_EQ(interest_rank(w, 0, 1), 1u);
  EXPECT_EQ(interest_rank(w, 0, one_first ? 2 : 0), 3u);
  EXPECT_EQ(preference_key(w, 0, 1) / 1000, 9);
}

// Every program by its key, higher first, then by the lower id: the order as written.
std::vector<std::int64_t> plain_preference_order(const RecruitingWorld& w, std::size_t r) {
  std::vector<std::size_t> at(w.programs.size());
  for (std::size_t p = 0; p < at.size(); ++p) at[p] = p;
  std::sort(at.begin(), at.end(), [&](std::size_t a, std::size_t b) {
    const std::int64_t ka = preference_key(w, r, a), kb = preference_key(w, r, b);
    return ka != kb ? ka > kb : w.programs[a].id < w.programs[b].id;
  });
  std::vector<std::int64_t> out;
  for (std::size_t p : at) out.push_back(w.programs[p].id);
  return out;
}

TEST(Commitment, PreferenceOrderHoldsForEveryKeyAndIdRange) {
  // Equal interests (ties to the hash, then the id), negative interests and ids past
  // 2^22, which the order must sort another way, and huge interests.
  const struct {
    std::int64_t first_id;
    std::int32_t low;
    std::int32_t span;
  } cases[] = {{1, 0, 3}, {1, 20, 200}, {1, -50, 60}, {(1 << 22) - 10, 0, 5}, {1, 2'000'000'000, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first_id);
    std::vector<std::vector<std::int32_t>> rows(6);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (int p = 0; p < 40; ++p) rows[r].push_back(c.low + static_cast<std::int32_t>((r * 7 + p * 13) % c.span));
    RecruitingWorld w = world_of(std::vector<std::int64_t>(40, 1), rows);
    for (std::size_t p = 0; p < w.programs.size(); ++p) w.programs[p].id = c.first_id + static_cast<std::int64_t>(p);
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(preference_order(w, r), plain_preference_order(w, r));
  }
}

TEST(Commitment, AWaveSignsPicksAndPassesTheRestDownTheirLines) {
  // Recruit 101 prefers 1 then 2; 102 prefers 1 then 2; 103 prefers 2 only with spots.
  RecruitingWorld w = world_of({1, 2, 0}, {{90, 50, 10}, {80, 40, 10}, {10, 60, 99}});
  CommitmentPicture picture = initial_commitment_picture(w);
  ASSERT_EQ(picture.preferences.size(), 3u);
  // Program 3 has no open spot, so 103 starts at program 2.
  auto led = recruits_led_by_program(picture);
  EXPECT_EQ(led[1], (std::vector<std::int64_t>{101, 102}));
  EXPECT_EQ(led[2], (std::vector<std::int64_t>{103}));

  auto outlook = commitment_outlook(picture, 102, 2);
  ASSERT_TRUE(outlook.has_value());
  EXPECT_EQ(outlook->ahead, (std::vector<std::int64_t>{1}));
  EXPECT_EQ(outlook->out, 0u);
  EXPECT_EQ(outlook->next, std::nullopt);
  EXPECT_FALSE(commitment_outlook(picture, 103, 3).has_value());
  const LinePlace place = top_program_rows(w.programs, picture.open_spots, *outlook);
  EXPECT_EQ(place.place, 2u);
  ASSERT_EQ(place.ahead.size(), 1u);
  EXPECT_EQ(place.ahead[0].school, "School 1");
  EXPECT_EQ(place.ahead[0].open, 1u);

  // Refusals leave the picture as it was.
  EXPECT_EQ(error_text(resolve_commitments(picture, {{1, {101, 102}}})), "program 1 tried to sign 2 with 1 open slots");
  EXPECT_EQ(error_text(resolve_commitments(picture, {{2, {101}}})), "program 2 does not lead recruit 101");
  EXPECT_EQ(error_text(resolve_commitments(picture, {{2, {103, 103}}})), "program 2 listed recruit 103 twice");
  EXPECT_EQ(picture.wave, 1);

  auto first = std::get<WaveOutcome>(resolve_commitments(picture, {{1, {101}}}));
  EXPECT_EQ(first.signed_recruits, (std::vector<Commitment>{{101, 1, 1}}));
  // Program 1 is full now; 102 was passed by it, 103 by program 2 (no pick).
  EXPECT_EQ(first.passed, (std::vector<std::pair<std::int64_t, std::int64_t>>{{102, 1}, {103, 2}}));
  // 103's line has nothing open after program 2 but program 1, which is full: unsigned.
  EXPECT_EQ(first.unsigned_recruits, (std::vector<std::int64_t>{103}));
  EXPECT_EQ(picture.wave, 2);
  EXPECT_EQ(picture.open_at(1), 0);
  led = recruits_led_by_program(picture);
  EXPECT_EQ(led[2], (std::vector<std::int64_t>{102}));
  outlook = commitment_outlook(picture, 102, 2);
  ASSERT_TRUE(outlook.has_value());
  EXPECT_TRUE(outlook->ahead.empty());
  EXPECT_EQ(outlook->out, 1u);

  auto second = std::get<WaveOutcome>(resolve_commitments(picture, {}));
  EXPECT_TRUE(second.signed_recruits.empty());
  EXPECT_EQ(second.unsigned_recruits, (std::vector<std::int64_t>{102}));
  EXPECT_TRUE(picture.preferences.empty());
  EXPECT_EQ(picture.unsigned_recruits, (std::vector<std::int64_t>{103, 102}));
}

TEST(Commitment, WithoutProgramsTheWholeClassStartsUnsigned) {
  RecruitingWorld w = world_of({}, {{}, {}});
  const CommitmentPicture picture = initial_commitment_picture(w);
  EXPECT_TRUE(picture.preferences.empty());
  EXPECT_EQ(picture.unsigned_recruits, (std::vector<std::int64_t>{101, 102}));
}

}  // namespace
}  // namespace hm::engine
