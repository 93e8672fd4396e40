// recruit_shortlist answers the board's own rows, in its order, for the recruits the
// Targets and Roster views draw from: the unsigned targets, the first unsigned recruit of
// the board (the most stars, then the best rank, then the board's order) and those asked
// for. Checked against the full board through a recruiting year.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "tests/app/recruiting/recruiting_fixture.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;

struct Shortlist : test::RecruitingFixture {
  // The board's rows the screen would keep from the full board for these extra ids.
  json::array expected(const json::array& board, const std::vector<std::int64_t>& also) {
    const json::object* first = nullptr;
    for (const json::value& v : board) {
      const json::object& r = v.as_object();
      if (!r.at("signed_with").is_null()) continue;
      if (!first || r.at("stars").to_number<std::int64_t>() > first->at("stars").to_number<std::int64_t>() ||
          (r.at("stars") == first->at("stars") &&
           r.at("rank").to_number<std::int64_t>() < first->at("rank").to_number<std::int64_t>()))
        first = &r;
    }
    json::array out;
    for (const json::value& v : board) {
      const json::object& r = v.as_object();
      const bool target = r.at("signed_with").is_null() && r.at("target").as_bool();
      const bool asked = std::find(also.begin(), also.end(), r.at("id").to_number<std::int64_t>()) != also.end();
      if (target || asked || &r == first) out.push_back(v);
    }
    return out;
  }

  void check(const std::string& step, const std::vector<std::int64_t>& also) {
    const test::Answer board = run("recruits");
    ASSERT_TRUE(board.ok) << step << ": " << board.text;
    json::array ids;
    for (const std::int64_t id : also) ids.push_back(id);
    const test::Answer got = run("recruit_shortlist", R"({"also":)" + json::serialize(ids) + "}");
    ASSERT_TRUE(got.ok) << step << ": " << got.text;
    const json::array want = expected(json::parse(board.text).as_array(), also);
    EXPECT_FALSE(want.empty()) << step;
    EXPECT_EQ(json::parse(got.text).as_array(), want) << step;
  }
};

TEST_F(Shortlist, HoldsTheBoardsRowsForTheTargetViewsThroughAYear) {
  open_recruiting();
  const std::int64_t first = first_recruit();
  check("no targets", {});
  ok("target_recruit", R"({"recruitId":)" + std::to_string(first + 3) + R"(,"on":true})");
  ok("scout", R"({"recruitId":)" + std::to_string(first + 1) + "}");
  ok("suggest_targets");
  check("suggested", {first + 1, first + 1, 999999999});
  for (int week = 1; week <= 4; ++week) {
    ok("auto_recruit_week");
    check("week " + std::to_string(week), {first + 2});
    ok("end_recruiting_week");
  }
  for (int wave = 1; scalar("SELECT recruiting_week FROM game") == 5; ++wave) {
    check("wave " + std::to_string(wave), {});
    const json::value picks = ok("recruiting_state").at("recommended_signings");
    ok("sign_recruits", R"({"recruitIds":)" + json::serialize(picks) + "}");
  }
  check("signed", {first});
}

TEST_F(Shortlist, AsksForItsListOfIds) {
  open_recruiting();
  for (const char* args : {"{}", R"({"also":3})", R"({"also":["x"]})"}) {
    const test::Answer got = run("recruit_shortlist", args);
    EXPECT_FALSE(got.ok) << args;
  }
}

}  // namespace
}  // namespace hm::app
