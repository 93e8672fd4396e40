// Tier moves recorded at the close, shown by `promotions` and applied when Budget opens.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "app/promotion/promotion_steps.hpp"
#include "tests/app/profile/award_year_fixture.hpp"
#include "tests/app/season/league_fixture.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/history_fixtures.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::test {
namespace {

// Three tiers of 4, 4 and 3 programs (conferences 1, 2, 3 are tiers 1, 2, 3), one move each way.
class PromotionClose : public ::testing::Test {
 protected:
  // The save moves into the session on the last step, so db is taken from owned first. It stays
  // valid as long as session.open holds that save.
  void SetUp() override {
    auto owned = memory_save_at_version(43);
    db = owned.get();
    LeagueShape shape;
    shape.conference_sizes = {4, 4, 3};
    shape.roster_size = 0;
    shape.rules.promotion = 1;
    build_league(*db, shape);
    db->exec("UPDATE conferences SET tier = id");
    session.open.emplace(app::OpenSave{"tiers", std::move(owned), {}});
  }
  // Ranks within each conference run against the id order, with a tie in tier 2.
  void close_2027() {
    // Indexed by program id, so entry 0 is filler. Conference 1 finishes 4, 3, 2, 1, conference 2
    // finishes 1, 1, 3, 4 and conference 3 finishes 3, 2, 1.
    const int ranks[] = {0, 4, 3, 2, 1, 1, 1, 3, 4, 3, 2, 1};
    for (std::int64_t p = 1; p <= 11; ++p) {
      SeasonFix s{.program = p, .year = 2027, .conf_rank = ranks[p]};
      // Integer division puts programs 1 to 4 in conference 1, 5 to 8 in 2 and 9 to 11 in 3,
      // matching conference_sizes.
      s.conference = (p - 1) / 4 + 1;
      // Program 7 is third of four, so even with an RPI it must not appear among the moves.
      if (p == 7) s.rpi = 40;
      add_season(*db, s);
    }
    // The moves are decided from the season rows, so this has to follow the loop.
    app::decide_promotions(*db, 2027);
  }
  boost::json::value promotions(std::int64_t program) {
    const Answer a = call(session, platform, "promotions", R"({"programId":)" + std::to_string(program) + "}");
    EXPECT_TRUE(a.ok) << a.text;
    return a.ok ? boost::json::parse(a.text) : boost::json::value();
  }
  std::string rows(const std::string& sql) { return rows_text(*db, sql); }

  app::Session session;
  FakePlatform platform{std::nullopt};
  SQLite::Database* db = nullptr;
};

TEST_F(PromotionClose, DecideThenApply) {
  // Before the close the reply already carries the rule's one move, but no home and no tiers.
  const boost::json::value before = promotions(1);
  EXPECT_EQ(boost::json::serialize(before), R"({"moving":1,"home":null,"tiers":[]})");
  close_2027();
  // Tier 2: 5 and 6 share first, the lower id ranks higher; 8 is last.
  EXPECT_EQ(rows("SELECT program_id, from_conference_id, to_conference_id FROM promotions ORDER BY program_id"),
            "1,1,2;5,2,1;8,2,3;11,3,2;");
  app::apply_promotions(*db, 2027);
  // The second call must change nothing: program 1 stays in conference 2 instead of moving again.
  app::apply_promotions(*db, 2027);
  EXPECT_EQ(rows("SELECT id, conference_id FROM programs WHERE id IN (1, 2, 5, 8, 11) ORDER BY id"),
            "1,2;2,1;5,1;8,3;11,2;");
  // The season row keeps the conference the year was played in, although the program has moved on.
  EXPECT_EQ(rows("SELECT conference_id FROM seasons WHERE program_id = 1"), "1;");
}

TEST_F(PromotionClose, ViewListsEachTiersMoves) {
  close_2027();
  const boost::json::value v = promotions(5);
  EXPECT_EQ(v.at("home").as_int64(), 2);
  const auto& tiers = v.at("tiers").as_array();
  ASSERT_EQ(tiers.size(), 3u);
  EXPECT_EQ(tiers[0].at("tier").as_int64(), 1);
  EXPECT_TRUE(tiers[0].at("promoted").as_array().empty());
  EXPECT_EQ(tiers[0].at("relegated").as_array()[0].at("program_id").as_int64(), 1);
  const auto& middle = tiers[1].as_object();
  EXPECT_EQ(middle.at("promoted").as_array()[0].at("program_id").as_int64(), 5);
  EXPECT_TRUE(middle.at("promoted").as_array()[0].at("rpi_rank").is_null());
  EXPECT_EQ(middle.at("relegated").as_array()[0].at("to").as_string(), tiers[2].at("abbrev").as_string());
  EXPECT_TRUE(tiers[2].at("relegated").as_array().empty());
  // After the moves the year's rows still answer.
  app::apply_promotions(*db, 2027);
  // There is no program 99, so home is null, yet the tiers are listed all the same.
  EXPECT_EQ(promotions(99).at("tiers").as_array().size(), 3u);
  EXPECT_TRUE(promotions(99).at("home").is_null());
}

TEST_F(PromotionClose, NoPromotionOrOneTierMovesNobody) {
  // Only conference 1 keeps a tier. With no neighbouring tier to trade with, the close writes no
  // rows even though the rule still asks for one move.
  db->exec("UPDATE conferences SET tier = NULL WHERE id > 1");
  close_2027();
  EXPECT_EQ(rows("SELECT COUNT(*) FROM promotions"), "0;");
}

}  // namespace
}  // namespace hm::test
