// The closed seasons' leader lines, read once and kept between commands: closed seasons do
// not change, so each board's top is ranked once per statistic and then only walked. The
// lines are held packed (a stored season in about 30 bytes) and a leader line is made from one
// when a board reads it; careers are summed from a player's seasons when asked for. The
// kept lines are trusted while the save's history stamp (app/db/write_watch.hpp) holds; any
// write to what they were read from makes the next call read them again. At a clean close
// they are stored in the save whole (app/db/kept_forms.hpp), and the next opening reads
// them back from there, ranked tops and all, instead of every stored season.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/db/write_watch.hpp"
#include "app/records/leader_lines.hpp"
#include "engine/history/stat_boards.hpp"
#include "engine/history/stat_definitions.hpp"

namespace SQLite {
class Database;
}

namespace hm::app {

class FormReader;
class FormWriter;
class SaveSlots;

// One stored player-season as the boards read it: counts in 16 bits, the stored values in
// thousandths (0 where none were recorded), the w + l of its program's season row.
struct KeptSeason {
  std::int32_t player_id = 0;
  std::uint16_t program_id = 0;
  std::int32_t war = 0;
  std::int32_t fielding_runs = 0;
  std::int32_t arm_runs = 0;
  std::int32_t framing_runs = 0;
  std::int16_t year = 0;
  std::uint16_t team_games = 0;
  std::array<std::uint16_t, 15> batting{};   // g, pa, ab, r, h, 2b, 3b, hr, rbi, bb, so, hbp, sb, cs, sf
  std::array<std::uint16_t, 13> pitching{};  // g, gs, w, l, sv, outs, h, r, er, bb, so, hr, hbp
  bool operator==(const KeptSeason&) const = default;
};

// The stored seasons packed: a 12-byte head per season (player, program, year, team games
// and its shape) and its counts and values in a byte pool, each in 0, 1, 2 or 4 bytes as
// its size needs, so that a batter's empty pitching line and most counts take next to
// nothing. A shape is the widths of all of a season's fields; seasons share a few thousand
// of them, so each is held once. A season's place in the pool is found from the place of
// the first season of its block. A season is given back whole by value; the head's fields
// without unpacking the rest.
class KeptSeasons {
 public:
  std::size_t size() const { return heads_.size(); }
  bool empty() const { return heads_.empty(); }
  KeptSeason operator[](std::size_t i) const;
  std::int64_t player_id(std::size_t i) const { return heads_[i].player_id; }
  std::int64_t program_id(std::size_t i) const { return heads_[i].program_id; }
  std::int64_t year(std::size_t i) const { return heads_[i].year; }
  std::uint32_t team_games(std::size_t i) const { return heads_[i].team_games; }

  // Calls field(index, packed) for each field of season i that holds a value, in packing
  // order: the 15 batting counts, the 13 pitching counts, then war, fielding, arm and
  // framing runs in thousandths (packed: give them to thousandths()).
  template <class Field>
  void unpack(std::size_t i, Field&& field) const;
  // unpack() of season i whose bytes start at `at` (offset(i)); gives where season i + 1's
  // start, so that seasons read in order need not find each one's bytes from its block.
  template <class Field>
  std::size_t unpack_at(std::size_t i, std::size_t at, Field&& field) const;
  std::size_t offset(std::size_t i) const;
  static std::int32_t thousandths(std::uint32_t packed) {
    return static_cast<std::int32_t>((packed >> 1) ^ (~(packed & 1) + 1));
  }
  static constexpr std::size_t kFirstValueField = 15 + 13;
  // Shapes a pack can hold.
  static constexpr std::size_t kMostShapes = 65536;

  void reserve(std::size_t seasons);
  // False (and nothing added) when the season's shape is new and kMostShapes are held.
  bool push_back(const KeptSeason& season);
  // The parts' seasons one after the other, in the parts' order; none when their shapes
  // together are more than a pack holds.
  static std::optional<KeptSeasons> joined(std::vector<KeptSeasons>&& parts);
  void clear();
  void shrink_to_fit();
  bool operator==(const KeptSeasons& other) const;

  // The heads, shapes and pool as bytes, and read back from them: false (and empty) when
  // what is read is not a packing that push_back could have made.
  void write_form(FormWriter& out) const;
  bool read_form(FormReader& in);

  class iterator {
   public:
    using value_type = KeptSeason;
    using difference_type = std::ptrdiff_t;
    iterator(const KeptSeasons* seasons, std::size_t i) : seasons_(seasons), i_(i) {}
    KeptSeason operator*() const { return (*seasons_)[i_]; }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const iterator& other) const { return i_ == other.i_; }

