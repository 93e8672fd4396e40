/*
 * Steps prepared queries and turns their leading columns into pairs, triples, lists, sets or a
 * map. The one-step readers catch a database exception and hand it back through `error`, while the
 * collectors throw it as an AppError. The integer collectors loop over a one-step reader, so they
 * must look at `error` after the loop: an empty result alone does not tell the end from a failure.
 * A guard on the stack resets the statement when a collection ends.
 */
#include "app/save/row_collectors.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"

namespace hm::app {

namespace {

// N is the count of leading columns read; a failure in a later column drops the whole row.
template <std::size_t N>
std::optional<std::array<std::int64_t, N>> next_ints(SQLite::Statement& rows,
                                                     std::optional<AppError>& error) {
  try {
    if (!rows.executeStep()) return std::nullopt;
    std::array<std::int64_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = column_i64(rows, static_cast<int>(i));
    return out;
  } catch (const SQLite::Exception& e) {
    error = AppError::database(e.what());
    return std::nullopt;
  }
}

// Resets the statement when the collection ends, however it ends.
struct ResetOnExit {
  SQLite::Statement& rows;
  ~ResetOnExit() {
    // A destructor that lets an exception out ends the program, and this one may run while another
    // exception is unwinding.
    try {
      rows.reset();
    } catch (const SQLite::Exception&) {
      // reset reports the last step's failure again; the caller already has it
    }
  }
};

}  // namespace

std::optional<IdPair> next_id_pair_row(SQLite::Statement& rows, std::optional<AppError>& error) {
  auto ints = next_ints<2>(rows, error);
  if (!ints) return std::nullopt;
  return IdPair{(*ints)[0], (*ints)[1]};
}

std::optional<IntTriple> read_int_triple_row(SQLite::Statement& rows,
                                             std::optional<AppError>& error) {
  return next_ints<3>(rows, error);
}

std::vector<IntTriple> collect_int_triples(SQLite::Statement& rows) {
  ResetOnExit finish{rows};
  std::vector<IntTriple> out;
  out.reserve(4);
  std::optional<AppError> error;
  while (auto triple = read_int_triple_row(rows, error)) out.push_back(*triple);
  if (error) throw *error;
  return out;
}

std::unordered_map<std::int64_t, std::string> collect_id_names(SQLite::Statement& rows) {
  ResetOnExit finish{rows};
  std::unordered_map<std::int64_t, std::string> out;
  try {
    while (rows.executeStep()) {
      const std::int64_t id = column_i64(rows, 0);
      out[id] = column_text(rows, 1);
    }
  } catch (const SQLite::Exception& e) {
    throw AppError::database(e.what());
  }
  return out;
}

std::optional<std::string> read_text_row(SQLite::Statement& rows, std::optional<AppError>& error) {
  try {
    if (!rows.executeStep()) return std::nullopt;
    return column_text(rows, 0);
  } catch (const SQLite::Exception& e) {
    error = AppError::database(e.what());
    return std::nullopt;
  }
}

std::vector<std::int64_t> collect_id_column(SQLite::Statement& rows) {
  ResetOnExit finish{rows};
  std::vector<std::int64_t> out;
  std::optional<AppError> error;
  while (auto ints = next_ints<1>(rows, error)) out.push_back((*ints)[0]);
  if (error) throw *error;
  return out;
}

std::unordered_set<std::int64_t> collect_id_set(SQLite::Statement& rows) {
  // The list call has already reset the query, and duplicates collapse only here.
  const std::vector<std::int64_t> ids = collect_id_column(rows);
  return {ids.begin(), ids.end()};
}

}  // namespace hm::app
