// A player's position and a batting or throwing hand, with their text forms.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hm::engine {

// Order matters: the values 0 to 10 are stored and compared.
enum class Position : std::uint8_t { C, B1, B2, SS, B3, LF, CF, RF, DH, SP, RP };

inline constexpr std::size_t kPositionCount = 11;
// The nine hitter positions, which are also the nine lineup spots.
inline constexpr std::size_t kHitterPositionCount = 9;

inline constexpr std::array<std::string_view, kPositionCount> kPositionCodes = {
    "C", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH", "SP", "RP"};

// The stored and shown text ("C", "1B", ... "RP").
constexpr std::string_view position_code(Position p) {
  return kPositionCodes[static_cast<std::size_t>(p)];
}
constexpr std::string_view format_position(Position p) { return position_code(p); }

// Exact, case-sensitive whole-text match; nothing is trimmed.
constexpr std::optional<Position> position_from_code(std::string_view code) {
  for (std::size_t i = 0; i < kPositionCount; ++i) {
    if (kPositionCodes[i] == code) return static_cast<Position>(i);
  }
  return std::nullopt;
}
std::optional<Position> parse_position(std::string_view text);

// "unknown position: {text}"
std::string unknown_position_text(std::string_view text);

constexpr std::size_t index_of(Position p) { return static_cast<std::size_t>(p); }

// SP and RP, the numbers 9 and 10, carry the pitching ratings; every other position the
// hitting ratings.
constexpr bool is_pitcher_position(Position p) { return static_cast<unsigned>(p) - 9u < 2u; }

constexpr bool is_infield(Position p) {
  return p == Position::B1 || p == Position::B2 || p == Position::SS || p == Position::B3;
}
constexpr bool is_outfield(Position p) {
  return p == Position::LF || p == Position::CF || p == Position::RF;
}

// A batting or throwing hand; S (switch) only bats.
enum class Hand : std::uint8_t { L, R, S };

inline constexpr std::array<std::string_view, 3> kHandCodes = {"L", "R", "S"};

constexpr std::string_view hand_code(Hand h) { return kHandCodes[static_cast<std::size_t>(h)]; }

constexpr std::optional<Hand> hand_from_code(std::string_view code) {
  for (std::size_t i = 0; i < kHandCodes.size(); ++i) {
    if (kHandCodes[i] == code) return static_cast<Hand>(i);
  }
  return std::nullopt;
}

}  // namespace hm::engine
