#include "app/profile/award_candidates.hpp"

#include <algorithm>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/raw_rows.hpp"
#include "app/save/column_values.hpp"
#include "app/save/stored_texts.hpp"
#include "app/stats/fielding_lines.hpp"
#include "engine/stats/thousandths.hpp"

namespace hm::app {

namespace {

// The year's player-seasons with their players, by player and program (as the year's index
// gives them).
constexpr const char* kCandidates =
    "SELECT s.player_id, s.program_id, p.hs_class, p.position, s.pa, s.ab, s.h, s.doubles, s.triples, "
    "s.hr, s.bb, s.hbp, s.sb, s.cs, s.p_g, s.p_gs, s.p_outs, s.p_r, s.p_er, s.p_def FROM player_seasons s "
    "JOIN players p ON p.id = s.player_id WHERE s.year = ?1 ORDER BY s.player_id, s.program_id";

// Each program's conference in the year: its season row's, so an older year keeps the
// alignment it was played in, else the program's own.
constexpr const char* kConferences =
    "SELECT g.id, COALESCE(se.conference_id, g.conference_id) FROM programs g "
    "LEFT JOIN seasons se ON se.program_id = g.id AND se.year = ?1";

std::unordered_map<std::int64_t, std::int64_t> conferences_in(SQLite::Database& db, std::int64_t year) {
  std::unordered_map<std::int64_t, std::int64_t> out;
  RawRows q(db, kConferences);
  q.bind(1, year);
  while (q.step()) out.emplace(q.i64(0), q.i64(1));
  return out;
}

engine::Position award_position(engine::Position listed, const engine::Pitching& p,
                                const std::vector<const engine::FieldingLine*>& lines) {
  if (engine::is_pitcher_position(listed)) {
    return 2 * std::uint64_t{p.gs} >= std::max<std::uint64_t>(p.g, 1) ? engine::Position::SP
                                                                     : engine::Position::RP;
  }
  const engine::FieldingLine* most = nullptr;
  for (const engine::FieldingLine* line : lines) {
    if (most == nullptr || line->g > most->g || (line->g == most->g && line->position < most->position)) {
      most = line;
    }
  }
  return most == nullptr ? listed : most->position;
}

}  // namespace

std::vector<engine::AwardCandidate> load_award_candidates(SQLite::Database& db, std::int64_t year) {
  return load_award_candidates(db, year, load_fielding_lines(db, ByYear{year}, year, {}));
}

std::vector<engine::AwardCandidate> load_award_candidates(SQLite::Database& db, std::int64_t year,
                                                          const FieldingLineMap& fielding) {
  std::vector<engine::AwardCandidate> out;
  // Sized once: a candidate is large, and late in a career a year has some ten thousand.
  SQLite::Statement count(db, "SELECT COUNT(*) FROM player_seasons WHERE year = ?1");
  count.bind(1, year);
  if (count.executeStep()) out.reserve(static_cast<std::size_t>(column_i64(count, 0)));
  const std::unordered_map<std::int64_t, std::int64_t> conferences = conferences_in(db, year);
  // Read raw: late in a career a year has some ten thousand rows of twenty columns.
  RawRows q(db, kCandidates);
  q.bind(1, year);
  // The rows and the lines both come by player: the lines are walked beside the rows.
  auto player_lines = fielding.begin();
  std::vector<const engine::FieldingLine*> lines;
  while (q.step()) {
    const auto conference = conferences.find(q.i64(1));
    if (conference == conferences.end()) continue;  // a season of no program
    engine::AwardCandidate& c = out.emplace_back();
    c.player_id = q.i64(0);
    c.program_id = q.i64(1);
    c.conference_id = conference->second;
    c.freshman = year - q.i64(2) == 1;
    const engine::Position listed = stored_position(q.text(3));
    engine::Batting& b = c.season.batting;
    std::uint32_t* batting[] = {&b.pa, &b.ab, &b.h,   &b.doubles, &b.triples,
                                &b.hr, &b.bb, &b.hbp, &b.sb,      &b.cs};
    for (int i = 0; i < 10; ++i) *batting[i] = q.u32(4 + i);
    engine::Pitching& p = c.season.pitching;
    std::uint32_t* pitching[] = {&p.g, &p.gs, &p.outs, &p.r, &p.er};
    for (int i = 0; i < 5; ++i) *pitching[i] = q.u32(14 + i);
    p.def = engine::from_thousandths(q.i64(19));

    lines.clear();
    while (player_lines != fielding.end() && player_lines->first < c.player_id) ++player_lines;
    if (player_lines != fielding.end() && player_lines->first == c.player_id) {
      for (const engine::FieldingLine& line : player_lines->second) {
        if (line.program_id == c.program_id) lines.push_back(&line);
      }
      c.season.fielding.reserve(lines.size());
      for (const engine::FieldingLine* line : lines) c.season.fielding.push_back(line->fielding);
    }
    c.season.position = listed;
    c.position = award_position(listed, p, lines);
  }
  return out;
}

}  // namespace hm::app
