// The board's text is written straight from its rows, in parts beside each other: each
// row's text is the text of its object, and the parts join into the board of one part,
// through a recruiting year (ranges, reports, pitches, stars, lines on signing day).
#include <gtest/gtest.h>

#include <string>

#include <boost/json.hpp>

#include "app/lib/reply_json.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "tests/app/recruiting/recruiting_fixture.hpp"

namespace hm::app {
namespace {

struct BoardText : test::RecruitingFixture {
  void check(const std::string& step) {
    std::string joined = "[";
    bool lines = false;
    const std::vector<BoardRow> board = build_recruit_board(*db);
    ASSERT_GT(board.size(), 16u) << step;
    for (const BoardRow& row : board) {
      std::string text;
      append_board_row(text, row);
      ASSERT_EQ(text, write_reply(serialize_board_row(row))) << step << " row " << row.id;
      if (joined.size() > 1) joined += ',';
      joined += text;
      lines = lines || row.line.has_value();
    }
    joined += ']';
    if (step.rfind("wave", 0) == 0) EXPECT_TRUE(lines) << step;
    EXPECT_EQ(recruit_board_text(*db, board.size()), joined) << step;
    EXPECT_EQ(recruit_board_text(*db, 4), joined) << step;
  }
};

TEST_F(BoardText, IsTheTextOfTheRowsObjectsInAnyParts) {
  open_recruiting();
  const std::string first = std::to_string(first_recruit());
  ok("target_recruit", R"({"recruitId":)" + first + R"(,"on":true})");
  ok("scout", R"({"recruitId":)" + first + "}");
  ok("suggest_targets");
  check("week 1");
  for (int week = 1; week <= 4; ++week) {
    ok("auto_recruit_week");
    check("week " + std::to_string(week));
    ok("end_recruiting_week");
  }
  for (int wave = 1; scalar("SELECT recruiting_week FROM game") == 5; ++wave) {
    check("wave " + std::to_string(wave));
    const boost::json::value picks = ok("recruiting_state").at("recommended_signings");
    ok("sign_recruits", R"({"recruitIds":)" + boost::json::serialize(picks) + "}");
  }
  check("signed");
}

}  // namespace
}  // namespace hm::app
