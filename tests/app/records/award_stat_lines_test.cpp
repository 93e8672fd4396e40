/*
 * Checks the short texts printed beside an award: the main line and the six extra value and label
 * pairs for hitters, pitchers and gold glove fielders. Counting stats go in and formatted text
 * comes out, with no save involved. Rates without a denominator print as "---".
 */
#include "app/records/award_stat_lines.hpp"

#include <gtest/gtest.h>

namespace hm::app {
namespace {

TEST(AwardStatLines, RatesDropTheLeadingZero) {
  EXPECT_EQ(rate_text(1, 3), ".333");
  EXPECT_EQ(rate_text(2, 2), "1.000");
  EXPECT_EQ(rate_text(0, 5), ".000");
  EXPECT_EQ(rate_text(3, 0), "---");
}

TEST(AwardStatLines, HittersAndPitchersGetTheirOwnLines) {
  engine::BattingLine b;
  b.g = 50;
  b.ab = 200;
  b.h = 70;
  b.doubles = 10;
  b.triples = 2;
  b.hr = 12;
  b.rbi = 44;
  b.bb = 20;
  b.hbp = 3;
  b.sf = 2;
  b.sb = 9;
  EXPECT_EQ(award_stat_line(false, b, {}), ".350, 12 HR, 44 RBI");
  // OBP is (70 + 20 + 3) / (200 + 20 + 3 + 2) = 93 / 225, or .413. Total bases are 70 + 10 + 2 * 2
  // + 3 * 12 = 120, so SLG is 120 / 200.
  const ExtraStats hitter = award_extra_stats(false, b, {}, 2.46);
  EXPECT_EQ(hitter, (ExtraStats{{{".413", "OBP"}, {".600", "SLG"}, {"2.5", "WAR"}, {"50", "G"},
                                 {"70", "H"}, {"9", "SB"}}}));
  // A small negative rounds to zero and must not print as "-0.0".
  EXPECT_EQ(award_extra_stats(false, b, {}, -0.04)[2].first, "0.0");

  // No at-bats (a season row that is missing): every rate is "---".
  EXPECT_EQ(award_stat_line(false, {}, {}), "---, 0 HR, 0 RBI");
  EXPECT_EQ(award_extra_stats(false, {}, {}, 0)[0].first, "---");
  EXPECT_EQ(award_extra_stats(false, {}, {}, 0)[1].first, "---");

  engine::PitchingLine p;
  p.g = 30;
  p.w = 3;
  p.l = 1;
  p.sv = 12;
  p.outs = 100;
  p.h = 20;
  p.bb = 10;
  p.er = 8;
  p.so = 40;
  // More saves than wins puts the saves first. ERA is 8 * 27 / 100 outs = 2.16.
  EXPECT_EQ(award_stat_line(true, {}, p), "12 SV, 2.16 ERA, 40 SO");
  p.sv = 3;  // equal saves and wins: the won-lost line
  EXPECT_EQ(award_stat_line(true, {}, p), "3-1, 2.16 ERA, 40 SO");
  // 100 outs are 33 innings and one out; WHIP is 30 * 3 / 100 and K/9 is 40 * 27 / 100.
  EXPECT_EQ(award_extra_stats(true, {}, p, 9.9),
            (ExtraStats{{{"33.1", "IP"}, {"0.90", "WHIP"}, {"10.80", "K/9"}, {"30", "G"}, {"0", "GS"},
                         {"10", "BB"}}}));
  const engine::PitchingLine idle;
  EXPECT_EQ(award_stat_line(true, {}, idle), "0-0, --- ERA, 0 SO");
  const ExtraStats none = award_extra_stats(true, {}, idle, 0);
  EXPECT_EQ(none[0].first, "0.0");
  EXPECT_EQ(none[1].first, "---");
  EXPECT_EQ(none[2].first, "---");
}

TEST(AwardStatLines, GoldGlovesSumTheirPositionsLines) {
  engine::FieldingLine a;
  a.g = 30;
  a.outs = 400;
  a.po = 50;
  a.a = 90;
  a.e = 4;
  a.fld = 3.26;
  a.oaa = -0.5;
  engine::FieldingLine b = a;
  b.fld = 1.0;
  b.oaa = 0.2;
  // Sums come before rounding: Fld 3.26 + 1.0 = 4.26 prints as +4.3, 800 outs as 266.2, and FPCT
  // is 280 / 288.
  const auto [line, stats] = award_fielding_extra_stats({a, b}, 1.04);
  EXPECT_EQ(line, "+4.3 Fld, -0.3 OAA, .972 FPCT");
  EXPECT_EQ(stats, (ExtraStats{{{"266.2", "Inn"}, {"60", "G"}, {"1.0", "WAR"}, {"100", "PO"},
                                {"180", "A"}, {"8", "E"}}}));
  const auto [empty_line, empty_stats] = award_fielding_extra_stats({}, 0);
  EXPECT_EQ(empty_line, "0.0 Fld, 0.0 OAA, --- FPCT");
  EXPECT_EQ(empty_stats[0].first, "0.0");
}

}  // namespace
}  // namespace hm::app
