/*
 * Carries out two independent steps over the save: one folds a year's meetings into the running
 * rivalry heat and refreshes the rivalries list, the other writes conference invitations. Both
 * load what they need, hand the calculation to the engine and store its result. Each depends on
 * the year's season rows being in place.
 */
#include "app/rivalry/rivalry_steps.hpp"

#include <algorithm>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/run_statement.hpp"
#include "app/rivalry/conference_moves.hpp"
#include "app/rivalry/rivalry_store.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/rules_store.hpp"
#include "engine/invites/conference_invites.hpp"

namespace hm::app {

// The first season on record is the base year for the heat, so a save without seasons has nothing
// to update.
void update_rivalry_heat(SQLite::Database& db, std::int64_t year) {
  const std::optional<std::int64_t> base = first_season_year(db);
  if (!base) return;
  engine::Running running = load_rivalry_heat(db);
  SeasonMeetings season = rivalry_heat_for_season(db, year);
  const auto base_year = static_cast<std::int32_t>(*base);
  const auto y = static_cast<std::int32_t>(year);
  const std::vector<engine::ProgramPair> touched =
      engine::rivalry_heat_pairs(running, base_year, y, std::move(season.games), std::move(season.top_two));
  // Only the touched pairs are written back. The rivalries are then picked from the whole running
  // table, so a pair that did not meet this year is still weighed.
  save_rivalry_heat(db, running, touched);
  rebuild_rivalries(db, year, engine::pick_rivalries(engine::rivalry_weights(running, base_year, y)));
}

namespace {

std::vector<engine::ProgramSite> load_program_geography(SQLite::Database& db) {
  SQLite::Statement q(db, "SELECT id, conference_id, prestige, lat, lon FROM programs ORDER BY id");
  std::vector<engine::ProgramSite> out;
  while (q.executeStep()) {
    out.push_back({column_i64(q, 0), column_i64(q, 1), column_i64(q, 2), column_f64(q, 3), column_f64(q, 4)});
  }
  return out;
}

}  // namespace

// The checks run from the cheapest to the most costly, and the programs are loaded only once the
// rules, the title and the wait all allow an invitation. Failing one simply leaves the table
// without new rows.
void make_conference_invites(SQLite::Database& db, const GameRow& row, std::int64_t program_id) {
  const Rules rules = load_rules(db);
  if (!rules.conference_invites || rules.promotion != 0) return;
  if (!was_conference_champion(db, program_id, row.year)) return;
  // A value here is a year still to come, so its mere presence means the program is waiting.
  if (next_invite_year(db, program_id, row.year)) return;
  const std::vector<engine::ProgramSite> sites = load_program_geography(db);
  const auto me = std::find_if(sites.begin(), sites.end(), [&](const engine::ProgramSite& s) { return s.id == program_id; });
  if (me == sites.end()) return;
  double sum = 0.0;
  double count = 0.0;
  for (const engine::ProgramSite& s : sites) {
    if (s.conference_id != me->conference_id) continue;
    sum += static_cast<double>(s.prestige);
    count += 1.0;
  }
  // The fee follows from the mean prestige of the conference being left, so it is the same on
  // every offer. Members at 60, 70 and 80 give a payout for 70. The program counts itself, so the
  // divisor is at least 1.
  const std::int64_t fee = engine::exit_fee_of(engine::conference_payout(sum / count));
  SQLite::Statement insert(db,
                           "INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, "
                           "swap_id, exit_fee)\nVALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  for (const engine::InviteOffer& offer : engine::build_conference_invites(sites, program_id)) {
    run_statement(insert, row.year, program_id, offer.conference_id, me->conference_id, offer.swap_id, fee);
  }
}

}  // namespace hm::app
