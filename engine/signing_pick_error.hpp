// Why a program's list of recruits to sign does not fit the signing rules. The signing
// step returns it; its text reaches the user as a damaged-save detail.
#pragma once

#include <cstdint>
#include <string>

namespace hm::engine {

struct SigningPickError {
  enum class Kind : std::uint8_t { NotLeading, OverOpenSlots, ListedTwice };

  Kind kind;
  std::int64_t program = 0;
  std::int64_t recruit = 0;      // NotLeading, ListedTwice
  std::uint64_t count = 0;       // OverOpenSlots: recruits listed
  std::uint32_t open_slots = 0;  // OverOpenSlots

  static SigningPickError not_leading(std::int64_t program, std::int64_t recruit) {
    return {Kind::NotLeading, program, recruit, 0, 0};
  }
  static SigningPickError over_open_slots(std::int64_t program, std::uint64_t count,
                                          std::uint32_t open_slots) {
    return {Kind::OverOpenSlots, program, 0, count, open_slots};
  }
  static SigningPickError listed_twice(std::int64_t program, std::int64_t recruit) {
    return {Kind::ListedTwice, program, recruit, 0, 0};
  }

  bool operator==(const SigningPickError&) const = default;
};

std::string format_signing_pick_error(const SigningPickError& e);

}  // namespace hm::engine
