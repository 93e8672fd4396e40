// A program's recruiting class standing during signing: its place by class points, ties by
// school name.
#pragma once

#include <cstdint>
#include <optional>

#include <boost/json/object.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

struct ClassStanding {
  std::uint64_t rank = 0;  // 0 when there is no program to rank
  std::int32_t points = 0;
};

// Counting the year's commitments of waves up to `wave`; no program gives {0, 0}.
ClassStanding load_signing_wave_results(SQLite::Database& db, std::int64_t year,
                                        std::optional<std::int64_t> program, std::int64_t wave);

boost::json::object serialize_class_standing(const ClassStanding& standing);

}  // namespace hm::app
