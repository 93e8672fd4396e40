// The yearly books on entering the budget phase: the free-coach pool, every program's
// income and costs, reserves and grant, and the other programs' spending.
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/budget/budget_steps.hpp"
#include "app/budget/facility_projects.hpp"
#include "app/budget/facility_rows.hpp"
#include "app/budget/insert_coach.hpp"
#include "app/budget/program_allocation.hpp"
#include "app/db/run_statement.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/rules_store.hpp"
#include "engine/finance/budget_plan.hpp"
#include "engine/finance/money.hpp"
#include "engine/finance/yearly_books.hpp"
#include "engine/panic.hpp"
#include "engine/rng.hpp"
#include "engine/world/coaching_staff.hpp"
#include "engine/world/program_distances.hpp"
#include "engine/world/world_data.hpp"

namespace hm::app {

namespace {

// The number of unretired coaches without a program that the pool is filled up to.
constexpr std::int64_t kFreePool = 150;

// The persona stays as text here and is parsed only for the programs whose budget is planned
// below.
struct BookProgram {
  std::int64_t id = 0;
  std::int64_t conference_id = 0;
  std::int64_t prestige = 0;
  double lat = 0.0;
  double lon = 0.0;
  std::string persona;
};

// One program's record of the year; a finish text that can't be parsed counts as none.
struct SeasonLine {
  std::uint32_t wins = 0;
  std::uint32_t losses = 0;
  engine::SeasonFinish finish = engine::SeasonFinish::none;
};

// Both flags can be set for one program, as it may be top seed in a regional and in a
// super-regional bracket of the same year.
struct Hosting {
  bool regional = false;
  bool super = false;
};

// Limits instead of wrapping: -3 becomes 0, and anything above 4,294,967,295 becomes that value.
std::uint32_t as_u32(std::int64_t v) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, UINT32_MAX)); }

// Draws per coach as generate_free_coach does, from one generator of the year.
void top_up_free_coaches(SQLite::Database& db, const GameRow& row) {
  SQLite::Statement count(db, "SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND retired = 0");
  count.executeStep();
  std::int64_t free = column_i64(count, 0);
  // The pool is only filled, never trimmed: with 140 free coaches ten are made, with 160 none.
  if (free >= kFreePool) return;
  const engine::WorldData& world = engine::shared_world_data();
  // Seeded from the save's seed, a tag and the year, so the same save and year start the same
  // sequence of draws, whatever other generators have drawn.
  engine::Rng rng(engine::seed_hash(static_cast<std::uint64_t>(row.seed), engine::tags::program_books, row.year));
  CoachInserter coaches(db);
  // These coaches debut in the following year and are not marked original. No hire terms are
  // passed, so they are stored with salary 0.
  for (; free < kFreePool; ++free) coaches.insert(std::nullopt, engine::generate_free_coach(world, rng), row.year + 1, false);
}

// The id order here is also the order in which the books are closed and the other programs spend.
std::vector<BookProgram> load_programs(SQLite::Database& db) {
  SQLite::Statement q(db, "SELECT id, conference_id, prestige, lat, lon, persona FROM programs ORDER BY id");
  std::vector<BookProgram> out;
  while (q.executeStep()) {
    out.push_back({column_i64(q, 0), column_i64(q, 1), column_i64(q, 2), q.getColumn(3).getDouble(),
                   q.getColumn(4).getDouble(), column_text(q, 5)});
  }
  return out;
}

// A program without a row for the year is missing from the map, and the caller then leaves its
// record at the input's defaults.
std::unordered_map<std::int64_t, SeasonLine> load_season_results_map(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement q(db, "SELECT program_id, w, l, finish FROM seasons WHERE year = ?1");
  q.bind(1, year);
  std::unordered_map<std::int64_t, SeasonLine> out;
  while (q.executeStep()) {
    out[column_i64(q, 0)] = {as_u32(column_i64(q, 1)), as_u32(column_i64(q, 2)),
                             engine::parse_finish(column_text(q, 3)).value_or(engine::SeasonFinish::none)};
  }
  return out;
}

