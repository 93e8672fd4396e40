// Played regular-season games of 2027 for the statistics league.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

namespace hm::test {

// Year and stage are fixed in the statement; the caller picks the rest. The game counts as a
// conference game unless conf is false, which is stored as 0.
inline void add_result(SQLite::Database& db, int day, int home, int away, int hr, int ar, bool conf = true) {
  SQLite::Statement st(db,
                       "INSERT INTO games (year, day, stage, home_id, away_id, home_runs, away_runs, conference) "
                       "VALUES (2027, ?1, 'regular', ?2, ?3, ?4, ?5, ?6)");
  st.bind(1, day);
  st.bind(2, home);
  st.bind(3, away);
  st.bind(4, hr);
  st.bind(5, ar);
  st.bind(6, conf ? 1 : 0);
  st.exec();
}

}  // namespace hm::test
