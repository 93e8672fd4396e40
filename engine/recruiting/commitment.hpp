// Signing day's rule: every recruit ranks every program by interest (a seeded hash orders
// equals); in each wave he is led by the first program of his line with an open spot,
// which signs him or passes him on down his line. Nothing here is stored: the picture is
// rebuilt by replaying the stored waves.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "engine/colors.hpp"
#include "engine/recruiting/recruiting_world.hpp"
#include "engine/signing_pick_error.hpp"

namespace hm::engine {

// 1000 x interest + (hash of the seed, 0x1e7e4e57, recruit and program) mod 1000.
std::int64_t preference_key(const RecruitingWorld& world, std::size_t recruit, std::size_t program);
// The key from a given interest value; `recruit_hash` is seed_hash(seed, tag, recruit id).
std::int64_t preference_key_of(std::uint64_t recruit_hash, std::int64_t program_id, std::int32_t interest);
std::uint64_t preference_recruit_hash(std::int64_t seed, std::int64_t recruit_id);

// Program ids by key, highest first, equal keys by the lower id.
std::vector<std::int64_t> preference_order(const RecruitingWorld& world, std::size_t recruit);

// 1 + the programs other than `program` whose key for him is strictly higher.
std::uint64_t interest_rank(const RecruitingWorld& world, std::size_t recruit, std::size_t program);

struct Commitment {
  std::int64_t recruit_id = 0;
  std::int64_t program_id = 0;
  std::int32_t wave = 0;
  bool operator==(const Commitment&) const = default;
};

struct PreferenceLine {
  std::vector<std::int64_t> programs;
  std::size_t cursor = 0;  // every program before it passed on him or had no spot
};

struct CommitmentPicture {
  std::vector<Commitment> commitments;
  std::vector<std::int64_t> unsigned_recruits;
  std::map<std::int64_t, PreferenceLine> preferences;  // recruits still to place
  std::map<std::int64_t, std::int32_t> open_spots;     // every program's open spots
  std::int32_t wave = 1;                               // the next wave to resolve

  std::int32_t open_at(std::int64_t program) const;
};

// Recruit ids each program signs in a wave, in the order given; by ascending program id.
using WavePicks = std::map<std::int64_t, std::vector<std::int64_t>>;

struct WaveOutcome {
  std::vector<Commitment> signed_recruits;
  std::vector<std::pair<std::int64_t, std::int64_t>> passed;  // (recruit, leader)
  std::vector<std::int64_t> unsigned_recruits;
};

// Every recruit at the top of his line and every program's open spots from its returning
// players, before any wave; programs already full are skipped.
CommitmentPicture initial_commitment_picture(const RecruitingWorld& world);

// Moves every cursor past programs without open spots; the recruits whose lines run out
// leave the map for `unsigned_recruits` and are answered.
std::vector<std::int64_t> skip_full_programs(CommitmentPicture& picture);

// Program id -> the recruits it leads, ascending; programs leading nobody are absent.
std::map<std::int64_t, std::vector<std::int64_t>> recruits_led_by_program(const CommitmentPicture& picture);

// Resolves the next wave, or refuses the picks (too many for the open spots, a recruit the
// program does not lead, one listed twice) leaving the picture as it was.
std::variant<WaveOutcome, SigningPickError> resolve_commitments(CommitmentPicture& picture,
                                                                const WavePicks& picks);

struct CommitmentOutlook {
  std::optional<std::int64_t> next;  // the first open program after this one
  std::vector<std::int64_t> ahead;   // open programs between his cursor and this one
  std::uint64_t out = 0;             // programs above this one out of the running
};

// None when he is placed, the program has no open spot or is no longer in his line.
std::optional<CommitmentOutlook> commitment_outlook(const CommitmentPicture& picture,
                                                    std::int64_t recruit_id, std::int64_t program_id);

struct OpenSchool {
  std::string school;
  Colors colors;
  std::uint32_t open = 0;
};

struct LinePlace {
  std::uint64_t place = 1;  // 1 leads him
  std::uint64_t out = 0;
  std::vector<OpenSchool> ahead;  // the first three open programs ahead
  std::optional<OpenSchool> next;
};

LinePlace top_program_rows(std::span<const RecruitingProgram> programs,
                           const std::map<std::int64_t, std::int32_t>& open_spots,
                           const CommitmentOutlook& outlook);

}  // namespace hm::engine
