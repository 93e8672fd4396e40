// The short stat summaries shown beside an award: a line of text and six (value, label)
// pairs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/stats/season_lines.hpp"

namespace hm::app {

using StatPair = std::pair<std::string, std::string>;  // value, label
using ExtraStats = std::array<StatPair, 6>;

// n / d with three decimals and no leading zero (.333, 1.000); "---" when d is 0.
std::string rate_text(std::uint32_t n, std::uint32_t d);

// Hitter: "AVG, HR HR, RBI RBI"; pitcher: saves line when saves exceed wins, else W-L.
std::string award_stat_line(bool is_pitcher, const engine::BattingLine& b,
                            const engine::PitchingLine& p);

// Hitter OBP, SLG, WAR, G, H, SB; pitcher IP, WHIP, K/9, G, GS, BB.
ExtraStats award_extra_stats(bool is_pitcher, const engine::BattingLine& b,
                             const engine::PitchingLine& p, double war);

// For a gold glove: "+F.F Fld, +O.O OAA, .FPCT FPCT" and Inn, G, WAR, PO, A, E over the lines.
std::pair<std::string, ExtraStats> award_fielding_extra_stats(
    const std::vector<engine::FieldingLine>& lines, double war);

}  // namespace hm::app
