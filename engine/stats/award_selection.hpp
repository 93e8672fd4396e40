// Choosing a closed season's player awards and finalists from its player-seasons. Pure:
// no database, no failure; an empty candidate list gives no picks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/award_kind.hpp"
#include "engine/position.hpp"
#include "engine/stats/player_value.hpp"

namespace hm::engine {

enum class AwardSlot : std::uint8_t { C, B1, B2, SS, B3, LF, CF, RF, OF, DH, SP, RP };

inline constexpr std::array<std::string_view, 12> kAwardSlotTexts = {
    "C", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "OF", "DH", "SP", "RP"};

constexpr std::string_view award_slot_text(AwardSlot s) {
  return kAwardSlotTexts[static_cast<std::size_t>(s)];
}

// One player-season of the year, judged at `position` (its award position).
struct AwardCandidate {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::int64_t conference_id = 0;
  bool freshman = false;
  Position position = Position::DH;
  PlayerTotals season;
};

// Ranked lists point into the candidate list they were made from.
struct RankedCandidate {
  const AwardCandidate* candidate = nullptr;
  double value = 0;
};
using RankedList = std::vector<RankedCandidate>;

// conference absent for a national award; slot absent for the single awards.
struct AwardPick {
  std::optional<std::int64_t> conference;
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  AwardKind kind = AwardKind::player_of_year;
  std::optional<AwardSlot> slot;
  std::uint8_t team = 1;
  bool operator==(const AwardPick&) const = default;
};

// rank 1 is the winner of the award in its scope.
struct AwardFinalistPick {
  std::optional<std::int64_t> conference;
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  AwardKind kind = AwardKind::player_of_year;
  std::uint8_t rank = 1;
  bool operator==(const AwardFinalistPick&) const = default;
};

// The qualified candidates (RP 45 outs, SP 120 outs, others 100 PA) valued by WAR against
// the league the candidates make up, best first; equal values lower player id first.
RankedList rank_award_candidates(const std::vector<AwardCandidate>& candidates);

// The candidates of one conference, in the list's order.
RankedList conference_ranked_list(const RankedList& ranked, std::int64_t conference_id);

// Player, pitcher and freshman of the year of the scope: up to three picks.
void pick_single_award_winners(const RankedList& ranked, std::optional<std::int64_t> scope,
                               std::vector<AwardPick>& picks);

// One 14-slot team (C, 1B, 2B, SS, 3B, OF x3, DH, SP x4, RP). Taken players are skipped and
// each pick joins `taken`; a slot nobody fits stays empty.
void pick_all_team(const RankedList& ranked, AwardKind kind, std::optional<std::int64_t> scope,
                   std::uint8_t team, std::vector<std::int64_t>& taken,
                   std::vector<AwardPick>& picks);

// Ascending, each once.
std::vector<std::int64_t> distinct_conferences(const RankedList& ranked);

// Gold gloves and silver sluggers, national first, then each conference of either list.
std::vector<AwardPick> select_awards(const std::vector<AwardCandidate>& candidates);

// The first n of each single award's eligible candidates, ranks 1 to n.
void pick_award_finalists(const RankedList& ranked, std::optional<std::int64_t> scope,
                          std::size_t n, std::vector<AwardFinalistPick>& finalists);

// The year's awards in stored order: national single awards, three All-American teams,
// each conference's single awards and All-Conference team, then gold gloves and silver
// sluggers.
std::vector<AwardPick> choose_award_picks(const std::vector<AwardCandidate>& candidates);
// Five national finalists per single award, then three per conference.
std::vector<AwardFinalistPick> choose_finalist_picks(const std::vector<AwardCandidate>& candidates);

}  // namespace hm::engine
