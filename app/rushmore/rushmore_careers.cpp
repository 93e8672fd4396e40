#include "app/rushmore/rushmore_careers.hpp"

#include <algorithm>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/raw_rows.hpp"
#include "app/rushmore/kept_rushmore.hpp"
#include "app/save/columns.hpp"
#include "app/save/game_row.hpp"
#include "app/save/stored_texts.hpp"
#include "app/stats/fielding_lines.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/season_lines.hpp"
#include "engine/stats/thousandths.hpp"

namespace hm::app {

namespace {

using engine::RushmoreHonor;
using engine::RushmoreSeason;

constexpr std::int64_t kPlayedPa = 100;
constexpr std::int64_t kPlayedOuts = 45;
// A player is a senior this many years after his high-school class.
constexpr std::int64_t kCollegeYears = 4;
// Player-seasons per program season, to size the list once for a full roster.
constexpr std::size_t kSeasonsPerProgramGuess = 36;

struct ProgramSeasonOutcome {
  bool conference_title = false;
  engine::SeasonFinish finish = engine::SeasonFinish::none;
  std::int64_t conference_id = 0;
};

// One season line before it is matched with its program season and awards.
struct SeasonLine {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::int64_t year = 0;
  double war = 0.0;
  std::int64_t pa = 0;
  std::int64_t outs = 0;
};

using ProgramYear = std::pair<std::int64_t, std::int64_t>;
using PlayerYearProgram = std::tuple<std::int64_t, std::int64_t, std::int64_t>;

struct KeyHash {
  std::size_t operator()(const ProgramYear& k) const {
    return std::hash<std::int64_t>()(k.first * 1000003 ^ k.second);
  }
  std::size_t operator()(const PlayerYearProgram& k) const {
    return std::hash<std::int64_t>()((std::get<0>(k) * 1000003 ^ std::get<1>(k)) * 1000003 ^ std::get<2>(k));
  }
};

using Honors = std::unordered_map<PlayerYearProgram, std::vector<RushmoreHonor>, KeyHash>;

// Flat tables by id hold this many entries at most; beyond, the ids are looked up in maps.
constexpr std::size_t kMostFlat = std::size_t{1} << 22;

// The program seasons, found by program and year: held by year from the first and then
// program id, or in a map when the ids are too spread out for that.
class ProgramSeasons {
 public:
  struct Row {
    std::int64_t program_id = 0;
    std::int64_t year = 0;
    ProgramSeasonOutcome outcome;
  };

  explicit ProgramSeasons(const std::vector<Row>& rows) : count_(rows.size()) {
    if (rows.empty()) return;
    std::int64_t last_year = rows.front().year;
    std::int64_t least_program = rows.front().program_id;
    std::int64_t most_program = least_program;
    first_year_ = last_year;
    for (const Row& r : rows) {
      first_year_ = std::min(first_year_, r.year);
      last_year = std::max(last_year, r.year);
      least_program = std::min(least_program, r.program_id);
      most_program = std::max(most_program, r.program_id);
    }
    const auto span = [](std::int64_t least, std::int64_t most) {
      return static_cast<std::uint64_t>(most) - static_cast<std::uint64_t>(least) + 1;
    };
    const std::uint64_t years = span(first_year_, last_year);
    const std::uint64_t programs = least_program < 0 ? 0 : span(0, most_program);
    if (programs == 0 || years > kMostFlat || programs > kMostFlat || years * programs > kMostFlat) {
      for (const Row& r : rows) wide_[{r.program_id, r.year}] = r.outcome;
      flat_ = false;
      return;
    }
    years_ = years;
    programs_ = programs;
    outcomes_.resize(years * programs);
    for (const Row& r : rows) {
      Known& k = outcomes_[index(r.program_id, r.year)];
      k.outcome = r.outcome;
      k.known = true;
    }
  }

  const ProgramSeasonOutcome* find(std::int64_t program_id, std::int64_t year) const {
    if (!flat_) {
      const auto found = wide_.find({program_id, year});
      return found == wide_.end() ? nullptr : &found->second;
    }
    if (program_id < 0 || static_cast<std::uint64_t>(program_id) >= programs_ || year < first_year_ ||
        static_cast<std::uint64_t>(year - first_year_) >= years_) {
      return nullptr;
    }
    const Known& k = outcomes_[index(program_id, year)];
    return k.known ? &k.outcome : nullptr;
  }

