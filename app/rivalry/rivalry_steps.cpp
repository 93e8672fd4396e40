#include "app/rivalry/rivalry_steps.hpp"

#include "app/rivalry/rivalry_store.hpp"

namespace hm::app {

void update_rivalry_heat(SQLite::Database& db, std::int64_t year) {
  const std::optional<std::int64_t> base = first_season_year(db);
  if (!base) return;
  engine::Running running = load_rivalry_heat(db);
  SeasonMeetings season = rivalry_heat_for_season(db, year);
  const auto base_year = static_cast<std::int32_t>(*base);
  const auto y = static_cast<std::int32_t>(year);
  const std::vector<engine::ProgramPair> touched =
      engine::rivalry_heat_pairs(running, base_year, y, std::move(season.games), std::move(season.top_two));
  save_rivalry_heat(db, running, touched);
  rebuild_rivalries(db, year, engine::pick_rivalries(engine::rivalry_weights(running, base_year, y)));
}

void make_conference_invites(SQLite::Database&, const GameRow&, std::int64_t) {}

}  // namespace hm::app
