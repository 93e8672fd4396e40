/*
 * Builds the JSON report from the commitments stored with a wave above wave_before, so it has to
 * run after the waves are written. One query with a varying tail yields the user's signings, the
 * pitched recruits who went elsewhere and the best national signings. With a user program the
 * waves are also replayed from their starting picture, to find the recruits in whose line he moved
 * up. That replay sets the passed flag on the lost rows too, so it must run before they are
 * serialized.
 */
#include "app/recruiting/signing_report.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/recruiting/class_standing.hpp"
#include "app/recruiting/commitments_loader.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/recruiting/signing_waves.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/json_forms.hpp"
#include "app/season_state/recruiting_progress.hpp"
#include "engine/recruiting/calendar.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

constexpr std::int64_t kNationalShown = 8;

// Everything but `passed` is read from the query. That flag stays false until line_moves sets it,
// which it does for the lost rows alone.
struct SigningRow {
  std::int64_t recruit_id = 0;
  std::string name;
  engine::Position position = engine::Position::DH;
  std::int64_t stars = 0;
  std::optional<std::int64_t> national_rank;
  std::string school;
  engine::Colors colors;
  std::int64_t wave = 0;
  bool passed = false;
};

// The year's commitments after `wave`, filtered and ordered by a fixed suffix of the caller.
std::vector<SigningRow> load_signing_rows(SQLite::Database& db, std::int64_t year, std::int64_t wave,
                                          const char* suffix, std::optional<std::int64_t> param) {
  // The suffix becomes part of the SQL text as it stands, so a changing value belongs in the ?3
  // placeholder and not in the string.
  SQLite::Statement rows(db,
                         std::string("SELECT p.id, p.first_name || ' ' || p.last_name, p.position, p.stars, "
                                     "p.national_rank, g.school, g.primary_color, g.secondary_color, c.wave FROM "
                                     "commitments c JOIN players p ON p.id = c.recruit_id JOIN programs g ON "
                                     "g.id = c.program_id WHERE c.year = ?1 AND c.wave > ?2 ") +
                             suffix);
  rows.bind(1, year);
  rows.bind(2, wave);
  // Without a param ?3 stays unbound, which SQLite reads as NULL. `c.program_id = ?3` then matches
  // no row, so a save without a user program gets an empty signed list.
  if (param) rows.bind(3, *param);
  std::vector<SigningRow> out;
  while (rows.executeStep()) {
    SigningRow& r = out.emplace_back();
    r.recruit_id = column_i64(rows, 0);
    r.name = column_text(rows, 1);
    // A position text that doesn't parse falls back to DH, so one odd row doesn't fail the report.
    r.position = engine::parse_position(column_text(rows, 2)).value_or(engine::Position::DH);
    r.stars = column_optional_i64(rows, 3).value_or(0);
    r.national_rank = column_optional_i64(rows, 4);
    r.school = column_text(rows, 5);
    r.colors = read_school_colors(rows, 6);
    r.wave = column_i64(rows, 8);
  }
  return out;
}

json::array serialize_rows(const std::vector<SigningRow>& rows) {
  json::array out;
  for (const SigningRow& r : rows) {
    json::object o;
    o["recruit_id"] = r.recruit_id;
    o["name"] = r.name;
    serialize_position_entry(o, "position", r.position);
    o["stars"] = r.stars;
    // An unranked recruit gets an explicit null, so the key is present in each row.
    o["national_rank"] = r.national_rank ? json::value(*r.national_rank) : json::value(nullptr);
    o["school"] = r.school;
    o["colors"] = serialize_colors(r.colors);
    o["wave"] = r.wave;
    o["passed"] = r.passed;
    out.push_back(std::move(o));
  }
  return out;
}

