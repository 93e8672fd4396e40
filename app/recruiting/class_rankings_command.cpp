// class_rankings: every program's class of this year by points from its signees' national
// ranks, best first, ties by school.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/command_table.hpp"
#include "app/lib/with_open_save.hpp"
#include "app/recruiting/recruiting_commands.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/save/row_collectors.hpp"
#include "engine/development/rounding.hpp"
#include "engine/recruiting/numbers.hpp"
#include "engine/recruiting/recruit_class.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

struct ClassRankingRow {
  std::int64_t program_id = 0;
  std::string school;
  std::string conference;
  std::uint64_t rank = 0;
  double points = 0.0;
  std::uint64_t signees = 0;
  std::array<std::uint64_t, 5> by_stars{};  // 1 to 5 stars
  double avg_stars = 0.0;
  std::optional<std::size_t> best;  // class index of the best-ranked signee
};

// `national` runs parallel to `world.recruits`: index i means the same recruit in both, so the
// ranks must come from this very list. Every program gets a row, one without signees with zeros
// and no best, and `rank` stays 0 until number_class_ranks fills it.
std::vector<ClassRankingRow> class_rankings_rows(const engine::RecruitingWorld& world,
                                                 const std::vector<std::int64_t>& national,
                                                 const std::unordered_map<std::int64_t, std::string>& conference_of) {
  // Grouping the class by program in one pass lets each program below visit only its own signees
  // rather than the whole class.
  std::unordered_map<std::int64_t, std::vector<std::size_t>> signees;
  for (std::size_t i = 0; i < world.recruits.size(); ++i)
    if (world.recruits[i].rostered_program) signees[*world.recruits[i].rostered_program].push_back(i);

  std::vector<ClassRankingRow> rows;
  rows.reserve(world.programs.size());
  for (const engine::RecruitingProgram& p : world.programs) {
    ClassRankingRow row;
    row.program_id = p.id;
    row.school = p.school;
    if (const auto c = conference_of.find(p.id); c != conference_of.end()) row.conference = c->second;
    const auto list = signees.find(p.id);
    if (list != signees.end()) {
      std::uint64_t stars = 0;
      for (std::size_t i : list->second) {
        const engine::ClassRecruit& r = world.recruits[i];
        row.points += engine::class_points(national[i]);
        // Four stars land in by_stars[3]. A value outside 1 to 5 has no slot here, yet still
        // counts in `signees` and in the average.
        if (r.stars >= 1 && r.stars <= 5) ++row.by_stars[r.stars - 1];
        stars += r.stars;
        // The comparison is strict, so of two signees with equal national ranks the one earlier in
        // the class stays best.
        if (!row.best || national[i] < national[*row.best]) row.best = i;
      }
      row.signees = list->second.size();
      // A program has a list only after at least one push_back, so the divisor is never 0. Signees
      // of 5, 3 and 3 stars give 11 / 3, about 3.67.
      row.avg_stars = static_cast<double>(stars) / static_cast<double>(row.signees);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Being stable, the sort leaves rows equal in both points and school in the order of
// `world.programs`.
void sort_class_rankings(std::vector<ClassRankingRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const ClassRankingRow& a, const ClassRankingRow& b) {
    // Unrounded points are compared, while the reply rounds them, so two rows can show the same
    // points under different ranks.
    if (!engine::total_equal(a.points, b.points)) return engine::total_greater(a.points, b.points);
    return a.school < b.school;
  });
}

// Counts on rows already sorted. Ranks run 1, 2, 3 without gaps, and rows tied on points don't
// share one.
void number_class_ranks(std::vector<ClassRankingRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rank = i + 1;
}

json::value class_rankings(CommandCall& call) {
  return with_open_save(call.session, [](OpenSave& save) -> json::value {
    SQLite::Database& db = *save.conn;
    // Only the programs and the class are read: a kept world serves, else they alone load.
    auto kept = kept_recruiting_world_if_any(db);
    // `kept` owns the world for the rest of the lambda; `world` below is only a reference into it.
    if (!kept) kept = std::make_shared<const engine::RecruitingWorld>(load_class_world(db));
    const engine::RecruitingWorld& world = *kept;
    const engine::ClassRanks ranks = engine::rank_class(world.seed, world.recruits);
    SQLite::Statement program_conferences(db, "SELECT id, conference_id FROM programs");
    std::vector<IdPair> pairs;
    std::optional<AppError> error;
    while (auto pair = next_id_pair_row(program_conferences, error)) pairs.push_back(*pair);
    // The loop above stops at the last row and on a failed read alike; only `error` tells the two
    // apart, so a partial list is never used.
    if (error) throw *error;
    SQLite::Statement abbrevs(db, "SELECT id, abbrev FROM conferences");
    const auto abbrev_of = collect_id_names(abbrevs);
    std::unordered_map<std::int64_t, std::string> conference_of;
    // A program whose conference id has no entry in `abbrev_of` is left out of the map, and its
    // row then carries an empty conference string.
    for (const auto& [program, conference] : pairs)
      if (const auto a = abbrev_of.find(conference); a != abbrev_of.end()) conference_of.emplace(program, a->second);

    std::vector<ClassRankingRow> rows = class_rankings_rows(world, ranks.national, conference_of);
    sort_class_rankings(rows);
    number_class_ranks(rows);

    json::array out;
    for (const ClassRankingRow& r : rows) {
      json::object o;
      o["program_id"] = r.program_id;
      o["school"] = r.school;
      o["conference"] = r.conference;
      o["rank"] = r.rank;
      o["points"] = engine::round_to_i32(r.points);
      o["signees"] = r.signees;
      o["five"] = r.by_stars[4];
      o["four"] = r.by_stars[3];
      o["three"] = r.by_stars[2];
      o["two"] = r.by_stars[1];
      o["one"] = r.by_stars[0];
      o["avg_stars"] = r.avg_stars;
      // `best` and `best_id` are present in every object, null for a program without signees, so a
      // reader need not test for missing keys.
      if (r.best) {
        o["best"] = world.recruits[*r.best].name();
        o["best_id"] = world.recruits[*r.best].id;
      } else {
        o["best"] = nullptr;
        o["best_id"] = nullptr;
      }
      out.push_back(std::move(o));
    }
    return out;
  });
}

}  // namespace

void add_class_rankings_command(CommandTable& table) {
  table.add({"class_rankings", true, CommandThread::Pool, class_rankings});
}

}  // namespace hm::app
