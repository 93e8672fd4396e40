// A hook the recruiting area fills in; until then the ranks stay empty.
#include "app/recruiting/store_class_ranks.hpp"

namespace hm::app {

void store_class_ranks(SQLite::Database&, std::int64_t, std::int64_t) {}

}  // namespace hm::app
