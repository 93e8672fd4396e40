// Reading a universe from its programs.csv and conferences.csv texts, and writing them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/universe/problem.hpp"
#include "engine/universe/universe.hpp"

namespace hm::engine {

inline constexpr std::string_view kProgramsFile = "programs.csv";
inline constexpr std::string_view kConferencesFile = "conferences.csv";
inline constexpr std::string_view kUniverseJsonFile = "universe.json";

// The checked universe with the trimmed name and the default naming (callers put their
// universe.json naming in place), or the first problem. Programs are read before
// conferences, so a programs.csv problem wins. Without a conferences text every distinct
// conference value of the programs becomes a conference named by its abbreviation.
OrProblem<Universe> parse_universe_files(std::string_view name, std::string_view programs_text,
                                         std::optional<std::string_view> conferences_text);

// Header "conference,school,nickname,city,state,lat,lon,prestige,primary,secondary" and one
// line per program; lat and lon with three decimals; LF line ends, no byte-order mark.
std::string write_programs_csv(const std::vector<Program>& programs);

// Header "abbrev,name" and one line per conference.
std::string write_conferences_csv(const std::vector<Conference>& conferences);

}  // namespace hm::engine