std::unordered_map<std::int64_t, std::uint32_t> load_home_game_counts(SQLite::Database& db, std::int64_t year) {
  // Only games with a home score are counted. A program without such a game gets no group and so
  // no entry, which the caller reads as 0.
  SQLite::Statement q(db, "SELECT home_id, COUNT(*) FROM games WHERE year = ?1 AND home_runs IS NOT NULL GROUP BY home_id");
  q.bind(1, year);
  std::unordered_map<std::int64_t, std::uint32_t> out;
  while (q.executeStep()) out[column_i64(q, 0)] = as_u32(column_i64(q, 1));
  return out;
}

// The top seeds, who host, of the year's regional and super-regional brackets.
std::unordered_map<std::int64_t, Hosting> load_postseason_hosts(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement q(db,
                      "SELECT t.program_id, b.stage FROM bracket_teams t JOIN brackets b ON b.id = t.bracket_id "
                      "WHERE b.year = ?1 AND t.seed = 1 AND b.stage IN ('regional', 'super')");
  q.bind(1, year);
  std::unordered_map<std::int64_t, Hosting> out;
  while (q.executeStep()) {
    // The first row of a program creates its entry with both flags off; a second row adds to the
    // same entry.
    Hosting& h = out[column_i64(q, 0)];
    if (column_text(q, 1) == "regional") {
      h.regional = true;
    } else {
      // The query lets only two stages through, so this branch can only be 'super'.
      h.super = true;
    }
  }
  return out;
}

// Per program, the statements the books run for it, prepared once.
class ProgramQueries {
 public:
  explicit ProgramQueries(SQLite::Database& db)
      : gifts_(db, "SELECT id, capacity, enthusiasm FROM boosters WHERE program_id = ?1"),
        pay_gift_(db, "UPDATE boosters SET prior_gift = last_gift, last_gift = ?1 WHERE id = ?2"),
        payroll_(db, "SELECT COALESCE(SUM(salary), 0) FROM coaches WHERE program_id = ?1"),
        scholarships_(db,
                      "SELECT COUNT(*) FROM players WHERE program_id = ?1 AND status = 'rostered' AND hs_class < ?2"),
        exit_fees_(db, "SELECT year, exit_fee FROM conference_invites WHERE program_id = ?1 AND status = 'accepted'"),
        money_(db, "SELECT university_grant, reserves FROM programs WHERE id = ?1"),
        insert_(db,
                "INSERT INTO budgets (program_id, year, conference, tickets, postseason, boosters, donors, camps, "
                "university, salaries, scholarships, upkeep, travel, operations, home_games, demand, fans, "
                "ticket_price, exit_fee) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
                "?16, ?17, ?18, ?19)"),
        move_(db, "UPDATE programs SET reserves = reserves + ?1, university_grant = ?2 WHERE id = ?3") {}

  // Pays every booster his gift of the year; returns their sum.
  std::int64_t pay_booster_gifts(std::int64_t program) {
    // The gifts are collected before any is paid, so the boosters table is not updated while a
    // query is still reading it.
    std::vector<std::pair<std::int64_t, std::int64_t>> gifts;
    gifts_.reset();
    gifts_.bind(1, program);
    while (gifts_.executeStep()) {
      gifts.emplace_back(column_i64(gifts_, 0), engine::booster_yearly_gift(column_i64(gifts_, 1), column_i64(gifts_, 2)));
    }
    std::int64_t sum = 0;
    for (const auto& [booster, gift] : gifts) {
      // SQL evaluates the right-hand sides against the old row, so prior_gift receives last year's
      // gift before last_gift is replaced. A second call in the same year would push this year's
      // gift into prior_gift.
      run_statement(pay_gift_, gift, booster);
      sum += gift;
    }
    return sum;
  }

