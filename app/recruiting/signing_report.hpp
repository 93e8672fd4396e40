// The report after a signing call: who signed where in its waves, whom the user lost, in
// whose lines he moved up, the best signings nationally and his class standing.
#pragma once

#include <cstdint>

#include <boost/json/object.hpp>

namespace SQLite {
class Database;
}

namespace hm::app {

struct SigningStart;

// Covers the waves after `wave_before` up to the save's signing_wave now. `start`, when
// given, is what those waves started from (resolve_signing_wave); else it is loaded.
boost::json::object build_signing_report(SQLite::Database& db, std::int64_t wave_before,
                                         const SigningStart* start = nullptr);

}  // namespace hm::app
