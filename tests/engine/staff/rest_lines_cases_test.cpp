// The rest-line cases the Lineup screen's own reading is checked against too
// (ui/src/lineup/lineupCard.test.ts reads the same file).
#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/position.hpp"
#include "engine/staff/depth_chart.hpp"
#include "tests/support/sim_fixtures.hpp"

namespace hm::engine {
namespace {

namespace json = boost::json;

// A fixture file that can't be opened leaves the text empty, and json::parse throws on empty text,
// so the test fails instead of passing with no cases.
json::array load_cases() {
  std::ifstream in(std::string(HM_SOURCE_DIR) + "/tests/fixtures/rest_lines.json");
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str()).as_array();
}

TEST(ApplyRestLines, SharedCases) {
  const json::array cases = load_cases();
  ASSERT_FALSE(cases.empty());
  for (const json::value& v : cases) {
    const json::object& c = v.as_object();
    SCOPED_TRACE(std::string(c.at("name").as_string()));
    std::vector<Hitter> hitters;
    // Maps the player ids used in the JSON to places in the hitters vector, because lineup slots
    // and depth rows refer to hitters by index.
    std::map<std::int64_t, std::size_t> index;
    for (const json::value& h : c.at("hitters").as_array()) {
      const std::int64_t id = h.at("id").to_number<std::int64_t>();
      Hitter hitter = test::make_hitter(id, Position::DH);
      hitter.condition = static_cast<std::uint8_t>(h.at("condition").to_number<int>());
      // Must run before the push_back: the size at this point is the index the new hitter is about
      // to take.
      index[id] = hitters.size();
      hitters.push_back(hitter);
    }
    std::vector<LineupSlot> lineup;
    for (const json::value& s : c.at("order").as_array()) {
      lineup.push_back({index.at(s.at("player_id").to_number<std::int64_t>()),
                        *position_from_code(s.at("position").as_string())});
    }
    std::vector<DepthRow> depth;
    for (const json::value& d : c.at("depth").as_array()) {
      DepthRow row{*position_from_code(d.at("position").as_string()), std::nullopt,
                   static_cast<std::uint8_t>(d.at("rest_below").to_number<int>())};
      // A null backup in the JSON leaves the row's backup as nullopt, meaning the position has no
      // named substitute.
      if (!d.at("backup").is_null()) row.backup = index.at(d.at("backup").to_number<std::int64_t>());
      depth.push_back(row);
    }
    std::map<std::string, std::int64_t> expected;
    for (const auto& [pos, id] : c.at("sits").as_object()) expected[std::string(pos)] = id.to_number<std::int64_t>();

    const std::vector<LineupSlot> day = apply_rest_lines(hitters, lineup, depth);
    std::map<std::string, std::int64_t> sits;
    for (std::size_t k = 0; k < day.size(); ++k) {
      EXPECT_EQ(day[k].position, lineup[k].position);
      // Records just the slots whose hitter changed, under the id of the man who now starts there.
      // A replacement that was not expected therefore fails the comparison below just as a missing
      // one does.
      if (day[k].hitter != lineup[k].hitter) sits[std::string(position_code(day[k].position))] = hitters[day[k].hitter].id;
    }
    EXPECT_EQ(sits, expected);
  }
}

}  // namespace
}  // namespace hm::engine
