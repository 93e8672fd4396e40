/*
 * Chooses the faces for a closing year, carves every mountain, and returns the candidates of the
 * program mountains. The choice prefers careers prepared before the close, to which only the
 * year's own seasons are added; when these can't be had it loads the finished careers, reusing
 * whatever CloseCareers still offers. Carving opens no transaction, so the caller must hold one.
 */
#include "app/rushmore/rushmore_step.hpp"

#include <optional>
#include <utility>

#include "app/rushmore/close_careers.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/rushmore/rushmore_faces.hpp"

namespace hm::app {

namespace {

// Reuses as much as was taken: nothing without `taken`, the kept careers alone when no players
// came with them, otherwise both. A null got.careers is allowed and means the seasons are read
// whole.
engine::RushmoreCareers finished_careers(SQLite::Database& db, std::int64_t year, CloseCareers* taken) {
  if (taken == nullptr) return load_finished_careers(db, year);
  const CloseCareers::Taken got = taken->get();
  if (got.players == nullptr) return load_finished_careers(db, year, got.careers);
  return load_finished_careers(db, year, got.careers, *got.players);
}

// The year's selection from the careers read before the close, with the year's own
// seasons added now; none without them.
std::optional<engine::RushmoreSelection> select_beside_earlier(SQLite::Database& db, std::int64_t year,
                                                               CloseCareers* taken) {
  // None when no careers were taken or none are ready for this year; the caller then takes the
  // longer way.
  EarlierCareers* earlier = taken != nullptr ? taken->earlier(year) : nullptr;
  if (earlier == nullptr) return std::nullopt;
  std::optional<FinishedSeasons> seasons = add_year_seasons(db, *earlier);
  if (!seasons) return std::nullopt;
  // The rows point into seasons->added and the earlier careers, so both must live until the
  // selection is made. Moving the rows hands over only the pointers.
  return engine::select_rushmore_faces(std::move(seasons->rows), earlier->careers.players, year);
}

// The shorter way is tried first; an empty optional means it could not be used, not that nobody
// was selected.
engine::RushmoreSelection select_faces(SQLite::Database& db, std::int64_t year, CloseCareers* taken) {
  if (std::optional<engine::RushmoreSelection> selection = select_beside_earlier(db, year, taken)) {
    return std::move(*selection);
  }
  const engine::RushmoreCareers careers = finished_careers(db, year, taken);
  return engine::select_rushmore_faces(careers.seasons, careers.players, year);
}

}  // namespace

RushmoreCandidates refresh_rushmore_faces(SQLite::Database& db, std::int64_t year, CloseCareers* taken) {
  const engine::RushmoreSelection selection = select_faces(db, year, taken);
  carve_rushmore_year(db, year, selection);

  RushmoreCandidates out;
  for (const auto& [scope, list] : selection) {
    // National and conference mountains have been carved above, but their candidates are not
    // handed back.
    if (scope.kind != engine::Scope::Kind::program) continue;
    // Creates the program's entry even when its list is empty.
    std::vector<RushmoreCandidate>& own = out.programs[scope.id];
    own.reserve(list.size());
    for (const engine::RushmoreCandidate& c : list) {
      own.push_back({c.player_id, c.war, c.seasons, c.first_year, c.last_year, c.score});
    }
  }
  return out;
}

}  // namespace hm::app
