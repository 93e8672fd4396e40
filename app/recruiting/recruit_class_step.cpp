// A hook the recruiting area fills in with the recruit class itself; until then it only
// opens recruiting week 1.
#include "app/recruiting/recruit_class_step.hpp"

#include <SQLiteCpp/Database.h>

namespace hm::app {

void generate_recruit_class(SQLite::Database& db, std::int64_t, std::int64_t) {
  db.exec("UPDATE game SET recruiting_week = 1, signing_wave = 0 WHERE id = 1");
}

}  // namespace hm::app
