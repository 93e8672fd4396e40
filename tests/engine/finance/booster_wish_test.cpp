/*
 * Checks the wishes a booster can hold: their stored key, their display text and the random choice
 * among them. Keys must survive a round trip through the parser, which accepts nothing that
 * differs from the expected form. The choice is tested by reading the first uniform from a second
 * generator with the same seed, and working out from it which kind has to follow.
 */
#include "engine/finance/booster_wish.hpp"

#include <gtest/gtest.h>

#include <array>

#include "engine/rng.hpp"

namespace hm::engine {
namespace {

TEST(BoosterWish, KeysAndTextsRoundTrip) {
  struct Case {
    BoosterWish wish;
    const char* key;
    const char* text;
  };
  // Only a project uses the facility and only a wins wish uses the count. Equality compares the
  // whole struct, so the wins row names stadium, the facility the parser leaves in place.
  const Case cases[] = {
      {{WishKind::project, FacilityKind::dev_center}, "project:dev_center", "Build: Player Development Center"},
      {{WishKind::conference_title}, "conference_title", "Win the conference"},
      {{WishKind::postseason}, "postseason", "Make the NCAA tournament"},
      {{WishKind::cws}, "cws", "Reach Omaha"},
      {{WishKind::wins, FacilityKind::stadium, 38}, "wins:38", "Win 38 games"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(wish_key(c.wish), c.key);
    EXPECT_EQ(wish_text(c.wish), c.text);
    EXPECT_EQ(parse_booster_wish(c.key), c.wish);
  }
}

TEST(BoosterWish, ParsingIsExact) {
  // A leading plus sign is accepted, but a sign without digits is not.
  EXPECT_EQ(parse_booster_wish("wins:+12"), (BoosterWish{WishKind::wins, FacilityKind::stadium, 12}));
  // The count is an unsigned 32-bit number. This is its largest value, and one more is rejected
  // below instead of wrapping to 0.
  EXPECT_EQ(parse_booster_wish("wins:4294967295"), (BoosterWish{WishKind::wins, FacilityKind::stadium, 4294967295U}));
  for (const char* bad : {"wins:", "wins:-3", "wins:4294967296", "wins:+", "wins: 3", "project:arena", "Postseason",
                          "cws ", "project:", "conference_title:1", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(parse_booster_wish(bad));
  }
}

// The draw is checked against its own first uniform, read from a copy of the generator.
TEST(BoosterWish, DrawFollowsTheFirstUniform) {
  // Every facility is at level 5, so no project has any weight and the choice falls to the other
  // three kinds.
  const std::array<FacilityLevel, 5> full = {{{FacilityKind::stadium, 5}, {FacilityKind::clubhouse, 5},
                                              {FacilityKind::indoor, 5}, {FacilityKind::dev_center, 5},
                                              {FacilityKind::field, 5}}};
  const std::array<FacilityLevel, 2> open = {{{FacilityKind::field, 5}, {FacilityKind::indoor, 1}}};
  int projects = 0;
  for (std::uint64_t seed = 0; seed < 400; ++seed) {
    SCOPED_TRACE(seed);
    // A separate generator, so reading u does not use up the number the draw will see.
    Rng peek(seed);
    const double u = peek.uniform();
    for (std::int64_t prestige : {0, 54, 55, 68}) {
      // Start again from the seed for each prestige, so that all four are judged by the same u.
      Rng rng(seed);
      const BoosterWish w = draw_booster_wish(prestige, full, rng);
      if (u < 0.55) {
        EXPECT_EQ(w.kind, WishKind::conference_title);
      } else if (u < 0.75) {
        // The harder wish starts at a prestige of 55, which is why 54 and 55 are both tried.
        EXPECT_EQ(w.kind, prestige >= 55 ? WishKind::cws : WishKind::postseason);
      } else {
        // The target is 28 plus a quarter of prestige, rounded down: 54 and 55 both give 28 + 13 =
        // 41, and 68 gives 45.
        const std::uint32_t wins = prestige == 0 ? 28 : prestige == 68 ? 45 : 41;
        EXPECT_EQ(w, (BoosterWish{WishKind::wins, FacilityKind::stadium, wins}));
      }
    }
    Rng rng(seed);
    const BoosterWish w = draw_booster_wish(40, open, rng);
    // With a project available, it takes the lowest 0.4 of the range, and the wins wish still
    // starts at 0.75.
    if (u < 0.4) {
      // The level-5 field weighs nothing.
      EXPECT_EQ(w, (BoosterWish{WishKind::project, FacilityKind::indoor}));
      ++projects;
    } else {
      EXPECT_NE(w.kind, WishKind::project);
      if (u >= 0.75) {
        // 28 + 40 / 4 = 38.
        EXPECT_EQ(w.wins, 38U);
      }
    }
  }
  // About 160 of the 400 seeds should fall below 0.4, so this guards against a loop that hardly
  // tests projects.
  EXPECT_GT(projects, 100);
}

}  // namespace
}  // namespace hm::engine
