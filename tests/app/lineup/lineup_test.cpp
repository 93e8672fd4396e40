/*
 * Checks how rosters, stored cards and recent workload are read from a save, and how a card is
 * validated against a roster. Stored rows become a Card as they stand; validation then turns it
 * into a CheckedCard that speaks in roster indices, or into the message of the first check that
 * fails. load_saved_cards joins both steps and keeps only the cards that hold. The fixture gives
 * each test a small world with one playable program, and good_card is a card that passes there, so
 * a test can break one thing at a time.
 */
#include <gtest/gtest.h>

#include <variant>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/lineup/card_check.hpp"
#include "app/lineup/game_roster.hpp"
#include "app/lineup/lineup_card.hpp"
#include "app/lineup/workload.hpp"
#include "tests/support/save_fixtures.hpp"

namespace hm::app {
namespace {

using engine::Position;

// Program 1 rosters hitters 1-12 (1-9 at C, 1B, 2B, SS, 3B, LF, CF, RF, DH, then three
// more) and pitchers 21-27; program 2 has a departed player only.
class Lineup : public ::testing::Test {
 protected:
  // The minimal world has to go in first: the rows added here refer to conference 1 and program 1,
  // which this method doesn't insert itself.
  void SetUp() override {
    test::insert_minimal_world(*db, 2027);
    db->exec("INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, "
             "prestige, roster_limit) VALUES (2, 1, 'Two', 'B', 'X', 'IA', 40, -90, 50, 34)");
    // Index i becomes player i + 1. The last three repeat C, SS and CF, so players 10, 11 and 12
    // are the bench, and ratings climb from 500 to 511.
    const char* positions[] = {"C", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH", "C", "SS", "CF"};
    for (int i = 0; i < 12; ++i) player(i + 1, 1, positions[i], 500 + i);
    for (int i = 0; i < 7; ++i) player(21 + i, 1, i < 5 ? "SP" : "RP", 600);
    player(40, 2, "SS", 500, "departed");
  }

  // Inserts one player with the same value in each of his rating columns, given in tenths of a
  // point, so 500 reads back as 50.0. Pitchers and hitters fill different columns and need
  // separate statements, but both number their six parameters alike, so one set of binds serves
  // either. A change to one statement's numbering has to be made in the other too. Pitchers throw
  // left and hitters right, which the roster test checks.
  void player(std::int64_t id, std::int64_t program, const char* position, int rating,
              const char* status = "rostered", const char* bats = "R") {
    const bool pitcher = std::string(position) == "SP" || std::string(position) == "RP";
    SQLite::Statement st(
        *db,
        pitcher ? "INSERT INTO players (id, program_id, status, first_name, last_name, position, bats, "
                  "throws, hs_class, hometown, home_state, home_lat, home_lon, stamina, fastball, "
                  "offspeed, control, iq) VALUES (?1, ?2, ?3, 'A', 'B', ?4, ?5, 'L', 2025, 'T', 'IA', "
                  "0, 0, ?6, ?6, ?6, ?6, ?6)"
                : "INSERT INTO players (id, program_id, status, first_name, last_name, position, bats, "
                  "throws, hs_class, hometown, home_state, home_lat, home_lon, contact, power, eye, "
                  "speed, c_glove, if_glove, of_glove, arm) VALUES (?1, ?2, ?3, 'A', 'B', ?4, ?5, 'R', "
                  "2025, 'T', 'IA', 0, 0, ?6, ?6, ?6, ?6, ?6, ?6, ?6, ?6)");
    st.bind(1, id);
    st.bind(2, program);
    st.bind(3, status);
    st.bind(4, position);
    st.bind(5, bats);
    st.bind(6, rating);
    st.exec();
  }

  // A program that rosters nobody has no entry in the result, so at() throws instead of handing
  // out an empty roster.
  engine::GameRoster roster() { return load_rostered_players(*db, 1).at(1); }

  // Hitters 1-9 at their listed positions in order, starters 21-24, closer 25, setup 26.
  static Card good_card() {
    Card c;
    const Position at[] = {Position::C,  Position::B1, Position::B2, Position::SS, Position::B3,
                           Position::LF, Position::CF, Position::RF, Position::DH};
    // Ids start at 1 and slots at 0, so order[3] is player 4 at SS. The tests that edit a slot by
    // its index rely on this.
    for (int i = 0; i < 9; ++i) c.order.push_back({i + 1, at[i]});
    c.rotation = {21, 22, 23, 24};
    c.closer = 25;
    c.setup = 26;
    return c;
  }

  // GoogleTest builds the fixture anew for each test, so every test has its own in-memory save and
  // edits to its rows don't carry over.
  std::unique_ptr<SQLite::Database> db = test::memory_save_at_version(43);
};

TEST_F(Lineup, RosterSplitsHittersAndPitchersWithRatingsInPoints) {
  db->exec("UPDATE players SET bats = 'S' WHERE id = 2");
  db->exec("UPDATE players SET bats = 'L', contact = 553, power = 200 WHERE id = 3");
  // Without a program id the read covers the whole league. It comes after both updates, since the
  // roster is a copy of the rows at the time of the call.
  const GameRosters all = load_rostered_players(*db, std::nullopt);
  EXPECT_EQ(all.size(), 1u);  // program 2 rosters nobody
  const engine::GameRoster& r = all.at(1);
  ASSERT_EQ(r.hitters.size(), 12u);
  ASSERT_EQ(r.pitchers.size(), 7u);
  // Hitters and pitchers are separate lists, each in id order: player 9 is hitter 8, and player 27
  // is pitcher 6.
  EXPECT_EQ(r.hitters[8].listed, Position::DH);
  EXPECT_EQ(r.hitters[1].bats, engine::Hand::S);
  EXPECT_EQ(r.hitters[2].bats, engine::Hand::L);
  EXPECT_EQ(r.hitters[0].bats, engine::Hand::R);
  // Stored tenths become points: a contact of 553 is 55.3 in the first rating, and a power of 200
  // is 20.0 in the second.
  EXPECT_DOUBLE_EQ(r.hitters[2].ratings[0], 55.3);
  EXPECT_DOUBLE_EQ(r.hitters[2].ratings[1], 20.0);
  // This read takes no account of games played, so condition is full and readiness, checked below,
  // is at its default.
  EXPECT_EQ(r.hitters[2].condition, 100);
  EXPECT_EQ(r.pitchers[0].throws, engine::Hand::L);
  EXPECT_EQ(r.pitchers[6].listed, Position::RP);
  EXPECT_EQ(r.pitchers[0].readiness, engine::Readiness{});

  // One unreadable position stops the whole read with an error. The player isn't skipped, since
  // that would quietly change the roster.
  db->exec("UPDATE players SET position = 'P' WHERE id = 4");
  try {
    load_rostered_players(*db, 1);
    FAIL();
  } catch (const AppError& e) {
    EXPECT_EQ(e.text(), "save file is damaged: unknown position: P");
  }
}

// One program at a time reads what the whole league's read holds for it, as the players
// stand at each call.
TEST_F(Lineup, RosterReaderReadsOneProgramAsTheLeaguesRead) {
  // The same reader serves all the calls, before and after the inserts. A roster remembered from
  // the first call would show up as a mismatch in the later ones.
  RosterReader reader(*db);
  EXPECT_EQ(reader.read(1), load_rostered_players(*db, std::nullopt).at(1));
  // Here a program without players gives an empty roster, while the league's read leaves it out of
  // the map altogether.
  EXPECT_EQ(reader.read(2), engine::GameRoster{});  // a departed player only
  player(41, 2, "RP", 450);
  // Player 13 has departed, so program 1 must read the same as it would without him.
  player(13, 1, "1B", 520, "departed");
  const GameRosters all = load_rostered_players(*db, std::nullopt);
  EXPECT_EQ(reader.read(2), all.at(2));
  EXPECT_EQ(reader.read(2).pitchers.size(), 1u);
  EXPECT_EQ(reader.read(1), all.at(1));
}

TEST_F(Lineup, CardChecksInOrder) {
  // A plain function pointer is enough for edit because the lambdas capture nothing.
  struct Case {
    const char* message;
    void (*edit)(Card&);
  };
  // Cards that break two rules show the order of the checks. A tenth man who is unknown (99) is
  // reported as off the roster, while a rostered tenth man (10) is reported for the count, so the
  // roster lookup runs before the count. A rotation of five with 21 twice is reported for its
  // length, so there the count runs before the search for repeats. Moving a check changes which
  // message the user sees.
  const Case cases[] = {
      {"a player in the lineup isn't on the roster", [](Card& c) { c.order[3].player_id = 40; }},
      {"a player in the lineup isn't on the roster", [](Card& c) { c.order[3].player_id = 21; }},
      {"a player in the lineup isn't on the roster",
       [](Card& c) { c.order.push_back({99, Position::DH}); }},
      {"a lineup needs nine hitters", [](Card& c) { c.order.push_back({10, Position::C}); }},
      {"a player can only bat once", [](Card& c) { c.order[1].player_id = 1; }},
      {"every position and DH needs exactly one player", [](Card& c) { c.order[8].position = Position::C; }},
      {"the rotation needs four starters", [](Card& c) { c.rotation.clear(); }},
      {"a starter isn't on the roster", [](Card& c) { c.rotation[2] = 5; }},
      {"the rotation needs four starters", [](Card& c) { c.rotation = {21, 22, 23, 24, 21}; }},
      {"a pitcher can only start once in the rotation", [](Card& c) { c.rotation[3] = 21; }},
      {"the closer isn't on the roster", [](Card& c) { c.closer = 1; }},
      {"the closer can't also start", [](Card& c) { c.closer = 22; }},
      {"the setup man isn't on the roster", [](Card& c) { c.setup = 2; }},
      {"the setup man can't also start", [](Card& c) { c.setup = 24; }},
      {"the setup man can't also close", [](Card& c) { c.setup = 25; }},
  };
  const engine::GameRoster r = roster();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Card card = good_card();
    c.edit(card);
    // The result holds either a message or the checked card, never both. The assertion on its type
    // comes first because std::get throws on the wrong one.
    const auto checked = validate_lineup_card(card, r);
    ASSERT_TRUE(std::holds_alternative<std::string_view>(checked));
    EXPECT_EQ(std::get<std::string_view>(checked), c.message);
  }
  Card no_closer = good_card();
  // A closer is optional, and the setup man stays on this card, so he may be named without one.
  no_closer.closer.reset();
  EXPECT_TRUE(std::holds_alternative<engine::CheckedCard>(validate_lineup_card(no_closer, r)));
}

TEST_F(Lineup, CheckedCardNamesRosterIndicesAndResolvesTheDepthChart) {
  Card card = good_card();
  // The rows are out of fill order and name SS twice. Player 11 is free on the bench, 2 already
  // starts at first base, and 40 belongs to another program. A rest line of 250 is capped here,
  // whereas save_lineup refuses anything over 100.
  card.depth = {{Position::SS, 11, 250}, {Position::C, 2, 80}, {Position::CF, 40, 70},
                {Position::SS, 12, 10}};
  const engine::GameRoster r = roster();
  const engine::CheckedCard checked = std::get<engine::CheckedCard>(validate_lineup_card(card, r));
  // Ids turn into places in the roster's lists, counted from 0 and separately for hitters and
  // pitchers. Player 4 becomes hitter 3, starters 21 to 24 become pitchers 0 to 3, and 25 and 26
  // become 4 and 5.
  EXPECT_EQ(checked.lineup[3], (engine::LineupSlot{3, Position::SS}));
  EXPECT_EQ(checked.rotation, (std::vector<std::size_t>{0, 1, 2, 3}));
  EXPECT_EQ(checked.closer, 4u);
  EXPECT_EQ(checked.setup, 5u);
  // Fill order, the first row of a position, rest lines capped at 100; a backup who starts
  // (2) or left the roster (40) keeps only his rest line.
  ASSERT_EQ(checked.depth.size(), 3u);
  EXPECT_EQ(checked.depth[0], (engine::DepthRow{Position::C, std::nullopt, 80}));
  // Backup 11 is hitter 10 by index, and the later SS row with player 12 is dropped.
  EXPECT_EQ(checked.depth[1], (engine::DepthRow{Position::SS, 10, 100}));
  EXPECT_EQ(checked.depth[2], (engine::DepthRow{Position::CF, std::nullopt, 70}));

  // Without depth rows the staff's depth chart for the card's lineup: nine rows.
  EXPECT_EQ(std::get<engine::CheckedCard>(validate_lineup_card(good_card(), r)).depth.size(), 9u);
}

TEST_F(Lineup, StoredCardsAreReadAsStoredAndKeptOnlyWhenValid) {
  // Writes a card straight into the table without any checks. Only order rows carry a position,
  // and an absent closer or setup man gets no row.
  auto store = [&](std::int64_t program, const Card& c) {
    SQLite::Statement row(*db, "INSERT INTO lineup_cards (program_id, kind, slot, player_id, position) VALUES (?1, ?2, ?3, ?4, ?5)");
    auto put = [&](const char* kind, int slot, std::int64_t player, std::optional<std::string> pos) {
      row.bind(1, program);
      row.bind(2, kind);
      row.bind(3, slot);
      row.bind(4, player);
      // The null has to be bound explicitly: SQLite keeps bound values through a reset, so a
      // rotation row would otherwise take over the position of the last order row.
      if (pos) row.bind(5, *pos); else row.bind(5);
      row.exec();
      // A statement that has run must be reset before it can be bound again for the next row.
      row.reset();
    };
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      put("order", static_cast<int>(i), c.order[i].player_id, std::string(engine::position_code(c.order[i].position)));
    }
    for (std::size_t i = 0; i < c.rotation.size(); ++i) put("rotation", static_cast<int>(i), c.rotation[i], std::nullopt);
    if (c.closer) put("closer", 0, *c.closer, std::nullopt);
    if (c.setup) put("setup", 0, *c.setup, std::nullopt);
  };
  store(1, good_card());
  db->exec("INSERT INTO depth_charts (program_id, position, player_id, rest_below) VALUES (1, 'SS', 11, 90), (1, 'C', NULL, 75)");
  const auto cards = load_lineup_cards(*db, std::nullopt);
  Card expected = good_card();
  // The rows went in as SS, then C, and come back with C first, so the order of the list doesn't
  // depend on the order of the inserts.
  expected.depth = {{Position::C, std::nullopt, 75}, {Position::SS, 11, 90}};
  EXPECT_EQ(cards.at(1), expected);

