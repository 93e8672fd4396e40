/*
 * Replaces the newest freshmen of a fresh save with players signed in a simulated recruiting year.
 * The year is played in an in-memory copy whose game row is set back by one year and has no user
 * program, so its pitches and calendar moves do not reach the save. Only the signed players' rows
 * are carried back, held in memory in between and written in one transaction.
 */
#include "app/recruiting/seed_initial_rosters.hpp"

#include <cstdint>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <sqlite3.h>
#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/init_finances.hpp"
#include "app/db/transaction.hpp"
#include "app/recruiting/recruit_class_step.hpp"
#include "app/recruiting/recruiting_week_end.hpp"
#include "app/recruiting/signing_waves.hpp"
#include "app/save/columns.hpp"
#include "app/season_state/recruiting_progress.hpp"
#include "engine/recruiting/calendar.hpp"

namespace hm::app {

namespace {

// Pages copied per backup step; a database of 1,000 pages takes four steps.
constexpr int kBackupPages = 256;

using CellValue = std::variant<std::nullptr_t, std::int64_t, double, std::string, std::vector<std::uint8_t>>;

void copy_database(SQLite::Database& from, SQLite::Database& to) {
  SQLite::Backup backup(to, "main", from, "main");
  for (;;) {
    const int rc = backup.executeStep(kBackupPages);
    if (rc == SQLITE_DONE) return;
    // Not done yet, or the source is busy for a moment: yield and step again.
    std::this_thread::yield();
  }
}

// Text is checked to be UTF-8 on the way out of the copy.
CellValue read_cell(SQLite::Statement& row, int index) {
  // The type is asked per cell, not per column, because SQLite lets each value have its own.
  const SQLite::Column column = row.getColumn(index);
  switch (column.getType()) {
    case SQLITE_INTEGER: return column.getInt64();
    case SQLITE_FLOAT: return column.getDouble();
    case SQLITE_TEXT: return column_text(row, index);
    case SQLITE_BLOB: {
      // The blob pointer is valid only until the statement moves on, so the bytes are copied out.
      const auto* bytes = static_cast<const std::uint8_t*>(column.getBlob());
      return std::vector<std::uint8_t>(bytes, bytes + column.getBytes());
    }
    default: return nullptr;
  }
}

// Parameter indexes start at 1, unlike column indexes; a null cell is bound explicitly so that no
// value from the previous row remains.
void bind_cell(SQLite::Statement& st, int index, const CellValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) st.bind(index, *i);
  else if (const auto* d = std::get_if<double>(&v)) st.bind(index, *d);
  else if (const auto* s = std::get_if<std::string>(&v)) st.bind(index, *s);
  else if (const auto* b = std::get_if<std::vector<std::uint8_t>>(&v)) st.bind(index, b->data(), static_cast<int>(b->size()));
  else st.bind(index);
}

}  // namespace

void seed_initial_rosters(SQLite::Database& db, std::int64_t seed, std::int32_t year) {
  // Must come before the copy is made, so that the simulated programs recruit with their budgets.
  init_finances(db);
  const std::int64_t past = year - 1;

  SQLite::Database copy(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX);
  copy_database(db, copy);
  // SQLite keeps this setting per connection and ignores changes to it inside a transaction, so it
  // is set before the first one opens.
  copy.exec("PRAGMA foreign_keys = 1");
  {
    Transaction tx(copy);
    SQLite::Statement freshmen(copy, "DELETE FROM players WHERE hs_class=?1");
    freshmen.bind(1, past);
    freshmen.exec();
    SQLite::Statement back(copy, "UPDATE game SET year=?1,phase='recruiting',user_program_id=NULL WHERE id=1");
    back.bind(1, past);
    back.exec();
    generate_recruit_class(copy, seed, past);
    tx.commit();
  }
  // The new class has to be committed by now, since the weeks are stored in transactions of their
  // own.
  end_staff_recruiting_weeks(copy);
  // If signing day is still open after that, it is closed with the same call as finish_signing.
  if (load_recruiting_week(copy) == engine::kSigningWeek) resolve_signing_wave(copy, std::nullopt, true);

  // Signed players alone are taken; recruits of the class who were not rostered stay behind in the
  // copy.
  SQLite::Statement signed_players(copy, "SELECT * FROM players WHERE status='rostered' AND hs_class=?1 ORDER BY id");
  signed_players.bind(1, past);
  const int columns = signed_players.getColumnCount();
  std::vector<std::vector<CellValue>> rows;
  while (signed_players.executeStep()) {
    std::vector<CellValue>& row = rows.emplace_back();
    row.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) row.push_back(read_cell(signed_players, c));
  }
  // The column names are the schema's own, read back from the same table.
  std::string names, marks;
  // For three columns this gives "a,b,c" and "?,?,?", in the order the cells were read.
  for (int c = 0; c < columns; ++c) {
    names += (c > 0 ? "," : "") + std::string(signed_players.getColumnName(c));
    marks += c > 0 ? ",?" : "?";
  }

  Transaction tx(db);
  // The old freshmen go first, as the new rows bring their ids from the copy, where the old ones
  // had been deleted too.
  SQLite::Statement library_freshmen(db, "DELETE FROM players WHERE hs_class=?1");
  library_freshmen.bind(1, past);
  library_freshmen.exec();
  SQLite::Statement insert(db, "INSERT INTO players (" + names + ") VALUES (" + marks + ")");
  for (const std::vector<CellValue>& row : rows) {
    for (int c = 0; c < columns; ++c) bind_cell(insert, c + 1, row[static_cast<std::size_t>(c)]);
    insert.exec();
    insert.reset();
  }
  tx.commit();
}

}  // namespace hm::app
