/*
 * Rebuilds the state of signing day from the recruits' preferences and the commitments stored for
 * the year. A first picture is worked out from the world, either through a one-entry cache or
 * afresh, and replay_commitments then feeds the stored picks through engine::resolve_commitments
 * wave by wave. Each wave builds on the picture the one before it left, so waves must be replayed
 * in order and none twice.
 */
#include "app/recruiting/commitments_loader.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>
#include <variant>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/recruiting/parallel_parts.hpp"
#include "app/save/columns.hpp"
#include "app/season_state/recruiting_progress.hpp"
#include "engine/recruiting/interest.hpp"

namespace hm::app {

namespace {

// All that engine::initial_commitment_picture reads of a world: the seed, the recruits' and
// programs' ids, each program's open spots and the interest table.
struct PictureKey {
  std::int64_t seed = 0;
  std::vector<std::int64_t> recruits;
  std::vector<std::pair<std::int64_t, std::uint64_t>> programs;
  std::vector<std::int32_t> interest;
  // Compares every field, vectors element by element and in order. One open spot fewer at one
  // program is enough to make the keys differ and the picture be worked out again.
  bool operator==(const PictureKey&) const = default;

  explicit PictureKey(const engine::RecruitingWorld& world) : seed(world.seed), interest(world.interest) {
    recruits.reserve(world.recruits.size());
    for (const engine::ClassRecruit& r : world.recruits) recruits.push_back(r.id);
    programs.reserve(world.programs.size());
    for (const engine::RecruitingProgram& p : world.programs) programs.emplace_back(p.id, engine::open_roster_slots(p));
  }
};

struct KeptPicture {
  PictureKey key;
  engine::CommitmentPicture picture;
};

// engine::initial_commitment_picture, each recruit's order of programs worked out in runs
// of recruits side by side.
engine::CommitmentPicture initial_picture_in_parts(const engine::RecruitingWorld& world) {
  // Sized in advance so that each part writes only the elements of its own run, which needs no
  // lock.
  std::vector<std::vector<std::int64_t>> orders(world.recruits.size());
  run_in_parts(world.recruits.size(), 64, [&](std::size_t first, std::size_t last) {
    for (std::size_t r = first; r < last; ++r) orders[r] = engine::preference_order(world, r);
  });
  engine::CommitmentPicture picture;
  for (std::size_t r = 0; r < world.recruits.size(); ++r)
    picture.preferences.emplace_hint(picture.preferences.end(), world.recruits[r].id,
                                     engine::PreferenceLine{std::move(orders[r]), 0});
  for (const engine::RecruitingProgram& p : world.programs)
    picture.open_spots.emplace_hint(picture.open_spots.end(), p.id,
                                    static_cast<std::int32_t>(engine::open_roster_slots(p)));
  // Runs once both preferences and open spots are complete, since it works on the two together.
  engine::skip_full_programs(picture);
  return picture;
}

// The picture before any wave of the last world asked for, kept for the next ask: every
// wave of signing day, its replays and its reads start from the same one.
engine::CommitmentPicture initial_picture(const engine::RecruitingWorld& world) {
  // Shared by all callers in the process, so `last` is read and replaced only under the mutex.
  static std::mutex mutex;
  static std::shared_ptr<const KeptPicture> last;
  PictureKey key(world);
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Hands out a copy, so a replay can change its picture without touching the kept one.
    if (last && last->key == key) return last->picture;
  }
  // Built with the mutex released, so other callers aren't held up by the work. Two callers
  // missing at once may both build; the later one to finish is kept, and each returns its own
  // result.
  auto made = std::make_shared<const KeptPicture>(KeptPicture{std::move(key), initial_picture_in_parts(world)});
  std::lock_guard<std::mutex> lock(mutex);
  last = made;
  return made->picture;
}

}  // namespace

ReplayedCommitments load_commitments(const engine::RecruitingWorld& world, SQLite::Database& db,
                                     std::optional<std::int64_t> collect_for,
                                     std::optional<std::int64_t> wave) {
  ReplayedCommitments out{initial_picture(world), {}};
  replay_commitments(world, db, collect_for, 1, wave ? *wave : load_signing_wave(db), out);
  return out;
}

// Bypasses the kept picture in both directions: it neither reads the entry nor replaces it.
ReplayedCommitments load_commitments_unkept(const engine::RecruitingWorld& world, SQLite::Database& db) {
  ReplayedCommitments out{initial_picture_in_parts(world), {}};
  replay_commitments(world, db, std::nullopt, 1, load_signing_wave(db), out);
  return out;
}

// When `first` is greater than `last` no wave is replayed. If a wave is refused it throws, and
// `out` may already hold the results of earlier waves, so it should then be discarded.
void replay_commitments(const engine::RecruitingWorld& world, SQLite::Database& db,
                        std::optional<std::int64_t> collect_for, std::int64_t first, std::int64_t last,
                        ReplayedCommitments& out) {
  SQLite::Statement rows(db, "SELECT wave, program_id, recruit_id FROM commitments WHERE year = ?1 ORDER BY recruit_id");
  rows.bind(1, world.year);
  // All of the year's commitments are grouped, wave to program to recruits, whatever range is
  // asked for. The query's order puts each program's picks in ascending recruit id.
  std::map<std::int64_t, engine::WavePicks> waves;
  while (rows.executeStep())
    waves[column_i64(rows, 0)][column_i64(rows, 1)].push_back(column_i64(rows, 2));

  const engine::WavePicks none;
  for (std::int64_t w = first; w <= last; ++w) {
    const auto stored = waves.find(w);
    // Past the stored waves only empty waves remain; once nobody is left they change nothing.
    if (stored == waves.end() && out.picture.preferences.empty() && waves.upper_bound(w) == waves.end()) {
      // Adds the waves left, counting w itself, in one step: w = 4 with last = 10 adds 7. The cap
      // keeps the 32-bit counter from overflowing when `last` is huge. A later stored wave
      // prevents this shortcut, so its picks are still checked.
      const std::int64_t room = std::numeric_limits<std::int32_t>::max() - out.picture.wave;
      out.picture.wave += static_cast<std::int32_t>(std::min<std::int64_t>(last - w + 1, room));
      break;
    }
    // A wave with nothing stored is still resolved, with empty picks, as long as the shortcut
    // above doesn't apply.
    auto outcome = engine::resolve_commitments(out.picture, stored == waves.end() ? none : stored->second);
    if (auto* refused = std::get_if<engine::SigningPickError>(&outcome))
      throw AppError::damaged(engine::format_signing_pick_error(*refused));
    if (!collect_for) continue;
    for (const auto& [recruit, leader] : std::get<engine::WaveOutcome>(outcome).passed)
      if (leader == *collect_for) out.passed_by_program.insert(recruit);
  }
}

engine::CommitmentPicture load_commitment_picture(const engine::RecruitingWorld& world, SQLite::Database& db) {
  return load_commitments(world, db, std::nullopt, std::nullopt).picture;
}

}  // namespace hm::app
