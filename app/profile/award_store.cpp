#include "app/profile/award_store.hpp"

#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::app {

namespace {

void bind_conference(SQLite::Statement& st, int index, const std::optional<std::int64_t>& conference) {
  if (conference) {
    st.bind(index, *conference);
  } else {
    st.bind(index);
  }
}

}  // namespace

void insert_awards(SQLite::Database& db, std::int64_t year,
                   const std::vector<engine::AwardPick>& picks) {
  SQLite::Statement insert(db,
                           "INSERT INTO awards (year, kind, conference_id, team, slot, player_id, "
                           "program_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  for (const engine::AwardPick& pick : picks) {
    insert.bind(1, year);
    insert.bind(2, std::string(engine::award_kind_text(pick.kind)));
    bind_conference(insert, 3, pick.conference);
    insert.bind(4, static_cast<int>(pick.team));
    if (pick.slot) {
      insert.bind(5, std::string(engine::award_slot_text(*pick.slot)));
    } else {
      insert.bind(5);
    }
    insert.bind(6, pick.player_id);
    insert.bind(7, pick.program_id);
    insert.exec();
    insert.reset();
  }
}

void choose_award_finalists(SQLite::Database& db, std::int64_t year,
                            const std::vector<engine::AwardCandidate>& candidates) {
  SQLite::Statement clear(db, "DELETE FROM award_finalists WHERE year = ?1");
  clear.bind(1, year);
  clear.exec();
  SQLite::Statement insert(db,
                           "INSERT INTO award_finalists (year, kind, conference_id, rank, "
                           "player_id, program_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  for (const engine::AwardFinalistPick& f : engine::choose_finalist_picks(candidates)) {
    insert.bind(1, year);
    insert.bind(2, std::string(engine::award_kind_text(f.kind)));
    bind_conference(insert, 3, f.conference);
    insert.bind(4, static_cast<int>(f.rank));
    insert.bind(5, f.player_id);
    insert.bind(6, f.program_id);
    insert.exec();
    insert.reset();
  }
}

}  // namespace hm::app
