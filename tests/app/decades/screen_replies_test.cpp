// Two seasons of a small league from a fixed seed, played by the commands a user sends,
// with the screens' reads taken at points of each season (the preseason, early and late in
// the regular season, the postseason) and every reply's text reduced to a digest, held
// against the digests made by the build before the reads were made faster. A read that
// answers one value or one row differently shows up as a changed digest.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/db/save_db.hpp"
#include "app/lib/session.hpp"
#include "app/save/rules.hpp"
#include "app/save/rules_store.hpp"
#include "app/saves/new_save.hpp"
#include "app/opening/open_save_slot.hpp"
#include "app/saves/save_files.hpp"
#include "app/services/data_folder.hpp"
#include "app/universes/universe_json.hpp"
#include "app/world/build_world.hpp"
#include "tests/app/saves/small_universe.hpp"
#include "tests/support/call.hpp"
#include "tests/support/fake_platform.hpp"
#include "tests/support/season_walk.hpp"
#include "tests/support/temp_dir.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

// Seeds both the game row and the world. Another value plays other seasons, and the expected
// digests below would no longer apply.
constexpr std::int64_t kSeed = 0x5eed'2027'0b5e;
// Size of the league and also the last program id: compare_live_fielding walks ids 1 to 16, and
// the largest program id that take finds is 16, as the expected keys show.
constexpr int kPrograms = 16;

// The 64-bit FNV-1a hash: each byte is mixed in by XOR, then the whole is multiplied by the prime.
// An empty text gives back the starting value.
std::uint64_t fnv(const std::string& text) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  // Read as unsigned char, because where plain char is signed a byte of 0x80 or more would be
  // widened with its sign and change the upper bits, giving other digests on other platforms.
  for (unsigned char c : text) {
    h ^= c;
    // The product is meant to overflow; unsigned arithmetic wraps modulo 2^64, so the result is
    // the same everywhere.
    h *= 0x100000001b3ULL;
  }
  return h;
}

// "<point> <command> <args>" to the digest of its reply (or of "error: <text>").
using Digests = std::map<std::string, std::uint64_t>;

// One small league in a save of its own, opened in a session as a user would have it. The
// constructor builds and opens the save, the test moves the league on through run, and each call
// of take adds that moment's replies to digests, which the test compares at the end.
class ScreenReplies {
 public:
  // platform_ is built from dir_, which works because dir_ is declared before it: members are
  // initialized in the order of their declaration, not of this list.
  ScreenReplies() : platform_(dir_.path()) {
    // The data folder is recorded outside this object, so it is reset before this test's own
    // folder is put in its place.
    app::reset_data_folder_for_tests();
    app::record_data_folder(dir_.path());
    const std::filesystem::path folder = app::saves_dir(platform_);
    std::filesystem::create_directories(folder);
    {
      // This connection lives just for the block, so the file is complete and closed before
      // open_save opens it through the session. The name "replies" has to match the id given to
      // that command.
      auto db = app::open_save_db(app::save_file_path(folder, "replies"));
      app::Rules rules;
      rules.field = 8;
      app::insert_new_game_row(*db, "Replies", kSeed);
      app::store_rules(*db, rules);
      app::build_world(*db, app::deserialize_universe(small_universe_json(kPrograms)), kSeed, app::kFirstSeason);
      app::bring_save_up_to_date(*db);
    }
    // Plays a command and returns its parsed reply. A refused command throws, with its name,
    // arguments and text, since playing on from a failed step would fill the digests with replies
    // from the wrong moment. The reads in take call the command directly instead, because there a
    // refusal is a result to record.
    run = [this](std::string_view name, const std::string& args) {
      const Answer a = call(session_, platform_, name, args);
      if (!a.ok) throw std::runtime_error(std::string(name) + " " + args + ": " + a.text);
      return json::parse(a.text);
    };
    run("open_save", R"({"id":"replies"})");
  }

  // Reads the first column of the first row, with NULL as 0. MAX and MIN over no rows still return
  // one row, holding NULL, so a search for a game that does not exist yields id 0. That is where
  // the gameId 0 of the first preseason's box_score comes from.
  std::int64_t scalar(const std::string& sql) {
    const SQLite::Column c = session_.open->conn->execAndGet(sql);
    return c.isNull() ? 0 : c.getInt64();
  }

