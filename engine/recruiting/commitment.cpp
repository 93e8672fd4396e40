/*
 * Runs signing day on a shared CommitmentPicture. Each recruit has a fixed order of programs, by
 * interest with a hashed tie-break, and a cursor on the one that leads him.
 * initial_commitment_picture builds the lines and open spots; each wave then groups recruits by
 * leader, and resolve_commitments signs those picked, moves the others one program on and skips
 * full programs. Between calls every remaining cursor rests on a program with an open spot, and
 * the line is indexed on that basis. commitment_outlook and top_program_rows only read where one
 * program stands in a line.
 */
#include "engine/recruiting/commitment.hpp"

#include <algorithm>
#include <functional>
#include <utility>
#include <unordered_set>

#include "engine/panic.hpp"
#include "engine/recruiting/interest.hpp"
#include "engine/rng.hpp"

namespace hm::engine {

namespace {

constexpr std::int64_t kKeyScale = 1000;
constexpr std::size_t kAheadShown = 3;

}  // namespace

// The recruit's part of the hash stands apart so that a loop over programs works it out once and
// continues it for each program.
std::uint64_t preference_recruit_hash(std::int64_t seed, std::int64_t recruit_id) {
  return seed_hash(static_cast<std::uint64_t>(seed), tags::recruit_tiebreak, recruit_id);
}

std::int64_t preference_key_of(std::uint64_t recruit_hash, std::int64_t program_id, std::int32_t interest) {
  // The residue is 0 to 999, less than one point of interest, so it settles only equal interests:
  // 57 with residue 318 gives 57318, still under the 58000 of a bare 58.
  const auto residue = static_cast<std::int64_t>(continue_hash(recruit_hash, program_id) % kKeyScale);
  return static_cast<std::int64_t>(interest) * kKeyScale + residue;
}

std::int64_t preference_key(const RecruitingWorld& world, std::size_t recruit, std::size_t program) {
  return preference_key_of(preference_recruit_hash(world.seed, world.recruits[recruit].id),
                           world.programs[program].id, world.interest_at(recruit, program));
}

namespace {

constexpr int kIdBits = 22;
constexpr std::int64_t kIdLimit = std::int64_t{1} << kIdBits;
// Key and id share 63 bits, which leaves 41 for the key. The largest 32-bit interest gives about
// 2.147e12 against a limit of 2.199e12, so only a negative interest or an id outside 0 to 4194303
// leads to the pair sort.
constexpr std::int64_t kKeyLimit = std::int64_t{1} << (63 - kIdBits);

// The programs by key, higher first, then by lower id. Keys and ids small enough to share
// one unsigned word sort as that word, in the same order; `scratch` is reused between
// recruits.
std::vector<std::int64_t> preference_order(const RecruitingWorld& world, std::size_t recruit,
                                           std::vector<std::uint64_t>& scratch) {
  const std::uint64_t h = preference_recruit_hash(world.seed, world.recruits[recruit].id);
  std::vector<std::int64_t> order;
  order.reserve(world.programs.size());
  scratch.clear();
  bool packed = true;
  for (std::size_t p = 0; p < world.programs.size() && packed; ++p) {
    const std::int64_t id = world.programs[p].id;
    const std::int64_t key = preference_key_of(h, id, world.interest_at(recruit, p));
    packed = key >= 0 && key < kKeyLimit && id >= 0 && id < kIdLimit;
    // The id goes in reversed so that a descending sort puts the lower id first: ids 3 and 7
    // become 4194300 and 4194296. A word that did not fit ends the loop and is never read.
    scratch.push_back(static_cast<std::uint64_t>(key) << kIdBits | static_cast<std::uint64_t>(kIdLimit - 1 - id));
  }
  if (packed) {
    std::sort(scratch.begin(), scratch.end(), std::greater<>());
    for (std::uint64_t v : scratch) order.push_back(kIdLimit - 1 - static_cast<std::int64_t>(v & (kIdLimit - 1)));
    return order;
  }
  std::vector<std::pair<std::int64_t, std::int64_t>> keyed;
  keyed.reserve(world.programs.size());
  for (std::size_t p = 0; p < world.programs.size(); ++p) {
    const std::int64_t id = world.programs[p].id;
    keyed.emplace_back(preference_key_of(h, id, world.interest_at(recruit, p)), id);
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  for (const auto& k : keyed) order.push_back(k.second);
  return order;
}

}  // namespace

std::vector<std::int64_t> preference_order(const RecruitingWorld& world, std::size_t recruit) {
  std::vector<std::uint64_t> scratch;
  return preference_order(world, recruit, scratch);
}

std::uint64_t interest_rank(const RecruitingWorld& world, std::size_t recruit, std::size_t program) {
  const std::uint64_t h = preference_recruit_hash(world.seed, world.recruits[recruit].id);
  const std::int64_t mine = preference_key_of(h, world.programs[program].id, world.interest_at(recruit, program));
  std::uint64_t rank = 1;
  for (std::size_t p = 0; p < world.programs.size(); ++p) {
    if (p == program) continue;
    // Only strictly higher keys count, so no sort is needed and equal keys share a rank.
    if (preference_key_of(h, world.programs[p].id, world.interest_at(recruit, p)) > mine) ++rank;
  }
  return rank;
}

std::int32_t CommitmentPicture::open_at(std::int64_t program) const {
  const auto it = open_spots.find(program);
  return it == open_spots.end() ? 0 : it->second;
}

CommitmentPicture initial_commitment_picture(const RecruitingWorld& world) {
  CommitmentPicture picture;
  std::vector<std::uint64_t> scratch;
  for (std::size_t r = 0; r < world.recruits.size(); ++r)
    picture.preferences.emplace_hint(picture.preferences.end(), world.recruits[r].id,
                                     PreferenceLine{preference_order(world, r, scratch), 0});
  for (const RecruitingProgram& p : world.programs)
    picture.open_spots.emplace_hint(picture.open_spots.end(), p.id,
                                    static_cast<std::int32_t>(open_roster_slots(p)));
  // Has to follow the open spots: without them open_at gives 0 for every program and all recruits
  // would end unsigned.
  skip_full_programs(picture);
  return picture;
}

std::vector<std::int64_t> skip_full_programs(CommitmentPicture& picture) {
  std::vector<std::int64_t> out;
  for (auto it = picture.preferences.begin(); it != picture.preferences.end();) {
    PreferenceLine& line = it->second;
    while (line.cursor < line.programs.size() && picture.open_at(line.programs[line.cursor]) <= 0) ++line.cursor;
    // Cursors never move back, so a program skipped while full is not tried again; a line that
    // runs out leaves the picture.
    if (line.cursor < line.programs.size()) {
      ++it;
      continue;
    }
    out.push_back(it->first);
    picture.unsigned_recruits.push_back(it->first);
    it = picture.preferences.erase(it);
  }
  return out;
}

std::map<std::int64_t, std::vector<std::int64_t>> recruits_led_by_program(const CommitmentPicture& picture) {
  std::map<std::int64_t, std::vector<std::int64_t>> led;
  for (const auto& [recruit, line] : picture.preferences) led[line.programs[line.cursor]].push_back(recruit);
  return led;
}

std::variant<WaveOutcome, SigningPickError> resolve_commitments(CommitmentPicture& picture,
                                                                const WavePicks& picks) {
  // Every list is checked before anything changes, so an error returns with the picture as it was.
  for (const auto& [program, list] : picks) {
    const std::int32_t open = picture.open_at(program);
    if (list.size() > static_cast<std::size_t>(std::max(open, 0)))
      return SigningPickError::over_open_slots(program, list.size(), static_cast<std::uint32_t>(std::max(open, 0)));
    std::unordered_set<std::int64_t> seen;
    for (std::int64_t recruit : list) {
      const auto line = picture.preferences.find(recruit);
      if (line == picture.preferences.end() || line->second.programs[line->second.cursor] != program)
        return SigningPickError::not_leading(program, recruit);
      if (!seen.insert(recruit).second) return SigningPickError::listed_twice(program, recruit);
    }
  }

  WaveOutcome outcome;
  // The grouping is a copy made before the loop, so erasing lines and moving cursors does not
  // disturb it, and a recruit who is passed waits for the next wave to meet his new leader.
  for (const auto& [program, led] : recruits_led_by_program(picture)) {
    const auto picked = picks.find(program);
    for (std::int64_t recruit : led) {
      const bool signs = picked != picks.end() &&
                         std::find(picked->second.begin(), picked->second.end(), recruit) != picked->second.end();
      if (signs) {
        picture.preferences.erase(recruit);
        --picture.open_spots[program];
        const Commitment c{recruit, program, picture.wave};
        picture.commitments.push_back(c);
        outcome.signed_recruits.push_back(c);
      } else {
        ++picture.preferences[recruit].cursor;
        outcome.passed.emplace_back(recruit, program);
      }
    }
  }
  // Runs once all signings are counted, so programs filled in this wave are skipped as well; the
  // wave number rises last because the commitments above record it.
  outcome.unsigned_recruits = skip_full_programs(picture);
  ++picture.wave;
  return outcome;
}

std::optional<CommitmentOutlook> commitment_outlook(const CommitmentPicture& picture,
                                                    std::int64_t recruit_id, std::int64_t program_id) {
  const auto found = picture.preferences.find(recruit_id);
  if (found == picture.preferences.end() || picture.open_at(program_id) <= 0) return std::nullopt;
  const PreferenceLine& line = found->second;
  // Searching from the cursor leaves out programs that already passed on him, which give no
  // outlook.
  const auto at = std::find(line.programs.begin() + static_cast<std::ptrdiff_t>(line.cursor),
                            line.programs.end(), program_id);
  if (at == line.programs.end()) return std::nullopt;
  const auto v = static_cast<std::size_t>(at - line.programs.begin());
  CommitmentOutlook outlook;
  for (std::size_t i = line.cursor; i < v; ++i)
    if (picture.open_at(line.programs[i]) > 0) outlook.ahead.push_back(line.programs[i]);
  // Everything earlier in the line that is not an open program ahead: at index 5 with 2 open
  // ahead, 3 are out, whether they passed on him or are full.
  outlook.out = v - outlook.ahead.size();
  for (std::size_t i = v + 1; i < line.programs.size(); ++i) {
    if (picture.open_at(line.programs[i]) > 0) {
      outlook.next = line.programs[i];
      break;
    }
  }
  return outlook;
}

namespace {

OpenSchool open_school(std::span<const RecruitingProgram> programs,
                       const std::map<std::int64_t, std::int32_t>& open_spots, std::int64_t id) {
  // Binary search, so programs must be in ascending id order; otherwise the assertion below can
  // fail for a program that is there.
  const auto it = std::lower_bound(programs.begin(), programs.end(), id,
                                   [](const RecruitingProgram& p, std::int64_t v) { return p.id < v; });
  HM_ASSERT(it != programs.end() && it->id == id, "every program of a line is in the world");
  const auto spots = open_spots.find(id);
  const std::int32_t open = spots == open_spots.end() ? 0 : std::max(spots->second, 0);
  return {it->school, it->colors, static_cast<std::uint32_t>(open)};
}

}  // namespace

LinePlace top_program_rows(std::span<const RecruitingProgram> programs,
                           const std::map<std::int64_t, std::int32_t>& open_spots,
                           const CommitmentOutlook& outlook) {
  LinePlace place;
  // Counts all open programs ahead, though only the first three are listed: five ahead gives place
  // 6 with three rows.
  place.place = outlook.ahead.size() + 1;
  place.out = outlook.out;
  for (std::size_t i = 0; i < outlook.ahead.size() && i < kAheadShown; ++i)
    place.ahead.push_back(open_school(programs, open_spots, outlook.ahead[i]));
  if (outlook.next) place.next = open_school(programs, open_spots, *outlook.next);
  return place;
}

}  // namespace hm::engine