  EXPECT_EQ(load_saved_cards(*db, load_rostered_players(*db, std::nullopt)).size(), 1u);
  // A starter who leaves the roster voids the whole card; its rows stay.
  db->exec("UPDATE players SET status = 'departed' WHERE id = 3");
  EXPECT_TRUE(load_saved_cards(*db, load_rostered_players(*db, std::nullopt)).empty());
  // All 15 rows are still there: nine for the order, four for the rotation, one closer and one
  // setup man.
  EXPECT_EQ(db->execAndGet("SELECT COUNT(*) FROM lineup_cards").getInt(), 15);
  // A program without a roster keeps no card.
  db->exec("INSERT INTO depth_charts (program_id, position, player_id, rest_below) VALUES (2, 'DH', NULL, 60)");
  // Loading does no checking, so a single depth row already makes a card for program 2, with
  // everything else empty.
  EXPECT_EQ(load_lineup_cards(*db, 2).at(2).depth.size(), 1u);
  EXPECT_FALSE(load_saved_cards(*db, load_rostered_players(*db, std::nullopt)).contains(2));
}

TEST_F(Lineup, WorkloadComesFromPlayedGamesInTheWindow) {
  // Unplayed games keep null runs, and that is how the loaders tell them apart. The one parameter
  // ?3 fills both scores.
  auto game = [&](std::int64_t id, int day, bool played) {
    SQLite::Statement st(*db, "INSERT INTO games (id, year, day, stage, home_id, away_id, home_runs, away_runs) VALUES (?1, 2027, ?2, 'regular', 1, 2, ?3, ?3)");
    st.bind(1, id);
    st.bind(2, day);
    if (played) st.bind(3, 1); else st.bind(3);
    st.exec();
  };
  game(1, 3, true);
  game(2, 9, true);
  game(3, 9, true);
  game(4, 10, false);
  // The lines go in as games 1, 3 and 2, so the expected order can only come from sorting. Each
  // line has its own pitch count, which tells in the checks below which game was read.
  db->exec("INSERT INTO pitching_lines (game_id, player_id, program_id, seq, outs, bf, pitches, h, r, er, bb, so, hbp, hr) VALUES "
           "(1, 21, 1, 0, 3, 3, 50, 0, 0, 0, 0, 0, 0, 0), (3, 21, 1, 1, 3, 3, 12, 0, 0, 0, 0, 0, 0, 0), "
           "(2, 21, 1, 0, 3, 3, 30, 0, 0, 0, 0, 0, 0, 0), (4, 22, 1, 0, 3, 3, 99, 0, 0, 0, 0, 0, 0, 0)");
  db->exec("INSERT INTO batting_lines (game_id, player_id, program_id, slot, position, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf, entered) VALUES "
           "(2, 1, 1, 0, 'C', 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL), "
           "(3, 1, 1, 3, '', 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'pinch_hitter'), "
           "(1, 1, 1, 0, 'C', 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL)");

  const engine::PitchLogs logs = load_pitch_log(*db, 2027, 4);
  ASSERT_EQ(logs.size(), 1u);  // day 3 is outside, game 4 unplayed
  const engine::PitchLog& log = logs.at(21);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].pitches, 30u);  // by day, then game id
  EXPECT_EQ(log[1].pitches, 12u);

  const engine::AppearanceLists apps = load_appearances(*db, 2027, 4);
  const std::vector<engine::Appearance>& a = apps.at(1);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].position, Position::C);
  EXPECT_TRUE(a[0].started);
  // The pinch hitter's line comes back without a position and not started, while a line with a
  // null entered counts as a start.
  EXPECT_EQ(a[1].position, std::nullopt);
  EXPECT_FALSE(a[1].started);
  // Comparing with a direct call shows that the loader hands on the right day and game. The load
  // has to come out the same each time for the same arguments, or this would fail at random.
  EXPECT_EQ(a[0], engine::appearance_load(9, Position::C, true, 7, 2, 1));  // seed 7

  // Read for some players only: theirs come out the same, nobody else's.
  db->exec("INSERT INTO pitching_lines (game_id, player_id, program_id, seq, outs, bf, pitches, h, r, er, bb, so, hbp, hr) VALUES "
           "(2, 22, 1, 1, 3, 3, 20, 0, 0, 0, 0, 0, 0, 0)");
  db->exec("INSERT INTO batting_lines (game_id, player_id, program_id, slot, position, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf, entered) VALUES "
           "(2, 2, 1, 1, '1B', 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL)");
  // Pitcher 22 and hitter 2 now have lines in the window but aren't asked for. 99 has no lines at
  // all, and an id without lines gets no entry. The list mixes a pitcher and a hitter, and each
  // loader picks out only the ids it has lines for.
  const std::vector<std::int64_t> some = {21, 1, 99};
  const engine::PitchLogs some_logs = load_pitch_log(*db, 2027, 4, &some);
  ASSERT_EQ(some_logs.size(), 1u);
  ASSERT_EQ(some_logs.at(21).size(), 2u);
  EXPECT_EQ(some_logs.at(21)[0].pitches, 30u);
  EXPECT_EQ(some_logs.at(21)[1].pitches, 12u);
  // Without a list everybody is read, and pitcher 22 appears. This shows that his absence above is
  // due to the list and not to a missing line.
  EXPECT_EQ(load_pitch_log(*db, 2027, 4).size(), 2u);
  // The list a was read before hitter 2's line was added, so narrowing the read leaves player 1's
  // appearances exactly as they were.
  EXPECT_EQ(load_appearances(*db, 2027, 4, &some), (engine::AppearanceLists{{1, a}}));
  EXPECT_EQ(load_appearances(*db, 2027, 4).size(), 2u);
}

}  // namespace
}  // namespace hm::app