  // The rows of one query as text, column by column.
  std::vector<std::string> rows(const std::string& sql, std::int64_t year, std::optional<std::int64_t> id) {
    // The query runs on the session's own connection. It has to use ?1 for the year, which may
    // stand in several places for one bind, and ?2 exactly when an id is passed: binding a
    // parameter the query lacks is an error, and one left unbound would count as NULL and match
    // nothing.
    SQLite::Statement st(*session_.open->conn, sql);
    st.bind(1, year);
    if (id) st.bind(2, *id);
    std::vector<std::string> out;
    while (st.executeStep()) {
      std::string row;
      // Values are turned into text and joined with a space, so a computed sum and a stored total
      // compare equal when they print alike. Since the names are lost, both queries must select
      // their columns in the same order.
      for (int c = 0; c < st.getColumnCount(); ++c) row += st.getColumn(c).getString() + " ";
      out.push_back(std::move(row));
    }
    return out;
  }

  // The live year's fielding rows as they were summed from the box lines, held against the
  // rows read from the kept position totals, for each filter the fielding lines read by.
  void compare_live_fielding() {
    // Runs the same question twice, once by adding up the batting lines and once from the totals
    // kept in player_position_totals, and expects equal rows in equal order. Before the year's
    // first game both sides should be empty, so the check gains its weight from the later points
    // of the season.
    const std::int64_t year = scalar("SELECT year FROM game");
    // A batting line is keyed by game and player, so COUNT(*) over a player's lines at one
    // position is the number of games there, which the kept table holds as g. Lines with an empty
    // position are left out.
    const std::string summed =
        "SELECT b.position, b.player_id, ?1, b.program_id, COUNT(*), SUM(b.pa), SUM(b.fo), "
        "SUM(b.po), SUM(b.a), SUM(b.e), SUM(b.oaa), SUM(b.fld), SUM(b.rng), SUM(b.arm), SUM(b.frm) "
        "FROM batting_lines b JOIN games g ON g.id = b.game_id WHERE g.year = ?1 AND b.position != ''";
    // Players level on games and position are not put in order by this clause, and the rows are
    // compared one by one. The test thus also holds both queries to the same order among ties, so
    // a change to the grouping here or to the order of the kept rows can show up as a difference.
    const std::string summed_order =
        " GROUP BY b.player_id, b.program_id, b.position ORDER BY COUNT(*) DESC, b.position";
    const std::string kept =
        "SELECT position, player_id, ?1, program_id, g, pa, fo, po, a, e, oaa, fld, rng, arm, frm "
        "FROM player_position_totals WHERE year = ?1";
    const std::string kept_order = " ORDER BY g DESC, position";
    // First the whole league, with no id to bind, then every program and one player of each.
    EXPECT_EQ(rows(kept + kept_order, year, std::nullopt), rows(summed + summed_order, year, std::nullopt));
    for (std::int64_t program = 1; program <= kPrograms; ++program) {
      // The summed side also asks that the game be one the program played, found by home and by
      // away side apart and joined with UNION ALL. IN tests for membership, so an id listed more
      // than once would not count a line twice.
      EXPECT_EQ(rows(kept + " AND program_id = ?2" + kept_order, year, program),
                rows(summed +
                         " AND b.program_id = ?2 AND b.game_id IN (SELECT id FROM games WHERE home_id = ?2 "
                         "AND year = ?1 UNION ALL SELECT id FROM games WHERE away_id = ?2 AND year = ?1)" +
                         summed_order,
                     year, program))
          << "program " << program;
      // The lowest id on the roster is a fixed choice that needs no knowledge of the generated
      // players. With an empty roster this would be 0, and both queries would look for player 0.
      const std::int64_t player =
          scalar("SELECT MIN(id) FROM players WHERE status = 'rostered' AND program_id = " + std::to_string(program));
      EXPECT_EQ(rows(kept + " AND player_id = ?2" + kept_order, year, player),
                rows(summed + " AND b.player_id = ?2" + summed_order, year, player))
          << "player " << player;
    }
  }

