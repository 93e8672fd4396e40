// The Mount Rushmore careers, loaded once and kept between commands while the save's
// history stamp (app/db/write_watch.hpp) holds, with each scope's candidates as of the
// latest closed season made on first use. The seasons are held narrow (12 bytes each) and
// a scope's careers are made from them when a view needs them. Careers that take in the
// live season's lines (a season whose rows are being closed) are never kept. At a clean
// close the narrow seasons are stored in the save whole (app/db/kept_forms.hpp), and the
// next opening reads them back from there instead of every stored season.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/db/write_watch.hpp"
#include "engine/history/scope_span.hpp"
#include "engine/rushmore/rushmore_careers.hpp"
#include "engine/stats/thousandths.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

class FormReader;
class SaveSlots;

class KeptRushmore {
 public:
  KeptRushmore(const WriteStamp& stamp, engine::RushmoreCareers careers, std::optional<std::int64_t> latest_year);

  WriteStamp stamp;
  std::optional<std::int64_t> latest_year;  // the latest closed season

  // The seasons in the scope, in the order loaded (of the given players only, when some
  // are given), and the players they belong to.
  engine::RushmoreCareers careers_in(const engine::Scope& scope,
                                     const std::unordered_set<std::int64_t>* players = nullptr) const;

  // rushmore_candidates_for_scope as of latest_year.
  const std::vector<engine::RushmoreCandidate>& candidates(const engine::Scope& scope) const;

  // The narrow careers as bytes (none for careers held wide), and read back from them,
  // trusted by `stamp`: none when the bytes are not such a form.
  std::optional<std::vector<std::uint8_t>> stored_form() const;
  static std::shared_ptr<KeptRushmore> from_stored_form(std::span<const std::uint8_t> form, const WriteStamp& stamp);
  static std::shared_ptr<KeptRushmore> from_stored_form(FormReader& in, const WriteStamp& stamp);

  std::size_t season_count() const { return wide_ ? wide_->seasons.size() : seasons_.size(); }

  // Visits each season in the order loaded, as visit(player_id, program_id, year, war,
  // played), until a visit answers false; false then.
  template <class Visit>
  bool each_season(Visit&& visit) const {
    if (wide_) {
      for (const engine::RushmoreSeason& s : wide_->seasons) {
        if (!visit(s.player_id, s.program_id, s.year, s.war, s.played)) return false;
      }
      return true;
    }
    for (std::size_t i = 0; i < seasons_.size(); ++i) {
      const Season& k = seasons_[i];
      if (!visit(std::int64_t{k.player_id}, std::int64_t{k.program_id}, std::int64_t{k.year},
                 engine::from_thousandths(k.war), bool{played_[i]})) {
        return false;
      }
    }
    return true;
  }

 private:
  struct Season {
    std::int32_t war = 0;  // thousandths, as stored
    std::int32_t player_id = 0;
    std::uint16_t program_id = 0;
    std::int16_t year = 0;
  };
  // What a season takes from its program's season of that year, the same for each of them.
  struct Outcome {
    std::uint16_t conference_id = 0;
    std::uint8_t flags = 0;  // conference title, then the finish
    bool known = false;
  };
  struct Player {
    std::int32_t id = 0;
    std::int16_t hs_class = 0;
    std::int16_t last_year = 0;
  };

  const Outcome& outcome(const Season& season) const {
    return outcomes_[static_cast<std::size_t>(season.year - first_year_) * programs_ + season.program_id];
  }
  bool narrow(const engine::RushmoreCareers& careers);
  // Whether what a stored form gave can be walked as narrow() leaves it.
  bool well_formed() const;

  std::vector<Season> seasons_;
  std::vector<bool> played_;  // by season
  std::vector<Outcome> outcomes_;  // by year from first_year_, then program id
  std::int64_t first_year_ = 0;
  std::size_t programs_ = 0;
  std::vector<engine::RushmoreHonor> honors_;
  // The seasons with honors, in season order: the season's index and its first honor.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> honored_;
  std::vector<Player> players_;  // by id, those with a season
  std::vector<bool> departed_;   // by player
  // The careers as loaded, when a value does not fit the narrow form.
  std::optional<engine::RushmoreCareers> wide_;

  mutable std::mutex mutex_;
  mutable std::map<std::pair<int, std::int64_t>, std::vector<engine::RushmoreCandidate>> by_scope_;
};

// The kept careers of this connection's save (kept in the open save's slots, shared by its
// read connections: app/db/kept_place.hpp), loaded again when its history stamp moved;
// loaded for the one call, and not kept, while no stamp can vouch for them.
std::shared_ptr<const KeptRushmore> kept_rushmore(SQLite::Database& db);

// The layout of the careers' stored form; a form of another is not read.
inline constexpr std::int64_t kRushmoreCareersFormat = 1;

// The careers stored in the save, trusted by the connection's history stamp (or an empty
// one); none when none are stored, or they are damaged or of another format.
std::shared_ptr<const KeptRushmore> load_stored_rushmore(SQLite::Database& db);

// Stores `careers` in the save for the next opening, in place of any stored before;
// nothing for careers held wide.
void store_rushmore(SQLite::Database& db, const KeptRushmore& careers);

// As store_kept_leader_lines_on_close (app/records/kept_leader_lines.hpp), for the careers
// kept in the save's `slots`.
bool store_kept_rushmore_on_close(SQLite::Database& writer, SaveSlots& slots);

// The careers kept for this connection's save while its history stamp still vouches for
// them, without loading any; none otherwise (inside a transaction among others).
std::shared_ptr<const KeptRushmore> current_kept_rushmore(SQLite::Database& db);

}  // namespace hm::app