   private:
    const KeptSeasons* seasons_;
    std::size_t i_;
  };
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, size()}; }

 private:
  struct Head {
    std::int32_t player_id = 0;
    std::uint16_t program_id = 0;
    std::int16_t year = 0;
    std::uint16_t team_games = 0;
    std::uint16_t shape = 0;  // into shapes_
  };
  // Two bits a field: none, 1, 2 or 4 bytes.
  struct Shape {
    std::uint64_t widths = 0;
    std::uint32_t bytes = 0;  // in the pool
  };
  static constexpr std::size_t kBlock = 16;  // seasons to a block

  // The shape of these widths, added if new; none when kMostShapes are held.
  std::optional<std::uint16_t> shape_of(std::uint64_t widths);
  void add_head(const Head& head);

  std::vector<Head> heads_;
  std::vector<Shape> shapes_;
  std::vector<std::uint32_t> blocks_;  // the pool offset of each block's first season
  std::vector<std::uint8_t> pool_;
  std::uint64_t pool_end_ = 0;  // the pool bytes of every season, for the next block's start
  std::unordered_map<std::uint64_t, std::uint16_t> shape_index_;  // while filling
};

template <class Field>
void KeptSeasons::unpack(std::size_t i, Field&& field) const {
  unpack_at(i, offset(i), std::forward<Field>(field));
}

template <class Field>
std::size_t KeptSeasons::unpack_at(std::size_t i, std::size_t at, Field&& field) const {
  const Head& h = heads_[i];
  const std::uint8_t* p = pool_.data() + at;
  std::uint64_t widths = shapes_[h.shape].widths;
  while (widths != 0) {
    const int bit = std::countr_zero(widths) & ~1;
    const std::uint64_t width = (widths >> bit) & 3;
    widths &= ~(std::uint64_t{3} << bit);
    std::uint32_t v = *p++;
    if (width >= 2) {
      v |= static_cast<std::uint32_t>(*p++) << 8;
      if (width == 3) {
        v |= static_cast<std::uint32_t>(*p++) << 16;
        v |= static_cast<std::uint32_t>(*p++) << 24;
      }
    }
    field(static_cast<std::size_t>(bit / 2), v);
  }
  return at + shapes_[h.shape].bytes;
}

inline std::size_t KeptSeasons::offset(std::size_t i) const {
  const std::size_t first = i - i % kBlock;
  std::size_t at = blocks_[i / kBlock];
  for (std::size_t j = first; j < i; ++j) at += shapes_[heads_[j].shape].bytes;
  return at;
}

// A line of a board as the reply shows it and the board order ranks it.
struct BoardLine {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::int64_t first_season = 0;
  std::int64_t last_season = 0;
  std::uint32_t pa = 0;
  std::uint32_t outs = 0;
  double value = 0;
  std::uint64_t order = 0;  // the line's place among all lines, the last tie-break
  bool operator==(const BoardLine&) const = default;
};

BoardLine board_line(const engine::LeaderLine& line, double value, std::uint64_t order);

// The order of engine::rank_stat_board.
bool board_before(const engine::StatDefinition& stat, const BoardLine& a, const BoardLine& b);

// One year's FIP constant.
struct YearFip {
  std::int64_t year = 0;
  double constant = 0;
};

class KeptLeaderLines {
 public:
  WriteStamp stamp;
  std::int64_t current_year = 0;  // the game's year they were read in
  // False when a stored value does not fit the narrow form: the boards then read from scratch.
  bool fits = true;
  // Every stored player-season in table order (player, year, program).
  KeptSeasons seasons;
  std::size_t career_count = 0;              // players with a stored season
  std::set<std::int64_t> unvalued_years;     // years with a stored season without its values
  std::set<std::int64_t> season_row_years;  // years with program season rows
  std::set<std::int64_t> stored_years;       // years with a stored season
  // The FIP constant of each year from `first_fip_year` on, none for a year without a
  // league context.
  std::int64_t first_fip_year = 0;
  std::vector<std::optional<double>> fip_constants;

  // The season as the leader boards rank it: stored values, fip_base, minimums from the
  // team games.
  SeasonLine season_line(std::size_t season) const;
  engine::LeaderLine leader_line(std::size_t season) const;
  // The same for seasons read in order: `at` is where the season's bytes start
  // (seasons.offset(season)) and is moved on to the next season's.
  SeasonLine season_line(std::size_t season, std::size_t& at) const;
  engine::LeaderLine leader_line(std::size_t season, std::size_t& at) const;
  // Calls visit(share, place, career) for the career of every player wanted(player id)
  // takes, its place its order among all careers in player order: the players are shared
  // out in `shares` runs, each summed on a thread of its own (the first on this one).
  // Careers are summed anew on each call, not kept; one not wanted is not summed.
  void each_career(std::size_t shares, const std::function<bool(std::int64_t)>& wanted,
                   const std::function<void(std::size_t, std::size_t, const engine::LeaderLine&)>& visit) const;

