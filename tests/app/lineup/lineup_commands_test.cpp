/*
 * Drives the lineup commands against a game-day league and checks both the JSON they answer and
 * the rows they leave in lineup_cards and depth_charts. Most tests take the automatic card from
 * the lineup view, edit its JSON, save it, and then read the view again or compare stored_rows
 * before and after. Simulated days supply the played games that stats, conditions and sits depend
 * on. Some tests change player status directly in the database, to see how the commands cope with
 * a roster that moved after a card was stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/app/gameday/gameday_fixture.hpp"
#include "tests/support/json_keys.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using test::count;

// Key lists are compared as vectors, so the order of the keys in an answer is pinned as well as
// their names.
const auto keys = test::json_keys;

class LineupCommands : public test::GameDayLeague {
 protected:
  // The condition is pasted into the SQL as it stands, so it has to be complete SQL text. Ids come
  // back ascending, and the tests rely on that when they match them by index with the view's
  // hitters.
  std::vector<std::int64_t> ids(const std::string& where) {
    std::vector<std::int64_t> out;
    SQLite::Statement st(*db, "SELECT id FROM players WHERE program_id = 1 AND status = 'rostered' AND " +
                                  where + " ORDER BY id");
    while (st.executeStep()) out.push_back(st.getColumn(0).getInt64());
    return out;
  }
  // Any listed position other than SP and RP counts as a hitter, so a listed DH is included.
  std::vector<std::int64_t> hitter_ids() { return ids("position NOT IN ('SP', 'RP')"); }
  std::vector<std::int64_t> pitcher_ids() { return ids("position IN ('SP', 'RP')"); }

  // The staff's card, as a card argument to edit.
  json::object staff_card() { return ok("lineup").at("auto").as_object(); }
  std::string save(const json::object& card) {
    return run("save_lineup", json::serialize(json::object{{"card", card}})).text;
  }
  // Flattens both tables into one text, so a single comparison shows whether a command touched
  // anything. An order row reads like order0:7:SS, a rotation row like rotation0:21:- and a depth
  // row like C:11:80. IFNULL matters because joining a NULL with || makes the whole row NULL in
  // SQLite, and its other columns would vanish from the text. There is no program filter, so an
  // empty result means that both tables are empty.
  std::string stored_rows() {
    std::string out;
    SQLite::Statement st(*db,
                         "SELECT kind || slot || ':' || player_id || ':' || IFNULL(position, '-') "
                         "FROM lineup_cards ORDER BY kind, slot");
    while (st.executeStep()) out += st.getColumn(0).getString() + " ";
    SQLite::Statement d(*db,
                        "SELECT position || ':' || IFNULL(player_id, '-') || ':' || rest_below "
                        "FROM depth_charts ORDER BY position");
    while (d.executeStep()) out += d.getColumn(0).getString() + " ";
    return out;
  }
  // A bench hitter: rostered, outside the card's order.
  std::int64_t bench_hitter(const json::object& card, std::size_t nth = 0) {
    std::vector<std::int64_t> bench;
    for (std::int64_t id : hitter_ids()) {
      const json::array& order = card.at("order").as_array();
      if (std::none_of(order.begin(), order.end(),
                       [&](const json::value& s) { return s.at("player_id").as_int64() == id; })) {
        bench.push_back(id);
      }
    }
    // The bench keeps the ascending order of hitter_ids, so the same nth gives the same man. at()
    // throws when the bench is too short, which fails the test at once instead of passing on a
    // made-up id.
    return bench.at(nth);
  }
};

TEST_F(LineupCommands, TheViewWithoutASavedCardIsTheStaffs) {
  const json::value view = ok("lineup");
  EXPECT_EQ(keys(view), (std::vector<std::string>{"custom", "card", "auto", "hitters", "pitchers",
                                                  "readiness_day", "next_game_day", "sits",
                                                  "weekly_starts"}));
  EXPECT_FALSE(view.at("custom").as_bool());
  EXPECT_EQ(view.at("card"), view.at("auto"));
  EXPECT_EQ(keys(view.at("card")),
            (std::vector<std::string>{"order", "rotation", "closer", "setup", "depth"}));
  EXPECT_EQ(view.at("card").at("order").as_array().size(), 9u);
  EXPECT_EQ(view.at("card").at("rotation").as_array().size(), 4u);
  EXPECT_EQ(view.at("card").at("depth").as_array().size(), 9u);

  const std::vector<std::int64_t> hitters = hitter_ids();
  const json::array& shown = view.at("hitters").as_array();
  // The sizes are asserted first because the loop indexes the shown hitters by the roster's count.
  // As hitter_ids is sorted, the loop also pins that the view lists hitters by ascending id.
  ASSERT_EQ(shown.size(), hitters.size());
  for (std::size_t i = 0; i < hitters.size(); ++i) EXPECT_EQ(shown[i].at("player_id"), hitters[i]);
  EXPECT_EQ(keys(shown[0]), (std::vector<std::string>{"player_id", "name", "listed", "bats", "ovr_at",
                                                      "batting", "fielding", "stats",
                                                      "fielding_stats", "condition"}));
  // A new season: nobody has played, everyone is rested.
  EXPECT_TRUE(shown[0].at("stats").is_null());
  EXPECT_EQ(shown[0].at("fielding_stats"), json::array());
  EXPECT_EQ(shown[0].at("condition"), 100);
  EXPECT_EQ(shown[0].at("ovr_at").as_array().size(), 9u);

  const json::array& pitchers = view.at("pitchers").as_array();
  ASSERT_EQ(pitchers.size(), pitcher_ids().size());
  const json::value& p = pitchers[0];
  EXPECT_EQ(keys(p), (std::vector<std::string>{"player_id", "name", "listed", "sp", "rp", "stamina",
                                               "pitching", "stats", "readiness", "start_limit",
                                               "relief_limit"}));
  // The column holds tenths of a point. A stored 600 is a stamina of 60.0, which gives a start
  // limit of 60 + 45 = 105 and a relief limit of 0.6 * 60 + 10 = 46.
  const double stamina = static_cast<double>(count(
      *db, "SELECT stamina FROM players WHERE id = " + std::to_string(p.at("player_id").as_int64()))) / 10.0;
  EXPECT_EQ(p.at("start_limit"), static_cast<std::int64_t>(std::round(stamina + 45)));
  EXPECT_EQ(p.at("relief_limit"), static_cast<std::int64_t>(std::round(0.6 * stamina + 10)));

  // Nothing has been played yet, so the program's earliest game is also its next one, and
  // readiness is given for that same day.
  const std::int64_t first_game = count(
      *db, "SELECT MIN(day) FROM games WHERE home_id = 1 OR away_id = 1");
  EXPECT_EQ(view.at("next_game_day"), first_game);
  EXPECT_EQ(view.at("readiness_day"), first_game);
  EXPECT_EQ(view.at("sits"), json::array());
  ASSERT_EQ(view.at("weekly_starts").as_array().size(), 9u);
  for (const json::value& row : view.at("weekly_starts").as_array()) EXPECT_EQ(row.as_array().size(), 101u);
}

TEST_F(LineupCommands, ASavedCardIsShownStoredAndPlayed) {
  json::object card = staff_card();
  // The order turned around, the rotation rotated, no setup man, two depth lines.
  json::array order = card.at("order").as_array();
  // Nine different men turned around can't equal the staff's order, so the later check that card
  // differs from auto has something to find.
  std::reverse(order.begin(), order.end());
  card["order"] = order;
  json::array rotation = card.at("rotation").as_array();
  std::rotate(rotation.begin(), rotation.begin() + 1, rotation.end());
  card["rotation"] = rotation;
  card["setup"] = nullptr;
  // The backup has to come from outside the order, since a man who already starts is refused as a
  // backup.
  const std::int64_t backup = bench_hitter(card);
  card["depth"] = json::array{json::object{{"position", "C"}, {"backup", backup}, {"rest_below", 70}},
                              json::object{{"position", "DH"}, {"backup", nullptr}, {"rest_below", 40}}};
  const json::value view = ok("save_lineup", json::serialize(json::object{{"card", card}}));
  EXPECT_TRUE(view.at("custom").as_bool());
  // Boost.JSON compares arrays element by element, so the two depth lines must come back as they
  // were sent, C before DH.
  EXPECT_EQ(view.at("card"), card);
  EXPECT_NE(view.at("card"), view.at("auto"));
  // A null setup man is stored as no row at all. That leaves nine order rows, four rotation rows
  // and one closer, 14 in total.
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM lineup_cards WHERE program_id = 1 AND kind = 'setup'"), 0);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM lineup_cards WHERE program_id = 1"), 14);
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM depth_charts WHERE program_id = 1 AND player_id IS NULL "
                       "AND position = 'DH' AND rest_below = 40"), 1);
  // A second read gives the same view, so the answer to the save reflects what was stored and
  // isn't just an echo of the argument.
  EXPECT_EQ(ok("lineup"), view);

  // The user's first game is played with it: the starters bat in the saved order.
  ok("sim", R"({"scope":"week"})");
  // home_runs stays null until a game is played, so this takes the lowest id among the program's
  // finished games.
  const std::int64_t game = count(
      *db, "SELECT MIN(id) FROM games WHERE home_runs IS NOT NULL AND (home_id = 1 OR away_id = 1)");
  // A starter's line has a null entered, while a substitute's says how he came in. Without that
  // filter a substitute's line could stand between the starters and break the pairing with the
  // saved order.
  SQLite::Statement starters(*db, "SELECT player_id, position FROM batting_lines WHERE game_id = ?1 "
                                  "AND program_id = 1 AND entered IS NULL ORDER BY slot");
  starters.bind(1, game);
  for (const json::value& slot : order) {
    ASSERT_TRUE(starters.executeStep());
    EXPECT_EQ(starters.getColumn(0).getInt64(), slot.at("player_id").as_int64());
    EXPECT_EQ(starters.getColumn(1).getString(), slot.at("position").as_string());
  }

  // Saved without depth lines: the card plays with the staff's depth chart for its lineup.
  card["depth"] = json::array();
  const json::value plain = ok("save_lineup", json::serialize(json::object{{"card", card}}));
  EXPECT_EQ(count(*db, "SELECT COUNT(*) FROM depth_charts"), 0);
  // The table holds no depth lines at this point, so the nine shown here are worked out for the
  // card's lineup. Clearing the list therefore means using the staff's chart, not playing without
  // backups.
  EXPECT_EQ(plain.at("card").at("depth").as_array().size(), 9u);
  EXPECT_EQ(plain.at("card").at("depth").at(0).at("position"), "C");

  EXPECT_FALSE(ok("reset_lineup").at("custom").as_bool());
  // custom would also be false for a stored card that no longer holds, so only the empty tables
  // prove that the reset deleted the rows.
  EXPECT_EQ(stored_rows(), "");
  EXPECT_FALSE(ok("reset_lineup").at("custom").as_bool());  // nothing to reset is no error
}

TEST_F(LineupCommands, SaveLineupAnswersTheFirstFailedCheckAndKeepsTheStoredCard) {
  const json::object good = staff_card();
  const std::int64_t bench = bench_hitter(good);
  const std::int64_t pitcher = good.at("rotation").at(0).as_int64();
  const std::int64_t starter = good.at("order").at(0).at("player_id").as_int64();
  const std::string catcher_backup = R"({"position":"C","backup":)" + std::to_string(bench) +
                                     R"(,"rest_below":80})";
  // A valid card with a depth line goes in first. Each refused save is then compared with its
  // rows, so a command that deleted the old card before checking the new one would be caught.
  json::object saved = good;
  saved["depth"] = json::parse("[" + catcher_backup + "]");
  ok("save_lineup", json::serialize(json::object{{"card", saved}}));
  const std::string before = stored_rows();

  // A case replaces one key of a valid card with the parsed value and names the exact message
  // expected.
  struct Case {
    const char* message;
    const char* key;
    std::string value;
  };
  // Only the id changes and the slot keeps its position, so the count of nine and the spread of
  // positions stay right and the roster check alone can fail.
  const auto order_with = [&](std::size_t slot, std::int64_t id) {
    json::array order = good.at("order").as_array();
    order[slot].as_object()["player_id"] = id;
    return json::serialize(order);
  };
  json::array eight = good.at("order").as_array();
  eight.pop_back();
  json::array three = good.at("rotation").as_array();
  three.pop_back();
  // The array is left open on purpose: the case that uses it adds a second line for C and the
  // closing bracket. The first line is valid, so only the repeated spot is wrong.
  const std::string depth_of = "[" + catcher_backup + ",";
  // The pitcher put into the order and into the depth chart is rostered, yet he is reported as not
  // on the roster, because batters and backups are looked up among the hitters only. The starter
  // used as a backup is found there and fails the later check instead.
  const Case cases[] = {
      {"a lineup needs nine hitters", "order", json::serialize(eight)},
      {"a player in the lineup isn't on the roster", "order", order_with(2, pitcher)},
      {"the rotation needs four starters", "rotation", json::serialize(three)},
      {"the closer can't also start", "closer", std::to_string(pitcher)},
      {"the depth chart has a spot that isn't in the lineup", "depth",
       R"([{"position":"SP","backup":null,"rest_below":70}])"},
      {"a spot can only have one backup", "depth",
       depth_of + R"({"position":"C","backup":null,"rest_below":70}])"},
      {"rest lines run from 0 to 100", "depth",
       R"([{"position":"2B","backup":null,"rest_below":101}])"},
      {"rest lines run from 0 to 100", "depth",
       R"([{"position":"2B","backup":null,"rest_below":255}])"},
      {"a backup isn't on the roster", "depth",
       R"([{"position":"2B","backup":)" + std::to_string(pitcher) + R"(,"rest_below":70}])"},
      {"a backup can't also start", "depth",
       R"([{"position":"2B","backup":)" + std::to_string(starter) + R"(,"rest_below":70}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " " + c.value);
    // Each case edits its own copy, so one broken key can't carry over into the next case.
    json::object card = good;
    card[c.key] = json::parse(c.value);
    EXPECT_EQ(error("save_lineup", json::serialize(json::object{{"card", card}})), c.message);
    EXPECT_EQ(stored_rows(), before);
  }
  // 256 is no rest line at all: the argument itself is refused.
  json::object card = good;
  card["depth"] = json::parse(R"([{"position":"2B","backup":null,"rest_below":256}])");
  const std::string refused = error("save_lineup", json::serialize(json::object{{"card", card}}));
  // This message comes from reading the argument and not from the card checks, so the test only
  // asks that it names the argument.
  EXPECT_NE(refused.find("card"), std::string::npos) << refused;
  EXPECT_EQ(stored_rows(), before);
}

TEST_F(LineupCommands, AutoDepthFitsTheOrderBeingEdited) {
  const json::array order = staff_card().at("order").as_array();
  json::array shuffled = order;
  // The same nine men keep their positions and only the batting order changes. The depth chart
  // depends on who plays where, so it has to equal the staff's own at the end of this block.
  std::reverse(shuffled.begin(), shuffled.end());
  const json::value depth = ok("auto_depth", json::serialize(json::object{{"order", shuffled}}));
  // The order in which spots are filled. The rows follow it whatever the batting order is, so a
  // reader may rely on C being first and DH last.
  const char* fill[] = {"C", "SS", "CF", "2B", "3B", "RF", "LF", "1B", "DH"};
  ASSERT_EQ(depth.as_array().size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(keys(depth.at(i)), (std::vector<std::string>{"position", "backup", "rest_below"}));
    EXPECT_EQ(depth.at(i).at("position"), fill[i]);
    const json::value& backup = depth.at(i).at("backup");
    // A spot may go without a backup, but a named one must not already bat. The unshuffled order
    // serves for the search because it holds the same players.
    EXPECT_TRUE(backup.is_null() ||
                std::none_of(order.begin(), order.end(),
                             [&](const json::value& s) { return s.at("player_id") == backup; }));
  }
  EXPECT_EQ(depth, staff_card().at("depth"));

  // auto_depth checks the order it is given and answers with the same messages as save_lineup.
  EXPECT_EQ(error("auto_depth", R"({"order":[]})"), "a lineup needs nine hitters");
  json::array with_pitcher = order;
  // The order still has nine entries, so this gets past the count and fails on the roster lookup.
  with_pitcher[0].as_object()["player_id"] = pitcher_ids().at(0);
  EXPECT_EQ(error("auto_depth", json::serialize(json::object{{"order", with_pitcher}})),
            "a player in the lineup isn't on the roster");
}

TEST_F(LineupCommands, AVoidedCardShowsTheStaffsAndStaysStored) {
  json::object card = staff_card();
  json::array order = card.at("order").as_array();
  std::reverse(order.begin(), order.end());
  card["order"] = order;
  ok("save_lineup", json::serialize(json::object{{"card", card}}));
  const std::string rows = stored_rows();
  // The change goes straight to the database after the save, so no command has a chance to clean
  // up the card. Index 0 of the reversed order is the man who batted last on the staff's card.
  db->exec("UPDATE players SET status = 'departed' WHERE id = " +
           std::to_string(card.at("order").at(0).at("player_id").as_int64()));
  const json::value view = ok("lineup");
  EXPECT_FALSE(view.at("custom").as_bool());
  // The staff's card needs nine hitters among those left, so this also depends on the fixture
  // having a bench. With only eight left the view would answer an error.
  EXPECT_EQ(view.at("card"), view.at("auto"));
  // Showing the view must not delete the card that no longer holds: reading leaves the rows as
  // they were.
  EXPECT_EQ(stored_rows(), rows);
}

TEST_F(LineupCommands, RestLinesSitTiredStartersInTheNextGame) {
  json::object card = staff_card();
  // With the line at its top value, a condition of 99 is already low enough to sit a starter,
  // provided that his spot has a fresher backup.
  for (json::value& d : card.at("depth").as_array()) d.as_object()["rest_below"] = 100;
  ok("save_lineup", json::serialize(json::object{{"card", card}}));
  // Day by day until a game follows one the day before, when a start still weighs.
  json::value view;
  // view starts out null, so at least one day is simulated before sits is looked at. The limit of
  // 14 days keeps a league that never sits anyone from looping forever, and the assertion after
  // the loop then reports it.
  for (int day = 0; day < 14 && (view.is_null() || view.at("sits").as_array().empty()); ++day) {
    ok("sim", R"({"scope":"day"})");
    view = ok("lineup");
  }
  const json::array& sits = view.at("sits").as_array();
  ASSERT_FALSE(sits.empty());
  // Conditions by player id, taken from the same view as the sits. at() throws if a sit names
  // somebody who isn't among the hitters shown.
  std::map<std::int64_t, std::int64_t> condition;
  for (const json::value& h : view.at("hitters").as_array()) {
    condition[h.at("player_id").as_int64()] = h.at("condition").as_int64();
  }
  for (const json::value& sit : sits) {
    EXPECT_EQ(keys(sit), (std::vector<std::string>{"player_id", "replaced_by", "position"}));
    const std::int64_t out = sit.at("player_id").as_int64();
    const std::int64_t in = sit.at("replaced_by").as_int64();
    // A sit needs both conditions: the starter is under the line of 100, and his replacement is in
    // strictly better shape. Swapping for an equally tired man would gain nothing.
    EXPECT_LT(condition.at(out), 100);
    EXPECT_LT(condition.at(out), condition.at(in));
    // The replacement has to be the backup named for that very spot, not just any rested man from
    // the bench.
    const json::array& depth = view.at("card").at("depth").as_array();
    EXPECT_TRUE(std::any_of(depth.begin(), depth.end(), [&](const json::value& d) {
      return d.at("position") == sit.at("position") && d.at("backup") == in;
    }));
  }
}

TEST_F(LineupCommands, ARosterTooShortToPlayAnswersTheStaffsMessage) {
  const std::vector<std::int64_t> hitters = hitter_ids();
  std::string ids;
  // Indices 0 to 7 stay, so exactly eight hitters are left, one short of a lineup.
  for (std::size_t i = 8; i < hitters.size(); ++i) ids += (ids.empty() ? "" : ",") + std::to_string(hitters[i]);
  db->exec("UPDATE players SET status = 'departed' WHERE id IN (" + ids + ")");
  EXPECT_EQ(error("lineup"), "School 1 has fewer than nine hitters");
  // The hitters come back before the pitchers leave, so that the missing pitchers are the only
  // thing wrong when the second message is checked.
  db->exec("UPDATE players SET status = 'rostered' WHERE id IN (" + ids + ")");
  db->exec("UPDATE players SET status = 'departed' WHERE program_id = 1 AND position IN ('SP', 'RP')");
  EXPECT_EQ(error("lineup"), "School 1 has no pitcher");
  db->exec("UPDATE players SET status = 'departed' WHERE program_id = 1");
  EXPECT_EQ(error("lineup"), "no roster");
  // The empty order would fail the count of nine as well. Getting this message shows that the
  // roster is looked at before the order.
  EXPECT_EQ(error("auto_depth", R"({"order":[]})"), "no roster");
}

TEST_F(LineupCommands, AfterTheLastGameConditionIsForTheDayAfterIt) {
  // Plays the rest of the phase, which leaves the program without a next game and so without
  // anybody to sit.
  ok("sim", R"({"scope":"phase"})");
  const json::value view = ok("lineup");
  EXPECT_TRUE(view.at("next_game_day").is_null());
  EXPECT_EQ(view.at("sits"), json::array());
  // With no game ahead, the day is counted from the last one played: if that was day 90, readiness
  // is given for day 91.
  EXPECT_EQ(view.at("readiness_day"),
            count(*db, "SELECT MAX(day) + 1 FROM games WHERE home_runs IS NOT NULL"));
  // The season's lines stand beside the players who played.
  std::size_t batted = 0;
  for (const json::value& h : view.at("hitters").as_array()) {
    // A man without a batting line must have no fielding lines either. The others are counted, so
    // a view in which all stats were null couldn't pass unnoticed.
    if (h.at("stats").is_null()) {
      EXPECT_EQ(h.at("fielding_stats"), json::array());
      continue;
    }
    ++batted;
    // Guards against stats being attached to the wrong man when the lines are joined to the
    // hitters.
    EXPECT_EQ(h.at("stats").at("player_id"), h.at("player_id"));
  }
  // A single game already takes nine batters, so a smaller count would mean that lines were lost.
  EXPECT_GE(batted, 9u);
  const json::array& pitchers = view.at("pitchers").as_array();
  // is_object comes first because stats may be null for a pitcher who never appeared, and looking
  // up outs in a null value would throw.
  EXPECT_TRUE(std::any_of(pitchers.begin(), pitchers.end(), [](const json::value& p) {
    return p.at("stats").is_object() && p.at("stats").at("outs").as_int64() > 0;
  }));
}

}  // namespace
}  // namespace hm::app
