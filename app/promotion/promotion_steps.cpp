// Hooks the promotion and relegation area fills in; until then each step changes nothing.
#include "app/promotion/promotion_steps.hpp"

namespace hm::app {

void decide_promotions(SQLite::Database&, std::int64_t) {}

void apply_promotions(SQLite::Database&, std::int64_t) {}

}  // namespace hm::app
