// hire_coach, fire_coach and coach_market: the user's assistants and the free coaches.
#include <vector>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/budget_commands.hpp"
#include "app/budget/budget_guard.hpp"
#include "app/budget/budget_view.hpp"
#include "app/budget/coach_market.hpp"
#include "app/db/run_statement.hpp"
#include "app/lib/app_error.hpp"
#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "engine/finance/coach_salary.hpp"
#include "engine/top_four_average.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// The user's staff tops out at the head coach and five assistants.
constexpr std::int64_t kMostAssistantsBeforeHire = 4;

// The staff limit is tested first, so a full staff is reported even when the coach is also
// unavailable. The mean, the salary and the new program are settled here, and the final UPDATE
// decides whether the coach can be had.
json::value hire_coach(CommandCall& call) {
  const std::int64_t coach = call.args.i64("coachId");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const GameRow row = load_game_row(db);
    const std::int64_t program = budget_phase_program(row);

    SQLite::Statement count(db, "SELECT COUNT(*) FROM coaches WHERE program_id = ?1 AND role = 'assistant'");
    count.bind(1, program);
    count.executeStep();
    // The count is taken before the hire: four assistants still leave room for a fifth, while five
    // give 5 > 4 and are refused.
    if (column_i64(count, 0) > kMostAssistantsBeforeHire) throw AppError::fixed("your staff is full");

    SQLite::Statement mean(db, "SELECT (recruiting + scouting + development) / 3.0 FROM coaches WHERE id = ?1");
    mean.bind(1, coach);
    // The SQL divides by 3.0 to keep the fraction, so 50, 50 and 51 give 50.33 and not 50. An
    // unknown id yields no row and a salary of 0, which is not stored because the UPDATE below
    // then matches nothing.
    const std::int64_t salary = mean.executeStep() ? engine::coach_salary(mean.getColumn(0).getDouble(), false) : 0;

    SQLite::Statement hire(db,
                           "UPDATE coaches SET program_id = ?1, role = 'assistant', salary = ?2 "
                           "WHERE id = ?3 AND program_id IS NULL AND retired = 0");
    // Availability is tested in the UPDATE's own WHERE clause; no changed row means the coach is
    // unknown, employed or retired.
    if (run_statement(hire, program, salary, coach) == 0) throw AppError::fixed("that coach isn't available");
    return serialize_budget_view(build_budget_view(db, row));
  });
}

// The program in the WHERE clause limits the release to the user's own staff, and the role keeps
// his head coach out of reach.
json::value fire_coach(CommandCall& call) {
  const std::int64_t coach = call.args.i64("coachId");
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const GameRow row = load_game_row(db);
    const std::int64_t program = budget_phase_program(row);
    // He keeps his role and stored salary, and is on the market again at once.
    SQLite::Statement release(db,
                              "UPDATE coaches SET program_id = NULL WHERE id = ?1 AND program_id = ?2 "
                              "AND role = 'assistant'");
    if (run_statement(release, coach, program) == 0) throw AppError::fixed("that coach isn't one of your assistants");
    return serialize_budget_view(build_budget_view(db, row));
  });
}

json::value coach_market(CommandCall& call) {
  return with_open_save(call.session, [&](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    const GameRow row = load_game_row(db);
    std::vector<CoachRow> market = load_coach_market(db);
    if (row.user_program_id) {
      const std::array<std::int64_t, 1> params = {*row.user_program_id};
      std::vector<std::int32_t> ratings;
      for (const CoachRow& c : load_coaches_where(db, CoachFilter::program_staff, params)) {
        ratings.push_back(c.development);
      }
      const std::int32_t base = engine::top_four_average(ratings);
      // One extra slot is added after the base is taken and then overwritten for each free coach.
      // Each is thus measured alone against the present staff, not together with the coaches tried
      // before him.
      ratings.push_back(0);
      for (CoachRow& c : market) {
        ratings.back() = c.development;
        c.dev_change = engine::top_four_average(ratings) - base;
      }
    }
    return serialize_coach(market);
  });
}

}  // namespace

void add_staff_commands(CommandTable& table) {
  table.add({"hire_coach", true, CommandThread::Pool, hire_coach});
  table.add({"fire_coach", true, CommandThread::Pool, fire_coach});
  table.add({"coach_market", true, CommandThread::Pool, coach_market});
}

}  // namespace hm::app
