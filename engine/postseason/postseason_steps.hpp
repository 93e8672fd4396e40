// The database-free decisions of running a postseason: who the conference
// champions are, which conference finals are due, the national field, and
// what the national tournament needs next. The caller reads the brackets,
// calls these and writes what they return.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/bracket_stage.hpp"
#include "engine/postseason/bracket_plan.hpp"
#include "engine/postseason/national_stage.hpp"
#include "engine/rpi.hpp"

namespace hm::engine {

// A stored bracket as these decisions see it.
struct BracketState {
  BracketStage stage = BracketStage::conference;
  std::int64_t number = 0;
  std::optional<std::int64_t> champion_id;
};

// A conference and its programs in standing order, leader first.
struct ConferenceStanding {
  std::int64_t conference_id = 0;
  std::vector<std::int64_t> members;
};

struct ConferenceChampion {
  enum class Kind : std::uint8_t {
    decided,  // program_id is the champion
    pending,  // its tournament has not produced one yet
    none,     // a conference without members and without brackets
  };
  Kind kind = Kind::none;
  std::int64_t program_id = 0;

  bool operator==(const ConferenceChampion&) const = default;
};

// Without a conference bracket the standing leader; with one four-team bracket
// its champion; with two pods the champion of the conference final.
ConferenceChampion conference_champion(const ConferenceStanding& conference,
                                       std::span<const BracketState> brackets);

// A conference final to create: number conference id * 10, format single,
// seeds the first pod's champion then the second's. It starts on the last
// scheduled day + kConferenceFinalGap.
struct ConferenceFinalPlan {
  std::int64_t number = 0;
  BracketPlan plan;

  bool operator==(const ConferenceFinalPlan&) const = default;
};

// One per conference whose two pods both have champions and which has no
// final yet, in the order of the first pods in `brackets`.
std::vector<ConferenceFinalPlan> conference_finals_due(std::span<const BracketState> brackets);

// The national field in field order, or nothing while some conference
// champion is pending. With automatic bids the conference champions qualify.
std::optional<std::vector<std::int64_t>> build_national_field(
    std::span<const ConferenceStanding> conferences, std::span<const BracketState> brackets,
    const RpiMap& rpi, bool automatic_bids, std::uint64_t field);

// What the national tournament needs next. Every new bracket starts on the
// last scheduled day + kNationalBracketGap.
struct NationalStep {
  enum class Kind : std::uint8_t {
    nothing,      // wait for brackets to finish, or everything is created
    build_field,  // no national bracket yet: build the field, open stages[0]
    open_stage,   // open `stage` with `programs` (previous winners in order)
    final,        // create the national final: series, seeds `programs`
  };
  Kind kind = Kind::nothing;
  NationalStage stage = NationalStage::cws;
  std::vector<std::int64_t> programs;

  bool operator==(const NationalStep&) const = default;
};

// From all of the year's brackets (any order). A finished stage whose brackets
// are not numbered 1..n is an impossible state.
NationalStep next_national_step(std::uint64_t field, std::span<const BracketState> brackets);

}  // namespace hm::engine