  // The top of one statistic's national board (an index of engine::stat_definitions):
  // the first lines in board order, `whole` when no qualified line is left out. Seasons are
  // ordered by their index; careers by their place in player order.
  struct Top {
    std::vector<BoardLine> lines;
    bool whole = true;
    bool operator==(const Top&) const = default;
  };
  const Top& season_top(std::size_t stat) const;
  const Top& career_top(std::size_t stat) const;
  // Tops ranked while the lines were read, of the given lengths, kept as if made here
  // (none made before).
  void keep_tops(std::array<Top, engine::kStatDefinitionCount> season_tops,
                 std::array<Top, engine::kStatDefinitionCount> career_tops, std::size_t season_length,
                 std::size_t career_length);

  // The lines and every top (ranked first if need be) as bytes, and read back from them,
  // trusted by `stamp`: none when the bytes are not such a form. Tops kept at other lengths
  // than the ones in force now are ranked again when asked for. `fip`, when given, is held
  // in place of the kept FIP constant of its year.
  std::vector<std::uint8_t> stored_form(std::optional<YearFip> fip = std::nullopt) const;
  static std::shared_ptr<KeptLeaderLines> from_stored_form(std::span<const std::uint8_t> form,
                                                           const WriteStamp& stamp);
  static std::shared_ptr<KeptLeaderLines> from_stored_form(FormReader& in, const WriteStamp& stamp);

 private:
  void make_tops() const;
  mutable std::once_flag tops_made_;
  mutable std::array<Top, engine::kStatDefinitionCount> season_tops_;
  mutable std::array<Top, engine::kStatDefinitionCount> career_tops_;
  mutable std::size_t season_top_length_ = 0;
  mutable std::size_t career_top_length_ = 0;
};

// The kept lines of the save on this connection (kept in the open save's slots, shared by
// its read connections: app/db/kept_place.hpp), read again when its history stamp moved
// (or, with `read_if_stale` false, none then); none while no stamp can vouch for them
// (inside a transaction), when the caller reads from scratch.
std::shared_ptr<const KeptLeaderLines> kept_leader_lines(SQLite::Database& db, std::int64_t current_year,
                                                         bool read_if_stale = true);

// Lines kept at the top of each national board, enough for ten after the skips of a walk.
inline constexpr std::size_t kKeptTopSeasons = 16;
inline constexpr std::size_t kKeptTopCareers = 64;
// For the tests: the top lengths of the lines kept from now on (shorter tops make the
// boards rank past them).
void set_kept_top_lengths(std::size_t seasons, std::size_t careers);

// Threads a reading or ranking of every kept season is shared out to: as many as the
// process has cores to run on, up to this many.
inline constexpr std::size_t kMostHistoryThreads = 4;
// For the tests: that many threads from now on (0: as many as the machine has cores).
void set_kept_history_threads(std::size_t threads);
std::size_t kept_history_threads();
// Whether the process has a core beside those threads.
bool kept_history_core_to_spare();

// Reads the kept lines and ranks every board's top now, so that the first board read after
// a season close finds them ready. Each connection `beside` is inside a read transaction
// that sees what `db`'s does, and reads a share of the players beside it.
void warm_kept_leader_lines(SQLite::Database& db, std::int64_t current_year,
                            std::span<SQLite::Database* const> beside = {});

// The layout of the lines' stored form; a form of another is not read.
inline constexpr std::int64_t kLeaderLinesFormat = 2;

// The lines stored in the save (app/db/kept_forms.hpp) for `current_year`, trusted by the
// connection's history stamp (or an empty one); none when none are stored, or they are
// damaged or of another format, when the caller reads them from scratch.
std::shared_ptr<const KeptLeaderLines> load_stored_leader_lines(SQLite::Database& db, std::int64_t current_year);

// Whether the save holds its lines' stored form, unread (one reading then takes them all).
bool leader_lines_stored(SQLite::Database& db);

// Stores `lines` in the save for the next opening, in place of any stored before; nothing
// when they do not fit the narrow form.
void store_leader_lines(SQLite::Database& db, const KeptLeaderLines& lines);

// At a clean close, on the save's own connection with nothing reading beside it: the lines
// kept in the save's `slots`, while its history stamp still vouches for them, stored in the
// save unless a form is stored already (what the triggers left is still true). The live
// year's FIP constant is the one exception: it is worked out from box lines, which no
// trigger watches, so the one stored is set to the constant of now, and a stored form
// whose constant is another is stored again. Answers whether the save then holds a form.
bool store_kept_leader_lines_on_close(SQLite::Database& writer, SaveSlots& slots);

// The kept lines read anew, not kept (for the tests that compare ways of reading them).
std::shared_ptr<const KeptLeaderLines> read_kept_leader_lines(SQLite::Database& db, std::int64_t current_year,
                                                              std::span<SQLite::Database* const> beside = {});

}  // namespace hm::app