// Recruits the user pitched this year whose line now has him higher than before the call.
json::array line_moves(SQLite::Database& db, std::int64_t program, std::int64_t wave_before,
                       std::vector<SigningRow>& lost, const SigningStart* start) {
  // Owns the starting state when the caller gave none. `start` is pointed at it below and `world`
  // and `before` refer into it, so it must live until the function returns.
  std::optional<SigningStart> loaded;
  if (!start) {
    engine::RecruitingWorld world = load_recruiting_world(db);
    // The replay needs the world, so it comes before the world is moved into `loaded`.
    ReplayedCommitments before = load_commitments(world, db, program, wave_before);
    loaded = SigningStart{std::move(world), std::move(before)};
    start = &*loaded;
  }
  const engine::RecruitingWorld& world = start->world;
  const engine::CommitmentPicture& before = start->before.picture;
  // The call's waves replayed on from where it started.
  ReplayedCommitments after = start->before;
  // `after` is a copy, so `before` still shows the lines as they were. With wave_before 2 and a
  // stored signing wave of 4, waves 3 to 4 are replayed onto it.
  replay_commitments(world, db, program, wave_before + 1, load_signing_wave(db), after);
  // `after` started with the passes already collected in the starting state, so a recruit passed
  // on before this call is flagged as well.
  for (SigningRow& r : lost) r.passed = after.passed_by_program.count(r.recruit_id) != 0;

  struct Move {
    const engine::ClassRecruit* recruit;
    engine::LinePlace before;
    engine::LinePlace after;
  };
  std::vector<Move> moves;
  for (const engine::ClassRecruit& r : world.recruits) {
    // A recruit without a pitch gain entry for this program is skipped before the costlier
    // outlooks are worked out.
    if (world.pitch_gains.count({r.id, program}) == 0) continue;
    const auto was = engine::commitment_outlook(before, r.id, program);
    const auto now = engine::commitment_outlook(after.picture, r.id, program);
    // Both places are needed for a comparison, so a recruit without an outlook in either picture
    // is left out.
    if (!was || !now) continue;
    Move m{&r, engine::top_program_rows(world.programs, before.open_spots, *was),
           engine::top_program_rows(world.programs, after.picture.open_spots, *now)};
    // A smaller place is better: going from 3 to 2 is listed, while staying at 2 or falling from 2
    // to 4 is not.
    if (m.after.place < m.before.place) moves.push_back(std::move(m));
  }
  // More stars come first, then the better new place. Full ties keep the order of the world's
  // recruits.
  std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
    if (a.recruit->stars != b.recruit->stars) return a.recruit->stars > b.recruit->stars;
    return a.after.place < b.after.place;
  });
  json::array out;
  for (const Move& m : moves) {
    json::object o;
    o["recruit_id"] = m.recruit->id;
    o["name"] = m.recruit->name();
    serialize_position_entry(o, "position", m.recruit->position);
    o["stars"] = m.recruit->stars;
    o["before"] = serialize_line_place(m.before);
    o["after"] = serialize_line_place(m.after);
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace

json::object build_signing_report(SQLite::Database& db, std::int64_t wave_before, const SigningStart* start) {
  const GameRow row = load_game_row(db);
  const std::optional<std::int64_t> program = row.user_program_id;
  const std::int64_t wave_after = load_signing_wave(db);

  const std::vector<SigningRow> signed_here =
      load_signing_rows(db, row.year, wave_before, "AND c.program_id = ?3 ORDER BY p.national_rank", program);
  // With no user program ?3 is NULL. IS NOT still holds for a real program id, but the inner query
  // then finds no pitches, so this list is empty too.
  std::vector<SigningRow> lost = load_signing_rows(
      db, row.year, wave_before,
      // The pitched recruits listed once: as a correlated EXISTS the planner would scan the
      // year's pitches again for every commitment.
      "AND c.program_id IS NOT ?3 AND c.recruit_id IN (SELECT rp.recruit_id FROM recruit_pitches rp WHERE "
      "rp.program_id = ?3 AND rp.year = ?1) ORDER BY p.national_rank",
      program);
  const std::vector<SigningRow> national =
      load_signing_rows(db, row.year, wave_before, "ORDER BY p.national_rank LIMIT ?3", kNationalShown);
  // The national list is cut at kNationalShown, so the full number is counted apart: with 40
  // signings it shows 8 and reports 40.
  SQLite::Statement count(db, "SELECT COUNT(*) FROM commitments WHERE year = ?1 AND wave > ?2");
  count.bind(1, row.year);
  count.bind(2, wave_before);
  count.executeStep();
  const std::int64_t national_count = column_i64(count, 0);
  // Without a user program there is no line to compare, so the replay is skipped and no world is
  // loaded for it.
  json::array moves = program ? line_moves(db, *program, wave_before, lost, start) : json::array();

  json::object report;
  report["first_wave"] = wave_before + 1;
  report["last_wave"] = wave_after;
  report["signed"] = serialize_rows(signed_here);
  report["lost"] = serialize_rows(lost);
  report["moves"] = std::move(moves);
  report["national"] = serialize_rows(national);
  report["national_count"] = national_count;
  // Both standings come from the stored results, cut at a different wave, so their difference is
  // what this call's waves brought.
  report["class_before"] = serialize_class_standing(load_signing_wave_results(db, row.year, program, wave_before));
  report["class_after"] = serialize_class_standing(load_signing_wave_results(db, row.year, program, wave_after));
  report["done"] = load_recruiting_week(db) == engine::kSigningClosed;
  return report;
}

}  // namespace hm::app