  // Every screen read of the user's program, its games, a player and the latest week.
  void take(const std::string& point, const json::value& state) {
    // Checked at every point before the reads. Its failures are reported on their own and leave no
    // mark in the digests.
    compare_live_fielding();
    const std::string program = std::to_string(user_program(state));
    // The brackets are needed because this text is appended after an AND. Without them the OR
    // would bind last and let in every away game of the program, played or not.
    const std::string mine = "(home_id = " + program + " OR away_id = " + program + ")";
    // A game without home_runs has not been played. There is no filter on the year, so a preseason
    // still finds last season's final game: 447 is the last game at "s1 postseason" and again at
    // "s2 preseason", with the same digest both times.
    const std::string last_game =
        std::to_string(scalar("SELECT MAX(id) FROM games WHERE home_runs IS NOT NULL AND " + mine));
    // Once the schedule is played out there is no such game and the id becomes 0, as in both
    // postseason keys. The reply to that request is recorded like the others.
    const std::string next_game =
        std::to_string(scalar("SELECT MIN(id) FROM games WHERE home_runs IS NULL AND " + mine));
    // Unlike the game ids above, the day is limited to the live year, as day numbers start over
    // each season and last year's late days would otherwise win.
    const std::int64_t last_day = scalar("SELECT MAX(day) FROM games WHERE home_runs IS NOT NULL AND year = "
                                         "(SELECT year FROM game)");
    // Integer division makes weeks of seven days counted from 1: days 0 to 6 are week 1, day 7 is
    // week 2, day 14 is week 3. With no game played the day is 0, which gives week 1 in a
    // preseason.
    const std::string week = std::to_string(last_day / 7 + 1);
    // The choice follows the roster, so it can change between seasons: the keys name player 1 in
    // the first and player 9 in the second.
    const std::string player = std::to_string(
        scalar("SELECT MIN(id) FROM players WHERE status = 'rostered' AND program_id = " + program));
    // The last program serves as one the user does not run, so that roster is read for both kinds.
    // The two roster entries differ in their arguments, which keeps their keys apart.
    const std::string other = std::to_string(scalar("SELECT MAX(id) FROM programs"));
    const std::string p = R"({"programId":)" + program + "}";
    // There are 25 reads at 8 points, four in each of two seasons, which makes the 200 expected
    // digests. A read added here therefore needs eight new entries in expected_digests, and one
    // taken away leaves eight that the size check will report.
    const std::vector<std::pair<std::string, std::string>> reads = {
        {"game_state", "{}"},
        {"season_preview", "{}"},
        {"standings_odds", "{}"},
        {"standings", "{}"},
        {"preseason_poll", "{}"},
        {"rpi_moves", R"({"week":)" + week + "}"},
        {"home_week", p},
        {"schedule", p},
        {"national_games", R"({"week":)" + week + "}"},
        {"brackets", "{}"},
        {"box_score", R"({"gameId":)" + last_game + "}"},
        {"game_preview", R"({"gameId":)" + next_game + "}"},
        {"lineup", "{}"},
        {"season_week_report", R"({"fromWeek":1,"toWeek":)" + week + "}"},
        {"week_notes", R"({"week":)" + week + "}"},
        {"team_stats", p},
        {"team_ranks", p},
        {"league_team_stats", "{}"},
        {"player_profile", R"({"playerId":)" + player + "}"},
        {"player_history", R"({"playerId":)" + player + "}"},
        {"roster", p},
        {"roster", R"({"programId":)" + other + "}"},
        {"program_preview", R"({"programId":)" + other + "}"},
        {"mandate", "{}"},
        {"coaching_career", "{}"},
    };
    for (const auto& [name, args] : reads) {
      const Answer a = call(session_, platform_, name, args);
      // The arguments are part of the key, for example "s1 day 1 box_score {"gameId":6}". If
      // another game became the last one played, the key itself would change and be reported as
      // having no digest. A refused read is hashed with "error: " in front, so its message is held
      // fixed as well. Using a point name twice would overwrite the earlier replies.
      digests[point + " " + name + " " + args] = fnv(a.ok ? a.text : "error: " + a.text);
    }
  }

  // The order of these members matters. They are destroyed from the last to the first, so the
  // session, with its open save, goes before the platform and the temporary folder that holds the
  // file.
  TempDir dir_;
  FakePlatform platform_;
  app::Session session_;
  // The lambda stored here captures this, so a copied or moved ScreenReplies would still play on
  // the original. The test keeps a single object in place.
  CommandRunner run;
  Digests digests;
};

// Writes the digests as entries that can be pasted into expected_digests, sorted by key because
// they come from a map. When a change to the replies is intended, this output is what replaces the
// old list.
std::string source_form(const Digests& digests) {
  std::ostringstream out;
  for (const auto& [key, digest] : digests) {
    // The key goes into a raw string because its JSON arguments contain quotes. Hex is printed
    // without leading zeros, so some digests have fewer than 16 digits. The stream is set back to
    // decimal after each number.
    out << "      {R\"(" << key << ")\", 0x" << std::hex << digest << std::dec << "ULL},\n";
  }
  return out.str();
}

