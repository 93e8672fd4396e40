/*
 * Plays the user's own games through the commands play_next_game, game_day, start_game,
 * game_action and game_sim, and checks the replies against the database. A started game is one
 * live_games row holding both sides and a list of actions, and its view is rebuilt by replaying
 * that list. Finishing the game moves its result to the games row and removes the live one. The
 * tests follow that life from the pregame pick to the end, and then cover damaged rows, short
 * rosters and the achievements check.
 */
#include <gtest/gtest.h>

#include "app/achievements/pending_unlocks.hpp"
#include "app/services/data_folder.hpp"
#include "app/sim_json/action_json.hpp"
#include "app/sim_json/side_json.hpp"
#include "engine/sim/replay.hpp"
#include "tests/app/gameday/gameday_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::app {
namespace {

namespace json = boost::json;
using test::count;

using LiveGameTest = test::GameDayLeague;

// Null for both fields leaves the starter and the batting order to the game.
constexpr const char* kNoPick = R"({"pick":{"starter":null,"order":null}})";

std::vector<std::string> keys(const json::value& v) {
  std::vector<std::string> out;
  for (const auto& kv : v.as_object()) out.emplace_back(kv.key());
  return out;
}

// The result refers into view, so it must not be used after that view is replaced or destroyed.
const json::object& user_team(const json::value& view) {
  const std::size_t side = static_cast<std::size_t>(view.at("user_side").as_int64());
  return view.at("state").at("teams").at(side).as_object();
}

bool user_bats(const json::value& view) {
  // Side 0 is the away team, which bats in the top half. The user bats when both tests agree: top
  // with side 0 gives true and true, bottom with side 1 gives false and false.
  return view.at("state").at("top").as_bool() == (view.at("user_side").as_int64() == 0);
}

std::size_t length(const std::string& json_array) { return json::parse(json_array).as_array().size(); }

TEST_F(LiveGameTest, PregameViewWithThePick) {
  ok("play_next_game");
  const json::value view = ok("game_day", kNoPick);
  // The vector comparison fixes the order of the keys as well as their presence.
  EXPECT_EQ(keys(view), (std::vector<std::string>{"game_id", "started", "stage", "week", "weekday",
                                                  "user_side", "teams", "players", "state",
                                                  "starters", "card", "start_odds", "bat_odds"}));
  EXPECT_FALSE(view.at("started").as_bool());
  EXPECT_EQ(keys(view.at("state")),
            (std::vector<std::string>{"inning", "top", "outs", "over", "bases", "teams", "plays",
                                      "subs", "calls", "advice", "odds", "bench_odds", "pen_odds"}));
  EXPECT_EQ(view.at("state").at("bases"), json::parse("[null,null,null]"));
  EXPECT_EQ(keys(view.at("teams").at(0)),
            (std::vector<std::string>{"program_id", "school", "nickname", "colors", "w", "l"}));
  // Every rostered pitcher of the user is a starter choice, with odds in the same order.
  const std::int64_t pitchers = count(
      *db, "SELECT COUNT(*) FROM players WHERE program_id = 1 AND status = 'rostered' AND position IN ('SP','RP')");
  ASSERT_EQ(static_cast<std::int64_t>(view.at("starters").as_array().size()), pitchers);
  for (std::size_t i = 0; i < view.at("starters").as_array().size(); ++i) {
    // The two arrays are matched by index, so the odds at i must belong to the starter at i.
    EXPECT_EQ(view.at("start_odds").at(i).at("id"), view.at("starters").at(i));
  }
  EXPECT_EQ(view.at("card").as_array().size(), 9u);
  const json::object& players = view.at("players").as_object();
  // The starter on the mound carries the start limit the game plays him with.
  const json::value& mound = user_team(view).at("pitcher");
  EXPECT_EQ(players.at(std::to_string(mound.at("id").as_int64())).at("limit"), mound.at("limit"));
  const std::string starter = std::to_string(view.at("starters").at(0).as_int64());
  ASSERT_TRUE(players.contains(starter));
  const json::value& pitcher = players.at(starter);
  EXPECT_EQ(keys(pitcher), (std::vector<std::string>{"name", "last", "face_key", "class", "listed",
                                                     "hand", "ratings", "ovr", "condition",
                                                     "readiness", "limit", "batting", "pitching"}));
  EXPECT_TRUE(pitcher.at("condition").is_null());
  // A pitcher carries two overall ratings, while the hitter checked below carries nine.
  EXPECT_EQ(pitcher.at("ovr").as_array().size(), 2u);
  EXPECT_EQ(pitcher.at("face_key").as_string().starts_with(starter + "|"), true);
  const std::string hitter = std::to_string(view.at("card").at(0).at("player_id").as_int64());
  // Readiness and limit are pitching matters, so they are null for a hitter; condition is null for
  // the pitcher above.
  EXPECT_TRUE(players.at(hitter).at("readiness").is_null());
  EXPECT_TRUE(players.at(hitter).at("limit").is_null());
  EXPECT_EQ(players.at(hitter).at("ovr").as_array().size(), 9u);
  // No game played yet: no season lines.
  EXPECT_TRUE(players.at(hitter).at("batting").is_null());
  EXPECT_TRUE(pitcher.at("pitching").is_null());

  // The same pick gives the same view; the pick changes the user's team only.
  EXPECT_EQ(run("game_day", kNoPick).text, run("game_day", kNoPick).text);
  // The second choice is used so that the request differs from the order in which the first view
  // listed its starters.
  const std::string second = std::to_string(view.at("starters").at(1).as_int64());
  const json::value picked = ok("game_day", R"({"pick":{"starter":)" + second + R"(,"order":null}})");
  EXPECT_EQ(user_team(picked).at("pitcher").at("id").as_int64(), std::stoll(second));
  // With two sides numbered 0 and 1, one minus the user's side is the opponent.
  const std::size_t them = 1 - static_cast<std::size_t>(view.at("user_side").as_int64());
  EXPECT_EQ(picked.at("state").at("teams").at(them).at("pitcher"),
            view.at("state").at("teams").at(them).at("pitcher"));
  // Looking at the pregame view, with or without a pick, must not store a live game.
  EXPECT_EQ(live_rows(), 0);
}

TEST_F(LiveGameTest, PicksThatFail) {
  // The picks below are made by altering one thing in the card the game itself proposes, so each
  // one breaks a single rule.
  ok("play_next_game");
  const json::value view = ok("game_day", kNoPick);
  const json::array& card = view.at("card").as_array();
  const auto order_of = [](const json::array& slots) { return json::serialize(slots); };
  json::array eight(card.begin(), card.begin() + 8);
  json::array twice = card;
  // The ninth slot repeats the first hitter, so the card still has nine entries and fails on the
  // duplicate.
  twice[8] = card[0];
  json::array two_catchers = card;
  for (auto& s : two_catchers) {
    // Turning the DH into a second catcher leaves nine different players but no DH, which isolates
    // the position rule.
    if (s.at("position") == "DH") s.as_object()["position"] = "C";
  }
  // Here count simply returns the first column of the query, which is a player id from another
  // program.
  const std::int64_t stranger = count(*db, "SELECT id FROM players WHERE program_id = 5 LIMIT 1");
  json::array foreign = card;
  foreign[3].as_object()["player_id"] = stranger;
  const std::int64_t hitter = card[0].at("player_id").as_int64();
  struct Case {
    std::string pick;
    const char* message;
  };
  const Case cases[] = {
      {R"({"starter":null,"order":)" + order_of(eight) + "}", "a lineup needs nine hitters"},
      {R"({"starter":null,"order":)" + order_of(twice) + "}", "a player can only bat once"},
      {R"({"starter":null,"order":)" + order_of(two_catchers) + "}",
       "every position and DH needs exactly one player"},
      {R"({"starter":null,"order":)" + order_of(foreign) + "}", "he isn't on your roster"},
      {R"({"starter":)" + std::to_string(hitter) + R"(,"order":null})", "he isn't on your staff"},
      {R"({"starter":)" + std::to_string(stranger) + R"(,"order":null})", "he isn't on your staff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    EXPECT_EQ(error("game_day", R"({"pick":)" + c.pick + "}"), c.message);
  }
  // A value of the wrong type is refused while the arguments are read, so the message names the
  // field and the command and not a baseball rule.
  EXPECT_EQ(error("game_day", R"({"pick":{"starter":1.5}})"),
            "invalid args `pick` for command `game_day`: invalid type: floating point `1.5`, "
            "expected i64");
  // A refused start still plays the day's other games, and a later start goes through.
  EXPECT_EQ(error("start_game", R"({"pick":)" + cases[4].pick + "}"), "he isn't on your staff");
  EXPECT_EQ(live_rows(), 0);
  // The pick is also accepted as an array, with the fields in order: starter, then order.
  EXPECT_TRUE(ok("start_game", R"({"pick":[null,null]})").at("started").as_bool());
}

// The stored Sides read back to the very game start_game showed.
TEST_F(LiveGameTest, StartStoresTheSidesAndAnEmptyList) {
  const json::value started = start();
  const std::string started_text = last_text;
  EXPECT_TRUE(started.at("started").as_bool());
  // The lists for choosing a starter and lineup are only filled before the game; once it has
  // started they come back empty.
  for (const char* empty : {"starters", "card", "start_odds", "bat_odds"}) {
    EXPECT_TRUE(started.at(empty).as_array().empty()) << empty;
  }
  EXPECT_EQ(stored_actions(), "[]");
  const std::int64_t home = count(*db, "SELECT home_id FROM games WHERE id = " +
                                           std::to_string(started.at("game_id").as_int64()));
  // The user is program 1, so the stored side is 1 when that program is at home and 0 when it is
  // away.
  EXPECT_EQ(count(*db, "SELECT user_side FROM live_games"), home == 1 ? 1 : 0);
  EXPECT_EQ(started.at("user_side").as_int64(), home == 1 ? 1 : 0);
  const std::string sides = db->execAndGet("SELECT sides FROM live_games").getString();
  // Reading and writing the sides must give back the same text, byte for byte, since the stored
  // sides are what later replays start from.
  EXPECT_EQ(serialize_sides(read_sides_text(sides)), sides);
  // After the start, game_day returns the game under way and gives the same text that start_game
  // did.
  EXPECT_EQ(run("game_day", kNoPick).text, started_text);
  EXPECT_EQ(error("start_game", kNoPick), "the game is under way");
  EXPECT_EQ(error("sim", R"({"scope":"day"})"), "today's game comes first");
}

TEST_F(LiveGameTest, StepsBeforeTheStartAndWithoutAGame) {
  // Without play_next_game there is no game for today, and that is reported before the question of
  // whether it has started.
  EXPECT_EQ(error("game_sim", R"({"until":"pause"})"), "no game today");
  EXPECT_EQ(error("start_game", kNoPick), "no game today");
  ok("play_next_game");
  EXPECT_EQ(error("game_sim", R"({"until":"pause"})"), "the game hasn't started");
  EXPECT_EQ(error("game_action", R"({"action":{"kind":"staff"}})"), "the game hasn't started");
  // Names of variants are matched with their case, so "Pause" is not "pause", and the message
  // lists the accepted ones.
  EXPECT_EQ(error("game_sim", R"({"until":"Pause"})"),
            "invalid args `until` for command `game_sim`: unknown variant `Pause`, expected one "
            "of `pause`, `half`, `end`");
  EXPECT_EQ(error("game_action", R"({"action":{"kind":"bunt"}})"),
            "invalid args `action` for command `game_action`: unknown variant `bunt`, expected "
            "one of `pitcher`, `pinch_hit`, `pinch_run`, `defense`, `switch`, `call`, `staff`");
}

// Changes keep the decision point and add one entry; a settled point plays on; a refusal
// changes nothing.
TEST_F(LiveGameTest, ActionsGrowTheListAndRefusalsChangeNothing) {
  json::value view = start();
  std::string view_text = last_text;
  // The game already stands at a decision point, so simulating to the next pause returns the same
  // view and adds no action.
  EXPECT_EQ(sim("pause"), view);
  EXPECT_EQ(last_text, view_text);
  EXPECT_EQ(stored_actions(), "[]");
  bool pinch_hit = false, changed_pitcher = false, refused = false;
  // Runs until a pinch hitter, a pitching change and a refusal have each been seen. The cap of 400
  // steps stops the loop if one of them never comes up, and the check after the loop then fails.
  for (int step = 0; step < 400 && !(pinch_hit && changed_pitcher && refused); ++step) {
    const std::size_t before = length(stored_actions());
    // This refers into view, so the branches copy the id they need before view is replaced, and do
    // not use it afterwards.
    const json::object& mine = user_team(view);
    if (user_bats(view) && !refused) {
      EXPECT_EQ(error("game_action", R"({"action":{"kind":"pitcher","id":1}})"), "your team is batting");
      EXPECT_EQ(error("game_action", R"({"action":{"kind":"call","call":"walk"}})"),
                "only the team in the field can walk him");
      // The count taken at the top of the step still holds here, because refused actions are not
      // stored.
      EXPECT_EQ(length(stored_actions()), before);
      refused = true;
    }
    if (user_bats(view) && !pinch_hit && !mine.at("bench").as_array().empty()) {
      const std::int64_t id = mine.at("bench").at(0).as_int64();
      const json::value after = act(R"({"kind":"pinch_hit","id":)" + std::to_string(id) + "}");
      // The plays are unchanged: a substitution prepares the decision point but does not settle
      // it.
      EXPECT_EQ(after.at("state").at("plays"), view.at("state").at("plays"));
      const json::value& sub = after.at("state").at("subs").as_array().back();
      EXPECT_EQ(sub.at("kind"), "pinch_hitter");
      EXPECT_EQ(sub.at("player_in").as_int64(), id);
      EXPECT_EQ(length(stored_actions()), before + 1);
      // He has just entered the game, so the same request is refused the second time.
      EXPECT_EQ(error("game_action", R"({"action":{"kind":"pinch_hit","id":)" + std::to_string(id) + "}}"),
                "he's already been in the game");
      pinch_hit = true;
      view = after;
      view_text = last_text;
      // The decision point is still open, so the loop looks at it again with the new view before
      // making a call.
      continue;
    }
    // A pitching change is possible only while the user is in the field; waiting for the third
    // inning lets the starter pitch first.
    if (!user_bats(view) && !changed_pitcher && view.at("state").at("inning").as_int64() >= 3 &&
        !mine.at("bullpen").as_array().empty()) {
      const std::int64_t id = mine.at("bullpen").at(0).as_int64();
      view = act(R"({"kind":"pitcher","id":)" + std::to_string(id) + "}");
      view_text = last_text;
      EXPECT_EQ(user_team(view).at("pitcher").at("id").as_int64(), id);
      // A reliever's relief limit is the one the game plays him with.
      EXPECT_EQ(view.at("players").at(std::to_string(id)).at("limit"),
                user_team(view).at("pitcher").at("limit"));
      EXPECT_EQ(length(stored_actions()), before + 1);
      changed_pitcher = true;
      continue;
    }
    const std::size_t plays = view.at("state").at("plays").as_array().size();
    // A call settles the point, so the game plays on to the next one and the list of plays must
    // grow.
    view = act(R"({"kind":"call","call":"normal"})");
    view_text = last_text;
    // Ends the test if the game is over, because the remaining steps need a live game.
    ASSERT_FALSE(view.at("state").at("over").as_bool()) << "the game ended first";
    EXPECT_GT(view.at("state").at("plays").as_array().size(), plays);
    EXPECT_EQ(length(stored_actions()), before + 1);
  }
  EXPECT_TRUE(pinch_hit && changed_pitcher && refused);
  // The stored list replays to the same game.
  EXPECT_EQ(run("game_day", kNoPick).text, view_text);
}

TEST_F(LiveGameTest, HalfPlaysOnToALaterHalfInning) {
  const json::value first = start();
  const json::value half = sim("half");
  // An inning number and its half together identify a half-inning; either one changing is enough
  // to differ.
  const auto at = [](const json::value& v) {
    return std::pair(v.at("state").at("inning").as_int64(), v.at("state").at("top").as_bool());
  };
  EXPECT_NE(at(half), at(first));
  const json::array list = json::parse(stored_actions()).as_array();
  ASSERT_FALSE(list.empty());
  // Decision points that are passed over are stored as "staff" actions, so a replay takes the same
  // path as the simulation.
  for (const json::value& a : list) EXPECT_EQ(a, json::parse(R"({"kind":"staff"})"));
  EXPECT_FALSE(half.at("state").at("calls").as_array().empty());
}

TEST_F(LiveGameTest, EndStoresTheResultAndTheDayMovesOn) {
  const json::value first = start();
  const std::int64_t id = first.at("game_id").as_int64();
  // One stored action comes first, so the end is reached from a game that already has a list.
  act(R"({"kind":"staff"})");
  const json::value end = sim("end");
  const json::value& state = end.at("state");
  EXPECT_TRUE(state.at("over").as_bool());
  // A finished game has no decision left, so calls, advice and odds are empty or null.
  EXPECT_TRUE(state.at("calls").as_array().empty());
  EXPECT_TRUE(state.at("advice").is_null());
  EXPECT_TRUE(state.at("odds").is_null());
  EXPECT_TRUE(state.at("bench_odds").as_array().empty());
  // The result has moved to the games table and the live row is gone.
  EXPECT_EQ(live_rows(), 0);
  const std::string game = " FROM games WHERE id = " + std::to_string(id);
  // Team 1 is the home side and team 0 the away side, matching the values of user_side.
  EXPECT_EQ(count(*db, "SELECT home_runs" + game), state.at("teams").at(1).at("runs").as_int64());
  EXPECT_EQ(count(*db, "SELECT away_runs" + game), state.at("teams").at(0).at("runs").as_int64());
  // The stored plays must equal the text of the final view, so the saved game reads the same as
  // the one just shown.
  EXPECT_EQ(db->execAndGet("SELECT plays" + game).getString(), json::serialize(state.at("plays")));
  // There must be more than 18 rows, which is more than the two starting lineups of nine.
  EXPECT_GT(count(*db, "SELECT COUNT(*) FROM batting_lines WHERE game_id = " + std::to_string(id)), 18);
  // The final view's season lines hold the game just stored.
  const json::object& team = user_team(end);
  const std::string leadoff = std::to_string(team.at("batting").at(0).at("player_id").as_int64());
  const json::value& batting = end.at("players").at(leadoff).at("batting");
  // This is the user's first game of the season, so the season line equals the line of this game.
  EXPECT_EQ(batting.at("g").as_int64(), 1);
  EXPECT_EQ(batting.at("pa"), team.at("batting").at(0).at("pa"));
  const std::string starter = std::to_string(team.at("pitching").at(0).at("player_id").as_int64());
  EXPECT_EQ(end.at("players").at(starter).at("pitching").at("gs").as_int64(), 1);
  EXPECT_TRUE(end.at("players").at(starter).at("batting").is_null());
  // The pitchers of record: a W on the winners' staff and an L on the losers'.
  const auto decisions = [&](std::size_t side) {
    std::string found;
    for (const json::value& line : state.at("teams").at(side).at("pitching").as_array()) {
      if (!line.at("decision").is_null()) found += line.at("decision").as_string();
    }
    return found;
  };
  const bool home_won = state.at("teams").at(1).at("runs").as_int64() >
                        state.at("teams").at(0).at("runs").as_int64();
  // Only the first letter is compared for the winners, because their string may hold more than the
  // W; the losers must have exactly one L.
  EXPECT_EQ(decisions(home_won ? 1 : 0).substr(0, 1), "W");
  EXPECT_EQ(decisions(home_won ? 0 : 1), "L");
  const std::int64_t user_wins = end.at("teams").at(end.at("user_side").as_int64()).at("w").as_int64();
  // Exactly one game has been decided, so wins and losses add up to 1 whichever way it went.
  EXPECT_EQ(user_wins + end.at("teams").at(end.at("user_side").as_int64()).at("l").as_int64(), 1);
  // The expected refusal depends on the schedule: if the new day has another game for the user it
  // has not started yet, otherwise there is none.
  const std::string next = ok("game_state").at("game_day").is_null() ? "no game today"
                                                                      : "the game hasn't started";
  EXPECT_EQ(error("game_sim", R"({"until":"end"})"), next);
}

// A stored list with a call left after the last out fails every replay and is kept.
TEST_F(LiveGameTest, ListsThatRunPastTheEnd) {
  const json::value first = start();
  const std::array<engine::Side, 2> sides =
      read_sides_text(db->execAndGet("SELECT sides FROM live_games").getString());
  const std::uint64_t seed = static_cast<std::uint64_t>(db->execAndGet("SELECT seed FROM game").getInt64());
  // An empty list played to the end returns the full set of actions for the game, built from the
  // same seed, stage, game id and sides that the save holds.
  auto whole = engine::replay_live_game(seed, first.at("stage").as_string(), first.at("game_id").as_int64(),
                                        sides, static_cast<std::uint8_t>(first.at("user_side").as_int64()),
                                        {}, engine::PlayUntil::end);
  std::vector<engine::Action> list = std::get<engine::ReplayedGame>(whole).actions;
  // One extra call makes the list run past the last out by a single action.
  list.push_back(engine::Action::make_call(engine::PlayCall::normal));
  SQLite::Statement put(*db, "UPDATE live_games SET actions = ?1");
  put.bind(1, serialize_actions(list));
  put.exec();
  EXPECT_EQ(error("game_sim", R"({"until":"end"})"), "the game is over");
  EXPECT_EQ(error("game_day", kNoPick), "the game is over");
  // The failure must not delete or finish the live game.
  EXPECT_EQ(live_rows(), 1);
}

TEST_F(LiveGameTest, DamagedRecordsAnswerTheDamagedSaveError) {
  test::TempDir dir;
  reset_data_folder_for_tests();
  // The folder is process-wide state, so it is reset first and then pointed at a temporary
  // directory where the log can be read back.
  record_data_folder(dir.path());
  start();
  const std::string sides = db->execAndGet("SELECT sides FROM live_games").getString();
  const json::array two = json::parse(sides).as_array();
  // Only the away side is kept, which is valid JSON but one element short.
  const std::string one = json::serialize(json::array{two[0]});
  SQLite::Statement put(*db, "UPDATE live_games SET sides = ?1");
  put.bind(1, one);
  put.exec();
  // The text is a single line and the error is found at its closing bracket, the last character,
  // so the column equals the length of the text.
  const std::string damaged =
      "save file is damaged: invalid length 1, expected an array of length 2 at line 1 column " +
      std::to_string(one.size());
  EXPECT_EQ(error("game_sim", R"({"until":"pause"})"), damaged);
  // A damaged save is both answered to the caller and written to the log.
  EXPECT_NE(test::read_text(dir.path() / "logs" / "app.log").find(damaged), std::string::npos);
  // Eight in a lineup is no crash.
  json::array short_lineup = two;
  // Element 1 is the home side, as the message below says. Dropping one hitter leaves eight.
  short_lineup[1].as_object()["lineup"].as_array().pop_back();
  put.reset();
  put.bind(1, json::serialize(short_lineup));
  put.exec();
  EXPECT_EQ(error("game_day", kNoPick),
            "save file is damaged: the live game's home lineup holds 8 players, not nine");
  // The sides are put back so that only the action list is wrong. Its closing bracket is character
  // 19: one opening bracket, 16 characters of action, one comma, then the bracket.
  db->exec("UPDATE live_games SET sides = '" + sides + "', actions = '[{\"kind\":\"staff\"},]'");
  EXPECT_EQ(error("game_action", R"({"action":{"kind":"staff"}})"),
            "save file is damaged: trailing comma at line 1 column 19");
  // The refused step leaves the stored text as it was and does not overwrite it with a new list.
  EXPECT_EQ(stored_actions(), R"([{"kind":"staff"},])");
  // Clears the folder again so that later tests do not use a directory that has been removed.
  reset_data_folder_for_tests();
}

TEST_F(LiveGameTest, ShortRostersAnswerTheStaffsText) {
  ok("play_next_game");
  const std::int64_t id = ok("game_state").at("game_day").at("game_id").as_int64();
  // Picks the opponent from the game row, whichever side program 1 plays on.
  const std::int64_t other = count(*db, "SELECT CASE home_id WHEN 1 THEN away_id ELSE home_id END "
                                        "FROM games WHERE id = " + std::to_string(id));
  // Departed players no longer count for the roster, so this leaves the opponent with hitters
  // only.
  db->exec("UPDATE players SET status = 'departed' WHERE program_id = " + std::to_string(other) +
           " AND position IN ('SP', 'RP')");
  const std::string school = "School " + std::to_string(other);
  EXPECT_EQ(error("game_day", kNoPick), school + " has no pitcher");
  // All of its players come back first, so that the second shortage is tested on its own. The next
  // statement then keeps eight hitters, one fewer than a lineup needs.
  db->exec("UPDATE players SET status = 'rostered' WHERE program_id = " + std::to_string(other));
  db->exec("UPDATE players SET status = 'departed' WHERE program_id = " + std::to_string(other) +
           " AND position NOT IN ('SP', 'RP') AND id NOT IN (SELECT id FROM players WHERE "
           "program_id = " + std::to_string(other) + " AND position NOT IN ('SP', 'RP') LIMIT 8)");
  EXPECT_EQ(error("start_game", kNoPick), school + " has fewer than nine hitters");
  // Neither refusal may leave a live game behind.
  EXPECT_EQ(live_rows(), 0);
}

// The achievements check runs after a step: the first managed win unlocks "game_day_win".
TEST_F(LiveGameTest, StepsRunTheAchievementsCheck) {
  test::TempDir dir;
  // As above, the folder is set before any step runs and cleared at the end.
  reset_data_folder_for_tests();
  record_data_folder(dir.path());
  const auto unlocked = [&] {
    for (const Unlock& u : pending_unlocks(*session.open)) {
      if (u.id == "game_day_win") return true;
    }
    return false;
  };
  bool won = false;
  // Plays one game after another until the user wins, with ten as the upper limit.
  for (int game = 0; game < 10 && !won; ++game) {
    start();
    const json::value end = sim("end");
    const auto side = static_cast<std::size_t>(end.at("user_side").as_int64());
    const json::value& teams = end.at("state").at("teams");
    won = teams.at(side).at("runs").as_int64() > teams.at(1 - side).at("runs").as_int64();
    // Checked after each game: a loss must not unlock it, and the first win must.
    EXPECT_EQ(unlocked(), won);
  }
  // Without a win the test would have checked only the locked state, so ten straight losses count
  // as a failure.
  EXPECT_TRUE(won);
  reset_data_folder_for_tests();
}

}  // namespace
}  // namespace hm::app
