// A hook the promotion area fills in; until then the conferences stand as the tiers, in
// their order.
#include "engine/promotion/conference_tiers.hpp"

namespace hm::engine {

Universe assign_conference_tiers(const Universe& universe) { return universe; }

}  // namespace hm::engine
