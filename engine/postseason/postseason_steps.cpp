/*
 * Derives what the postseason needs next from the stored brackets alone, so the same brackets give
 * the same answer. Conference brackets come first: their pod winners feed the finals, and each
 * conference's champion feeds the national field. After that, next_national_step finds the stage
 * whose winners are ready and whose successor has no brackets yet. The caller has to store the
 * brackets it is told to create, since their presence is what moves the process on.
 */
#include "engine/postseason/postseason_steps.hpp"

#include <algorithm>
#include <string>

#include "engine/panic.hpp"
#include "engine/postseason/bracket_numbers.hpp"
#include "engine/postseason/field_selection.hpp"

namespace hm::engine {
namespace {

// The pointer refers into the caller's span and is valid only as long as that storage; null means
// no such bracket.
const BracketState* find_bracket(std::span<const BracketState> brackets, BracketStage stage,
                                 std::int64_t number) {
  for (const BracketState& b : brackets) {
    if (b.stage == stage && b.number == number) return &b;
  }
  return nullptr;
}

bool stage_has_brackets(std::span<const BracketState> brackets, BracketStage stage) {
  return std::any_of(brackets.begin(), brackets.end(),
                     [stage](const BracketState& b) { return b.stage == stage; });
}

ConferenceChampion decided_by(const BracketState* bracket) {
  // A bracket that does not exist yet counts as pending, just like one still being played.
  if (bracket == nullptr || !bracket->champion_id) return {ConferenceChampion::Kind::pending, 0};
  return {ConferenceChampion::Kind::decided, *bracket->champion_id};
}

// The champions of a finished stage in bracket-number order, or nothing while
// a bracket is open.
std::optional<std::vector<std::int64_t>> stage_winners(std::span<const BracketState> brackets,
                                                       BracketStage stage) {
  std::vector<const BracketState*> of_stage;
  for (const BracketState& b : brackets) {
    if (b.stage != stage) continue;
    // A single undecided bracket ends the search. A stage without brackets gives an empty list
    // instead, so callers test for brackets first.
    if (!b.champion_id) return std::nullopt;
    of_stage.push_back(&b);
  }
  // Brackets may arrive in any order, but the winners' order decides the next pairings.
  std::sort(of_stage.begin(), of_stage.end(),
            [](const BracketState* a, const BracketState* b) { return a->number < b->number; });
  std::vector<std::int64_t> winners;
  winners.reserve(of_stage.size());
  for (std::size_t i = 0; i < of_stage.size(); ++i) {
    // After sorting, a gap or a duplicate shows up as a mismatch: numbers 1, 1, 2 fail at the
    // second entry, where 2 is expected.
    HM_ASSERT(of_stage[i]->number == static_cast<std::int64_t>(i + 1),
              std::string(bracket_stage_text(stage)) + " brackets are not numbered 1 to " +
                  std::to_string(of_stage.size()));
    winners.push_back(*of_stage[i]->champion_id);
  }
  return winners;
}

}  // namespace

ConferenceChampion conference_champion(const ConferenceStanding& conference,
                                       std::span<const BracketState> brackets) {
  // The number of brackets tells which kind of tournament the conference plays; for conference 12,
  // bracket 121 alone is a four-team tournament, while 121 and 122 are two pods.
  std::size_t own = 0;
  std::size_t not_finals = 0;
  for (const BracketState& b : brackets) {
    if (b.stage != BracketStage::conference ||
        bracket_conference(b.number) != conference.conference_id)
      continue;
    ++own;
    // The final is left out of this count, so two pods give 2 before and after the final is
    // created.
    if (bracket_role(b.number) != kConferenceFinalRole) ++not_finals;
  }
  const std::int64_t id = conference.conference_id;
  if (own == 0) {
    // No tournament: the regular-season leader.
    if (conference.members.empty()) return {ConferenceChampion::Kind::none, 0};
    return {ConferenceChampion::Kind::decided, conference.members.front()};
  }
  // One bracket besides the final decides the title itself. With two pods the final decides, and
  // until it is created the lookup finds nothing and the champion stays pending.
  const std::int64_t role = not_finals == 1 ? kFirstPodRole : kConferenceFinalRole;
  return decided_by(
      find_bracket(brackets, BracketStage::conference, conference_bracket_number(id, role)));
}

std::vector<ConferenceFinalPlan> conference_finals_due(std::span<const BracketState> brackets) {
  std::vector<ConferenceFinalPlan> due;
  // Starting from first pods considers each conference once and passes over the second pods and
  // finals.
  for (const BracketState& first : brackets) {
    if (first.stage != BracketStage::conference || bracket_role(first.number) != kFirstPodRole)
      continue;
    const std::int64_t conference = bracket_conference(first.number);
    const BracketState* second = find_bracket(
        brackets, BracketStage::conference, conference_bracket_number(conference, kSecondPodRole));
    // Without a second pod this is a lone four-team bracket, which needs no final.
    if (second == nullptr) continue;
    const std::int64_t final_number = conference_bracket_number(conference, kConferenceFinalRole);
    // An existing final, played or not, is not planned again, so repeated calls create no
    // duplicate.
    if (find_bracket(brackets, BracketStage::conference, final_number) != nullptr) continue;
    if (!first.champion_id || !second->champion_id) continue;
    // The first pod's winner is listed first and so is the home team.
    due.push_back(
        {final_number, {BracketFormat::single, {*first.champion_id, *second->champion_id}}});
  }
  return due;
}

std::optional<std::vector<std::int64_t>> build_national_field(
    std::span<const ConferenceStanding> conferences, std::span<const BracketState> brackets,
    const RpiMap& rpi, bool automatic_bids, std::uint64_t field) {
  std::vector<std::int64_t> champions;
  // Every conference must have crowned its champion, bids or not.
  for (const ConferenceStanding& c : conferences) {
    const ConferenceChampion champion = conference_champion(c, brackets);
    // One undecided conference holds back the whole field.
    if (champion.kind == ConferenceChampion::Kind::pending) return std::nullopt;
    // A conference of kind none, with neither brackets nor members, adds nobody and does not
    // block.
    if (champion.kind == ConferenceChampion::Kind::decided)
      champions.push_back(champion.program_id);
  }
  // Cleared only after the loop, so switching bids off still waits for the conferences; the field
  // then comes from RPI alone.
  if (!automatic_bids) champions.clear();
  return select_tournament_field(champions, rpi, field);
}

NationalStep next_national_step(std::uint64_t field, std::span<const BracketState> brackets) {
  const std::span<const NationalStage> stages = national_stages(field);
  // Only the stages of this field size count as a start; conference brackets do not.
  const bool started = std::any_of(stages.begin(), stages.end(), [&](NationalStage s) {
    return stage_has_brackets(brackets, to_bracket_stage(s));
  });
  if (!started) return {NationalStep::Kind::build_field, stages.front(), {}};

  for (std::size_t i = 0; i < stages.size(); ++i) {
    const BracketStage stage = to_bracket_stage(stages[i]);
    const bool last = i + 1 == stages.size();
    // The national final follows the last stage but is not in the list, so it is named here.
    const BracketStage next = last ? BracketStage::final : to_bracket_stage(stages[i + 1]);
    // Skips stages not yet opened and those already followed by the next. For a field of 32 with
    // regionals stored and no CWS brackets, only the regional stage passes.
    if (!stage_has_brackets(brackets, stage) || stage_has_brackets(brackets, next)) continue;
    std::optional<std::vector<std::int64_t>> winners = stage_winners(brackets, stage);
    // While a bracket of the stage is open, the loop runs out and the default step is returned.
    if (!winners) continue;
    // The step names the stage to open, not the finished one, and carries the winners as its
    // programs.
    if (!last) return {NationalStep::Kind::open_stage, stages[i + 1], std::move(*winners)};
    // The final takes one winner from each CWS bracket, the winner of bracket 1 first.
    HM_ASSERT(winners->size() == 2, "the CWS needs two brackets");
    return {NationalStep::Kind::final, stages[i], std::move(*winners)};
  }
  return {};
}

}  // namespace hm::engine
