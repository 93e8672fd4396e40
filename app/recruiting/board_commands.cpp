// recruits, recruit_shortlist, target_recruit and recruit: the board, the part of it a
// pitching week's first views draw from, a star on it and one recruit's card.
#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/command_table.hpp"
#include "app/lib/reply_json.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/recruiting/pitch_rules.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/recruit_card.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/recruiting/recruiting_commands.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Rows as the array of their objects.
std::string rows_text(const std::vector<BoardRow>& rows) {
  // No rows give "[]". The comma is written before each row but the first, so none trails at the
  // end.
  std::string out = "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += ',';
    append_board_row(out, rows[i]);
  }
  out += ']';
  return out;
}

// The board arrives from recruit_board_text as finished JSON text, so no value tree is built here.
std::string recruits(CommandCall& call) {
  return with_open_save(call.session, [](OpenSave& save) -> std::string { return recruit_board_text(*save.conn); });
}

// One element that is not an integer fails the whole argument. An empty array is accepted, and
// order and duplicates pass through as sent.
std::vector<std::int64_t> read_id_list(const json::value& v) {
  if (!v.is_array()) throw ArgTypeError(invalid_type(v, "a sequence"));
  std::vector<std::int64_t> ids;
  for (const json::value& e : v.as_array()) ids.push_back(json_to_i64(e));
  return ids;
}

// The board's rows that the Targets and Roster views of a pitching week draw from.
std::string recruit_shortlist(CommandCall& call) {
  // Read before the save is asked for, so a bad list fails first.
  const std::vector<std::int64_t> also = call.args.read("also", read_id_list);
  return with_open_save(call.session, [&](OpenSave& save) -> std::string {
    // The kept world is held by a temporary that lasts until the whole expression ends, so it
    // stays valid while the shortlist is built and written out.
    return rows_text(build_board_shortlist(*save.conn, *kept_recruiting_world(*save.conn), also));
  });
}

json::value target_recruit(CommandCall& call) {
  const std::int64_t recruit = call.args.i64("recruitId");
  const bool on = call.args.boolean("on");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    // Stands before both branches: taking a star off a recruit outside this year's class fails
    // just as adding one does, and nothing is changed.
    if (!read_recruit_stars(db, recruit, load_game_row(db).year)) throw AppError::fixed("not a recruit in this class");
    if (on) {
      add_favorite_recruit(db, recruit);
    } else {
      // Deleting a star that is not there matches no row and is no error, so turning it off twice
      // succeeds.
      SQLite::Statement remove(db, "DELETE FROM recruit_favorites WHERE recruit_id = ?1");
      remove.bind(1, recruit);
      remove.exec();
    }
    // The reply is JSON null for both directions; it does not carry the new state of the star.
    return nullptr;
  });
}

// Only the id is read here; build_recruit_card does the rest inside the open save.
json::value recruit(CommandCall& call) {
  const std::int64_t id = call.args.i64("id");
  return with_open_save(call.session,
                        [&](OpenSave& save) -> json::value { return build_recruit_card(*save.conn, id); });
}

}  // namespace

// The first two commands can return many rows, so they fill the last slot with a function that
// returns text and leave the JSON slot null. The other two return small JSON values through the
// JSON slot and take the defaults for what follows.
void add_board_commands(CommandTable& table) {
  table.add({"recruits", true, CommandThread::Pool, nullptr, CommandAccess::Write, recruits});
  table.add({"recruit_shortlist", true, CommandThread::Pool, nullptr, CommandAccess::Write, recruit_shortlist});
  table.add({"target_recruit", true, CommandThread::Pool, target_recruit});
  table.add({"recruit", true, CommandThread::Pool, recruit});
}

}  // namespace hm::app
