// A hook the program investment area fills in; until then a new world has no finances.
#include "app/budget/init_finances.hpp"

namespace hm::app {

void init_finances(SQLite::Database&) {}

}  // namespace hm::app