// Built once on the first call and then kept, so the returned reference stays valid. Equal digests
// mean equal reply text, short of a collision: brackets, rpi_moves and week_notes share one in
// both preseasons. Entries are found by key, so their order here has no effect.
const Digests& expected_digests() {
  static const Digests digests = {
      {R"(s1 day 1 box_score {"gameId":6})", 0x9f1eb4239d1414d2ULL},
      {R"(s1 day 1 brackets {})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 day 1 coaching_career {})", 0xe73ce97642b18832ULL},
      {R"(s1 day 1 game_preview {"gameId":15})", 0x1d577fd0a152ca30ULL},
      {R"(s1 day 1 game_state {})", 0xda4c7dc16de98c99ULL},
      {R"(s1 day 1 home_week {"programId":1})", 0x54443b826938f76ULL},
      {R"(s1 day 1 league_team_stats {})", 0x525344b9fda86233ULL},
      {R"(s1 day 1 lineup {})", 0x292ac84bc14a60fULL},
      {R"(s1 day 1 mandate {})", 0x63eae25abfc622bULL},
      {R"(s1 day 1 national_games {"week":1})", 0xa4578d550b4f700fULL},
      {R"(s1 day 1 player_history {"playerId":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 day 1 player_profile {"playerId":1})", 0x8e18f6f3d62e3409ULL},
      {R"(s1 day 1 preseason_poll {})", 0xc81e8d1f6ce3e6ebULL},
      {R"(s1 day 1 program_preview {"programId":16})", 0x231f642c0a5d67a8ULL},
      {R"(s1 day 1 roster {"programId":16})", 0x7f4196ecb64f9976ULL},
      {R"(s1 day 1 roster {"programId":1})", 0x9ad7cd08fc641f5ULL},
      {R"(s1 day 1 rpi_moves {"week":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 day 1 schedule {"programId":1})", 0xb043d940771e7ff1ULL},
      {R"(s1 day 1 season_preview {})", 0xeb31bc2b85a77495ULL},
      {R"(s1 day 1 season_week_report {"fromWeek":1,"toWeek":1})", 0xb7e9ef2753292883ULL},
      {R"(s1 day 1 standings {})", 0x3a3c61400a9cd5e0ULL},
      {R"(s1 day 1 standings_odds {})", 0x33802e0c82438696ULL},
      {R"(s1 day 1 team_ranks {"programId":1})", 0xb900eaa4d8e8a3d2ULL},
      {R"(s1 day 1 team_stats {"programId":1})", 0x818e8601aa6b25daULL},
      {R"(s1 day 1 week_notes {"week":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 postseason box_score {"gameId":447})", 0xd6a6b2ff1df58d7ULL},
      {R"(s1 postseason brackets {})", 0x3aee4e5897bc11d1ULL},
      {R"(s1 postseason coaching_career {})", 0xe73ce97642b18832ULL},
      {R"(s1 postseason game_preview {"gameId":0})", 0x3894d49c3635b484ULL},
      {R"(s1 postseason game_state {})", 0xf6b36541a696822dULL},
      {R"(s1 postseason home_week {"programId":1})", 0x1815777608ae8326ULL},
      {R"(s1 postseason league_team_stats {})", 0xaf766934018af2a8ULL},
      {R"(s1 postseason lineup {})", 0x24ccf7f6d0b0c74fULL},
      {R"(s1 postseason mandate {})", 0x76026052748c11ccULL},
      {R"(s1 postseason national_games {"week":14})", 0x7305278f3100a396ULL},
      {R"(s1 postseason player_history {"playerId":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 postseason player_profile {"playerId":1})", 0x4c2290048f859e32ULL},
      {R"(s1 postseason preseason_poll {})", 0xc81e8d1f6ce3e6ebULL},
      {R"(s1 postseason program_preview {"programId":16})", 0x231f642c0a5d67a8ULL},
      {R"(s1 postseason roster {"programId":16})", 0x7f4196ecb64f9976ULL},
      {R"(s1 postseason roster {"programId":1})", 0x9ad7cd08fc641f5ULL},
      {R"(s1 postseason rpi_moves {"week":14})", 0x571b430914d7a8d3ULL},
      {R"(s1 postseason schedule {"programId":1})", 0xf7fe81d0730e0368ULL},
      {R"(s1 postseason season_preview {})", 0x8390e026fff6c8feULL},
      {R"(s1 postseason season_week_report {"fromWeek":1,"toWeek":14})", 0x5c8421be295e99d5ULL},
      {R"(s1 postseason standings {})", 0xc29c4500a1b13a9dULL},
      {R"(s1 postseason standings_odds {})", 0x5b9bc4ba528108e4ULL},
      {R"(s1 postseason team_ranks {"programId":1})", 0xf1e4ce864a0103b8ULL},
      {R"(s1 postseason team_stats {"programId":1})", 0x8a67fd77e0581570ULL},
      {R"(s1 postseason week_notes {"week":14})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 preseason box_score {"gameId":0})", 0xad2e8298bfee1805ULL},
      {R"(s1 preseason brackets {})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 preseason coaching_career {})", 0xe73ce97642b18832ULL},
      {R"(s1 preseason game_preview {"gameId":6})", 0x8af680e132575ffcULL},
      {R"(s1 preseason game_state {})", 0x3cd0e43ad41ea4c5ULL},
      {R"(s1 preseason home_week {"programId":1})", 0x8821aa2563c05944ULL},
      {R"(s1 preseason league_team_stats {})", 0xfd615dd2d525a6ebULL},
      {R"(s1 preseason lineup {})", 0x991bc1a9b3268bf3ULL},
      {R"(s1 preseason mandate {})", 0xacf4d58928d343ULL},
      {R"(s1 preseason national_games {"week":1})", 0x74658e6dd9490132ULL},
      {R"(s1 preseason player_history {"playerId":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 preseason player_profile {"playerId":1})", 0x9f1b2377502ca437ULL},
      {R"(s1 preseason preseason_poll {})", 0xc81e8d1f6ce3e6ebULL},
      {R"(s1 preseason program_preview {"programId":16})", 0x2ea3af6b6970f754ULL},
      {R"(s1 preseason roster {"programId":16})", 0x6c71b6cae6340b2eULL},
      {R"(s1 preseason roster {"programId":1})", 0xe30e91659c0a1b6aULL},
      {R"(s1 preseason rpi_moves {"week":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 preseason schedule {"programId":1})", 0xa504cb6739a9ef6eULL},
      {R"(s1 preseason season_preview {})", 0x97ef0d2b7a638997ULL},
      {R"(s1 preseason season_week_report {"fromWeek":1,"toWeek":1})", 0x5c8421be295e99d5ULL},
      {R"(s1 preseason standings {})", 0x6ec488edddbb20eULL},
      {R"(s1 preseason standings_odds {})", 0x617dcb48d56be3d3ULL},
      {R"(s1 preseason team_ranks {"programId":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 preseason team_stats {"programId":1})", 0x423ba2145a36f458ULL},
      {R"(s1 preseason week_notes {"week":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 week 3 box_score {"gameId":95})", 0xef46f79a3a56279eULL},
      {R"(s1 week 3 brackets {})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 week 3 coaching_career {})", 0xe73ce97642b18832ULL},
      {R"(s1 week 3 game_preview {"gameId":102})", 0xd97ce98964dc81b3ULL},
      {R"(s1 week 3 game_state {})", 0x33c30c5b99bc82c0ULL},
      {R"(s1 week 3 home_week {"programId":1})", 0xb24206aa5d789191ULL},
      {R"(s1 week 3 league_team_stats {})", 0xa6cf15986f5c4d0aULL},
      {R"(s1 week 3 lineup {})", 0x9dbd07e8f96f338cULL},
      {R"(s1 week 3 mandate {})", 0x76026052748c11ccULL},
      {R"(s1 week 3 national_games {"week":3})", 0x31a2520fc9331fdeULL},
      {R"(s1 week 3 player_history {"playerId":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s1 week 3 player_profile {"playerId":1})", 0xdc3d85da64b76095ULL},
      {R"(s1 week 3 preseason_poll {})", 0xc81e8d1f6ce3e6ebULL},
      {R"(s1 week 3 program_preview {"programId":16})", 0x231f642c0a5d67a8ULL},
      {R"(s1 week 3 roster {"programId":16})", 0x7f4196ecb64f9976ULL},
      {R"(s1 week 3 roster {"programId":1})", 0x9ad7cd08fc641f5ULL},
      {R"(s1 week 3 rpi_moves {"week":3})", 0x29954cd19c659671ULL},
      {R"(s1 week 3 schedule {"programId":1})", 0xa75ffe5850046764ULL},
      {R"(s1 week 3 season_preview {})", 0xe68d370ad12a1ad1ULL},
      {R"(s1 week 3 season_week_report {"fromWeek":1,"toWeek":3})", 0x7080f7ac6af1fcb0ULL},
      {R"(s1 week 3 standings {})", 0xc46f3fbc178c7537ULL},
      {R"(s1 week 3 standings_odds {})", 0x3bab28e9fcf2ee41ULL},
      {R"(s1 week 3 team_ranks {"programId":1})", 0x85f50d29771819b0ULL},
      {R"(s1 week 3 team_stats {"programId":1})", 0x2f5b48e6a1854a4dULL},
      {R"(s1 week 3 week_notes {"week":3})", 0x9612b07b5ecb5a5ULL},
      {R"(s2 day 1 box_score {"gameId":479})", 0xd85d8461e36b5a5cULL},
      {R"(s2 day 1 brackets {})", 0x9612b07b5ecb5a5ULL},
      {R"(s2 day 1 coaching_career {})", 0xe7161ab9baf15801ULL},
      {R"(s2 day 1 game_preview {"gameId":491})", 0x13bebc34e2b9407bULL},
      {R"(s2 day 1 game_state {})", 0xce87ec8bce9bcf2eULL},
      {R"(s2 day 1 home_week {"programId":1})", 0xaa066bc9f7d6c1acULL},
      {R"(s2 day 1 league_team_stats {})", 0xc28f43bb0360c834ULL},
      {R"(s2 day 1 lineup {})", 0x8181f4f9e1ff183cULL},
      {R"(s2 day 1 mandate {})", 0x130c3a1bbcdf5289ULL},
      {R"(s2 day 1 national_games {"week":1})", 0x1c651f59b0d52e36ULL},
      {R"(s2 day 1 player_history {"playerId":9})", 0x36582c3bbfff9323ULL},
      {R"(s2 day 1 player_profile {"playerId":9})", 0xcf182003c13c3822ULL},
      {R"(s2 day 1 preseason_poll {})", 0xd4543b214a61173bULL},
      {R"(s2 day 1 program_preview {"programId":16})", 0x354b4706d6cbd930ULL},
      {R"(s2 day 1 roster {"programId":16})", 0x773a5d3f0360b3a6ULL},
      {R"(s2 day 1 roster {"programId":1})", 0x296ec0aa546c2eb4ULL},
      {R"(s2 day 1 rpi_moves {"week":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s2 day 1 schedule {"programId":1})", 0xa2de769a23b9106bULL},
      {R"(s2 day 1 season_preview {})", 0xc6da581fd900ddf4ULL},
      {R"(s2 day 1 season_week_report {"fromWeek":1,"toWeek":1})", 0x9f33f53ed5c40b5ULL},
      {R"(s2 day 1 standings {})", 0xfc78d28d4549477ULL},
      {R"(s2 day 1 standings_odds {})", 0xf7856c138bc488bULL},
      {R"(s2 day 1 team_ranks {"programId":1})", 0xafce88befd7e11a0ULL},
      {R"(s2 day 1 team_stats {"programId":1})", 0x219b7f5cffa3efe3ULL},
      {R"(s2 day 1 week_notes {"week":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s2 postseason box_score {"gameId":923})", 0x18273b44f7b93ccfULL},
      {R"(s2 postseason brackets {})", 0x3d936e147aadaa77ULL},
      {R"(s2 postseason coaching_career {})", 0xe7161ab9baf15801ULL},
      {R"(s2 postseason game_preview {"gameId":0})", 0x3894d49c3635b484ULL},
      {R"(s2 postseason game_state {})", 0x17b2a5f0fa66c5f4ULL},
      {R"(s2 postseason home_week {"programId":1})", 0xcff305e26ba6ea3dULL},
      {R"(s2 postseason league_team_stats {})", 0x826c1b4604eefb2bULL},
      {R"(s2 postseason lineup {})", 0xce552c1d3d204080ULL},
      {R"(s2 postseason mandate {})", 0xcd0ddc554ec8b224ULL},
      {R"(s2 postseason national_games {"week":14})", 0x6d90371075982f9eULL},
      {R"(s2 postseason player_history {"playerId":9})", 0x36582c3bbfff9323ULL},
      {R"(s2 postseason player_profile {"playerId":9})", 0x6d0bc6ad6f638e28ULL},
      {R"(s2 postseason preseason_poll {})", 0xd4543b214a61173bULL},
      {R"(s2 postseason program_preview {"programId":16})", 0x354b4706d6cbd930ULL},
      {R"(s2 postseason roster {"programId":16})", 0x773a5d3f0360b3a6ULL},
      {R"(s2 postseason roster {"programId":1})", 0x296ec0aa546c2eb4ULL},
      {R"(s2 postseason rpi_moves {"week":14})", 0xb8c2eb5bdc30ab62ULL},
      {R"(s2 postseason schedule {"programId":1})", 0x740a8a60f262bb88ULL},
      {R"(s2 postseason season_preview {})", 0x6a62be9d7ebc053dULL},
      {R"(s2 postseason season_week_report {"fromWeek":1,"toWeek":14})", 0x5c8421be295e99d5ULL},
      {R"(s2 postseason standings {})", 0xa388f671d2fb50aaULL},
      {R"(s2 postseason standings_odds {})", 0x5b9bc4ba528108e4ULL},
      {R"(s2 postseason team_ranks {"programId":1})", 0xd549b47a385f9745ULL},
      {R"(s2 postseason team_stats {"programId":1})", 0x15ef384a2befff5cULL},
      {R"(s2 postseason week_notes {"week":14})", 0x5b1658e077bff8e7ULL},
      {R"(s2 preseason box_score {"gameId":447})", 0xd6a6b2ff1df58d7ULL},
      {R"(s2 preseason brackets {})", 0x9612b07b5ecb5a5ULL},
      {R"(s2 preseason coaching_career {})", 0xe7161ab9baf15801ULL},
      {R"(s2 preseason game_preview {"gameId":479})", 0x4780f820ffa775e1ULL},
      {R"(s2 preseason game_state {})", 0x84f0283804604d4aULL},
      {R"(s2 preseason home_week {"programId":1})", 0xa62a7c21315fdfcdULL},
      {R"(s2 preseason league_team_stats {})", 0x916a031468e5e4e2ULL},
      {R"(s2 preseason lineup {})", 0xb4dea87d61f93606ULL},
      {R"(s2 preseason mandate {})", 0x759a8b986735b09ULL},
      {R"(s2 preseason national_games {"week":1})", 0x5c257a10f23f1de9ULL},
      {R"(s2 preseason player_history {"playerId":9})", 0x36582c3bbfff9323ULL},
      {R"(s2 preseason player_profile {"playerId":9})", 0x27cd4c484fd6ae3dULL},
      {R"(s2 preseason preseason_poll {})", 0xd4543b214a61173bULL},
      {R"(s2 preseason program_preview {"programId":16})", 0xce454b294638f15cULL},
      {R"(s2 preseason roster {"programId":16})", 0xeed73a13dc19d91cULL},
      {R"(s2 preseason roster {"programId":1})", 0x8bac96bb93152668ULL},
      {R"(s2 preseason rpi_moves {"week":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s2 preseason schedule {"programId":1})", 0x4079257f402ecb6ULL},
      {R"(s2 preseason season_preview {})", 0xdc3e69aaf2d0c1aeULL},
      {R"(s2 preseason season_week_report {"fromWeek":1,"toWeek":1})", 0x5c8421be295e99d5ULL},
      {R"(s2 preseason standings {})", 0x6ec488edddbb20eULL},
      {R"(s2 preseason standings_odds {})", 0x75b06deaee7b5224ULL},
      {R"(s2 preseason team_ranks {"programId":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s2 preseason team_stats {"programId":1})", 0x423ba2145a36f458ULL},
      {R"(s2 preseason week_notes {"week":1})", 0x9612b07b5ecb5a5ULL},
      {R"(s2 week 3 box_score {"gameId":571})", 0xc448d9a0e29d502bULL},
      {R"(s2 week 3 brackets {})", 0x9612b07b5ecb5a5ULL},
      {R"(s2 week 3 coaching_career {})", 0xe7161ab9baf15801ULL},
      {R"(s2 week 3 game_preview {"gameId":573})", 0xbe0e2c743fded9c0ULL},
      {R"(s2 week 3 game_state {})", 0xd8f7453c6d1f6dd9ULL},
      {R"(s2 week 3 home_week {"programId":1})", 0xd510cc8a93d05005ULL},
      {R"(s2 week 3 league_team_stats {})", 0x4a857f2797c4b3bcULL},
      {R"(s2 week 3 lineup {})", 0x2a03cbe8eeef1863ULL},
      {R"(s2 week 3 mandate {})", 0x1c0b725521a50be1ULL},
      {R"(s2 week 3 national_games {"week":3})", 0x3d260a6f58b2b238ULL},
      {R"(s2 week 3 player_history {"playerId":9})", 0x36582c3bbfff9323ULL},
      {R"(s2 week 3 player_profile {"playerId":9})", 0x1ba9546b6c65b1d8ULL},
      {R"(s2 week 3 preseason_poll {})", 0xd4543b214a61173bULL},
      {R"(s2 week 3 program_preview {"programId":16})", 0x354b4706d6cbd930ULL},
      {R"(s2 week 3 roster {"programId":16})", 0x773a5d3f0360b3a6ULL},
      {R"(s2 week 3 roster {"programId":1})", 0x296ec0aa546c2eb4ULL},
      {R"(s2 week 3 rpi_moves {"week":3})", 0x3155805f8423a03dULL},
      {R"(s2 week 3 schedule {"programId":1})", 0x8a1359a3b7a8e0fbULL},
      {R"(s2 week 3 season_preview {})", 0xbb661bc549b64eb6ULL},
      {R"(s2 week 3 season_week_report {"fromWeek":1,"toWeek":3})", 0x29bf22d8c7e05a2eULL},
      {R"(s2 week 3 standings {})", 0x26b6a3dedea085efULL},
      {R"(s2 week 3 standings_odds {})", 0xfaa36738e57fd692ULL},
      {R"(s2 week 3 team_ranks {"programId":1})", 0xae25df40a8237e29ULL},
      {R"(s2 week 3 team_stats {"programId":1})", 0x9cfddb9db4736cb9ULL},
      {R"(s2 week 3 week_notes {"week":3})", 0x9612b07b5ecb5a5ULL},
  };
  return digests;
}

