/*
 * Replaces or removes the rows that hold one program's card in lineup_cards and depth_charts. A
 * store clears both tables for the program, then writes the card back through one prepared
 * statement per table, run once for each row. The card is taken as given, with no check of players
 * or positions here; save_card does that before it calls store_lineup_card.
 */
#include "app/lineup/card_store.hpp"

#include <string_view>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"

namespace hm::app {

namespace {

void delete_rows(SQLite::Database& db, const char* sql, std::int64_t program) {
  SQLite::Statement st(db, sql);
  st.bind(1, program);
  st.exec();
}

constexpr const char* kDeleteCard = "DELETE FROM lineup_cards WHERE program_id = ?1";
constexpr const char* kDeleteDepth = "DELETE FROM depth_charts WHERE program_id = ?1";

}  // namespace

void store_lineup_card(SQLite::Database& db, std::int64_t program, const Card& card) {
  Transaction tx(db);
  delete_rows(db, kDeleteCard, program);
  delete_rows(db, kDeleteDepth, program);
  SQLite::Statement row(db,
                        "INSERT INTO lineup_cards (program_id, kind, slot, player_id, position) "
                        "VALUES (?1, ?2, ?3, ?4, ?5)");
  // The slot number is the index in the list. load_lineup_cards sorts by it, so it is what brings
  // the batting order and the rotation back in sequence.
  const auto insert = [&](std::string_view kind, std::size_t slot, std::int64_t player,
                          const std::optional<engine::Position>& position) {
    row.bind(1, program);
    row.bind(2, std::string(kind));
    row.bind(3, static_cast<std::int64_t>(slot));
    row.bind(4, player);
    if (position) {
      row.bind(5, std::string(engine::position_code(*position)));
    } else {
      // Binds null. SQLite keeps bindings across a reset, so without this a rotation row would
      // carry the position of the last order slot.
      row.bind(5);
    }
    row.exec();
    // A statement that has been stepped must be reset before its parameters can be bound again for
    // the next row.
    row.reset();
  };
  for (std::size_t i = 0; i < card.order.size(); ++i) {
    insert("order", i, card.order[i].player_id, card.order[i].position);
  }
  for (std::size_t i = 0; i < card.rotation.size(); ++i) {
    insert("rotation", i, card.rotation[i], std::nullopt);
  }
  // An absent closer or setup man writes no row, and a later load leaves that field empty.
  if (card.closer) insert("closer", 0, *card.closer, std::nullopt);
  if (card.setup) insert("setup", 0, *card.setup, std::nullopt);

  SQLite::Statement depth(db,
                          "INSERT INTO depth_charts (program_id, position, player_id, rest_below) "
                          "VALUES (?1, ?2, ?3, ?4)");
  for (const Depth& d : card.depth) {
    depth.bind(1, program);
    depth.bind(2, std::string(engine::position_code(d.position)));
    if (d.backup) {
      depth.bind(3, *d.backup);
    } else {
      depth.bind(3);
    }
    depth.bind(4, static_cast<std::int64_t>(d.rest_below));
    depth.exec();
    depth.reset();
  }
  tx.commit();
}

void delete_lineup_card(SQLite::Database& db, std::int64_t program) {
  delete_rows(db, kDeleteCard, program);
  delete_rows(db, kDeleteDepth, program);
}

}  // namespace hm::app
