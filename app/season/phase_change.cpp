#include "app/season/phase_change.hpp"

#include <memory>
#include <optional>
#include <string>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/budget_steps.hpp"
#include "app/career/career_steps.hpp"
#include "app/db/kept_place.hpp"
#include "app/db/transaction.hpp"
#include "app/db/wal_size.hpp"
#include "app/game_state/phase_readiness.hpp"
#include "app/lib/app_error.hpp"
#include "app/offseason/offseason_steps.hpp"
#include "app/profile/season_stats_steps.hpp"
#include "app/promotion/promotion_steps.hpp"
#include "app/records/kept_leader_lines.hpp"
#include "app/recruiting/recruit_class_step.hpp"
#include "app/rivalry/rivalry_steps.hpp"
#include "app/rushmore/close_careers.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/rushmore/rushmore_step.hpp"
#include "app/save/game_row.hpp"
#include "app/season/bulk_store.hpp"
#include "app/season/close_season.hpp"
#include "app/season/ensure_regular_season.hpp"
#include "app/season/postseason_run.hpp"
#include "app/standings/preseason_rankings.hpp"
#include "app/stats/league_totals.hpp"

namespace hm::app {

using engine::Phase;

Phase next_phase(Phase p) {
  return p == Phase::development ? Phase::preseason
                                 : static_cast<Phase>(static_cast<std::uint8_t>(p) + 1);
}

std::string_view refusal_message(Phase p) {
  switch (p) {
    case Phase::preseason: return "choose a program first";
    case Phase::regular_season: return "finish the regular season first";
    case Phase::postseason: return "the postseason isn't over";
    case Phase::postseason_wrap: return "take a job first";
    case Phase::recruiting: return "finish signing first";
    default: return "not yet";
  }
}

namespace {

std::int64_t games_of_year(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db, "SELECT COUNT(*) FROM games WHERE year = ?1");
  st.bind(1, year);
  st.executeStep();
  return st.getColumn(0).getInt64();
}

// `row` is the game row as read before the change, with the new phase; its year is the
// season that is running or has just ended.
void leave(SQLite::Database& db, Phase old_phase, const GameRow& row) {
  switch (old_phase) {
    case Phase::postseason_wrap:
      resolve_coaching_carousel(db, row);
      apply_promotions(db, row.year);
      break;
    case Phase::program_investment: run_ai_staffing(db, row); break;
    default: break;
  }
}

// `rushmore`: the Rushmore careers taken before the change began, for the close.
void enter(SQLite::Database& db, const GameRow& row, CloseCareers* rushmore) {
  switch (row.phase) {
    case Phase::preseason: finish_facility_projects(db, row.year + 1); break;
    case Phase::regular_season: run_ai_training_picks(db, row); break;
    case Phase::postseason: start_postseason(db, row.year); break;
    case Phase::postseason_wrap: {
      // The steps after close_season read the seasons rows it writes, the booster step
      // the Rushmore candidates, the coach awards the evaluations just before them.
      close_season(db, row.year);
      decide_promotions(db, row.year);
      const FieldingLineMap fielding = roll_up_player_seasons(db, row.year);
      choose_season_awards(db, row.year, fielding);
      const RushmoreCandidates candidates = refresh_rushmore_faces(db, row.year, rushmore);
      update_rivalry_heat(db, row.year);
      update_boosters(db, row, candidates);
      evaluate_head_coaches(db, row);
      choose_coach_awards(db, row.year);
      break;
    }
    case Phase::program_investment: open_program_books(db, row); break;
    case Phase::recruiting:
      depart_seniors(db, row.year);
      generate_recruit_class(db, row.seed, row.year);
      break;
    case Phase::development:
      develop_players(db, row);
      db.exec("UPDATE game SET recruiting_week = 0, signing_wave = 0 WHERE id = 1");
      break;
    case Phase::roster_attrition:
    case Phase::class_rankings: break;
  }
}

// The connection set for removing many rows, then as it was: foreign keys unchecked (only
// outside a transaction: SQLite ignores the switch inside one), and removed rows' bytes
// zeroed only on pages written anyway, not by writing every freed page again.
class RemovalSettings {
 public:
  explicit RemovalSettings(SQLite::Database& db) : db_(db) {
    foreign_keys_ = db.execAndGet("PRAGMA foreign_keys").getInt();
    secure_delete_ = db.execAndGet("PRAGMA secure_delete").getInt();
    db.exec("PRAGMA foreign_keys = 0");
    db.exec("PRAGMA secure_delete = FAST");
  }
  ~RemovalSettings() {
    try {
      // 2 reads back as FAST, which only the word sets again.
      db_.exec(std::string("PRAGMA secure_delete = ") + (secure_delete_ == 2 ? "FAST" : secure_delete_ ? "1" : "0"));
      db_.exec("PRAGMA foreign_keys = " + std::to_string(foreign_keys_));
    } catch (...) {  // a matter of speed and checks only; the step's own outcome stands
    }
  }
  RemovalSettings(const RemovalSettings&) = delete;
  RemovalSettings& operator=(const RemovalSettings&) = delete;

