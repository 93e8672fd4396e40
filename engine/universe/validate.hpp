// The checks every universe passes before it is listed as usable, saved or played.
#pragma once

#include <optional>

#include "engine/universe/problem.hpp"
#include "engine/universe/universe.hpp"

namespace hm::engine {

inline constexpr std::size_t kMinPrograms = 8;
inline constexpr std::size_t kMaxPrograms = 512;
inline constexpr std::size_t kMinConferencePrograms = 4;
inline constexpr std::size_t kMaxAbbrevChars = 10;
inline constexpr std::size_t kMaxNamingChars = 100;

// Each returns the first problem found, without file and line; nothing when all is well.
std::optional<Problem> check_conference_entry(const Conference& conference);
std::optional<Problem> check_program_entry(const Program& program);
std::optional<Problem> validate_universe(const Universe& universe);

// "#" and six hexadecimal digits, either case.
bool is_hex_colour(std::string_view text);

}  // namespace hm::engine
