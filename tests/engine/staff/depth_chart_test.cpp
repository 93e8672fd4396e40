#include "engine/staff/depth_chart.hpp"

#include <gtest/gtest.h>

#include "engine/staff/auto_lineup.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

using test::make_hitter;

// Hitters 0 to 8 start at their listed positions in fill order; the bench
// follows from index 9.
struct Team {
  std::vector<Hitter> hitters;
  std::vector<LineupSlot> lineup;

  Team() {
    for (std::size_t i = 0; i < kFillOrder.size(); ++i) {
      hitters.push_back(make_hitter(static_cast<std::int64_t>(i + 1), kFillOrder[i]));
      lineup.push_back({i, kFillOrder[i]});
    }
  }
  std::size_t bench(Hitter h) {
    hitters.push_back(h);
    return hitters.size() - 1;
  }
  DepthRow row(Position p) const {
    for (const DepthRow& r : auto_depth_chart(hitters, lineup)) {
      if (r.position == p) return r;
    }
    return {};
  }
};

TEST(AutoDepthChart, RestLineFromTheGapToTheBackup) {
  struct Case {
    const char* name;
    Position at;
    double backup_rating;  // every rating of a backup listed at that position
    std::uint8_t rest_below;
  };
  const Case cases[] = {
      {"as good as the starter", Position::SS, 50, 100},
      {"a point behind at SS", Position::SS, 49, 99},  // 100 - 1 / 0.72 = 98.6
      {"a point behind at C", Position::C, 49, 97},    // 100 - 1 / 0.36 = 97.2
      {"a point behind at DH", Position::DH, 49, 96},  // 100 - 1 / 0.24 = 95.8
      {"far behind at SS", Position::SS, 40, 90},
      {"far behind at C", Position::C, 40, 75},
      {"far behind at DH", Position::DH, 40, 60},
      {"better than the starter", Position::CF, 60, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Team t;
    const std::size_t backup = t.bench(make_hitter(20, c.at, c.backup_rating));
    const DepthRow row = t.row(c.at);
    EXPECT_EQ(row.backup, std::optional<std::size_t>{backup});
    EXPECT_EQ(row.rest_below, c.rest_below);
  }
}

TEST(AutoDepthChart, BackupNeedsAGloveOfFortyAfterThePenalty) {
  Team t;
  Hitter utility = make_hitter(20, Position::B2, 50);
  utility.ratings[HitterRating::if_glove] = 43;  // 40 at SS after the 3-point penalty
  const std::size_t u = t.bench(utility);
  EXPECT_EQ(t.row(Position::SS).backup, std::optional<std::size_t>{u});
  t.hitters[u].ratings[HitterRating::if_glove] = 42;  // 39 at SS
  const std::vector<DepthRow> rows = auto_depth_chart(t.hitters, t.lineup);
  ASSERT_EQ(rows.size(), 9u);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].position, kFillOrder[i]);
  EXPECT_EQ(rows[1], (DepthRow{Position::SS, std::nullopt, 60}));
  // Glove less penalty by fill order: C 50 - 8, SS 42 - 3, CF 50 - 5, 2B 42,
  // 3B 42 - 3, RF and LF 50 - 5, 1B 42 - 2; the DH needs no glove.
  const bool backs_up[] = {true, false, true, true, false, true, true, true, true};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(std::string(position_code(rows[i].position)));
    EXPECT_EQ(rows[i].backup.has_value(), backs_up[i]);
  }
}

TEST(ApplyRestLines, TiredStarterSitsForAFresherUnusedBackup) {
  struct Case {
    const char* name;
    std::uint8_t starter, backup;
    bool replaced;
  };
  const Case cases[] = {
      {"fresher backup", 80, 81, true},
      {"backup as tired", 80, 80, false},
      {"above the line", 90, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Team t;
    const std::size_t b = t.bench(make_hitter(20, Position::SS));
    t.hitters[1].condition = c.starter;  // the shortstop
    t.hitters[b].condition = c.backup;
    const DepthRow rows[] = {{Position::SS, b, 90}};
    const std::vector<LineupSlot> day = apply_rest_lines(t.hitters, t.lineup, rows);
    EXPECT_EQ(day[1], (LineupSlot{c.replaced ? b : 1, Position::SS}));
  }
}

TEST(ApplyRestLines, BackupServesTheFirstPositionInFillOrderOnly) {
  Team t;
  const std::size_t b = t.bench(make_hitter(20, Position::SS));
  t.hitters[1].condition = 70;  // SS
  t.hitters[3].condition = 70;  // 2B, later in fill order
  // Rows listed out of fill order: the walk goes by position, not by row.
  const DepthRow rows[] = {{Position::B2, b, 90}, {Position::SS, b, 90}};
  const std::vector<LineupSlot> day = apply_rest_lines(t.hitters, t.lineup, rows);
  EXPECT_EQ(day[1].hitter, b);
  EXPECT_EQ(day[3].hitter, 3u);
  // A backup already in the lineup never replaces anyone.
  const DepthRow in_lineup[] = {{Position::SS, 0, 90}};
  t.hitters[0].condition = 100;
  EXPECT_EQ(apply_rest_lines(t.hitters, t.lineup, in_lineup), t.lineup);
}

}  // namespace
}  // namespace hm::engine
