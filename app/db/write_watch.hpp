// Stamps that tell whether some tables of a save may have changed between two reads, so a
// value worked out from them can be kept between commands and trusted while its stamp holds.
#pragma once

#include <cstdint>
#include <optional>

namespace SQLite {
class Database;
}

namespace hm::app {

// Equal stamps of one connection mean the watched tables hold exactly what they held when
// the first was taken.
struct WriteStamp {
  std::uint64_t watch = 0;        // the connection's watch; never reused in the process
  std::uint64_t writes = 0;       // statements prepared on it that may change those tables
  std::int64_t data_version = 0;  // moves on with every commit of another connection

  bool operator==(const WriteStamp&) const = default;
};

// The connection's stamp now, for what closed seasons leave behind and the facts read
// beside it: player_seasons, player_fielding, seasons, awards and league_years whole;
// players and programs rows added or removed; the players' status, hs_class and position,
// the programs' conference_id and the game's year. Equal stamps mean none of these changed.
// The first stamp taken on a connection sets its authorizer, which counts every prepared
// statement that inserts into, updates or deletes from the watched tables and every schema
// change; nothing is ever refused. None while a stamp could not vouch for what is read:
// inside a transaction (it may yet roll back) and while a statement that writes is still
// prepared (it may run again without being prepared anew).
std::optional<WriteStamp> history_stamp(SQLite::Database& db);

// For the tests and benchmarks that compare kept results with results read from scratch:
// while off, history_stamp answers none, so nothing is kept or trusted. On by default.
void set_history_stamps(bool on);
bool history_stamps_on();

// As history_stamp, over every table but recruit_favorites and scouting_reports (the recruit board's
// own marks, which nothing kept is built from).
std::optional<WriteStamp> save_tables_stamp(SQLite::Database& db);

}  // namespace hm::app
