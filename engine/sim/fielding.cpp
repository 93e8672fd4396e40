/*
 * Gives a hitter's glove rating for a position and the points he loses by playing away from his
 * listed one.
 */
#include "engine/sim/fielding.hpp"

namespace hm::engine {

double out_of_position_penalty(Position listed, Position at) {
  if (listed == at || at == Position::DH) return 0.0;
  // Catcher and first base cost the same whoever moves there, so they are settled before the
  // listed position matters. A shortstop loses 2 at first base but 5 in left field.
  if (at == Position::C) return 8.0;
  if (at == Position::B1) return 2.0;
  switch (listed) {
    case Position::C:
      return 5.0;
    case Position::B1:
      return is_infield(at) ? 4.0 : 5.0;
    case Position::B2:
    case Position::SS:
    case Position::B3:
      return is_infield(at) ? 3.0 : 5.0;
    case Position::LF:
    case Position::CF:
    case Position::RF:
      return is_outfield(at) ? 3.0 : 5.0;
    default:
      return 6.0;
  }
}

double glove_at(const Hitter& h, Position at) {
  if (at == Position::C) return h.ratings[HitterRating::c_glove];
  if (is_infield(at)) return h.ratings[HitterRating::if_glove];
  if (is_outfield(at)) return h.ratings[HitterRating::of_glove];
  return 0.0;
}

}  // namespace hm::engine