  // COALESCE turns the NULL sum of a program without coaches into 0.
  std::int64_t coach_payroll(std::int64_t program) { return scalar(payroll_, program); }

  // Counts rostered players whose hs_class lies before the given year; with 2030, a class of 2029
  // counts and a class of 2030 does not.
  std::int64_t count_scholarship_players(std::int64_t program, std::int64_t year) {
    scholarships_.reset();
    scholarships_.bind(1, program);
    scholarships_.bind(2, year);
    scholarships_.executeStep();
    return column_i64(scholarships_, 0);
  }

  // A fee is paid in five equal instalments, from the year of the move on.
  std::int64_t accepted_invite_exit_fees(std::int64_t program, std::int64_t year) {
    exit_fees_.reset();
    exit_fees_.bind(1, program);
    std::int64_t sum = 0;
    while (exit_fees_.executeStep()) {
      const std::int64_t since = year - column_i64(exit_fees_, 0);
      // A move in 2030 is charged from 2030 to 2034, when since runs from 0 to 4. The division
      // drops the remainder of each fee: 1,003 costs 200 a year and 1,000 in total.
      if (since >= 0 && since <= 4) sum += column_i64(exit_fees_, 1) / 5;
    }
    return sum;
  }

  // The grant is empty while its column is NULL, which is kept apart from a grant of 0. A missing
  // program throws.
  std::pair<std::optional<std::int64_t>, std::int64_t> load_grant_and_reserves(std::int64_t program) {
    money_.reset();
    money_.bind(1, program);
    if (!money_.executeStep()) throw SQLite::Exception(kNoRowsText);
    return {column_optional_i64(money_, 0), column_i64(money_, 1)};
  }

  // The values must follow the column order of the INSERT, as they are bound by position. Demand
  // and fans are stored rounded, and the ticket price in hundredths: 12.5 becomes 1250.
  // Development and recruiting are not set here; the allocation fills them in later.
  void write_books(std::int64_t program, std::int64_t year, const engine::ProgramBooks& b) {
    run_statement(insert_, program, year, b.conference, b.tickets, b.postseason, b.boosters, b.donors, b.camps,
                  b.university, b.salaries, b.scholarships, b.upkeep, b.travel, b.operations,
                  static_cast<std::int64_t>(b.gate.home_games), engine::round_money(b.gate.demand),
                  engine::round_money(b.gate.fans), engine::round_money(b.gate.ticket_price * 100.0), b.exit_fee);
    // Reserves move by a difference, so running this twice would count the year twice. The grant
    // stored here is the one load_grant_and_reserves returns the next time books are opened.
    run_statement(move_, b.reserves_change, b.next_grant, program);
  }

 private:
  // Runs a query that takes one program id and returns one integer; the reset lets the same
  // statement serve the next program.
  static std::int64_t scalar(SQLite::Statement& q, std::int64_t program) {
    q.reset();
    q.bind(1, program);
    if (!q.executeStep()) throw SQLite::Exception(kNoRowsText);
    return column_i64(q, 0);
  }

  SQLite::Statement gifts_, pay_gift_, payroll_, scholarships_, exit_fees_, money_, insert_, move_;
};

}  // namespace

