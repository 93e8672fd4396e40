// recruits, target_recruit and recruit: the board, a star on it and one recruit's card.
#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/recruiting/pitch_rules.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/recruit_card.hpp"
#include "app/recruiting/recruiting_commands.hpp"
#include "app/save/game_row.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

json::value recruits(CommandCall& call) {
  return with_open_save(call.session, [](OpenSave& save) -> json::value {
    // One arena for the whole reply: thousands of rows of small objects, freed at once.
    const json::storage_ptr sp = json::make_shared_resource<json::monotonic_resource>();
    const std::vector<BoardRow> board = build_recruit_board(*save.conn);
    json::array out(sp);
    out.reserve(board.size());
    for (const BoardRow& row : board) out.push_back(serialize_board_row(row, sp));
    return out;
  });
}

json::value target_recruit(CommandCall& call) {
  const std::int64_t recruit = call.args.i64("recruitId");
  const bool on = call.args.boolean("on");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    if (!read_recruit_stars(db, recruit, load_game_row(db).year)) throw AppError::fixed("not a recruit in this class");
    if (on) {
      add_favorite_recruit(db, recruit);
    } else {
      SQLite::Statement remove(db, "DELETE FROM recruit_favorites WHERE recruit_id = ?1");
      remove.bind(1, recruit);
      remove.exec();
    }
    return nullptr;
  });
}

json::value recruit(CommandCall& call) {
  const std::int64_t id = call.args.i64("id");
  return with_open_save(call.session,
                        [&](OpenSave& save) -> json::value { return build_recruit_card(*save.conn, id); });
}

}  // namespace

void add_board_commands(CommandTable& table) {
  table.add({"recruits", true, CommandThread::Pool, recruits});
  table.add({"target_recruit", true, CommandThread::Pool, target_recruit});
  table.add({"recruit", true, CommandThread::Pool, recruit});
}

}  // namespace hm::app
