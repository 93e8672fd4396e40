/*
 * Five read cases are registered on a walk here, together with the builders of the JSON arguments
 * they send. Three of them draw their arguments from the walk's own generator, so a seed repeats
 * the same reads, and four hand their text to the walk's compare, which runs the command twice.
 * records_meta goes another way: its years are held against a direct query of the open save. The
 * builders join text without escaping, so they take plain keys and finished JSON pieces.
 */
#include "tests/support/kept_history_reads.hpp"

#include <random>

#include <SQLiteCpp/SQLiteCpp.h>
#include <boost/json.hpp>

#include "engine/history/stat_definitions.hpp"

namespace hm::test {

// The year is written for a season alone: span_json("career", 2030) gives {"kind":"career"}.
std::string span_json(const std::string& kind, std::int64_t year) {
  return kind == "season" ? R"({"kind":"season","year":)" + std::to_string(year) + "}"
                          : R"({"kind":")" + kind + "\"}";
}

std::string scope_json(const std::string& kind, std::int64_t id) {
  return kind == "national" ? R"({"kind":"national"})"
                            : R"({"kind":")" + kind + R"(","id":)" + std::to_string(id) + "}";
}

std::string leaders_args(const std::string& span, const std::string& scope) {
  return R"({"span":)" + span + R"(,"scope":)" + scope + "}";
}

std::string leaderboard_args(const std::string& span, const std::string& scope, std::string_view stat,
                             bool pitching) {
  return R"({"span":)" + span + R"(,"scope":)" + scope + R"(,"stat":")" + std::string(stat) +
         R"(","pitching":)" + (pitching ? "true" : "false") + "}";
}

std::vector<std::string> small_league_scopes() {
  std::vector<std::string> out{scope_json("national")};
  for (std::int64_t c = 1; c <= 2; ++c) out.push_back(scope_json("conference", c));
  for (std::int64_t p = 1; p <= 8; ++p) out.push_back(scope_json("program", p));
  return out;
}

std::vector<std::int64_t> years_from_every_game(SQLite::Database& db) {
  // UNION drops duplicates, so a year with many games and player rows comes out once. The caller
  // compares by position, so the descending order matters too.
  SQLite::Statement q(db, "SELECT year FROM games WHERE home_runs IS NOT NULL UNION SELECT year FROM "
                          "player_seasons ORDER BY year DESC");
  std::vector<std::int64_t> out;
  while (q.executeStep()) out.push_back(q.getColumn(0).getInt64());
  return out;
}

namespace {

std::string random_span(KeptReadsWalk& walk, std::mt19937_64& rng) {
  const std::int64_t year = walk.state().at("year").as_int64();
  switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
    case 0: return span_json("best_seasons");
    case 1: return span_json("career");
    // With the state at 2030 this asks for 2030 and the default for 2029, so the running season
    // and the one before it are both read.
    case 2: return span_json("season", year);
    default: return span_json("season", year - 1);
  }
}

std::string random_scope(std::mt19937_64& rng) {
  const std::vector<std::string> all = small_league_scopes();
  return all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)];
}

}  // namespace

void add_kept_history_reads(KeptReadsWalk& walk) {
  walk.add_read("leaders", [](KeptReadsWalk& w, std::mt19937_64& rng) {
    // Drawn in a statement of its own: the order in which call arguments are evaluated is
    // unspecified, and two draws in one call could make a seed give different reads.
    const std::string span = random_span(w, rng);
    w.compare("leaders", leaders_args(span, random_scope(rng)));
  });
  walk.add_read("leaderboard", [](KeptReadsWalk& w, std::mt19937_64& rng) {
    const auto& stat = engine::stat_definitions[std::uniform_int_distribution<std::size_t>(
        0, engine::stat_definitions.size() - 1)(rng)];
    const std::string span = random_span(w, rng);
    w.compare("leaderboard", leaderboard_args(span, random_scope(rng), stat.key, stat.pitching));
  });
  walk.add_read("rushmore", [](KeptReadsWalk& w, std::mt19937_64& rng) {
    w.compare("rushmore", R"({"scope":)" + random_scope(rng) + "}");
  });
  walk.add_read("rushmore_candidates", [](KeptReadsWalk& w, std::mt19937_64&) {
    w.compare("rushmore_candidates", "{}");
  });
  walk.add_read("records_meta", [](KeptReadsWalk& w, std::mt19937_64&) {
    const std::vector<std::int64_t> years = w.stat_years();
    if (years != years_from_every_game(*w.session.open->conn) && w.mismatch) {
      w.mismatch("records_meta's years differ from one row per game");
    }
  });
}

}  // namespace hm::test