  bool has_year(std::int64_t year) const {
    if (!flat_) {
      return std::any_of(wide_.begin(), wide_.end(), [&](const auto& entry) { return entry.first.second == year; });
    }
    if (year < first_year_ || static_cast<std::uint64_t>(year - first_year_) >= years_) return false;
    const auto from = outcomes_.begin() + static_cast<std::ptrdiff_t>(index(0, year));
    return std::any_of(from, from + static_cast<std::ptrdiff_t>(programs_), [](const Known& k) { return k.known; });
  }

  std::size_t size() const { return count_; }

 private:
  struct Known {
    ProgramSeasonOutcome outcome;
    bool known = false;
  };
  std::size_t index(std::int64_t program_id, std::int64_t year) const {
    return static_cast<std::size_t>(year - first_year_) * programs_ + static_cast<std::size_t>(program_id);
  }

  std::size_t count_ = 0;
  bool flat_ = true;
  std::int64_t first_year_ = 0;
  std::uint64_t years_ = 0;
  std::uint64_t programs_ = 0;
  std::vector<Known> outcomes_;
  std::unordered_map<ProgramYear, ProgramSeasonOutcome, KeyHash> wide_;
};

ProgramSeasons load_program_seasons(SQLite::Database& db) {
  SQLite::Statement q(db,
                      "SELECT s.program_id, s.year, s.finish, s.conf_rank, COALESCE(s.conference_id, p.conference_id)\n"
                      "FROM seasons s JOIN programs p ON p.id = s.program_id");
  std::vector<ProgramSeasons::Row> rows;
  while (q.executeStep()) {
    ProgramSeasons::Row& r = rows.emplace_back();
    r.program_id = column_i64(q, 0);
    r.year = column_i64(q, 1);
    r.outcome.finish = engine::parse_finish(column_text(q, 2)).value_or(engine::SeasonFinish::none);
    r.outcome.conference_title = column_i64(q, 3) == 1;
    r.outcome.conference_id = column_i64(q, 4);
  }
  return ProgramSeasons(rows);
}

Honors load_honors(SQLite::Database& db) {
  RawRows q(db, "SELECT player_id, year, program_id, kind, conference_id IS NULL, team FROM awards");
  Honors out;
  while (q.step()) {
    const auto kind = engine::parse_award_kind(q.text(3));
    if (!kind) continue;
    out[{q.i64(0), q.i64(1), q.i64(2)}].push_back({q.i64(4) != 0, *kind, q.i64(5)});
  }
  return out;
}

// The loaded players by id, and whether any award is stored under each: a flat table when
// the ids allow it, else the careers' own map and every award looked up.
class PlayerIndex {
 public:
  PlayerIndex(engine::RushmoreCareers& careers, std::int64_t most_id, const Honors& honors)
      : careers_(careers) {
    if (most_id < 0 || static_cast<std::uint64_t>(most_id) >= kMostFlat) return;
    if (std::any_of(careers.players.begin(), careers.players.end(), [](const auto& p) { return p.first < 0; })) return;
    flat_.resize(static_cast<std::size_t>(most_id) + 1, Entry{nullptr, false});
    for (auto& [id, player] : careers.players) flat_[static_cast<std::size_t>(id)].player = &player;
    for (const auto& entry : honors) {
      const std::int64_t id = std::get<0>(entry.first);
      if (id >= 0 && id <= most_id) flat_[static_cast<std::size_t>(id)].honored = true;
    }
    flat_used_ = true;
  }

  struct Entry {
    engine::RushmorePlayer* player = nullptr;
    bool honored = true;
  };
  Entry find(std::int64_t id) const {
    if (flat_used_) {
      return id >= 0 && static_cast<std::uint64_t>(id) < flat_.size() ? flat_[static_cast<std::size_t>(id)] : Entry{};
    }
    const auto found = careers_.players.find(id);
    return found == careers_.players.end() ? Entry{} : Entry{&found->second, true};
  }

