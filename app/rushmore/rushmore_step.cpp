// A hook the Mount Rushmore area fills in; until then it carves nothing.
#include "app/rushmore/rushmore_step.hpp"

namespace hm::app {

RushmoreCandidates refresh_rushmore_faces(SQLite::Database&, std::int64_t) { return {}; }

}  // namespace hm::app
