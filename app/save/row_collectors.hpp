// Collecting the rows of a prepared, bound query whose first columns are integers (or an
// id and a name). A failing step or column ends the collection with that database error;
// no partial list is returned.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/lib/app_error.hpp"

namespace SQLite {
class Statement;
}

namespace hm::app {

using IdPair = std::pair<std::int64_t, std::int64_t>;
using IntTriple = std::array<std::int64_t, 3>;

// One step: columns 0 and 1 (0 to 2) of the next row, or none at the end. A failure puts
// its database error into `error` (replacing any held there) and ends the rows; the
// caller checks `error` once the rows end.
std::optional<IdPair> next_id_pair_row(SQLite::Statement& rows, std::optional<AppError>& error);
std::optional<IntTriple> read_int_triple_row(SQLite::Statement& rows,
                                             std::optional<AppError>& error);

// Every triple in row order, or throws the first error. The query is reset either way.
std::vector<IntTriple> collect_int_triples(SQLite::Statement& rows);

// id (column 0) to name (column 1); a later row with the same id replaces the name. Throws
// the first error, dropping the map. The query is reset either way.
std::unordered_map<std::int64_t, std::string> collect_id_names(SQLite::Statement& rows);

// One step: the next row's first column as text, or none at the end; a failure goes into
// `error` as for next_id_pair_row.
std::optional<std::string> read_text_row(SQLite::Statement& rows, std::optional<AppError>& error);

// The first column of every row as integers, in row order (a list or a set), or throws the
// first error. The query is reset either way.
std::vector<std::int64_t> collect_id_column(SQLite::Statement& rows);
std::unordered_set<std::int64_t> collect_id_set(SQLite::Statement& rows);

}  // namespace hm::app
