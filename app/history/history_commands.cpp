// program_history, season_review, conference_history, program_ledger and records_meta:
// read-only views of the league's closed seasons.
#include <algorithm>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "app/history/conference_history.hpp"
#include "app/history/history_seasons.hpp"
#include "app/history/program_ledger.hpp"
#include "app/history/records_meta.hpp"
#include "app/history/season_rows.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Sort key for a row without an RPI rank. It puts unranked programs after ranked ones of the same
// finish as long as real ranks stay below 999.
constexpr std::uint32_t kNoRank = 999;

json::array season_rows_reply(const std::vector<SeasonRow>& rows) {
  json::array out;
  for (const SeasonRow& row : rows) out.push_back(serialize_season_row(row));
  return out;
}

// The year's seasons, deepest run first, then by final RPI rank.
json::array season_review(SQLite::Database& db) {
  // The reviewed year is the one in the save's game row, so the reply is an empty array while that
  // year has no rows in seasons.
  const GameRow game = load_game_row(db);
  std::vector<SeasonRow> rows = season_rows_query(db, SeasonRowFilter::year, game.year);
  // Finishes compare by enum order, the larger being the deeper run. Within one finish, a rank of
  // 12 beats a missing rank because 12 < 999. Rows equal on both keep the order the query gave
  // them.
  std::stable_sort(rows.begin(), rows.end(), [](const SeasonRow& a, const SeasonRow& b) {
    if (a.finish != b.finish) return a.finish > b.finish;
    return a.rpi_rank.value_or(kNoRank) < b.rpi_rank.value_or(kNoRank);
  });
  return season_rows_reply(rows);
}

// Joins three separate reads: the closed seasons, the conference tournament winners and each
// program's present prestige. The grouping and ranking are left to program_ledger_rows.
json::array program_ledger(SQLite::Database& db) {
  const std::vector<HistorySeason> seasons = load_history_seasons(db);
  std::unordered_map<std::int64_t, std::int64_t> prestige;
  // Present prestige comes from programs, because a season row only holds the values before and
  // after that season.
  SQLite::Statement programs(db, "SELECT id, prestige FROM programs");
  while (programs.executeStep()) prestige[column_i64(programs, 0)] = column_i64(programs, 1);
  return serialize_ledger_rows(
      program_ledger_rows(seasons, load_conference_tournament_champions(db), prestige));
}

json::array conference_history(SQLite::Database& db, std::int64_t conference_id) {
  const std::vector<HistorySeason> seasons = load_history_seasons(db);
  return serialize_conference_years(
      conference_years(seasons, load_conference_tournament_champions(db), conference_id));
}

}  // namespace

void register_history_commands(CommandTable& table) {
  // The inner lambda captures the id by reference, so it has to run before the handler returns;
  // its json value becomes the handler's result.
  table.add({"program_history", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t program_id = call.args.i64("programId");
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 // These rows arrive sorted newest first and with class ranks filled in, so they
                 // are serialized as they are.
                 return season_rows_reply(program_season_rows(*save.conn, program_id));
               });
             }});
  table.add({"season_review", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               // Takes no year argument. Its rows come straight from season_rows_query, which
               // leaves class_rank unset, so that field is null here, unlike in program_history.
               return with_open_save(call.session,
                                     [&](OpenSave& save) -> json::value { return season_review(*save.conn); });
             }});
  table.add({"conference_history", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t conference_id = call.args.i64("conferenceId");
               return with_open_save(call.session, [&](OpenSave& save) -> json::value {
                 return conference_history(*save.conn, conference_id);
               });
             }});
  table.add({"program_ledger", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session,
                                     [&](OpenSave& save) -> json::value { return program_ledger(*save.conn); });
             }});
  table.add({"records_meta", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               return with_open_save(call.session,
                                     [&](OpenSave& save) -> json::value { return records_meta(*save.conn); });
             }});
}

}  // namespace hm::app
