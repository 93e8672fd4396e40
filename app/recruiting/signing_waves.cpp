/*
 * Resolves signing waves in a loop inside one transaction: each round collects picks per leading
 * program, lets the engine resolve them on the commitment picture and stores the signees. The
 * picture moves on in memory from wave to wave, and the position tallies of signees grow with it
 * to inform the staff's next choices. The loop ends when no preferences are left, which closes
 * signing, or when the user has to choose. After the commit, the updated world and picture are
 * kept if signing goes on, and the starting state is handed out if it was asked for.
 */
#include "app/recruiting/signing_waves.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>
#include <variant>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/transaction.hpp"
#include "app/lib/app_error.hpp"
#include "app/recruiting/close_signing.hpp"
#include "app/recruiting/commitments_loader.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/save/game_row.hpp"
#include "app/season_state/recruiting_progress.hpp"
#include "engine/recruiting/ai_signing.hpp"
#include "engine/recruiting/calendar.hpp"

namespace hm::app {

namespace {

// Stops at the first id that is already in the set: {5, 7, 5} answers true at the third.
bool has_duplicate(const std::vector<std::int64_t>& ids) {
  std::unordered_set<std::int64_t> seen;
  for (std::int64_t id : ids)
    if (!seen.insert(id).second) return true;
  return false;
}

// The user's own picks for this wave, checked against what his program leads.
std::vector<std::int64_t> checked_user_picks(const std::vector<std::int64_t>& picks,
                                             const std::vector<std::int64_t>& led, std::int32_t open) {
  // `open` can be negative, so it is raised to 0 before the cast. As an unsigned size, -1 would be
  // a huge number and let any count of picks through.
  if (picks.size() > static_cast<std::size_t>(std::max(open, 0)))
    throw AppError::fixed("more signings than open roster spots");
  for (std::int64_t id : picks)
    if (std::find(led.begin(), led.end(), id) == led.end())
      throw AppError::fixed("you can only sign recruits you lead");
  return picks;
}

}  // namespace

void resolve_signing_wave(SQLite::Database& db, const std::optional<std::vector<std::int64_t>>& picks,
                          bool automatic, SigningStart* start) {
  resolve_signing_wave_from(db, std::nullopt, picks, automatic, start);
}

void resolve_signing_wave_from(SQLite::Database& db, std::optional<engine::RecruitingWorld> loaded,
                               const std::optional<std::vector<std::int64_t>>& picks, bool automatic,
                               SigningStart* start) {
  const GameRow row = load_game_row(db);
  // These refusals come before the kept world is taken out below, so a call turned down here
  // leaves it in place for the next one.
  if (row.phase != engine::Phase::recruiting || load_recruiting_week(db) != engine::kSigningWeek)
    throw AppError::fixed("signing isn't open");
  if (picks && has_duplicate(*picks)) throw AppError::fixed("that recruit is listed twice");

  // The picture kept beside the world is the replay's without its passes, which only a
  // call with `start` collects.
  std::optional<engine::CommitmentPicture> kept_picture;
  if (!loaded) {
    TakenWorld taken = take_recruiting_world_and_picture(db);
    loaded = std::move(taken.world);
    if (!start) kept_picture = std::move(taken.picture);
  }
  const engine::RecruitingWorld& world = *loaded;
  // A kept picture is used as it is, with an empty set of passes. With `start` the stored waves
  // are replayed for the user's program, so that its passes are collected; otherwise they are
  // replayed without them.
  ReplayedCommitments replayed = kept_picture ? ReplayedCommitments{std::move(*kept_picture), {}}
                                 : start      ? load_commitments(world, db, row.user_program_id, std::nullopt)
                                              : load_commitments_unkept(world, db);
  engine::CommitmentPicture& picture = replayed.picture;
  std::optional<ReplayedCommitments> before;
  // Copied before the loop, because `picture` refers into `replayed` and each wave changes it.
  if (start) before = replayed;
  const engine::ClassIndex index = engine::build_class_index(world);
  std::map<std::int64_t, engine::PositionTally> signees;
  // A signee who isn't in the class index has no known position and is left out of the tally.
  auto count_signee = [&](const engine::Commitment& c) {
    const auto at = index.find(c.recruit_id);
    if (at != index.end()) ++signees[c.program_id][engine::index_of(world.recruits[at->second].position)];
  };
  // Signees of earlier calls are counted first, so the staff's choices see the positions a program
  // has already filled.
  for (const engine::Commitment& c : picture.commitments) count_signee(c);
  // A user program missing from the world counts as none: the loop then doesn't stop for a choice,
  // and the staff picks for each program that leads someone.
  const std::optional<std::int64_t> user =
      row.user_program_id && world.program_index(*row.user_program_id) ? row.user_program_id : std::nullopt;

  std::vector<engine::Commitment> signed_now;
  {
    Transaction tx(db);
    SQLite::Statement commit(db,
                             "INSERT INTO commitments (recruit_id, program_id, year, wave) VALUES (?1, ?2, ?3, ?4)");
    SQLite::Statement roster(db, "UPDATE players SET program_id = ?1, status = 'rostered' WHERE id = ?2");
    SQLite::Statement counted(db, "UPDATE game SET signing_wave = signing_wave + 1 WHERE id = 1");
    bool first_wave = true;
    const std::vector<std::int64_t> nobody;
    while (!picture.preferences.empty()) {
      const auto led = engine::recruits_led_by_program(picture);
      const auto user_led = user ? led.find(*user) : led.end();
      const std::vector<std::int64_t>& mine = user_led == led.end() ? nobody : user_led->second;
      const bool user_picks = user && !automatic && first_wave && picks;
      // Picks carry the call through its first wave. If the user leads someone in the second, the
      // loop stops there; if he leads nobody, it goes on. Without picks and without `automatic` it
      // can stop before resolving anything.
      if (!mine.empty() && !automatic && !user_picks) break;

      engine::WavePicks wave_picks;
      if (user_picks) {
        // The check also runs when he leads nobody, so an id sent then is refused, while an empty
        // list passes and adds no entry.
        auto chosen = checked_user_picks(*picks, mine, picture.open_at(*user));
        if (!mine.empty()) wave_picks[*user] = std::move(chosen);
      }
      for (const auto& [program, recruits] : led) {
        // Leaves the user's entry alone, so the staff neither replaces his picks nor decides for
        // him.
        if (user && program == *user && !automatic) continue;
        const auto tally = signees.find(program);
        // Open spots are raised to at least 0 here too, since the engine takes them as an unsigned
        // number.
        wave_picks[program] = engine::ai_signing_choices(
            world, index, program, recruits, tally == signees.end() ? engine::PositionTally{} : tally->second,
            static_cast<std::uint32_t>(std::max(picture.open_at(program), 0)),
            static_cast<std::uint32_t>(picture.wave));
      }
      // Saved before resolving, which moves the picture on to the next wave. The rows below must
      // carry the wave in which the recruits signed.
      const std::int32_t resolved = picture.wave;
      auto outcome = engine::resolve_commitments(picture, wave_picks);
      // Throwing here skips the commit, so none of the waves resolved earlier in this call is
      // committed either.
      if (auto* refused = std::get_if<engine::SigningPickError>(&outcome))
        throw AppError::damaged(engine::format_signing_pick_error(*refused));
      for (const engine::Commitment& c : std::get<engine::WaveOutcome>(outcome).signed_recruits) {
        commit.bind(1, c.recruit_id);
        commit.bind(2, c.program_id);
        commit.bind(3, row.year);
        commit.bind(4, resolved);
        commit.exec();
        commit.reset();
        roster.bind(1, c.program_id);
        roster.bind(2, c.recruit_id);
        roster.exec();
        roster.reset();
        count_signee(c);
        signed_now.push_back(c);
      }
      // Counted once per resolved wave, also when nobody signed in it, so the stored number keeps
      // up with the picture.
      counted.exec();
      counted.reset();
      first_wave = false;
    }
    // Part of the same transaction, so the last wave and the closing are stored together or not at
    // all.
    if (picture.preferences.empty()) close_signing(db, row);
    tx.commit();
  }
  // While signing is open its waves change nothing a load reads but the signees' programs,
  // so the world with those set is kept for the next wave, with the picture the waves left,
  // which a replay of the stored waves gives again. Closing adds walk-ons: no keep.
  if (!picture.preferences.empty()) {
    // The world before the wave goes to `start`; the kept one is then a copy.
    engine::RecruitingWorld next;
    if (start)
      next = *loaded;
    else
      next = std::move(*loaded);
    // Repeats in memory what the roster update did to the players table, so the kept world matches
    // a fresh load.
    for (const engine::Commitment& c : signed_now)
      if (const auto r = next.recruit_index(c.recruit_id)) next.recruits[*r].rostered_program = c.program_id;
    keep_recruiting_world(db, std::move(next), std::move(picture));
  }
  // The world is still whole here: the branch that moves it out runs when `start` is null.
  if (start) *start = SigningStart{std::move(*loaded), std::move(*before)};
}

}  // namespace hm::app