 private:
  SQLite::Database& db_;
  int foreign_keys_ = 1;
  int secure_delete_ = 0;
};

// The closed year's box lines but the kept program's, removed before the new year's change
// in a transaction of their own. Nothing refers to a line, so the removal needs no foreign
// key checks, and without them SQLite removes the rows in one pass; not writing the freed
// pages again halves the log it leaves. Nothing the change does reads the lines or what
// the kept program is chosen from; a change that fails afterwards finds the lines gone and
// the prune done, and removes nothing more. The connection's own page cache serves it: the
// tables are read through once, and a cache held for the whole table would only take a new
// page of memory for every page read, which costs more than the reads.
void prune_closed_year(SQLite::Database& db, const GameRow& row) {
  if (!season_archived(db, row.year)) return;
  RemovalSettings settings(db);
  Transaction tx(db);
  const auto kept = previous_user_program(db, row.user_program_id, row.year);
  // The prune takes most of the line tables' rows: their player indexes are built again
  // afterwards rather than kept up row by row.
  LineIndexes indexes = LineIndexes::before_removal(db, games_of_year(db, row.year));
  prune_old_box_lines(db, row.year, kept);
  indexes.rebuild();
  tx.commit();
}

}  // namespace

void advance_phase(SQLite::Database& db) {
  // A log a background reading held through the last phase's games is let go before the
  // change adds its own.
  checkpoint_held_wal(db);
  const GameRow row = load_game_row(db);
  if (!can_advance_phase(db, row)) throw AppError::fixed(std::string(refusal_message(row.phase)));
  // A season is never started without its games, whatever happened when the year began.
  if (row.phase == Phase::preseason) ensure_regular_season(db);

  GameRow changed = row;
  changed.phase = next_phase(row.phase);
  const bool new_year = row.phase == Phase::development;
  if (new_year) prune_closed_year(db, row);
  // Taken before the change begins (or early, as the postseason began): the close reads its
  // own year's Rushmore seasons beside them instead of every stored season.
  std::unique_ptr<CloseCareers> rushmore;
  if (changed.phase == Phase::postseason_wrap) rushmore = take_close_careers(db);
  {
    RunPageCache cache(db);
    Transaction tx(db);
    SQLite::Statement update(db, "UPDATE game SET phase = ?1, year = year + ?2 WHERE id = 1");
    update.bind(1, std::string(engine::phase_text(changed.phase)));
    update.bind(2, new_year ? 1 : 0);
    update.exec();
    leave(db, row.phase, changed);
    enter(db, changed, rushmore.get());
    tx.commit();
  }
  // Nothing the postseason plays moves the history: the close's careers are read beside its
  // games (sim lets go of the log they hold once they are read).
  if (changed.phase == Phase::postseason) take_close_careers_early(db);
  // The closed season's boards and mountains are ranked once here, not by the first screen
  // that shows them: in the background as after an opening when the save has it, else now.
  if (changed.phase == Phase::postseason_wrap && !rewarm_history_in_background(db)) {
    warm_kept_leader_lines(db, changed.year);
    kept_rushmore(db);
  }
  // Outside the change: both only create what the new year lacks, and opening the save
  // makes them again should they fail here. The new year's games go into indexes that a
  // long career's seasons make larger than the connection's own small page cache, which
  // then loses and reads again their pages game by game; the run's cache holds them.
  if (new_year) {
    RunPageCache cache(db);
    ensure_regular_season(db);
    freeze_preseason_rankings(db);
  }
}

}  // namespace hm::app