 private:
  engine::RushmoreCareers& careers_;
  std::vector<Entry> flat_;
  bool flat_used_ = false;
};

// Turns season lines into seasons (the careers' own, or `seasons`): a line without its
// program season or of a player not in the map is dropped; awards attach to the first line
// of their key.
class SeasonMaker {
 public:
  SeasonMaker(engine::RushmoreCareers& careers, const ProgramSeasons& programs, const PlayerIndex& players,
              Honors& honors)
      : SeasonMaker(careers.seasons, programs, players, honors) {}
  SeasonMaker(std::vector<RushmoreSeason>& seasons, const ProgramSeasons& programs, const PlayerIndex& players,
              Honors& honors)
      : seasons_(seasons), programs_(programs), players_(players), honors_(honors) {}

  void add(const SeasonLine& line) {
    const ProgramSeasonOutcome* outcome = programs_.find(line.program_id, line.year);
    if (outcome == nullptr) return;
    const PlayerIndex::Entry player = players_.find(line.player_id);
    if (player.player == nullptr) return;
    player.player->last_year = std::max(player.player->last_year, line.year);
    RushmoreSeason& s = seasons_.emplace_back();
    s.player_id = line.player_id;
    s.year = line.year;
    s.program_id = line.program_id;
    s.conference_id = outcome->conference_id;
    s.war = line.war;
    s.played = line.pa >= kPlayedPa || line.outs >= kPlayedOuts;
    s.conference_title = outcome->conference_title;
    s.finish = outcome->finish;
    if (!player.honored || honors_.empty()) return;
    if (auto h = honors_.find({line.player_id, line.year, line.program_id}); h != honors_.end()) {
      s.honors = std::move(h->second);
      honors_.erase(h);
    }
  }