// Fills the coach pool, gathers the year's data for all programs into maps, then handles one
// program at a time: collect the input, close and store the books, and, unless it is the user's
// program, plan and book its spending. The maps spare a separate query per program for results,
// home games, hosts and facilities.
void open_program_books(SQLite::Database& db, const GameRow& row) {
  top_up_free_coaches(db, row);

  const std::vector<BookProgram> programs = load_programs(db);
  if (programs.empty()) return;
  std::unordered_map<std::int64_t, std::pair<std::int64_t, std::int64_t>> conference_totals;  // prestige sum, size
  std::unordered_map<std::int64_t, std::vector<engine::ProgramLocation>> conference_sites;
  // This pass has to finish before the first books are closed, since each program's input needs
  // the prestige sum, size and sites of its whole conference.
  for (const BookProgram& p : programs) {
    auto& totals = conference_totals[p.conference_id];
    totals.first += p.prestige;
    ++totals.second;
    conference_sites[p.conference_id].push_back({p.id, p.lat, p.lon});
  }
  const auto seasons = load_season_results_map(db, row.year);
  const auto home_games = load_home_game_counts(db, row.year);
  const auto hosts = load_postseason_hosts(db, row.year);
  const auto facilities = load_facility_levels(db, row.year);
  const bool promotion = load_rules(db).promotion != 0;

  ProgramQueries queries(db);
  AllocationWriter allocations(db);
  ProjectStarter projects(db);
  // Lives outside the loop because rows below is a reference and needs something lasting to refer
  // to when a program has no facilities.
  const std::vector<engine::FacilityRow> no_facilities;
  for (const BookProgram& p : programs) {
    const auto totals = conference_totals.find(p.conference_id);
    HM_ASSERT(totals != conference_totals.end(), "every program's conference has totals");
    const auto season = seasons.find(p.id);
    const auto home = home_games.find(p.id);
    const auto host = hosts.find(p.id);
    const auto own = facilities.find(p.id);
    const std::vector<engine::FacilityRow>& rows = own == facilities.end() ? no_facilities : own->second;

    engine::BooksInput in;
    in.prestige = p.prestige;
    if (season != seasons.end()) {
      in.wins = season->second.wins;
      in.losses = season->second.losses;
      in.finish = season->second.finish;
    }
    in.home_games = home == home_games.end() ? 0 : home->second;
    in.hosted_regional = host != hosts.end() && host->second.regional;
    in.hosted_super = host != hosts.end() && host->second.super;
    in.conference_prestige_sum = totals->second.first;
    in.conference_size = totals->second.second;
    // This call also writes: it records the gifts on the boosters while adding them up.
    in.booster_gifts = queries.pay_booster_gifts(p.id);
    in.payroll = queries.coach_payroll(p.id);
    in.scholarship_players = queries.count_scholarship_players(p.id, row.year);
    in.facilities = rows;
    in.promotion = promotion;
    // The list of sites holds every program of the conference, this one included.
    in.conference_travel = engine::program_distances({p.id, p.lat, p.lon}, conference_sites[p.conference_id]);
    in.exit_fee = queries.accepted_invite_exit_fees(p.id, row.year);
    // These are the reserves before this year's result, because write_books has not run yet.
    std::tie(in.grant, in.reserves) = queries.load_grant_and_reserves(p.id);

    const engine::ProgramBooks books = engine::close_program_books(in);
    // Must come before the allocation below, which needs the budget row to exist and checks its
    // amounts against the reserves already moved here.
    queries.write_books(p.id, row.year, books);

    // The user's program gets its books but no automatic allocation or project.
    if (row.user_program_id == p.id) continue;
    const std::vector<engine::FacilityKind> busy = projects.open_kinds(p.id);
    // The plan is given the reserves as they now stand in the database: 500,000 before the books
    // and a change of 40,000 make 540,000.
    const engine::BudgetPlan plan =
        engine::plan_program_budget(engine::parse_persona(p.persona), books.reserves_change,
                                    in.reserves + books.reserves_change, books.gate.demand, rows, busy);
    // Throws when the two amounts together exceed the reserves, so a plan has to stay within the
    // figure it was given.
    allocations.set(p.id, row.year, plan.development, plan.recruiting);
    if (plan.project != engine::ProjectChoice::none) {
      // The last argument is true for a renovation and false for any other project.
      projects.start(p.id, row.year, plan.kind, plan.project == engine::ProjectChoice::renovation);
    }
  }
}

}  // namespace hm::app
