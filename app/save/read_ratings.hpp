// A player's ratings from a result row holding the thirteen rating columns in one run
// (engine::hitting_columns, then engine::pitching_columns).
#pragma once

#include "engine/ratings.hpp"

namespace SQLite {
class Statement;
}

namespace hm::app {

// first_column is the index of `contact`. A pitcher's five ratings start eight columns
// later; the other set's columns are never read. Tenths become whole points, halves up.
// A NULL or non-integer column read is a database error.
engine::Ratings read_ratings(SQLite::Statement& row, int first_column, engine::Position position);
// The same set as stored, in tenths.
engine::Ratings read_rating_tenths(SQLite::Statement& row, int first_column, engine::Position position);

}  // namespace hm::app
