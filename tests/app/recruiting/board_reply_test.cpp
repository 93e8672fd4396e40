// The board and the recruit cards answer byte for byte what they answered before their
// rows were built one at a time and written into one arena: digests of every `recruits`
// reply and every card through a recruiting year (pitching weeks with pitches, scouting
// and stars, every wave of signing day, the signed class), made with the earlier code.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "tests/app/recruiting/recruiting_fixture.hpp"

namespace hm::app {
namespace {

std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

struct BoardReply : test::RecruitingFixture {
  std::vector<std::string> digests;

  // The board's digest and length, then one digest over every recruit's card in id order.
  void take(const std::string& step) {
    const test::Answer board = run("recruits");
    ASSERT_TRUE(board.ok) << step << ": " << board.text;
    std::string cards;
    SQLite::Statement ids(*db, "SELECT id FROM players WHERE status = 'recruit' ORDER BY id");
    while (ids.executeStep()) {
      const test::Answer card = run("recruit", R"({"id":)" + std::to_string(ids.getColumn(0).getInt64()) + "}");
      cards += card.text;
      cards += card.ok ? '\n' : '!';
    }
    digests.push_back(step + " " + std::to_string(board.text.size()) + " " + std::to_string(fnv1a(board.text)) +
                      " " + std::to_string(fnv1a(cards)));
  }
};

TEST_F(BoardReply, EveryBoardAndCardOfAYearIsUnchanged) {
  open_recruiting();
  const std::string first = std::to_string(first_recruit());
  ok("target_recruit", R"({"recruitId":)" + first + R"(,"on":true})");
  ok("scout", R"({"recruitId":)" + std::to_string(first_recruit() + 1) + "}");
  ok("pitch_auto", R"({"recruitId":)" + first + R"(,"coachId":)" + std::to_string(staff(kUser)[0]) + "}");
  ok("suggest_targets");
  take("week 1");
  for (int week = 1; week <= 4; ++week) {
    ok("auto_recruit_week");
    take("week " + std::to_string(week) + " spent");
    ok("end_recruiting_week");
  }
  for (int wave = 1; scalar("SELECT recruiting_week FROM game") == 5; ++wave) {
    take("wave " + std::to_string(wave));
    const boost::json::value picks = ok("recruiting_state").at("recommended_signings");
    ok("sign_recruits", R"({"recruitIds":)" + boost::json::serialize(picks) + "}");
  }
  take("signed");

  const std::vector<std::string> before = {
      "week 1 15570 15068386790969262943 14119016683683045796",
      "week 1 spent 15549 9808463876652806355 8860647447310649369",
      "week 2 spent 15547 14214686407308120797 114243122427922746",
      "week 3 spent 15555 14981549650426930128 10829790793891407208",
      "week 4 spent 15568 17994262971438727518 8532961655204077436",
      "wave 1 23495 16640936386639057825 5539549031700312177",
      "wave 2 18488 4880576458933013938 13790993714750857603",
      "wave 3 16918 7480201750611241790 15062202396218720851",
      "wave 4 16123 1719880198051962712 16919392159088847050",
      "wave 5 15891 11909077261266670046 5185646393923231766",
      "signed 15854 6353510049026935462 1469598103934665603",
  };
  EXPECT_EQ(digests, before);
}

}  // namespace
}  // namespace hm::app
