/*
 * Builds the one-line text for a signing pick error from the fields its kind fills.
 */
#include "engine/signing_pick_error.hpp"

namespace hm::engine {

std::string format_signing_pick_error(const SigningPickError& e) {
  const std::string program = "program " + std::to_string(e.program);
  switch (e.kind) {
    case SigningPickError::Kind::NotLeading:
      return program + " does not lead recruit " + std::to_string(e.recruit);
    case SigningPickError::Kind::OverOpenSlots:
      return program + " tried to sign " + std::to_string(e.count) + " with " +
             std::to_string(e.open_slots) + " open slots";
    case SigningPickError::Kind::ListedTwice:
      return program + " listed recruit " + std::to_string(e.recruit) + " twice";
  }
  // Reached only when kind holds none of the three listed values; the text then names just the
  // program.
  return program;
}

}  // namespace hm::engine
