#include "engine/staff/roster_shortage.hpp"

namespace hm::engine {

std::string roster_shortage_text(RosterShortage shortage, std::string_view school) {
  std::string text(school);
  text +=
      shortage == RosterShortage::no_pitcher ? " has no pitcher" : " has fewer than nine hitters";
  return text;
}

}  // namespace hm::engine
