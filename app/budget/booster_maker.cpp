/*
 * Adds rows to the boosters table in two ways: a booster made from random draws, or a former
 * player built from his stored record. Both generate and add_alumni gather their values and hand
 * them to insert, which binds and runs the one INSERT. The constructor prepares the five
 * statements once, and the methods reuse them, resetting each before it is bound again. The values
 * come from the caller's generator, so the order of the draws is part of the result. The two free
 * functions at the end wrap a short-lived BoosterMaker for a single booster.
 */
#include "app/budget/booster_maker.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/app_error.hpp"
#include "app/save/columns.hpp"
#include "engine/finance/booster_model.hpp"
#include "engine/position.hpp"
#include "engine/rng.hpp"

namespace hm::app {

namespace {

constexpr int kNameRedraws = 8;
constexpr std::int32_t kLowEnthusiasm = 40;
constexpr std::int32_t kHighEnthusiasm = 80;
constexpr std::int32_t kLowAlumniEnthusiasm = 60;
constexpr std::int32_t kHighAlumniEnthusiasm = 90;

std::unique_ptr<SQLite::Statement> prepare(SQLite::Database& db, const char* sql) {
  return std::make_unique<SQLite::Statement>(db, sql);
}

}  // namespace

// The statements belong to this connection, so the database must stay open for as long as the
// object lives.
BoosterMaker::BoosterMaker(SQLite::Database& db)
    : current_(prepare(db, "SELECT last_name, background FROM boosters WHERE program_id = ?1")),
      insert_(prepare(db,
                      "INSERT INTO boosters (program_id, first_name, last_name, background, capacity, enthusiasm, "
                      "wish, joined_year, player_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")),
      player_(prepare(db, "SELECT first_name, last_name, position FROM players WHERE id = ?1")),
      seasons_(prepare(db, "SELECT MIN(year), MAX(year) FROM player_seasons WHERE player_id = ?1 AND program_id = ?2")),
      awards_(prepare(db,
                      "SELECT a.kind, a.conference_id IS NULL, a.team, COALESCE(c.abbrev, ''), a.year "
                      "FROM awards a LEFT JOIN conferences c ON c.id = a.conference_id "
                      "WHERE a.player_id = ?1 AND a.program_id = ?2 ORDER BY a.rowid")) {}

// Defined here because the header only declares SQLite::Statement, and unique_ptr needs the
// complete type to delete it.
BoosterMaker::~BoosterMaker() = default;

void BoosterMaker::generate(const engine::WorldData& world, std::int64_t program_id, std::int64_t prestige,
                            std::string_view state, std::span<const engine::FacilityLevel> facilities,
                            std::int64_t joined_year, engine::Rng& rng) {
  std::vector<std::string> last_names;
  std::vector<std::string> backgrounds;
  SQLite::Statement& current = *current_;
  // SQLite refuses to bind a statement that has been stepped and not reset, and an earlier call
  // leaves this one stepped to its end.
  current.reset();
  current.bind(1, program_id);
  while (current.executeStep()) {
    last_names.push_back(column_text(current, 0));
    backgrounds.push_back(column_text(current, 1));
  }
  auto taken = [](const std::vector<std::string>& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
  };

  std::string_view first = engine::draw_cumulative(world.coach_first_names, rng);
  std::string_view last = engine::draw_cumulative(world.last_names, rng);
  // Only the last name decides whether to redraw, but both names are replaced together. With the
  // first draw that makes at most nine pairs; the ninth is kept even if its last name is taken, so
  // the loop ends for a crowded program too.
  for (int redraw = 0; redraw < kNameRedraws && taken(last_names, last); ++redraw) {
    first = engine::draw_cumulative(world.coach_first_names, rng);
    last = engine::draw_cumulative(world.last_names, rng);
  }

  std::vector<std::string> lines;
  lines.reserve(engine::kBackgroundCount);
  for (std::string_view line : engine::kBoosterBackgrounds) {
    // The line is finished with the state before it is compared, because the table stores the
    // finished text and a raw line could miss its match.
    std::string text = engine::background_line(line, state);
    if (!taken(backgrounds, text)) lines.push_back(std::move(text));
  }
  // When each line is already in use, the whole list is offered again: a repeated background is
  // accepted so that the pick below does not face an empty list.
  if (lines.empty()) {
    for (std::string_view line : engine::kBoosterBackgrounds) lines.push_back(engine::background_line(line, state));
  }
  const std::string background = lines[engine::pick_index(rng, lines.size())];

  // Each draw is a statement of its own. Written as arguments of the insert call, the draws would
  // have no fixed order in C++, and the same seed could give different boosters.
  const std::int64_t capacity = engine::booster_base_capacity(prestige, rng);
  const std::int64_t enthusiasm = rng.range(kLowEnthusiasm, kHighEnthusiasm);
  const engine::BoosterWish wish = engine::draw_booster_wish(prestige, facilities, rng);
  insert(program_id, first, last, background, capacity, enthusiasm, wish, joined_year, nullptr);
}

void BoosterMaker::add_alumni(std::int64_t program_id, std::int64_t prestige,
                              std::span<const engine::FacilityLevel> facilities, std::int64_t joined_year,
                              std::int64_t player_id, double career_score, engine::Rng& rng) {
  SQLite::Statement& player = *player_;
  player.reset();
  player.bind(1, player_id);
  // The player has to exist, since his name and position come from this row; a missing id throws
  // before anything is drawn or written.
  if (!player.executeStep()) throw SQLite::Exception(kNoRowsText);
  const std::string first = column_text(player, 0);
  const std::string last = column_text(player, 1);
  const std::string position_text = column_text(player, 2);
  player.reset();
  const auto position = engine::parse_position(position_text);
  // Thrown ahead of the first draw and the insert, so a bad position leaves both the generator and
  // the boosters table as they were.
  if (!position) throw AppError::damaged(engine::unknown_position_text(position_text));

  SQLite::Statement& seasons = *seasons_;
  seasons.reset();
  seasons.bind(1, player_id);
  seasons.bind(2, program_id);
  // MIN and MAX without GROUP BY give exactly one row, so the result of the step needs no test. A
  // player with no seasons at this program gets NULL in both columns.
  seasons.executeStep();
  const std::int64_t first_year = column_i64(seasons, 0);
  const std::int64_t last_year = column_i64(seasons, 1);
  seasons.reset();

  std::vector<engine::AlumniAward> awards;
  SQLite::Statement& honors = *awards_;
  honors.reset();
  honors.bind(1, player_id);
  honors.bind(2, program_id);
  while (honors.executeStep()) {
    const auto kind = engine::parse_award_kind(column_text(honors, 0));
    // An award kind that does not parse is passed over, unlike the position above, which stops the
    // whole call.
    if (!kind) continue;
    // Column 1 is the result of the IS NULL test in the query: 1 for an award without a
    // conference, 0 for one that has a conference.
    awards.push_back({*kind, column_i64(honors, 1) != 0, column_i64(honors, 2), column_text(honors, 3),
                      column_i64(honors, 4)});
  }

  const std::string background = engine::alumni_background(*position, first_year, last_year, awards);
  const std::int64_t capacity = engine::booster_gift(prestige, career_score, rng);
  const std::int64_t enthusiasm = rng.range(kLowAlumniEnthusiasm, kHighAlumniEnthusiasm);
  const engine::BoosterWish wish = engine::draw_booster_wish(prestige, facilities, rng);
  insert(program_id, first, last, background, capacity, enthusiasm, wish, joined_year, &player_id);
}

void BoosterMaker::insert(std::int64_t program_id, std::string_view first, std::string_view last,
                          const std::string& background, std::int64_t capacity, std::int64_t enthusiasm,
                          const engine::BoosterWish& wish, std::int64_t joined_year, const std::int64_t* player_id) {
  SQLite::Statement& s = *insert_;
  s.reset();
  s.bind(1, program_id);
  // The names are copied into strings because a string_view need not end in a zero byte and
  // SQLiteCpp binds strings, not views.
  s.bind(2, std::string(first));
  s.bind(3, std::string(last));
  s.bind(4, background);
  s.bind(5, capacity);
  s.bind(6, enthusiasm);
  s.bind(7, engine::wish_key(wish));
  s.bind(8, joined_year);
  if (player_id) {
    s.bind(9, *player_id);
  } else {
    // Binding without a value sets NULL. It must be done explicitly because a reset keeps the old
    // bindings: a drawn booster inserted after a former player would otherwise carry that player's
    // id.
    s.bind(9);
  }
  s.exec();
}

void generate_boosters(SQLite::Database& db, const engine::WorldData& world, std::int64_t program_id,
                       std::int64_t prestige, std::string_view state,
                       std::span<const engine::FacilityLevel> facilities, std::int64_t joined_year, engine::Rng& rng) {
  // Each call prepares all five statements for one booster, so a loop over many programs does
  // better to hold its own BoosterMaker.
  BoosterMaker(db).generate(world, program_id, prestige, state, facilities, joined_year, rng);
}

void add_alumni_booster(SQLite::Database& db, std::int64_t program_id, std::int64_t prestige,
                        std::span<const engine::FacilityLevel> facilities, std::int64_t joined_year,
                        std::int64_t player_id, double career_score, engine::Rng& rng) {
  BoosterMaker(db).add_alumni(program_id, prestige, facilities, joined_year, player_id, career_score, rng);
}

}  // namespace hm::app
