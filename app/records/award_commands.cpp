// awards, program_honors and award_ceremony: the stored awards of a season, of a program's
// players, and the season's ceremony for the user's conference.
#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/records/award_entries.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// An absent value is written as an explicit null, so the key is present in the reply either way.
json::value optional_int(std::optional<std::int64_t> v) {
  return v ? json::value(*v) : json::value(nullptr);
}

// National first, then the conference; each by rank. An award whose program has no season
// row that year is left out.
json::array coach_finalists(SQLite::Database& db, std::int64_t year, std::int64_t conference_id) {
  // The preseason ranking is a left join, so a program without one keeps its row and gets a null
  // poll_rank. In the ORDER BY, "conference_id IS NOT NULL" is 0 for a national row and 1 for a
  // conference row, which puts the national finalists first.
  SQLite::Statement q(db,
                      "SELECT ca.conference_id, ca.rank, ca.coach_id, co.first_name, co.last_name, "
                      "ca.program_id, g.school, g.nickname, g.primary_color, g.secondary_color, "
                      "se.w, se.l, se.rpi_rank, se.finish, pr.rank FROM coach_awards ca "
                      "JOIN coaches co ON co.id = ca.coach_id JOIN programs g ON g.id = ca.program_id "
                      "JOIN seasons se ON se.program_id = ca.program_id AND se.year = ca.year "
                      "LEFT JOIN preseason_rankings pr ON pr.program_id = ca.program_id "
                      "AND pr.year = ca.year WHERE ca.year = ?1 AND (ca.conference_id IS NULL "
                      "OR ca.conference_id = ?2) ORDER BY ca.conference_id IS NOT NULL, ca.rank");
  q.bind(1, year);
  q.bind(2, conference_id);
  json::array out;
  while (q.executeStep()) {
    json::object o;
    o["year"] = year;
    o["conference_id"] = optional_int(column_optional_i64(q, 0));
    o["rank"] = column_i64(q, 1);
    o["coach_id"] = column_i64(q, 2);
    o["name"] = column_text(q, 3) + " " + column_text(q, 4);
    o["program_id"] = column_i64(q, 5);
    o["school"] = column_text(q, 6);
    o["nickname"] = column_text(q, 7);
    serialize_colors_entry(o, {column_optional_text(q, 8).value_or(""),
                               column_optional_text(q, 9).value_or("")});
    o["w"] = season_columns::u32(q, 10);
    o["l"] = season_columns::u32(q, 11);
    o["rpi_rank"] = optional_int(column_optional_i64(q, 12));
    // A finish text that does not parse becomes none here and the reply goes on, while an unknown
    // award kind in load_award_entries stops the whole command.
    serialize_finish(o, "finish",
                     engine::parse_finish(column_text(q, 13)).value_or(engine::SeasonFinish::none));
    o["poll_rank"] = optional_int(column_optional_i64(q, 14));
    out.push_back(std::move(o));
  }
  return out;
}

// The conference comes from the user's program row and not from the season asked for, so a
// ceremony of a past year is built with the same conference as one of this year.
json::value award_ceremony(SQLite::Database& db, std::int64_t year) {
  const std::int64_t user_program = require_user_program(load_game_row(db));
  SQLite::Statement conference(db,
                               "SELECT c.id, c.name FROM programs g JOIN conferences c "
                               "ON c.id = g.conference_id WHERE g.id = ?1");
  conference.bind(1, user_program);
  // The join gives no row when the program has no conference or its id matches none. The columns
  // read below need a row, so this ends the command with an error.
  if (!conference.executeStep()) throw SQLite::Exception(kNoRowsText);
  const std::int64_t conference_id = column_i64(conference, 0);
  const std::string conference_name = column_text(conference, 1);

  json::object out;
  out["coach_finalists"] = coach_finalists(db, year, conference_id);
  out["conference_id"] = conference_id;
  out["conference"] = conference_name;
  // The parameters are bound by position: the year must come first and the conference second, as
  // the filter's ?1 and ?2 expect. National rows come along with those of the conference.
  out["finalists"] = serialize_award_entry(load_award_entries(
      db, AwardTable::finalists, AwardFilter::year_and_conference, {year, conference_id}));
  out["awards"] = serialize_award_entry(load_award_entries(
      db, AwardTable::awards, AwardFilter::year_and_conference, {year, conference_id}));
  return out;
}

}  // namespace

// Each handler reads its argument first and does its database work inside with_open_save, which
// hands it the connection. The first two commands answer with a bare array of entries, the
// ceremony with an object that holds the conference and three lists.
void register_award_commands(CommandTable& table) {
  table.add({"awards", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t year = call.args.i64("year");
               return with_open_save(call.session, [&](OpenSave& save) {
                 return award_entries_reply(
                     load_award_entries(*save.conn, AwardTable::awards, AwardFilter::year, {year}));
               });
             }});
  // Takes no year, so the reply covers the program's awards of all seasons. Rows are matched on
  // the program stored with the award, so what a player won at another program is left out.
  table.add({"program_honors", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t program_id = call.args.i64("programId");
               return with_open_save(call.session, [&](OpenSave& save) {
                 return award_entries_reply(load_award_entries(*save.conn, AwardTable::awards,
                                                               AwardFilter::program, {program_id}));
               });
             }});
  table.add({"award_ceremony", true, CommandThread::Pool, [](CommandCall& call) -> json::value {
               const std::int64_t year = call.args.i64("year");
               return with_open_save(call.session,
                                     [&](OpenSave& save) { return award_ceremony(*save.conn, year); });
             }});
}

}  // namespace hm::app