 private:
  std::vector<RushmoreSeason>& seasons_;
  const ProgramSeasons& programs_;
  const PlayerIndex& players_;
  Honors& honors_;
};

// Every season of every year, read raw: the wrapper's object per column read costs more than
// SQLite's own work over a long career.
void add_stored_lines(SQLite::Database& db, SeasonMaker& maker) {
  RawRows q(db, "SELECT player_id, program_id, year, war, pa, p_outs FROM player_seasons");
  while (q.step()) {
    maker.add({q.i64(0), q.i64(1), q.i64(2), engine::from_thousandths(q.i64_or_zero(3)), q.i64_or_zero(4),
               q.i64_or_zero(5)});
  }
}

using LineKey = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
LineKey key_of(const SeasonLine& line) { return {line.player_id, line.year, line.program_id}; }

// The stored seasons from `year` on, in the stored order: player, year, program. Found by
// the year's index and put in order here: ordered by SQLite, the query reads every stored
// season in key order to keep the latest year's.
std::vector<SeasonLine> stored_lines_from(SQLite::Database& db, std::int64_t year) {
  RawRows q(db, "SELECT player_id, program_id, year, war, pa, p_outs FROM player_seasons WHERE year >= ?1");
  q.bind(1, year);
  std::vector<SeasonLine> out;
  while (q.step()) {
    out.push_back({q.i64(0), q.i64(1), q.i64(2), engine::from_thousandths(q.i64_or_zero(3)), q.i64_or_zero(4),
                   q.i64_or_zero(5)});
  }
  std::sort(out.begin(), out.end(), [](const SeasonLine& a, const SeasonLine& b) { return key_of(a) < key_of(b); });
  return out;
}

// Whether the kept seasons are all before `year` and in the stored order, each after the last.
bool kept_fits(const KeptRushmore& kept, std::int64_t year) {
  std::optional<LineKey> last;
  return kept.each_season([&](std::int64_t player, std::int64_t program, std::int64_t season_year, double, bool) {
    const LineKey key{player, season_year, program};
    if (season_year >= year || (last && !(*last < key))) return false;
    last = key;
    return true;
  });
}

// The kept seasons and the stored ones from `year` on, merged into the stored order as a
// whole read gives them. A kept season counts as played as its stored line did.
void add_kept_and_later_lines(SQLite::Database& db, const KeptRushmore& kept, std::int64_t year, SeasonMaker& maker) {
  const std::vector<SeasonLine> later = stored_lines_from(db, year);
  std::size_t next = 0;
  kept.each_season([&](std::int64_t player, std::int64_t program, std::int64_t season_year, double war, bool played) {
    const SeasonLine line{player, program, season_year, war, played ? kPlayedPa : 0, 0};
    const LineKey key = key_of(line);
    while (next < later.size() && key_of(later[next]) < key) maker.add(later[next++]);
    maker.add(line);
    return true;
  });
  while (next < later.size()) maker.add(later[next++]);
}

// Whether the save holds the current year's lines unclosed: its program seasons are there
// and its player seasons not yet.
bool live_year(SQLite::Database& db, const ProgramSeasons& program_seasons) {
  const GameRow game = load_game_row(db);
  return program_seasons.has_year(game.year) && !season_archived(db, game.year);
}

std::int64_t most_player_id(const engine::RushmoreCareers& careers) {
  std::int64_t most = -1;
  for (const auto& entry : careers.players) most = std::max(most, entry.first);
  return most;
}

// Whether a listed player's career is over by the close of `year` as far as his standing
// tells: departed, or a senior by then.
bool career_over_by(const ListedPlayer& l, std::int64_t year) { return l.departed || l.hs_class <= year - kCollegeYears; }

// The live year's lines of known players, valued against the year's league so far.
void add_live_lines(SQLite::Database& db, std::int64_t year,
                    const std::unordered_map<std::int64_t, engine::Position>& positions, SeasonMaker& maker) {
  LeagueContexts contexts;
  if (auto context = load_league_context(db, year, year)) contexts.emplace(year, *context);
  const FieldingLineMap fielding = load_fielding_lines(db, ByYear{year}, year, contexts);
  static const std::vector<engine::FieldingLine> kNoFielding;
  for (const engine::SeasonWar& row : load_season_war(db, year, year)) {
    const auto position = positions.find(row.player_id);
    if (position == positions.end()) continue;
    const auto lines = fielding.find(row.player_id);
    const engine::PlayerValue value =
        engine::season_war_value(context_of(contexts, row.year), row.year, row.program_id, position->second,
                                 row.batting, row.pitching, lines == fielding.end() ? kNoFielding : lines->second);
    maker.add({row.player_id, row.program_id, row.year, value.war, row.batting.pa, row.pitching.outs});
  }
}

}  // namespace

namespace {

// As load_rushmore_careers; with `closing`, only the players whose careers are over by that
// year, the latest with seasons, and their seasons; with `listed`, of those players.
engine::RushmoreCareers load_careers(SQLite::Database& db, std::optional<std::int64_t> closing,
                                     const KeptRushmore* kept, const std::vector<ListedPlayer>* listed) {
  const GameRow game = load_game_row(db);
  engine::RushmoreCareers careers;
  const ProgramSeasons program_seasons = load_program_seasons(db);
  // Live lines only ever count beside a program season of their year, which a year gets
  // when it closes; until then they are not read at all.
  const bool live = live_year(db, program_seasons);
  // The listed positions value the live lines only.
  std::unordered_map<std::int64_t, engine::Position> positions;
  std::int64_t most_id = -1;
  std::vector<ListedPlayer> read;
  if (listed == nullptr) {
    read = load_listed_players(db);
    listed = &read;
  }
  for (const ListedPlayer& l : *listed) {
    if (closing && !career_over_by(l, *closing)) continue;
    if (live) positions[l.id] = l.position;
    engine::RushmorePlayer& p = careers.players[l.id];
    p.departed = l.departed;
    p.hs_class = l.hs_class;
    most_id = std::max(most_id, l.id);
  }
  Honors honors = load_honors(db);
  const PlayerIndex players(careers, most_id, honors);
  careers.seasons.reserve(program_seasons.size() * kSeasonsPerProgramGuess);
  SeasonMaker maker(careers, program_seasons, players, honors);
  if (closing && kept && kept_fits(*kept, *closing)) {
    add_kept_and_later_lines(db, *kept, *closing, maker);
  } else {
    add_stored_lines(db, maker);
  }
  if (live) add_live_lines(db, game.year, positions, maker);
  return careers;
}

}  // namespace

std::optional<EarlierCareers> load_earlier_careers(SQLite::Database& db, std::int64_t year, const KeptRushmore& kept,
                                                   const std::vector<ListedPlayer>& players) {
  const ProgramSeasons program_seasons = load_program_seasons(db);
  if (live_year(db, program_seasons) || !kept_fits(kept, year)) return std::nullopt;
  EarlierCareers out;
  out.year = year;
  for (const ListedPlayer& l : players) {
    if (!career_over_by(l, year)) continue;
    engine::RushmorePlayer& p = out.careers.players[l.id];
    p.departed = l.departed;
    p.hs_class = l.hs_class;
  }
  Honors honors = load_honors(db);
  const PlayerIndex index(out.careers, most_player_id(out.careers), honors);
  out.careers.seasons.reserve(kept.season_count());
  SeasonMaker maker(out.careers, program_seasons, index, honors);
  kept.each_season([&](std::int64_t player, std::int64_t program, std::int64_t season_year, double war, bool played) {
    maker.add({player, program, season_year, war, played ? kPlayedPa : 0, 0});
    return true;
  });
  return out;
}

std::optional<FinishedSeasons> add_year_seasons(SQLite::Database& db, EarlierCareers& earlier) {
  const ProgramSeasons program_seasons = load_program_seasons(db);
  if (live_year(db, program_seasons)) return std::nullopt;
  Honors honors = load_honors(db);
  const PlayerIndex index(earlier.careers, most_player_id(earlier.careers), honors);
  FinishedSeasons out;
  SeasonMaker maker(out.added, program_seasons, index, honors);
  for (const SeasonLine& line : stored_lines_from(db, earlier.year)) maker.add(line);
  // Both in the stored order, and the year's after every earlier season of its player.
  const std::vector<RushmoreSeason>& before = earlier.careers.seasons;
  out.rows.reserve(before.size() + out.added.size());
  const auto key = [](const RushmoreSeason& s) { return std::tie(s.player_id, s.year, s.program_id); };
  std::size_t next = 0;
  for (const RushmoreSeason& s : before) {
    while (next < out.added.size() && key(out.added[next]) < key(s)) out.rows.push_back(&out.added[next++]);
    out.rows.push_back(&s);
  }
  while (next < out.added.size()) out.rows.push_back(&out.added[next++]);
  return out;
}

std::vector<ListedPlayer> load_listed_players(SQLite::Database& db) {
  // Read raw: some forty thousand players late in a career, two texts each.
  RawRows q(db, "SELECT id, position, status, hs_class FROM players WHERE status IN ('rostered', 'departed')");
  std::vector<ListedPlayer> out;
  while (q.step()) {
    ListedPlayer& l = out.emplace_back();
    l.id = q.i64(0);
    l.position = stored_position(q.text(1));
    l.departed = q.text(2) == "departed";
    l.hs_class = q.i64(3);
  }
  return out;
}

engine::RushmoreCareers load_rushmore_careers(SQLite::Database& db) {
  return load_careers(db, std::nullopt, nullptr, nullptr);
}

engine::RushmoreCareers load_rushmore_careers(SQLite::Database& db, const std::vector<ListedPlayer>& players) {
  return load_careers(db, std::nullopt, nullptr, &players);
}

engine::RushmoreCareers load_finished_careers(SQLite::Database& db, std::int64_t year) {
  return load_careers(db, year, nullptr, nullptr);
}

engine::RushmoreCareers load_finished_careers(SQLite::Database& db, std::int64_t year, const KeptRushmore* kept) {
  return load_careers(db, year, kept, nullptr);
}

engine::RushmoreCareers load_finished_careers(SQLite::Database& db, std::int64_t year, const KeptRushmore* kept,
                                              const std::vector<ListedPlayer>& players) {
  return load_careers(db, year, kept, &players);
}

std::optional<std::int64_t> latest_season_year(SQLite::Database& db) {
  SQLite::Statement q(db, "SELECT MAX(year) FROM seasons");
  if (!q.executeStep()) throw SQLite::Exception(kNoRowsText);
  return column_optional_i64(q, 0);
}

}  // namespace hm::app
