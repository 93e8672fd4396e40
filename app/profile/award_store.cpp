/*
 * Writes a year's awards and finalists as INSERT statements of many rows each. Both public
 * functions give insert_in_order a statement head, its column count and a function that binds one
 * row, and insert_rows_in_order calls that function back for the rows. No transaction is opened
 * here, so the finalists' delete and the inserts after it are one unit only inside a transaction
 * of the caller.
 */
#include "app/profile/award_store.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/insert_rows_sql.hpp"

namespace hm::app {

namespace {

// Rows a statement writes: a year has a thousand awards, and a few dozen a statement save
// most of SQLite's cost a statement.
constexpr std::size_t kRowsPerInsert = 32;

// An absent conference is bound as NULL explicitly: SQLite keeps bindings across a reset, so a
// reused statement could otherwise carry over an earlier row's value.
void bind_conference(SQLite::Statement& st, int index, const std::optional<std::int64_t>& conference) {
  if (conference) {
    st.bind(index, *conference);
  } else {
    st.bind(index);
  }
}

// `at` is the parameter index of the row's first column, so a seven-column row fills at to at + 6.
// The count in `columns`, the names in `head` and the binds in `bind_row` must change together.
template <class Row, class Bind>
void insert_in_order(SQLite::Database& db, const char* head, std::size_t columns, const std::vector<Row>& rows,
                     Bind bind_row) {
  insert_rows_in_order(db, head, columns, rows.size(), kRowsPerInsert,
                       [&](SQLite::Statement& insert, int at, std::size_t i) { bind_row(insert, at, rows[i]); });
}

}  // namespace

void insert_awards(SQLite::Database& db, std::int64_t year,
                   const std::vector<engine::AwardPick>& picks) {
  insert_in_order(db,
                  "INSERT INTO awards (year, kind, conference_id, team, slot, player_id, program_id) VALUES ", 7,
                  picks, [&](SQLite::Statement& insert, int at, const engine::AwardPick& pick) {
                    insert.bind(at, year);
                    // The temporary string may end with this line, since SQLiteCpp's bind copies
                    // the text.
                    insert.bind(at + 1, std::string(engine::award_kind_text(pick.kind)));
                    bind_conference(insert, at + 2, pick.conference);
                    insert.bind(at + 3, static_cast<int>(pick.team));
                    if (pick.slot) {
                      insert.bind(at + 4, std::string(engine::award_slot_text(*pick.slot)));
                    } else {
                      insert.bind(at + 4);
                    }
                    insert.bind(at + 5, pick.player_id);
                    insert.bind(at + 6, pick.program_id);
                  });
}

void choose_award_finalists(SQLite::Database& db, std::int64_t year,
                            const std::vector<engine::AwardCandidate>& candidates) {
  // Clearing comes first, so running a year again does not double its finalists; when no picks
  // come back, the year is left with none.
  SQLite::Statement clear(db, "DELETE FROM award_finalists WHERE year = ?1");
  clear.bind(1, year);
  clear.exec();
  insert_in_order(db,
                  "INSERT INTO award_finalists (year, kind, conference_id, rank, player_id, program_id) VALUES ", 6,
                  engine::choose_finalist_picks(candidates),
                  [&](SQLite::Statement& insert, int at, const engine::AwardFinalistPick& f) {
                    insert.bind(at, year);
                    insert.bind(at + 1, std::string(engine::award_kind_text(f.kind)));
                    bind_conference(insert, at + 2, f.conference);
                    insert.bind(at + 3, static_cast<int>(f.rank));
                    insert.bind(at + 4, f.player_id);
                    insert.bind(at + 5, f.program_id);
                  });
}

}  // namespace hm::app
