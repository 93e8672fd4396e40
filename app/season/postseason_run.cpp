/*
 * Moves a year's brackets on from the scores stored in games. A pass gives open brackets their
 * next games or a champion, then opens conference finals or the next national stage; passes repeat
 * until one changes nothing. start_postseason writes the conference tournaments and runs the first
 * passes, while PostseasonAdvance keeps its statements, the brackets read and the set of waiting
 * brackets from one run to the next. The code here opens no transaction, so the caller's decides
 * what an error undoes.
 */
#include "app/season/postseason_run.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/rules_store.hpp"
#include "app/games/season_results.hpp"
#include "app/standings/results.hpp"
#include "engine/panic.hpp"
#include "engine/postseason/bracket_advance.hpp"
#include "engine/postseason/bracket_numbers.hpp"
#include "engine/postseason/hosting_standard.hpp"
#include "engine/postseason/national_stage_plans.hpp"
#include "engine/postseason/pairings.hpp"
#include "engine/postseason/postseason_steps.hpp"
#include "engine/postseason/tournament_size.hpp"
#include "engine/rpi.hpp"

namespace hm::app {

namespace {

using engine::BracketFormat;
using engine::BracketStage;

constexpr const char* kLastDaySql = "SELECT MAX(day) FROM games WHERE year = ?1";

// MAX over no rows still gives one row, holding NULL, so a year without games reads as day 0. The
// closing reset leaves no read open on a statement that is kept for later calls.
std::int32_t read_last_day(SQLite::Statement& st, std::int64_t year) {
  st.reset();
  st.bind(1, year);
  st.executeStep();
  const std::int32_t day = season_columns::optional_i32(st, 0).value_or(0);
  st.reset();
  return day;
}

// The engine's planning steps see `state` alone; the id, format and first day stay beside it for
// the statements and for dating the bracket's games.
struct StoredBracket {
  std::int64_t id = 0;
  engine::BracketState state;
  BracketFormat format = BracketFormat::single;
  std::int32_t first_day = 0;
};

// The parser gives a stage's depth, which is also its value in BracketStage, hence the plain cast
// once the text is known to name a stage.
BracketStage stored_stage(const std::string& text) {
  const std::uint8_t depth = engine::parse_bracket_stage(text);
  HM_ASSERT(depth != engine::kNoStageDepth, "a bracket of no stage: " + text);
  return static_cast<BracketStage>(depth);
}

BracketFormat stored_format(const std::string& text) {
  const std::optional<BracketFormat> f = engine::parse_bracket_format_text(text);
  HM_ASSERT(f.has_value(), "a bracket of no format: " + text);
  return *f;
}

// The statements of one call, prepared once and reused for every bracket and pass.
class Postseason {
 public:
  // The rules are read once here, so a change to them while this object lives is not seen.
  Postseason(SQLite::Database& db, std::int64_t year)
      : db_(db),
        year_(year),
        rules_(load_rules(db)),
        brackets_(db,
                  "SELECT id, stage, number, format, first_day, champion_id FROM brackets "
                  "WHERE year = ?1 ORDER BY id"),
        seeds_(db, "SELECT program_id FROM bracket_teams WHERE bracket_id = ?1 ORDER BY seed"),
        games_(db,
               "SELECT slot, home_id, away_id, home_runs, away_runs FROM games "
               "WHERE bracket_id = ?1"),
        insert_game_(db,
                     "INSERT INTO games (year, day, stage, bracket_id, slot, home_id, away_id) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
        set_champion_(db, "UPDATE brackets SET champion_id = ?1 WHERE id = ?2"),
        facilities_(db, "SELECT kind, level, opened_year FROM facilities WHERE program_id = ?1"),
        last_day_(db, kLastDaySql),
        members_(db, "SELECT EXISTS (SELECT 1 FROM programs WHERE conference_id = ?1)"),
        game_bracket_(db, "SELECT bracket_id FROM games WHERE id = ?1"),
        writer_(db) {}

  const Rules& rules() const { return rules_; }

  // A bracket with its seeds, kept in the brackets as read.
  void insert_bracket(std::string_view stage, std::int64_t number, BracketFormat format, std::int32_t first_day,
                      const std::vector<std::int64_t>& seeds) {
    const std::int64_t id = writer_.insert(year_, stage, number, format, first_day, seeds);
    // Before the first load there is no list to keep up: that load will find the row in the table.
    if (!read_) return;
    // Appending keeps the list in ascending id, which the binary search in advance depends on.
    HM_ASSERT(read_->empty() || read_->back().id < id, "a new bracket's id is the highest");
    StoredBracket b;
    b.id = id;
    b.state.stage = stored_stage(std::string(stage));
    b.state.number = number;
    b.format = format;
    b.first_day = first_day;
    read_->push_back(std::move(b));
  }

  // Asked of the table each time, because the games that advance inserts can move the year's last
  // day.
  std::int32_t last_scheduled_day() { return read_last_day(last_day_, year_); }

  // Whether the conference has programs.
  bool has_members(std::int64_t conference) {
    members_.reset();
    members_.bind(1, conference);
    members_.executeStep();
    const bool any = column_i64(members_, 0) != 0;
    members_.reset();
    return any;
  }

  // The bracket of a game, if any.
  std::optional<std::int64_t> bracket_of(std::int64_t game) {
    // A game that is not stored and a game outside any bracket, whose bracket_id is NULL, both
    // come back empty.
    game_bracket_.reset();
    game_bracket_.bind(1, game);
    std::optional<std::int64_t> out;
    if (game_bracket_.executeStep()) out = column_optional_i64(game_bracket_, 0);
    game_bracket_.reset();
    return out;
  }

  // The year's brackets in id order: read once, then kept as this object writes them,
  // the only writer of brackets while it lives.
  std::vector<StoredBracket> load_brackets() {
    // Callers get a copy, so a pass can walk it while advance and insert_bracket change the kept
    // list. The copy does not follow those changes: load again to see them.
    if (!read_) read_ = read_brackets();
    return *read_;
  }

  std::vector<StoredBracket> read_brackets() {
    brackets_.reset();
    brackets_.bind(1, year_);
    std::vector<StoredBracket> out;
    while (brackets_.executeStep()) {
      StoredBracket b;
      b.id = column_i64(brackets_, 0);
      b.state.stage = stored_stage(column_text(brackets_, 1));
      b.state.number = column_i64(brackets_, 2);
      b.format = stored_format(column_text(brackets_, 3));
      b.first_day = season_columns::i32(brackets_, 4);
      b.state.champion_id = column_optional_i64(brackets_, 5);
      out.push_back(std::move(b));
    }
    return out;
  }

  // Whether anything changed.
  bool advance(const StoredBracket& b) {
    // The engine decides from the seeds and the games stored so far, and this method writes down
    // its answer. Nothing is written when the bracket has to wait.
    const std::vector<std::int64_t> seeds = read_seeds(b.id);
    const std::vector<engine::BracketGame> games = read_games(b.id);
    const engine::BracketOutcome outcome = engine::bracket_advance(b.format, seeds, games);
    switch (outcome.kind) {
      case engine::BracketOutcome::Kind::wait: return false;
      case engine::BracketOutcome::Kind::games:
        for (const engine::NextGame& g : outcome.games) insert_game(b, g);
        return true;
      case engine::BracketOutcome::Kind::champion:
        set_champion_.bind(1, outcome.champion);
        set_champion_.bind(2, b.id);
        set_champion_.exec();
        set_champion_.reset();
        // The kept list must follow the table: left without its champion here, the bracket would
        // still look open to the planning that follows in the same pass.
        if (read_) {
          const auto at = std::lower_bound(read_->begin(), read_->end(), b.id,
                                           [](const StoredBracket& s, std::int64_t id) { return s.id < id; });
          HM_ASSERT(at != read_->end() && at->id == b.id, "a bracket advanced is one read");
          at->state.champion_id = outcome.champion;
        }
        return true;
    }
    return false;
  }

  // A program without a stadium or field row is judged on the defaults of HostFacilities. The
  // field's age counts from its opening year: one opened in 2024 is 6 in 2030.
  bool may_host(std::int64_t program, engine::NationalStage stage) {
    engine::HostFacilities f;
    facilities_.reset();
    facilities_.bind(1, program);
    while (facilities_.executeStep()) {
      const std::string kind = column_text(facilities_, 0);
      const std::int32_t level = season_columns::i32(facilities_, 1);
      if (kind == "stadium") f.stadium_level = level;
      if (kind == "field") {
        f.field_level = level;
        f.field_age = static_cast<std::int32_t>(year_ - column_i64(facilities_, 2));
      }
    }
    return engine::meets_hosting_standard(stage, f);
  }

  // The engine splits the programs into brackets and gets may_host as a callback tied to this
  // stage, so that facilities are looked up through this object's statement. Brackets are numbered
  // from 1 in the order of the plans, and they share one first day.
  void open_national_stage(engine::NationalStage stage, const std::vector<std::int64_t>& programs,
                           std::int32_t first_day, bool hosting) {
    const std::vector<engine::BracketPlan> plans = engine::national_stage_plans(
        stage, programs, hosting, [&](std::int64_t p) { return may_host(p, stage); });
    for (std::size_t i = 0; i < plans.size(); ++i) {
      insert_bracket(engine::national_stage_text(stage), static_cast<std::int64_t>(i + 1), plans[i].format,
                     first_day, plans[i].seeds);
    }
  }

 private:
  // The order is the meaning: the first id is seed 1, the second seed 2.
  std::vector<std::int64_t> read_seeds(std::int64_t bracket) {
    seeds_.reset();
    seeds_.bind(1, bracket);
    std::vector<std::int64_t> ids;
    while (seeds_.executeStep()) ids.push_back(column_i64(seeds_, 0));
    return ids;
  }

  // Rows come in no set order; the slot tells the engine which game of the bracket each one is.
  std::vector<engine::BracketGame> read_games(std::int64_t bracket) {
    games_.reset();
    games_.bind(1, bracket);
    std::vector<engine::BracketGame> out;
    while (games_.executeStep()) {
      engine::BracketGame g;
      const std::int64_t slot = column_i64(games_, 0);
      // Checked before the cast to eight bits, which would turn a slot of 256 into 0.
      HM_ASSERT(slot >= 0 && slot <= 255, "a bracket game slot out of range");
      g.slot = static_cast<std::uint8_t>(slot);
      const std::int64_t home = column_i64(games_, 1);
      const std::int64_t away = column_i64(games_, 2);
      const std::optional<std::int64_t> home_runs = column_optional_i64(games_, 3);
      const std::optional<std::int64_t> away_runs = column_optional_i64(games_, 4);
      // A game without both scores is still passed on, with winner and loser left as they were, so
      // the engine knows that its slot is taken but not decided.
      if (home_runs && away_runs) {
        const bool home_won = *home_runs > *away_runs;
        g.winner = home_won ? home : away;
        g.loser = home_won ? away : home;
      }
      out.push_back(g);
    }
    return out;
  }

  // The engine counts days from the bracket's start: with a first day of 120, an offset of 2 puts
  // the game on day 122. No runs are given, which is what marks the game as unplayed when
  // read_games meets it.
  void insert_game(const StoredBracket& b, const engine::NextGame& g) {
    insert_game_.bind(1, year_);
    insert_game_.bind(2, b.first_day + static_cast<std::int32_t>(g.day_offset));
    insert_game_.bind(3, std::string(engine::bracket_stage_text(b.state.stage)));
    insert_game_.bind(4, b.id);
    insert_game_.bind(5, static_cast<std::int32_t>(g.slot));
    insert_game_.bind(6, g.home);
    insert_game_.bind(7, g.away);
    insert_game_.exec();
    insert_game_.reset();
  }

  SQLite::Database& db_;
  std::int64_t year_;
  const Rules rules_;
  SQLite::Statement brackets_, seeds_, games_, insert_game_, set_champion_, facilities_, last_day_, members_,
      game_bracket_;
  BracketWriter writer_;
  // Empty until the first load, which is not the same as holding an empty list: that means the
  // year has been read and had no brackets. From then on a write to brackets must be made here
  // too.
  std::optional<std::vector<StoredBracket>> read_;
};

std::vector<engine::BracketState> states_of(const std::vector<StoredBracket>& brackets) {
  std::vector<engine::BracketState> out;
  out.reserve(brackets.size());
  for (const StoredBracket& b : brackets) out.push_back(b.state);
  return out;
}

// Whether a conference still plays for its champion: one of its brackets is open and it
// has programs, so the national field cannot be built yet (every conference must have
// crowned its champion first). Known from the brackets alone, before the season's results
// and standings are loaded for a field that would not be built.
bool conference_champion_pending(Postseason& ps, const std::vector<engine::BracketState>& states) {
  for (const engine::BracketState& b : states) {
    if (b.stage != BracketStage::conference || b.champion_id) continue;
    // The bracket's number carries its conference. An open bracket of a conference without
    // programs does not hold up the national field.
    if (ps.has_members(engine::bracket_conference(b.number))) return true;
  }
  return false;
}

// One pass; whether it changed or created anything. `waiting` holds the brackets that waited
// in an earlier pass over the same scores, or were given games in one: only a bracket's own
// advance adds to its games, so they wait again and are not read (a bracket with a game
// unplayed waits, and games are only ever added unplayed).
bool postseason_pass(SQLite::Database& db, Postseason& ps, std::int64_t year,
                     std::unordered_set<std::int64_t>& waiting) {
  const Rules& rules = ps.rules();
  bool changed = false;
  for (const StoredBracket& b : ps.load_brackets()) {
    if (b.state.champion_id || waiting.contains(b.id)) continue;
    if (ps.advance(b)) changed = true;
    // Crowned, it is passed over from now on; given games, it waits for them.
    waiting.insert(b.id);
  }

  // Loaded again because the loop above may have crowned champions, which its own copy does not
  // show. The last day likewise counts the games just inserted.
  const std::vector<engine::BracketState> states = states_of(ps.load_brackets());
  const std::int32_t last_day = ps.last_scheduled_day();

  const std::vector<engine::ConferenceFinalPlan> finals = engine::conference_finals_due(states);
  for (const engine::ConferenceFinalPlan& f : finals) {
    ps.insert_bracket(engine::bracket_stage_text(BracketStage::conference), f.number, f.plan.format,
                      last_day + engine::kConferenceFinalGap, f.plan.seeds);
  }
  // The new finals have no games yet. Ending the pass here lets the next one insert them, so that
  // national play is dated from a last day that includes them.
  if (!finals.empty()) return true;

  const std::int32_t national_day = last_day + engine::kNationalBracketGap;
  const engine::NationalStep step = engine::next_national_step(rules.field, states);
  switch (step.kind) {
    case engine::NationalStep::Kind::nothing: break;
    case engine::NationalStep::Kind::build_field: {
      // Leaving the switch returns `changed`, so a pass that did crown a champion or add games is
      // still followed by another.
      if (conference_champion_pending(ps, states)) break;
      const SeasonResults results = load_season_results(db, year);
      // The same ratings serve twice: for the conference standings and for choosing the field.
      const engine::RpiMap rpi = engine::rpi_map(results.games);
      const std::vector<engine::ConferenceStanding> conferences =
          conference_members_by_standing(db, results.records, rpi);
      const std::optional<std::vector<std::int64_t>> field = engine::build_national_field(
          conferences, states, rpi, rules.automatic_bids, rules.field);
      // The engine may give no field; nothing is written then, and a later pass asks again.
      if (!field) break;
      ps.open_national_stage(step.stage, *field, national_day, rules.hosting_standards);
      // True because the new brackets are still without games, which the next pass gives them.
      return true;
    }
    case engine::NationalStep::Kind::open_stage:
      ps.open_national_stage(step.stage, step.programs, national_day, rules.hosting_standards);
      return true;
    case engine::NationalStep::Kind::final:
      // One bracket under a fixed number, played as a series between the programs the engine
      // names.
      ps.insert_bracket(engine::bracket_stage_text(BracketStage::final), engine::kNationalFinalNumber,
                        BracketFormat::series, national_day, step.programs);
      return true;
  }
  return changed;
}

}  // namespace

// For callers without a Postseason object, at the price of preparing the statement on each call.
std::int32_t last_scheduled_day(SQLite::Database& db, std::int64_t year) {
  SQLite::Statement st(db, kLastDaySql);
  return read_last_day(st, year);
}

// Holds both inserts prepared, so a caller with many brackets keeps one writer for them all.
BracketWriter::BracketWriter(SQLite::Database& db)
    : db_(db),
      bracket_(db, "INSERT INTO brackets (year, stage, number, format, first_day) VALUES (?1, ?2, ?3, ?4, ?5)"),
      team_(db, "INSERT INTO bracket_teams (bracket_id, seed, program_id) VALUES (?1, ?2, ?3)") {}

std::int64_t BracketWriter::insert(std::int64_t year, std::string_view stage, std::int64_t number,
                                   BracketFormat format, std::int32_t first_day,
                                   const std::vector<std::int64_t>& seeds) {
  bracket_.bind(1, year);
  bracket_.bind(2, std::string(stage));
  bracket_.bind(3, number);
  bracket_.bind(4, std::string(engine::bracket_format_text(format)));
  bracket_.bind(5, first_day);
  bracket_.exec();
  bracket_.reset();
  // Taken before the teams are inserted, since a later insert can replace the connection's last
  // row id.
  const std::int64_t id = db_.getLastInsertRowid();
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    team_.bind(1, id);
    // Seeds are stored from 1 in list order: {40, 7} makes program 40 seed 1 and program 7 seed 2.
    // read_seeds sorts by this column to get the same list back.
    team_.bind(2, static_cast<std::int64_t>(i + 1));
    team_.bind(3, seeds[i]);
    team_.exec();
    team_.reset();
  }
  return id;
}

// Prepares both statements for a single bracket; a loop should hold a BracketWriter instead.
std::int64_t insert_bracket(SQLite::Database& db, std::int64_t year, std::string_view stage,
                            std::int64_t number, BracketFormat format, std::int32_t first_day,
                            const std::vector<std::int64_t>& seeds) {
  return BracketWriter(db).insert(year, stage, number, format, first_day, seeds);
}

// The season's results give the ratings, both give each conference's standing, and the members in
// that order are dealt into pods, with one double-elimination bracket for each pod.
void start_postseason(SQLite::Database& db, std::int64_t year) {
  const Rules rules = load_rules(db);
  const SeasonResults results = load_season_results(db, year);
  const engine::RpiMap rpi = engine::rpi_map(results.games);
  BracketWriter writer(db);
  for (const engine::ConferenceStanding& c :
       conference_members_by_standing(db, results.records, rpi)) {
    const engine::TournamentSize size =
        engine::tournament_size(rules.conference_tournaments, c.members.size());
    const auto pods = engine::conference_tournament_pods(size, c.members);
    for (std::size_t i = 0; i < pods.size(); ++i) {
      // The pod's index is part of the number, so a conference's pods get different numbers from
      // which the conference can still be told.
      writer.insert(year, engine::bracket_stage_text(BracketStage::conference),
                    engine::conference_bracket_number(c.conference_id,
                                                      static_cast<std::int64_t>(engine::kFirstPodRole + i)),
                    BracketFormat::double_elim, engine::kConferenceTournamentFirstDay, pods[i]);
    }
  }
  // The game row must already be in the postseason phase, as it is when advance_phase gets here:
  // with any other phase PostseasonAdvance does nothing, and the new brackets would be left
  // without games.
  advance_postseason(db, load_game_row(db));
}

struct PostseasonAdvance::State {
  State(SQLite::Database& db, std::int64_t year) : postseason(db, year) {}
  Postseason postseason;
  // The brackets that waited at the last advance.
  std::unordered_set<std::int64_t> waiting;
};

// Outside the postseason no state is made, so no statements are prepared and both runs return at
// once.
PostseasonAdvance::PostseasonAdvance(SQLite::Database& db, const GameRow& row) : db_(db), year_(row.year) {
  if (row.phase == engine::Phase::postseason) state_ = std::make_unique<State>(db, row.year);
}

// Defined here, where State is complete, because destroying the pointer to it needs the whole
// type.
PostseasonAdvance::~PostseasonAdvance() = default;

void PostseasonAdvance::run() {
  if (!state_) return;
  // Forgets what waited before, so each bracket without a champion is read again whatever scores
  // have come in since.
  state_->waiting.clear();
  while (postseason_pass(db_, state_->postseason, year_, state_->waiting)) {
  }
}

// Frees just the brackets of the games given, so a day's scores cost reads for the brackets they
// touch. `scored` must therefore name each bracket game scored since the last run: a bracket left
// out stays in the waiting set and is passed over. On a first call the set is empty and the open
// brackets are all read.
void PostseasonAdvance::run_after(const std::vector<DayGame>& scored) {
  if (!state_) return;
  for (const DayGame& g : scored) {
    if (const std::optional<std::int64_t> bracket = state_->postseason.bracket_of(g.id)) {
      state_->waiting.erase(*bracket);
    }
  }
  while (postseason_pass(db_, state_->postseason, year_, state_->waiting)) {
  }
}

// A single run with nothing kept: the statements and the brackets read go with the temporary
// object.
void advance_postseason(SQLite::Database& db, const GameRow& row) { PostseasonAdvance(db, row).run(); }

}  // namespace hm::app
