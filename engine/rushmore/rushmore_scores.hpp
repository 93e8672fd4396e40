// Scoring finished careers into each scope's ranked list of Mount Rushmore candidates.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/history/scope_span.hpp"
#include "engine/rushmore/rushmore_careers.hpp"

namespace hm::engine {

// Every scope's candidates, by score descending, ties by player id ascending; iterated
// national first, then conferences by id, then programs by id.
using RushmoreSelection = std::map<Scope, std::vector<RushmoreCandidate>>;

double honor_points(const RushmoreHonor& honor);
double finish_points(SeasonFinish finish);

// Whether the season counts on the scope's mountain: every season nationally, the seasons
// played in the conference, the seasons at the program.
bool season_in_scope(const RushmoreSeason& season, const Scope& scope);

// The candidate lists of every scope as of `year`: only seasons up to that year, of players
// whose careers are over by then (last season no later, and a senior by then or departed).
RushmoreSelection select_rushmore_faces(const std::vector<RushmoreSeason>& seasons,
                                        const std::unordered_map<std::int64_t, RushmorePlayer>& players,
                                        std::int64_t year);

// The same over seasons held elsewhere, given in any order (fastest in the order of
// player, year and program).
RushmoreSelection select_rushmore_faces(std::vector<const RushmoreSeason*> seasons,
                                        const std::unordered_map<std::int64_t, RushmorePlayer>& players,
                                        std::int64_t year);

// One scope's list as select_rushmore_faces gives it; empty without a year.
std::vector<RushmoreCandidate> rushmore_candidates_for_scope(const RushmoreCareers& careers,
                                                             std::optional<std::int64_t> year,
                                                             const Scope& scope);

}  // namespace hm::engine
