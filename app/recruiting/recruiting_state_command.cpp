// recruiting_state: where the recruiting calendar stands for the user's staff: pitches per
// coach, scouting, coverage and open spots, and on signing day the staff's picks.
#include <algorithm>
#include <limits>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/latest_program_budget.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/recruiting/class_standing.hpp"
#include "app/recruiting/commitments_loader.hpp"
#include "app/recruiting/pitch_rules.hpp"
#include "app/recruiting/recruiting_commands.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/recruiting/scouting_reports.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "engine/recruiting/ai_signing.hpp"
#include "engine/recruiting/calendar.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// Two counts that never overlap, both taken from the program's rostered players and both
// subtracted from the roster limit to get the open slots.
struct Roster {
  std::int64_t returning = 0;
  std::int64_t signed_recruits = 0;
};

// In year 2030 a player with hs_class 2029 is returning, and one with 2030 and stars is a signed
// recruit; one with 2030 and no stars is in neither count. An aggregate without GROUP BY gives one
// row even for an empty roster, so the step's result needs no test.
Roster count_roster_and_signees(SQLite::Database& db, std::int64_t program, std::int64_t year) {
  SQLite::Statement st(db,
                       "SELECT COUNT(*) FILTER (WHERE hs_class < ?2), COUNT(*) FILTER (WHERE hs_class = ?2 "
                       "AND stars IS NOT NULL) FROM players WHERE program_id = ?1 AND status = 'rostered'");
  st.bind(1, program);
  st.bind(2, year);
  st.executeStep();
  return {column_i64(st, 0), column_i64(st, 1)};
}

std::int64_t load_roster_limit(SQLite::Database& db, std::int64_t program) {
  SQLite::Statement st(db, "SELECT roster_limit FROM programs WHERE id = ?1");
  st.bind(1, program);
  // A missing program is a database error rather than a limit of 0, which would read as a full
  // roster.
  if (!st.executeStep()) throw AppError::database(kNoRowsText);
  return column_i64(st, 0);
}

// The role comparison sorts as 0 or 1, so coaches who are not assistants come first, then
// assistants, each group by id. "used" counts the coach's stored pitches of this one week, and is
// 0 when there are none.
json::array staff_lines(SQLite::Database& db, std::int64_t year, std::int32_t week, std::int64_t program) {
  SQLite::Statement rows(db,
                         "SELECT c.id, c.first_name || ' ' || c.last_name, c.role, c.recruiting, (SELECT COUNT(*) "
                         "FROM recruit_pitches p WHERE p.year = ?2 AND p.week = ?3 AND p.coach_id = c.id) "
                         "FROM coaches c WHERE c.program_id = ?1 ORDER BY c.role = 'assistant', c.id");
  rows.bind(1, program);
  rows.bind(2, year);
  rows.bind(3, week);
  const std::int64_t dollars = latest_program_budget(db, program).recruiting;
  json::array out;
  while (rows.executeStep()) {
    const std::int64_t id = column_i64(rows, 0);
    const std::string role = column_text(rows, 2);
    // The clamped rating is both shown and used for the limit: a stored 104 counts as 100.
    const std::int64_t recruiting = std::clamp<std::int64_t>(column_i64(rows, 3), 0, 100);
    json::object line;
    line["coach_id"] = id;
    line["name"] = column_text(rows, 1);
    line["role"] = role;
    line["recruiting"] = recruiting;
    line["used"] = column_i64(rows, 4);
    line["max"] = pitch_limit_for(recruiting, role == "head", dollars);
    out.push_back(std::move(line));
  }
  return out;
}

// The reply has the same keys in every week. Outside the weeks a part belongs to, its starting
// value stands: 0 for the scouting counts, an empty list of picks, 0 on the board and null for the
// class.
json::value recruiting_state(CommandCall& call) {
  return with_open_save(call.session, [](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const GameRow row = load_game_row(db);
    const std::int64_t program = require_user_program(row);
    SQLite::Statement calendar(db, "SELECT recruiting_week, signing_wave FROM game WHERE id = 1");
    if (!calendar.executeStep()) throw AppError::database(kNoRowsText);
    const auto week = static_cast<std::int32_t>(column_i64(calendar, 0));
    const std::int64_t wave = column_i64(calendar, 1);

    json::array coaches = staff_lines(db, row.year, week, program);
    std::uint32_t scouts_used = 0, scouts_max = 0;
    if (engine::is_pitching_week(week)) {
      for (const engine::CoachScouting& c : coach_scouting_capacity(db, program, row.year, week)) {
        scouts_used += c.used;
        scouts_max += c.max;
      }
    }
    const Roster roster = count_roster_and_signees(db, program, row.year);
    const std::int64_t limit = load_roster_limit(db, program);

    json::array recommended;
    std::uint64_t on_board = 0;
    // The picks need the commitment picture, the user's signees by position and the recruits the
    // user leads for, so the world is only fetched in the signing week.
    if (week == engine::kSigningWeek) {
      const auto kept = kept_recruiting_world(db);
      const engine::RecruitingWorld& world = *kept;
      const engine::CommitmentPicture picture = load_commitment_picture(world, db);
      engine::PositionTally signees{};
      for (const engine::ClassRecruit& r : world.recruits)
        if (r.rostered_program == program) ++signees[engine::index_of(r.position)];
      const auto led = engine::recruits_led_by_program(picture);
      const auto mine = led.find(program);
      const std::vector<std::int64_t> none;
      // The floor at 0 must come before the cast: -1 as an unsigned 32-bit number would be
      // 4294967295 open spots.
      const auto open = static_cast<std::uint32_t>(std::max(picture.open_at(program), 0));
      // A program that is not in the world gets no picks, yet the board count below is still
      // filled in.
      if (world.program_index(program)) {
        for (std::int64_t id : engine::ai_signing_choices(world, engine::build_class_index(world), program,
                                                          mine == led.end() ? none : mine->second, signees,
                                                          open, static_cast<std::uint32_t>(picture.wave)))
          recommended.push_back(id);
      }
      on_board = picture.preferences.size();
    }
    json::value standing = nullptr;
    // The standing stays null through the last pitching week.
    if (week > engine::kLastPitchingWeek)
      standing = serialize_class_standing(
          load_signing_wave_results(db, row.year, program, std::numeric_limits<std::int64_t>::max()));

    json::object out;
    out["week"] = week;
    out["wave"] = wave;
    out["coaches"] = std::move(coaches);
    out["scouts_used"] = scouts_used;
    out["scouts_max"] = scouts_max;
    out["coverage"] = scouting_coverage(db, program);
    // With a limit of 35, 28 returning and 4 signed, 3 slots are open; with 34 returning and 3
    // signed the difference is -2 and the floor gives 0. The subtraction is done in signed numbers
    // so that the floor can work.
    out["open_slots"] = static_cast<std::uint64_t>(std::max<std::int64_t>(limit - roster.returning - roster.signed_recruits, 0));
    out["recommended_signings"] = std::move(recommended);
    out["signed"] = roster.signed_recruits;
    out["on_board"] = on_board;
    out["class"] = std::move(standing);
    return out;
  });
}

}  // namespace

void add_recruiting_state_command(CommandTable& table) {
  table.add({"recruiting_state", true, CommandThread::Pool, recruiting_state});
}

}  // namespace hm::app