// Plays two seasons and takes the replies at four points of each, then compares them all at the
// end, so one run shows every read that changed and not just the first.
TEST(ScreenReplies, TwoSeasonsOfReadsAnswerAsBefore) {
  ScreenReplies league;
  // The reply to choose_program is the first state. From here on the state is handed to
  // play_phase, which returns the next one.
  json::value state = league.run("choose_program", R"({"programId":1,"firstName":"Pat","lastName":"Doe",)"
                                                   R"("recruiting":34,"scouting":33,"development":33})");
  // Each pass starts and ends in a preseason. The second also plays on past its last point, to the
  // preseason that follows, though nothing more is read there.
  for (int season = 1; season <= 2; ++season) {
    const std::string s = "s" + std::to_string(season);
    // A fatal check, as reads taken in another phase would be stored under a label that does not
    // fit them.
    ASSERT_EQ(state.at("phase").as_string(), "preseason");
    league.take(s + " preseason", state);
    state = play_phase(league.run, std::move(state));
    ASSERT_EQ(state.at("phase").as_string(), "regular_season");
    league.run("sim", R"({"scope":"day"})");
    // The state still dates from before the simulated day, as the reply to sim is dropped. That
    // does no harm here, because take uses it just to learn the user's program and reads the rest
    // from the save.
    league.take(s + " day 1", state);
    // One day and then three weeks bring the latest played day to between 14 and 20, which take
    // turns into week 3, as the expected keys show.
    for (int week = 1; week <= 3; ++week) league.run("sim", R"({"scope":"week"})");
    league.take(s + " week 3", state);
    // Plays what is left of the regular season, starting from the middle of it. The check after it
    // confirms that the phase has ended in the postseason.
    state = play_phase(league.run, std::move(state));
    ASSERT_EQ(state.at("phase").as_string(), "postseason");
    league.take(s + " postseason", state);
    while (state.at("phase").as_string() != "preseason") state = play_phase(league.run, std::move(state));
  }

  const Digests& want = expected_digests();
  // Looks up each reply that was taken. A key without an expected digest is reported by name and
  // the loop goes on, so a new read or a shifted game id does not hide the other differences.
  for (const auto& [key, digest] : league.digests) {
    const auto it = want.find(key);
    if (it == want.end()) {
      ADD_FAILURE() << "no digest for " << key;
    } else {
      EXPECT_EQ(digest, it->second) << key;
    }
  }
  // The loop walks just the keys that were taken, so an expected entry that no read produced would
  // go unnoticed without this count.
  EXPECT_EQ(league.digests.size(), want.size());
  // Prints the whole list once if anything differs, be it a value, an extra key or a missing one,
  // so that a new list can be taken from a single failed run.
  if (league.digests != want) ADD_FAILURE() << "the digests of this build:\n" << source_form(league.digests);
}

}  // namespace
}  // namespace hm::test
