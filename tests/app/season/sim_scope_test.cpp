/*
 * Checks how a JSON scope becomes a SimScope, and how that scope, the phase and a day d give the
 * last day a run may cover. Malformed scopes must throw ArgTypeError, two of them with an exact
 * text. The day arithmetic is a table of cases that reaches up to the edge of the 32-bit range.
 */
#include <gtest/gtest.h>

#include <climits>

#include <boost/json.hpp>

#include "app/lib/args.hpp"
#include "app/season/sim_scope.hpp"

namespace hm::app {
namespace {

using engine::Phase;
using Kind = SimScope::Kind;

TEST(SimScope, ReadsTheFourWordsAndToWeek) {
  EXPECT_EQ(read_sim_scope(boost::json::parse(R"("day")")), (SimScope{Kind::day, 0}));
  EXPECT_EQ(read_sim_scope(boost::json::parse(R"("round")")), (SimScope{Kind::round, 0}));
  EXPECT_EQ(read_sim_scope(boost::json::parse(R"({"to_week":5})")), (SimScope{Kind::to_week, 5}));
  for (const char* bad : {R"("month")", R"({"to_week":-1})", R"({"to_week":"5"})", "7", R"({"later":1})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(read_sim_scope(boost::json::parse(bad)), ArgTypeError);
  }
  const std::pair<const char*, const char*> messages[] = {
      {R"("month")", "unknown variant `month`, expected one of `day`, `week`, `round`, `phase`, `to_week`"},
      // A known word in the wrong shape is not named as unknown.
      {R"({"day":1})", R"(`day` takes no value; expected one of "day", "week", "round", "phase" or {"to_week": N})"},
  };
  for (const auto& [bad, message] : messages) {
    SCOPED_TRACE(bad);
    try {
      read_sim_scope(boost::json::parse(bad));
      // Reached only when nothing was thrown; without it an accepted bad scope would pass
      // unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const ArgTypeError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // A word with a null value reads like the bare word, unlike {"day":1} above.
  EXPECT_EQ(read_sim_scope(boost::json::parse(R"({"week":null})")), (SimScope{Kind::week, 0}));
}

TEST(SimScope, LastDayOfEachScope) {
  struct Case {
    SimScope scope;
    Phase phase;
    std::int32_t d, last;
  };
  // Regular-season weeks run Monday to Sunday and week N ends on day 7N - 1, so to_week N stops at
  // 7(N - 1) - 1 = 7N - 8: 27 for 5, -8 for 0. The postseason week counts seven days from d, 101
  // to 107. An end past the 32-bit range is held at INT32_MAX.
  const Case cases[] = {
      {{Kind::day, 0}, Phase::regular_season, 12, 12},
      {{Kind::week, 0}, Phase::regular_season, 12, 13},  // Saturday: Saturday and Sunday
      {{Kind::week, 0}, Phase::regular_season, 7, 13},   // Monday: the whole week
      {{Kind::week, 0}, Phase::postseason, 101, 107},
      {{Kind::phase, 0}, Phase::regular_season, 3, INT32_MAX},
      {{Kind::round, 0}, Phase::postseason, 99, INT32_MAX},
      {{Kind::to_week, 5}, Phase::regular_season, 1, 27},  // the Sunday of week 4
      {{Kind::to_week, 0}, Phase::regular_season, 1, -8},
      {{Kind::to_week, 2}, Phase::regular_season, 8, 6},  // the current week: nothing
      {{Kind::to_week, UINT32_MAX}, Phase::regular_season, 1, INT32_MAX},
      // 7N alone passes the 32-bit range; 7N - 8 does not.
      {{Kind::to_week, 306783379}, Phase::regular_season, 1, 2147483645},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(scope_last_day(c.scope, c.phase, c.d), c.last);
  }
}

}  // namespace
}  // namespace hm::app
