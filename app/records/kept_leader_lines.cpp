/*
 * Turns the stored player seasons into a compact in-memory copy with each statistic's best seasons
 * and careers ranked beside it. Rows are narrowed, packed into byte pools by shape and joined in
 * player order; bounded heaps then pick the tops, share by share on several threads, and the
 * shares are merged. The result is handed out from a slot that matches on the history's write
 * stamp, and can be written to the database as one binary form and read back. Players must stay in
 * id order throughout, because a career is a run of neighbouring seasons with one id. Lines whose
 * `fits` is false hold no seasons, so callers must look at it first.
 */
#include "app/records/kept_leader_lines.hpp"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <compare>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/kept_forms.hpp"
#include "app/db/kept_place.hpp"
#include "app/save/column_values.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/season_lines.hpp"
#include "app/stats/stat_columns.hpp"
#include "engine/panic.hpp"
#include "engine/stats/thousandths.hpp"

namespace hm::app {

namespace {

// These lengths are read once for each set of tops, so changing them leaves tops that were already
// made as they are.
std::atomic<std::size_t> top_seasons{kKeptTopSeasons};
std::atomic<std::size_t> top_careers{kKeptTopCareers};

// On failure `into` keeps its old value. For example 70000 does not go into a 16-bit unsigned
// count, and neither does -1.
template <class Narrow>
bool narrow_into(Narrow& into, std::int64_t value) {
  if (value < std::numeric_limits<Narrow>::min() || value > std::numeric_limits<Narrow>::max()) return false;
  into = static_cast<Narrow>(value);
  return true;
}

// Thousandths as stored: engine::from_thousandths gives back the very double.
bool thousandths_into(std::int32_t& into, double value) {
  const double scaled = value * 1000.0;
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too. The
  // cast below is undefined for a double outside the 32-bit range.
  if (!(scaled >= std::numeric_limits<std::int32_t>::min() && scaled <= std::numeric_limits<std::int32_t>::max())) {
    return false;
  }
  // The cast cuts toward zero, so half is first added away from zero: -1.25 scales to -1250,
  // becomes -1250.5 and is cut to -1250.
  into = static_cast<std::int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
  // Refuses a value with more than three decimals: 1.23456 would be kept as 1235, which comes back
  // as 1.235 and differs.
  return engine::from_thousandths(into) == value;
}

// Zero means that no number was set, and thread_count() then goes by the cores.
std::atomic<std::size_t> history_threads{0};

// The cores the process may run on.
std::size_t core_count() {
  std::size_t cores = std::thread::hardware_concurrency();
#ifdef __linux__
  cpu_set_t allowed;
  // The affinity mask can be smaller than the machine, for instance in a container pinned to a few
  // cores. When the call fails, the hardware count stands.
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = static_cast<std::size_t>(CPU_COUNT(&allowed));
#endif
  // hardware_concurrency() may return 0 when it cannot tell, and callers divide work by this
  // number.
  return std::max<std::size_t>(cores, 1);
}

// Threads a read or a ranking of every season is shared out to: one for each core.
std::size_t thread_count() {
  // A number that was set is taken as it is, above the core count or kMostHistoryThreads alike;
  // the cap below holds for the automatic choice.
  if (const std::size_t set = history_threads.load(); set > 0) return set;
  return std::min(core_count(), kMostHistoryThreads);
}

// Runs work(0) to work(n - 1), the first on this thread and the others each on one of its
// own (or on this one when none can be started); then throws what the first that failed
// threw.
template <class Work>
void run_shared(std::size_t n, Work&& work) {
  // Each share writes its own element, so the threads need no lock here.
  std::vector<std::exception_ptr> failed(n);
  // The catch is needed because an exception that leaves a thread's function ends the process, and
  // one that left this function before the joins would destroy running threads, which ends it as
  // well.
  auto one = [&](std::size_t i) {
    try {
      work(i);
    } catch (...) {
      failed[i] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  // The test keeps n - 1 from wrapping round when n is 0. With the room reserved, adding a thread
  // moves no others.
  threads.reserve(n > 0 ? n - 1 : 0);
  for (std::size_t i = 1; i < n; ++i) {
    try {
      threads.emplace_back(one, i);
    } catch (const std::system_error&) {
      one(i);  // no thread to be had: on this one
    }
  }
  // Share 0 comes after the others have been started, so that this thread works beside them
  // instead of holding them up.
  if (n > 0) one(0);
  // All threads are joined before anything is thrown, since they use `work` and `failed` by
  // reference. If several shares failed, the lowest numbered one's exception is thrown and the
  // rest are dropped.
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& e : failed) {
    if (e) std::rethrow_exception(e);
  }
}

// The stored seasons of one range of players, in table order, as the kept lines hold them.
struct SeasonPart {
  // The seasons are moved out for ranking and back again in read_kept_lines, while the years and
  // the career count stay here for the join.
  KeptSeasons seasons;
  std::set<std::int64_t> unvalued_years;
  std::set<std::int64_t> stored_years;
  std::size_t careers = 0;
  // Goes false at the first row that cannot be kept exactly. Later rows are then passed over, so
  // the years and careers cover the rows up to and including that one.
  bool fits = true;
};

// Reads the seasons of the players from `range.first` up to `range.second` (every player
// without a range), in table order.
void read_part(SQLite::Database& db, const TeamGames& games,
               const std::optional<std::pair<std::int64_t, std::int64_t>>& range, SeasonPart& out) {
  // Starts at the lowest id so that the first row passes the order test below.
  std::int64_t last_player = std::numeric_limits<std::int64_t>::min();
  auto keep = [&](const engine::SeasonWar& row) {
    if (!out.fits) return;
    KeptSeason k;
    // A season without a stored value is kept with a default one, and its year is noted so that
    // the difference is not lost.
    const engine::PlayerValue value = row.value.value_or(engine::PlayerValue{});
    if (!row.value) out.unvalued_years.insert(row.year);
    out.stored_years.insert(row.year);
    const auto g = games.find({row.program_id, row.year});
    // Ids that go backwards count as not fitting, because a player's seasons must be neighbours
    // for career_starts to find them as one career. The && chain stops at the first field that
    // fails.
    bool fits = row.player_id >= last_player && narrow_into(k.player_id, row.player_id) &&
                narrow_into(k.program_id, row.program_id) && narrow_into(k.year, row.year) &&
                narrow_into(k.team_games, g == games.end() ? 0 : g->second) && thousandths_into(k.war, value.war) &&
                thousandths_into(k.fielding_runs, value.fielding_runs) && thousandths_into(k.arm_runs, value.arm_runs) &&
                thousandths_into(k.framing_runs, value.framing_runs);
    // The order of this list and the next is the packing order. KeptLeaderLines::season_line lists
    // its counts in the same order, and a change in one without the other would swap statistics.
    const std::uint32_t batting[] = {row.batting.g,  row.batting.pa,      row.batting.ab,      row.batting.r,
                                     row.batting.h,  row.batting.doubles, row.batting.triples, row.batting.hr,
                                     row.batting.rbi, row.batting.bb,     row.batting.so,      row.batting.hbp,
                                     row.batting.sb, row.batting.cs,      row.batting.sf};
    const std::uint32_t pitching[] = {row.pitching.g,  row.pitching.gs, row.pitching.w,    row.pitching.l,
                                      row.pitching.sv, row.pitching.outs, row.pitching.h,  row.pitching.r,
                                      row.pitching.er, row.pitching.bb, row.pitching.so,   row.pitching.hr,
                                      row.pitching.hbp};
    for (std::size_t i = 0; i < k.batting.size(); ++i) fits = fits && narrow_into(k.batting[i], batting[i]);
    for (std::size_t i = 0; i < k.pitching.size(); ++i) fits = fits && narrow_into(k.pitching[i], pitching[i]);
    out.fits = fits;
    // Counts a career at each change of id, which is right because the ids do not go backwards.
    if (row.player_id != last_player) ++out.careers;
    last_player = row.player_id;
    // Refused when the season would need a new shape and the shape table is full.
    if (!out.seasons.push_back(k)) out.fits = false;
  };
  if (range) {
    // The upper bound is left out of the range: neighbouring ranges share it, and the player with
    // that id belongs to the next one.
    for_each_stored_season_of_players(db, range->first, range->second, keep);
  } else {
    for_each_stored_season(db, std::nullopt, keep);
  }
}

// The best `limit` lines offered, in board order.
class TopLines {
 public:
  // The definition is held by reference and must outlive this object; empty_tops passes elements
  // of engine::stat_definitions.
  TopLines(const engine::StatDefinition& stat, std::size_t limit) : stat_(stat), limit_(limit) {}

  // Keeps a heap of at most `limit_` lines. Once it is full, a new line gets in by beating the
  // worst one kept, so n offers take about n log(limit) steps and little memory.
  void offer(const BoardLine& line) {
    // Counted before any line is turned away, as the count later tells whether the top holds every
    // line offered.
    ++offered_;
    if (limit_ == 0) return;
    // The standard heap puts the element that sorts last at the front. With board order as the
    // comparison that is the worst line, the one to be replaced.
    auto worse = [&](const BoardLine& a, const BoardLine& b) { return board_before(stat_, a, b); };
    if (heap_.size() < limit_) {
      heap_.push_back(line);
      std::push_heap(heap_.begin(), heap_.end(), worse);
    } else if (board_before(stat_, line, heap_.front())) {
      std::pop_heap(heap_.begin(), heap_.end(), worse);
      heap_.back() = line;
      std::push_heap(heap_.begin(), heap_.end(), worse);
    }
  }

  // Uses up the object. sort_heap leaves the lines ascending under the same comparison, which is
  // board order, best first.
  KeptLeaderLines::Top top() && {
    std::sort_heap(heap_.begin(), heap_.end(), [&](const BoardLine& a, const BoardLine& b) {
      return board_before(stat_, a, b);
    });
    return {std::move(heap_), offered_ <= limit_};
  }

  // Every line's place moved on by `offset`: the lines of a share ranked on their own.
  void shift(std::uint64_t offset) {
    // Adding one number to every `order` leaves the comparisons between these lines unchanged, so
    // the heap stays valid.
    for (BoardLine& line : heap_) line.order += offset;
  }

  // The top of the lines offered to all of `parts`, tops of one statistic.
  static KeptLeaderLines::Top merged(std::vector<TopLines>&& parts) {
    // The parts' own tops are enough: a line among the best `limit` of all lines is also among the
    // best `limit` of its part. `parts` must not be empty.
    if (parts.size() == 1) return std::move(parts[0]).top();
    const engine::StatDefinition& stat = parts[0].stat_;
    const std::size_t limit = parts[0].limit_;
    std::vector<BoardLine> lines;
    std::size_t offered = 0;
    for (TopLines& part : parts) {
      lines.insert(lines.end(), part.heap_.begin(), part.heap_.end());
      // Offers are added up, not the lines kept. With a limit of 100, parts offered 60 and 30
      // lines give a whole top of 90; parts offered 70 and 50 give 100 lines and a top that is not
      // whole.
      offered += part.offered_;
    }
    std::sort(lines.begin(), lines.end(), [&](const BoardLine& a, const BoardLine& b) { return board_before(stat, a, b); });
    if (lines.size() > limit) lines.resize(limit);
    return {std::move(lines), offered <= limit};
  }

 private:
  const engine::StatDefinition& stat_;
  std::size_t limit_;
  std::size_t offered_ = 0;
  std::vector<BoardLine> heap_;  // the worst kept line first
};

// Offers one line to every statistic's top that it qualifies for.
void offer_line(std::vector<TopLines>& tops, const engine::LeaderLine& line, std::uint64_t order) {
  // `tops` runs parallel to engine::stat_definitions, as empty_tops builds it. A line for which
  // the statistic has no value is passed over and not counted as offered.
  for (std::size_t i = 0; i < engine::stat_definitions.size(); ++i) {
    const engine::StatDefinition& def = engine::stat_definitions[i];
    if (!engine::meets_minimum(line, def)) continue;
    if (const std::optional<double> v = def.value_fn(line.batting, line.pitching, line.value)) {
      tops[i].offer(board_line(line, *v, order));
    }
  }
}

std::vector<TopLines> empty_tops(std::size_t limit) {
  std::vector<TopLines> tops;
  tops.reserve(engine::stat_definitions.size());
  for (const engine::StatDefinition& def : engine::stat_definitions) tops.emplace_back(def, limit);
  return tops;
}

// Where each career starts among the seasons, then past the last.
std::vector<std::size_t> career_starts(const KeptSeasons& seasons) {
  // Player ids 5, 5, 7 give starts 0, 2 and 3, so career c covers starts[c] up to starts[c + 1]
  // and there are starts.size() - 1 careers. No seasons give the single start 0, hence no careers.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < seasons.size(); ++i) {
    if (i == 0 || seasons.player_id(i) != seasons.player_id(i - 1)) starts.push_back(i);
  }
  starts.push_back(seasons.size());
  return starts;
}

// Careers `first` to `end` (indexes into `starts`) whose players are wanted(player id), each
// summed from its seasons read in order and handed to visit(place, career).
template <class Wanted, class Visit>
void sum_careers(const KeptLeaderLines& lines, const std::vector<std::size_t>& starts, std::size_t first,
                 std::size_t end, Wanted&& wanted, Visit&& visit) {
  // Reading a season moves this on to the next one's bytes, so a run of careers is read straight
  // through without looking up each offset.
  std::optional<std::size_t> at;  // the next season's bytes, while no career was passed over
  for (std::size_t c = first; c < end; ++c) {
    if (!wanted(lines.seasons.player_id(starts[c]))) {
      // The skipped career's bytes were not walked, so the offset no longer points at the next
      // career and must be looked up anew.
      at.reset();
      continue;
    }
    if (!at) at = lines.seasons.offset(starts[c]);
    engine::LeaderLine line;
    // The last argument marks the career's first season. Seasons go in stored order, which also
    // fixes the order in which their floating-point values are added.
    for (std::size_t i = starts[c]; i < starts[c + 1]; ++i) add_to_career(line, lines.season_line(i, *at), i == starts[c]);
    visit(c, line);
  }
}

// One share's heaps, each vector indexed by statistic.
struct SharedTops {
  std::vector<TopLines> seasons;
  std::vector<TopLines> careers;
};

// Share `share` of `n` of the lines' seasons and of their careers, each offered to every
// statistic's top with its place among them.
SharedTops offer_share(const KeptLeaderLines& lines, const std::vector<std::size_t>& starts, std::size_t share,
                       std::size_t n, std::pair<std::size_t, std::size_t> lengths) {
  SharedTops tops{empty_tops(lengths.first), empty_tops(lengths.second)};
  const std::size_t size = lines.seasons.size();
  // Integer bounds leave neither gaps nor overlaps: 10 seasons in 3 shares give 0 to 3, 3 to 6 and
  // 6 to 10. With more shares than seasons some shares are empty.
  const std::size_t first = size * share / n;
  const std::size_t end = size * (share + 1) / n;
  // An empty share may start past the last season, which has no offset to look up.
  std::size_t at = first < end ? lines.seasons.offset(first) : 0;
  for (std::size_t i = first; i < end; ++i) offer_line(tops.seasons, lines.leader_line(i, at), i);
  // Careers are divided by career, apart from the division of the seasons above, so no career is
  // cut in two where one share of seasons ends.
  const std::size_t careers = starts.size() - 1;
  sum_careers(lines, starts, careers * share / n, careers * (share + 1) / n, [](std::int64_t) { return true; },
              [&](std::size_t c, const engine::LeaderLine& line) { offer_line(tops.careers, line, c); });
  return tops;
}

using Tops = std::array<KeptLeaderLines::Top, engine::kStatDefinitionCount>;

// Each statistic's top over all shares, whose places are already those among all lines.
std::pair<Tops, Tops> merged_tops(std::vector<SharedTops>&& shares) {
  // Merges one statistic at a time, moving each share's heap out. The shares must come with their
  // `order` values already shifted, since ties between shares are broken by them.
  std::pair<Tops, Tops> out;
  for (std::size_t stat = 0; stat < engine::kStatDefinitionCount; ++stat) {
    std::vector<TopLines> of_seasons;
    std::vector<TopLines> of_careers;
    for (SharedTops& share : shares) {
      of_seasons.push_back(std::move(share.seasons[stat]));
      of_careers.push_back(std::move(share.careers[stat]));
    }
    out.first[stat] = TopLines::merged(std::move(of_seasons));
    out.second[stat] = TopLines::merged(std::move(of_careers));
  }
  return out;
}

// Reads everything from the tables. The team games and FIP constants come first, because the
// readers below share them without locks and must find them finished.
std::shared_ptr<KeptLeaderLines> read_kept_lines(SQLite::Database& db, std::int64_t current_year,
                                                 const WriteStamp& stamp,
                                                 std::span<SQLite::Database* const> beside = {}) {
  auto out = std::make_shared<KeptLeaderLines>();
  out->stamp = stamp;
  out->current_year = current_year;
  const std::pair<std::size_t, std::size_t> lengths{top_seasons.load(), top_careers.load()};

  TeamGames games;
  SQLite::Statement closed(db, "SELECT program_id, year, w + l FROM seasons");
  while (closed.executeStep()) {
    const std::int64_t year = column_i64(closed, 1);
    // The team's decided games, wins plus losses; a team and year missing here is later kept with
    // 0 games.
    games[{column_i64(closed, 0), year}] = season_columns::u32(closed, 2);
    out->season_row_years.insert(year);
  }
  const LeagueContexts contexts = load_league_totals(db, current_year);
  if (!contexts.empty()) {
    out->first_fip_year = contexts.begin()->first;
    // One slot for each year from first to last, so a year is found by subtraction. Contexts for
    // 1990 and 1992 make three slots, the one for 1991 empty.
    out->fip_constants.resize(static_cast<std::size_t>(contexts.rbegin()->first - out->first_fip_year + 1));
    for (const auto& [year, context] : contexts) {
      out->fip_constants[static_cast<std::size_t>(year - out->first_fip_year)] = context.fip_constant;
    }
  }

  // The players split into as many ranges of ids as there are connections, each read on
  // one of them beside the others.
  std::vector<SQLite::Database*> conns{&db};
  conns.insert(conns.end(), beside.begin(), beside.end());
  std::vector<std::optional<std::pair<std::int64_t, std::int64_t>>> ranges(1);
  if (conns.size() > 1) {
    SQLite::Statement bounds(db, "SELECT MIN(player_id), MAX(player_id) FROM player_seasons");
    // Ids past 32 bits do not fit the kept lines: one reading finds the first of them.
    if (bounds.executeStep() && !bounds.getColumn(0).isNull() &&
        column_i64(bounds, 0) >= std::numeric_limits<std::int32_t>::min() &&
        column_i64(bounds, 1) <= std::numeric_limits<std::int32_t>::max()) {
      const std::int64_t first = column_i64(bounds, 0);
      // Counts both ends, so the ranges below reach one past the highest id. Ids 1 to 10 on three
      // connections give 1 to 4, 4 to 7 and 7 to 11, upper bounds left out. With ids held to 32
      // bits, span * i stays well inside 64.
      const std::int64_t span = column_i64(bounds, 1) - first + 1;
      const auto n = static_cast<std::int64_t>(conns.size());
      ranges.clear();
      for (std::int64_t i = 0; i < n; ++i) ranges.emplace_back(std::pair(first + span * i / n, first + span * (i + 1) / n));
    }
  }
  std::vector<SeasonPart> parts(ranges.size());
  // With a single part the number of seasons is known beforehand; a part of several grows as it is
  // read.
  if (parts.size() == 1) parts[0].seasons.reserve(count_stored_seasons(db));
  // Read in shares, each share's lines are ranked on its thread as soon as they are read.
  const bool rank_as_read = parts.size() > 1;
  std::vector<SharedTops> part_tops(parts.size());
  run_shared(parts.size(), [&](std::size_t i) {
    read_part(*conns[i], games, ranges[i], parts[i]);
    if (!rank_as_read || !parts[i].fits) return;
    // A share needs the FIP constants as well as its seasons, because season_line works out the
    // pitching FIP base from them. The seasons are lent to it and moved back after ranking.
    KeptLeaderLines share;
    share.first_fip_year = out->first_fip_year;
    share.fip_constants = out->fip_constants;
    share.seasons = std::move(parts[i].seasons);
    // As share 0 of 1 this covers all of the part's lines, with places counted from 0; they are
    // shifted when the parts are joined.
    part_tops[i] = offer_share(share, career_starts(share.seasons), 0, 1, lengths);
    parts[i].seasons = std::move(share.seasons);
  });

  // Joined in order up to the first part with a value that does not fit, as one reading
  // in table order stops there.
  bool fits = true;
  std::vector<KeptSeasons> joined;
  std::uint64_t first_season = 0;
  std::uint64_t first_career = 0;
  // The part that does not fit still adds its years and careers before the loop ends, so the sets
  // come out as a single reading would leave them.
  for (std::size_t i = 0; i < parts.size() && fits; ++i) {
    SeasonPart& part = parts[i];
    out->unvalued_years.merge(part.unvalued_years);
    out->stored_years.merge(part.stored_years);
    out->career_count += part.careers;
    fits = part.fits;
    if (fits && rank_as_read) {
      // The share's places, counted from its first line, become places among all lines.
      for (TopLines& top : part_tops[i].seasons) top.shift(first_season);
      for (TopLines& top : part_tops[i].careers) top.shift(first_career);
    }
    first_season += part.seasons.size();
    first_career += part.careers;
    joined.push_back(std::move(part.seasons));
  }
  if (fits) {
    // Parts that fit one by one can still fail together, when their different shapes add up to
    // more than one table holds.
    if (std::optional<KeptSeasons> all = KeptSeasons::joined(std::move(joined))) {
      out->seasons = std::move(*all);
    } else {
      fits = false;
    }
  }
  // After a single reading no tops exist yet, and make_tops builds them when one is first asked
  // for.
  if (fits && rank_as_read) {
    auto [season_tops, career_tops] = merged_tops(std::move(part_tops));
    out->keep_tops(std::move(season_tops), std::move(career_tops), lengths.first, lengths.second);
  }
  // When this is false the seasons were not moved in and stay empty, while the years and the
  // career count are those read so far.
  out->fits = fits;
  out->seasons.shrink_to_fit();
  return out;
}

// 32 fields at two bits each exactly fill the 64-bit `widths` of a shape, so one more field would
// need a wider type.
constexpr std::size_t kPackedFields = 15 + 13 + 4;

// Puts small negative numbers among the small unsigned ones, so that they pack into few bytes: 0,
// -1, 1, -2 become 0, 1, 2, 3. Without it -1 would take four bytes.
std::uint32_t zigzag(std::int32_t v) {
  return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}

// A season's fields in packing order: batting counts, pitching counts, then the values.
std::array<std::uint32_t, kPackedFields> packed_fields(const KeptSeason& k) {
  // The position in this array is the field number that unpacking hands back: 0 to 14 batting, 15
  // to 27 pitching, 28 to 31 the values.
  std::array<std::uint32_t, kPackedFields> out{};
  std::size_t f = 0;
  for (std::uint16_t v : k.batting) out[f++] = v;
  for (std::uint16_t v : k.pitching) out[f++] = v;
  for (std::int32_t v : {k.war, k.fielding_runs, k.arm_runs, k.framing_runs}) out[f++] = zigzag(v);
  return out;
}

}  // namespace

// About what a season packs into, so that the pool is seldom moved while it fills.
constexpr std::size_t kPoolBytesPerSeason = 24;

// The pool bytes of fields of these widths: codes 1, 2 and 3 take 1, 2 and 4 bytes.
std::uint32_t width_bytes(std::uint64_t widths) {
  // The mask picks one bit of each two-bit code, so popcount counts the fields of each width.
  // Codes 1 and 3 in the lowest two fields (binary 1101) give one field of 1 byte and one of 4, 5
  // bytes in all.
  const std::uint64_t low = widths & 0x5555555555555555ULL;
  const std::uint64_t high = (widths >> 1) & 0x5555555555555555ULL;
  return static_cast<std::uint32_t>(std::popcount(low & ~high) + 2 * std::popcount(high & ~low) +
                                    4 * std::popcount(low & high));
}

void KeptSeasons::reserve(std::size_t seasons) {
  heads_.reserve(seasons);
  blocks_.reserve(seasons / kBlock + 1);
  pool_.reserve(seasons * kPoolBytesPerSeason);
}

// Gives the number of the shape with these widths, adding it if it is new, or none when
// kMostShapes are in use.
std::optional<std::uint16_t> KeptSeasons::shape_of(std::uint64_t widths) {
  // The index is missing entries after shrink_to_fit has emptied it or read_form has filled the
  // shapes directly. Without this rebuild a known shape would be added a second time.
  if (shape_index_.size() != shapes_.size()) {
    shape_index_.clear();
    for (std::size_t s = 0; s < shapes_.size(); ++s) shape_index_.emplace(shapes_[s].widths, static_cast<std::uint16_t>(s));
  }
  if (const auto found = shape_index_.find(widths); found != shape_index_.end()) return found->second;
  if (shapes_.size() == kMostShapes) return std::nullopt;
  const auto shape = static_cast<std::uint16_t>(shapes_.size());
  shapes_.push_back({widths, width_bytes(widths)});
  shape_index_.emplace(widths, shape);
  return shape;
}

// The head's shape must already be in `shapes_`. The start of every kBlock-th season is noted in
// `blocks_`, so that finding a season means adding up the shapes of its own block at most.
// `pool_end_` follows the shapes, not pool_.size(), because joined and read_form add heads and
// bytes separately.
void KeptSeasons::add_head(const Head& head) {
  if (heads_.size() % kBlock == 0) blocks_.push_back(static_cast<std::uint32_t>(pool_end_));
  heads_.push_back(head);
  pool_end_ += shapes_[head.shape].bytes;
}

bool KeptSeasons::push_back(const KeptSeason& k) {
  // One season takes at most 32 * 4 = 128 bytes. Checking before they are added keeps every offset
  // within the 32 bits that `blocks_` stores.
  HM_ASSERT(pool_.size() <= std::numeric_limits<std::uint32_t>::max() - kPackedFields * 4,
            "the kept seasons' pool stays under 4 GB");
  const std::array<std::uint32_t, kPackedFields> fields = packed_fields(k);
  std::uint64_t widths = 0;
  for (std::size_t f = 0; f < kPackedFields; ++f) {
    const std::uint32_t v = fields[f];
    // A zero takes no bytes at all, 200 takes one, 300 two and 70000 four; there is no three-byte
    // width.
    const std::uint64_t width = v == 0 ? 0 : v <= 0xFF ? 1 : v <= 0xFFFF ? 2 : 3;
    widths |= width << (2 * f);
  }
  const std::optional<std::uint16_t> shape = shape_of(widths);
  // Returns before any byte or head is added, so a refused season leaves the packed ones as they
  // were.
  if (!shape) return false;
  for (std::size_t f = 0; f < kPackedFields; ++f) {
    const std::uint32_t v = fields[f];
    const std::uint64_t width = (widths >> (2 * f)) & 3;
    // Low byte first: 300, which is 0x012C, is stored as 2C then 01.
    for (int b = 0, n = width == 3 ? 4 : static_cast<int>(width); b < n; ++b) {
      pool_.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    }
  }
  add_head({k.player_id, k.program_id, k.year, k.team_games, *shape});
  return true;
}

// The parts must come in player order, since their seasons are put one after another without
// sorting. They are used up even when the result is none.
std::optional<KeptSeasons> KeptSeasons::joined(std::vector<KeptSeasons>&& parts) {
  if (parts.size() == 1) return std::move(parts[0]);
  KeptSeasons out;
  std::size_t heads = 0;
  std::size_t pool = 0;
  for (const KeptSeasons& part : parts) {
    heads += part.heads_.size();
    pool += part.pool_.size();
  }
  HM_ASSERT(pool <= std::numeric_limits<std::uint32_t>::max(), "the kept seasons' pool stays under 4 GB");
  out.reserve(heads);
  // reserve() went by an estimate per season; here the exact number of bytes is known.
  out.pool_.reserve(pool);
  // Shapes are numbered as they first come, as one reading in table order numbers them.
  for (KeptSeasons& part : parts) {
    for (Head h : part.heads_) {
      // Each part numbered its shapes on its own, so a head's number has to be looked up by widths
      // and changed to the joined table's.
      const std::optional<std::uint16_t> shape = out.shape_of(part.shapes_[h.shape].widths);
      if (!shape) return std::nullopt;
      h.shape = *shape;
      out.add_head(h);
    }
    // The bytes can be copied as they are: they hold no shape numbers, and the heads were added in
    // the same order.
    out.pool_.insert(out.pool_.end(), part.pool_.begin(), part.pool_.end());
    part.clear();
  }
  return out;
}

void KeptSeasons::clear() {
  heads_ = {};
  shapes_ = {};
  blocks_ = {};
  pool_ = {};
  pool_end_ = 0;
  shape_index_ = {};
}

void KeptSeasons::shrink_to_fit() {
  heads_.shrink_to_fit();
  shapes_.shrink_to_fit();
  blocks_.shrink_to_fit();
  pool_.shrink_to_fit();
  // shape_of sees that the sizes differ and rebuilds the index.
  shape_index_ = {};  // made again if more are added
}

KeptSeason KeptSeasons::operator[](std::size_t i) const {
  const Head& h = heads_[i];
  KeptSeason k;
  k.player_id = h.player_id;
  k.program_id = h.program_id;
  k.year = h.year;
  k.team_games = h.team_games;
  std::int32_t* values[] = {&k.war, &k.fielding_runs, &k.arm_runs, &k.framing_runs};
  // Undoes packed_fields by field number. The cast back to 16 bits loses nothing, as the counts
  // were 16 bits wide when packed.
  unpack(i, [&](std::size_t f, std::uint32_t v) {
    if (f < k.batting.size()) {
      k.batting[f] = static_cast<std::uint16_t>(v);
    } else if (f < kFirstValueField) {
      k.pitching[f - k.batting.size()] = static_cast<std::uint16_t>(v);
    } else {
      *values[f - kFirstValueField] = thousandths(v);
    }
  });
  return k;
}

// `order` is the line's place among all seasons or all careers and serves to break ties in
// board_before.
BoardLine board_line(const engine::LeaderLine& line, double value, std::uint64_t order) {
  return {line.player_id, line.program_id, line.first_season, line.last_season,
          line.batting.pa, line.pitching.outs, value,          order};
}

// strong_order ranks every double, NaN and the two zeros included, so the sorts and heaps have a
// consistent order to work with. Equal values go to the lower player id, then the earlier first
// season, then the earlier place, so no two lines with different places tie.
bool board_before(const engine::StatDefinition& stat, const BoardLine& a, const BoardLine& b) {
  const std::strong_ordering by_value =
      stat.lower_is_better ? std::strong_order(a.value, b.value) : std::strong_order(b.value, a.value);
  if (by_value != 0) return by_value < 0;
  if (a.player_id != b.player_id) return a.player_id < b.player_id;
  if (a.first_season != b.first_season) return a.first_season < b.first_season;
  return a.order < b.order;
}

// Looks up the offset for one season; a scan in order should use the form below, which carries it
// along.
SeasonLine KeptLeaderLines::season_line(std::size_t i) const {
  std::size_t at = seasons.offset(i);
  return season_line(i, at);
}

// `at` must be where season i's bytes start, and is left where those of season i + 1 start.
SeasonLine KeptLeaderLines::season_line(std::size_t i, std::size_t& at) const {
  SeasonLine s;
  s.player_id = seasons.player_id(i);
  s.program_id = seasons.program_id(i);
  s.year = seasons.year(i);
  // Must list the counts in the order in which read_part fills its batting and pitching lists. The
  // assert below checks the number of them, not their order.
  std::uint32_t* counts[] = {&s.batting.g,    &s.batting.pa,      &s.batting.ab,      &s.batting.r,
                             &s.batting.h,    &s.batting.doubles, &s.batting.triples, &s.batting.hr,
                             &s.batting.rbi,  &s.batting.bb,      &s.batting.so,      &s.batting.hbp,
                             &s.batting.sb,   &s.batting.cs,      &s.batting.sf,      &s.pitching.g,
                             &s.pitching.gs,  &s.pitching.w,      &s.pitching.l,      &s.pitching.sv,
                             &s.pitching.outs, &s.pitching.h,     &s.pitching.r,      &s.pitching.er,
                             &s.pitching.bb,  &s.pitching.so,     &s.pitching.hr,     &s.pitching.hbp};
  static_assert(std::size(counts) == KeptSeasons::kFirstValueField);
  double* values[] = {&s.value.war, &s.value.fielding_runs, &s.value.arm_runs, &s.value.framing_runs};
  at = seasons.unpack_at(i, at, [&](std::size_t f, std::uint32_t v) {
    if (f < KeptSeasons::kFirstValueField) {
      *counts[f] = v;
    } else {
      *values[f - KeptSeasons::kFirstValueField] = engine::from_thousandths(KeptSeasons::thousandths(v));
    }
  });
  // Negative for a year before the first constant. For such a year, one past the last, or one with
  // an empty slot, fip_base is left as it was set up.
  const std::int64_t fip_index = s.year - first_fip_year;
  if (fip_index >= 0 && fip_index < static_cast<std::int64_t>(fip_constants.size()) && fip_constants[fip_index]) {
    // Outs over three are innings, so 27 outs under a constant of 3.10 give 9 * 3.10 = 27.9. Kept
    // as a product, the base can be summed over seasons with different constants.
    s.pitching.fip_base = static_cast<double>(s.pitching.outs) * *fip_constants[fip_index] / 3.0;
  }
  return s;
}

engine::LeaderLine KeptLeaderLines::leader_line(std::size_t i) const {
  return to_leader_line(season_line(i), seasons.team_games(i));
}

engine::LeaderLine KeptLeaderLines::leader_line(std::size_t i, std::size_t& at) const {
  return to_leader_line(season_line(i, at), seasons.team_games(i));
}

// `wanted` and `visit` are called from several threads at once. `visit` gets the share's number so
// that a caller can collect each share's results apart; within a share careers come in rising
// order. Zero shares count as one.
void KeptLeaderLines::each_career(
    std::size_t shares, const std::function<bool(std::int64_t)>& wanted,
    const std::function<void(std::size_t, std::size_t, const engine::LeaderLine&)>& visit) const {
  const std::vector<std::size_t> starts = career_starts(seasons);
  const std::size_t count = starts.size() - 1;
  const std::size_t n = std::max<std::size_t>(shares, 1);
  run_shared(n, [&](std::size_t share) {
    sum_careers(*this, starts, count * share / n, count * (share + 1) / n, wanted,
                [&](std::size_t c, const engine::LeaderLine& line) { visit(share, c, line); });
  });
}

// Each statistic's top is the first lines of all offered in board order, an order without
// ties (the line's place breaks them), so the seasons and careers are offered in shares on
// threads of their own and the shares' tops merged.
void KeptLeaderLines::make_tops() const {
  // Callers that arrive during the work wait for it and then find the tops made. If it throws, the
  // flag stays unset and the next call tries again. This is what lets a const object shared
  // between threads fill itself in late.
  std::call_once(tops_made_, [&] {
    const std::size_t n = thread_count();
    const std::pair<std::size_t, std::size_t> lengths{top_seasons.load(), top_careers.load()};
    const std::vector<std::size_t> starts = career_starts(seasons);
    std::vector<SharedTops> shares(n);
    run_shared(n, [&](std::size_t share) { shares[share] = offer_share(*this, starts, share, n, lengths); });
    std::tie(season_tops_, career_tops_) = merged_tops(std::move(shares));
    std::tie(season_top_length_, career_top_length_) = lengths;
  });
}

// Uses the same flag as make_tops: whichever comes first settles the tops, and the other does
// nothing.
void KeptLeaderLines::keep_tops(std::array<Top, engine::kStatDefinitionCount> season_tops,
                                std::array<Top, engine::kStatDefinitionCount> career_tops, std::size_t season_length,
                                std::size_t career_length) {
  std::call_once(tops_made_, [&] {
    season_tops_ = std::move(season_tops);
    career_tops_ = std::move(career_tops);
    season_top_length_ = season_length;
    career_top_length_ = career_length;
  });
}

const KeptLeaderLines::Top& KeptLeaderLines::season_top(std::size_t stat) const {
  // One call makes the tops of every statistic, for seasons and careers alike, so the first
  // request pays for all later ones.
  make_tops();
  return season_tops_[stat];
}

const KeptLeaderLines::Top& KeptLeaderLines::career_top(std::size_t stat) const {
  make_tops();
  return career_tops_[stat];
}

// Widths are compared, not shape numbers, as the same seasons may have numbered their shapes
// differently. Equal pools are not enough either: the bytes 01 01 are two fields of 1 or one field
// of 257.
bool KeptSeasons::operator==(const KeptSeasons& other) const {
  if (heads_.size() != other.heads_.size() || pool_ != other.pool_) return false;
  for (std::size_t i = 0; i < heads_.size(); ++i) {
    const Head& a = heads_[i];
    const Head& b = other.heads_[i];
    if (a.player_id != b.player_id || a.program_id != b.program_id || a.year != b.year ||
        a.team_games != b.team_games || shapes_[a.shape].widths != other.shapes_[b.shape].widths) {
      return false;
    }
  }
  return true;
}

// A shape's byte count, the block offsets and the pool's end are left out because read_form works
// them out again. The heads go out as they lie in memory, so a change to Head changes the stored
// form.
void KeptSeasons::write_form(FormWriter& out) const {
  static_assert(sizeof(Head) == 12 && std::is_trivially_copyable_v<Head>, "a head is stored as its 12 bytes");
  out.put(std::uint64_t{shapes_.size()});
  for (const Shape& shape : shapes_) out.put(shape.widths);
  out.put(std::uint64_t{heads_.size()});
  out.bytes(heads_.data(), heads_.size() * sizeof(Head));
  out.put(std::uint64_t{pool_.size()});
  out.bytes(pool_.data(), pool_.size());
}

// Takes nothing from the form unchecked that would later be used as an index. Every failure leaves
// the object empty, not half filled.
bool KeptSeasons::read_form(FormReader& in) {
  clear();
  std::uint64_t shapes = 0;
  std::uint64_t heads = 0;
  std::uint64_t pool = 0;
  if (!in.count(shapes, sizeof(std::uint64_t)) || shapes > kMostShapes) return false;
  shapes_.resize(shapes);
  for (Shape& shape : shapes_) {
    if (!in.get(shape.widths)) {
      clear();
      return false;
    }
    shape.bytes = width_bytes(shape.widths);
  }
  if (!in.count(heads, sizeof(Head))) {
    clear();
    return false;
  }
  std::vector<Head> read(heads);
  if (!in.bytes(read.data(), heads * sizeof(Head)) || !in.count(pool, 1) ||
      pool > std::numeric_limits<std::uint32_t>::max()) {
    clear();
    return false;
  }
  pool_.resize(pool);
  in.bytes(pool_.data(), pool);
  // Players in order, each shape one of the form's, every season's fields packed right
  // after the last's to the pool's end.
  heads_.reserve(heads);
  blocks_.reserve(heads / kBlock + 1);
  for (std::size_t i = 0; i < read.size(); ++i) {
    const Head& h = read[i];
    // The shape test must come first, since the last test and add_head use the number as an index.
    // With 3 shapes a head may name 0, 1 or 2.
    if (h.shape >= shapes_.size() || (i > 0 && read[i - 1].player_id > h.player_id) ||
        pool_end_ + shapes_[h.shape].bytes > pool) {
      clear();
      return false;
    }
    add_head(h);
  }
  // Bytes left over mean that heads and pool do not belong together.
  if (pool_end_ != pool) {
    clear();
    return false;
  }
  return true;
}

namespace {

void write_years(FormWriter& out, const std::set<std::int64_t>& years) {
  out.put(std::uint64_t{years.size()});
  for (const std::int64_t y : years) out.put(y);
}

bool read_years(FormReader& in, std::set<std::int64_t>& years) {
  std::uint64_t n = 0;
  if (!in.count(n, sizeof(std::int64_t))) return false;
  for (std::uint64_t i = 0; i < n; ++i) {
    std::int64_t y = 0;
    if (!in.get(y)) return false;
    // The years were written from a set and so come in rising order, which makes the end the right
    // hint.
    years.insert(years.end(), y);
  }
  return true;
}

void write_top(FormWriter& out, const KeptLeaderLines::Top& top) {
  out.put(static_cast<std::uint8_t>(top.whole));
  out.put(std::uint64_t{top.lines.size()});
  out.bytes(top.lines.data(), top.lines.size() * sizeof(BoardLine));
}

// The flag byte must be 0 or 1; anything else means the reader is not at a top.
bool read_top(FormReader& in, KeptLeaderLines::Top& top) {
  std::uint8_t whole = 0;
  std::uint64_t n = 0;
  if (!in.get(whole) || whole > 1 || !in.count(n, sizeof(BoardLine))) return false;
  top.whole = whole == 1;
  top.lines.resize(n);
  return in.bytes(top.lines.data(), n * sizeof(BoardLine));
}

}  // namespace

// The tops are written and read as raw memory, which is defined for such types alone.
static_assert(std::is_trivially_copyable_v<BoardLine>);

namespace {

// The constants from `first` on with `fip`'s year set, spanning it as a reading spans the
// years that have a league context (none for the years between).
void set_fip(std::int64_t& first, std::vector<std::optional<double>>& constants, const YearFip& fip) {
  // With no constants `first` means nothing yet, so it starts at this year. With constants for
  // 1990 to 1992, a year of 1987 puts three empty slots in front and moves `first` to 1987; a year
  // of 1994 makes five slots, the one for 1993 empty.
  if (constants.empty()) first = fip.year;
  if (fip.year < first) {
    constants.insert(constants.begin(), static_cast<std::size_t>(first - fip.year), std::nullopt);
    first = fip.year;
  }
  const auto i = static_cast<std::size_t>(fip.year - first);
  if (i >= constants.size()) constants.resize(i + 1);
  constants[i] = fip.constant;
}

}  // namespace

// The order of the fields here is the format: from_stored_form reads them all back in this order,
// and stored_fips reads the head of it. A change must be made in all three.
std::vector<std::uint8_t> KeptLeaderLines::stored_form(std::optional<YearFip> fip) const {
  make_tops();
  std::int64_t first = first_fip_year;
  // A copy, because these lines are const and may be in use elsewhere while one year's constant is
  // replaced in the form.
  std::vector<std::optional<double>> constants = fip_constants;
  if (fip) set_fip(first, constants, *fip);
  FormWriter out;
  out.reserve(seasons.size() * (12 + kPoolBytesPerSeason));
  out.put(current_year);
  out.put(std::uint64_t{career_count});
  write_years(out, unvalued_years);
  write_years(out, season_row_years);
  write_years(out, stored_years);
  out.put(first);
  out.put(std::uint64_t{constants.size()});
  for (const std::optional<double>& c : constants) {
    out.put(static_cast<std::uint8_t>(c.has_value()));
    // An absent constant is written as 0.0 after its flag, so each one takes the same 1 + 8 bytes.
    out.put(c.value_or(0.0));
  }
  seasons.write_form(out);
  out.put(std::uint64_t{season_top_length_});
  out.put(std::uint64_t{career_top_length_});
  out.put(std::uint64_t{engine::kStatDefinitionCount});
  for (const Top& top : season_tops_) write_top(out, top);
  for (const Top& top : career_tops_) write_top(out, top);
  return std::move(out.data());
}

std::shared_ptr<KeptLeaderLines> KeptLeaderLines::from_stored_form(std::span<const std::uint8_t> form,
                                                                   const WriteStamp& stamp) {
  FormReader in(form);
  return from_stored_form(in, stamp);
}

// Gives null for a form that does not read as expected. The stamp is the caller's, as the form
// holds none.
std::shared_ptr<KeptLeaderLines> KeptLeaderLines::from_stored_form(FormReader& in, const WriteStamp& stamp) {
  auto out = std::make_shared<KeptLeaderLines>();
  out->stamp = stamp;
  std::uint64_t careers = 0;
  std::uint64_t fips = 0;
  if (!in.get(out->current_year) || !in.get(careers) || !read_years(in, out->unvalued_years) ||
      !read_years(in, out->season_row_years) || !read_years(in, out->stored_years) ||
      !in.get(out->first_fip_year) || !in.count(fips, 1 + sizeof(double))) {
    return nullptr;
  }
  out->career_count = static_cast<std::size_t>(careers);
  out->fip_constants.resize(fips);
  for (std::optional<double>& c : out->fip_constants) {
    std::uint8_t known = 0;
    double value = 0;
    if (!in.get(known) || !in.get(value) || known > 1) return nullptr;
    if (known == 1) c = value;
  }
  if (!out->seasons.read_form(in)) return nullptr;
  std::uint64_t season_length = 0;
  std::uint64_t career_length = 0;
  std::uint64_t stats = 0;
  if (!in.get(season_length) || !in.get(career_length) || !in.get(stats) ||
      stats != engine::kStatDefinitionCount) {
    return nullptr;
  }
  std::array<Top, engine::kStatDefinitionCount> season_tops;
  std::array<Top, engine::kStatDefinitionCount> career_tops;
  for (Top& top : season_tops) {
    if (!read_top(in, top)) return nullptr;
  }
  for (Top& top : career_tops) {
    if (!read_top(in, top)) return nullptr;
  }
  // Nothing may be left over, and the stored career count must equal the runs of ids actually
  // found in the seasons.
  if (!in.at_end() || careers != career_starts(out->seasons).size() - 1) return nullptr;
  // Tops made with other lengths are dropped, and make_tops ranks the seasons again when they are
  // needed.
  if (season_length == top_seasons.load() && career_length == top_careers.load()) {
    out->keep_tops(std::move(season_tops), std::move(career_tops), season_length, career_length);
  }
  return out;
}

namespace {

std::shared_ptr<const KeptLeaderLines> stored_lines(SQLite::Database& db, std::int64_t current_year,
                                                    const WriteStamp& stamp) {
  std::shared_ptr<const KeptLeaderLines> lines;
  if (const std::unique_ptr<FormReader> form = open_kept_form(db, "leader_lines", kLeaderLinesFormat)) {
    lines = KeptLeaderLines::from_stored_form(*form, stamp);
  }
  // Lines stored for another current year are turned down, and the caller reads the tables
  // instead.
  if (!lines || lines->current_year != current_year) return nullptr;
  return lines;
}

// Looks in the slot, then at the stored form, then reads the tables, each step dearer than the one
// before. Gives null without a stamp, or when nothing matches and `read_if_stale` is false.
std::shared_ptr<const KeptLeaderLines> kept_lines(SQLite::Database& db, std::int64_t current_year, bool read_if_stale,
                                                  std::span<SQLite::Database* const> beside) {
  const KeptPlace place = kept_history_place(db);
  const std::optional<WriteStamp> before = place.stamp;
  if (!before) return nullptr;
  auto& slot = place.slots->get<KeptValue<KeptLeaderLines>>();
  if (auto kept = slot.matching(*before)) return kept;
  if (!read_if_stale) return nullptr;
  std::lock_guard<std::mutex> loading(slot.loading);
  // Looked up again under the lock, since another thread may have finished the same reading while
  // this one waited.
  if (auto kept = slot.matching(*before)) return kept;
  std::shared_ptr<const KeptLeaderLines> fresh = stored_lines(db, current_year, *before);
  if (!fresh) fresh = read_kept_lines(db, current_year, *before, beside);
  // If the stamp moved during the reading, the lines may not agree with it, so they go to this
  // caller but are not kept for others.
  if (kept_history_place(db).stamp == before) slot.store(fresh);
  return fresh;
}

}  // namespace

std::shared_ptr<const KeptLeaderLines> kept_leader_lines(SQLite::Database& db, std::int64_t current_year,
                                                         bool read_if_stale) {
  return kept_lines(db, current_year, read_if_stale, {});
}

// Takes effect for tops made afterwards; a stored form with other lengths then has its tops ranked
// anew.
void set_kept_top_lengths(std::size_t seasons, std::size_t careers) {
  top_seasons.store(seasons);
  top_careers.store(careers);
}

// Passing 0 goes back to one thread per core, up to the cap.
void set_kept_history_threads(std::size_t threads) { history_threads.store(threads); }

std::size_t kept_history_threads() { return thread_count(); }

bool kept_history_core_to_spare() { return core_count() > thread_count(); }

// Goes past the slot and keeps nothing there. Without a stamp the lines carry a default one.
std::shared_ptr<const KeptLeaderLines> load_stored_leader_lines(SQLite::Database& db, std::int64_t current_year) {
  return stored_lines(db, current_year, history_stamp(db).value_or(WriteStamp{}));
}

bool leader_lines_stored(SQLite::Database& db) { return kept_form_stored(db, "leader_lines", kLeaderLinesFormat); }

void store_leader_lines(SQLite::Database& db, const KeptLeaderLines& lines) {
  // Lines that do not fit have no seasons, and storing them would pass for an empty history.
  if (!lines.fits) return;
  store_kept_form(db, "leader_lines", kLeaderLinesFormat, lines.stored_form());
}

namespace {

// The FIP constant of the game's year as a reading now gives it, while its season is not
// archived; none once it is, when it comes from rows the triggers watch.
std::optional<YearFip> live_fip(SQLite::Database& db, std::int64_t year) {
  // An unarchived year's constant can change without the history's stamp moving, which is why it
  // is looked up again at closing.
  if (season_archived(db, year)) return std::nullopt;
  const std::optional<engine::LeagueContext> context = load_league_context(db, year, year);
  if (!context) return std::nullopt;
  return YearFip{year, context->fip_constant};
}

// The year and FIP constants at the head of the stored form, read without the rest; none
// when no form is stored or its head is not one.
struct StoredFips {
  std::int64_t current_year = 0;
  std::int64_t first = 0;
  std::vector<std::optional<double>> constants;

  // Whether it holds `fip`'s constant for its year, bit for bit.
  bool holds(const YearFip& fip) const {
    // The range test covers years before the first slot and after the last; an empty slot also
    // counts as not holding the constant.
    if (fip.year < first || fip.year - first >= static_cast<std::int64_t>(constants.size())) return false;
    const std::optional<double>& c = constants[static_cast<std::size_t>(fip.year - first)];
    return c && std::bit_cast<std::uint64_t>(*c) == std::bit_cast<std::uint64_t>(fip.constant);
  }
};

std::optional<StoredFips> stored_fips(SQLite::Database& db) {
  const std::unique_ptr<FormReader> in = open_kept_form(db, "leader_lines", kLeaderLinesFormat);
  if (!in) return std::nullopt;
  StoredFips out;
  std::uint64_t careers = 0;
  std::set<std::int64_t> years;
  if (!in->get(out.current_year) || !in->get(careers)) return std::nullopt;
  // The three sets of years lie between the head and the constants. They are read into one set
  // just to get past them.
  for (int i = 0; i < 3; ++i) {
    if (!read_years(*in, years)) return std::nullopt;
  }
  std::uint64_t n = 0;
  if (!in->get(out.first) || !in->count(n, 1 + sizeof(double))) return std::nullopt;
  out.constants.resize(n);
  for (std::optional<double>& c : out.constants) {
    std::uint8_t known = 0;
    double value = 0;
    if (!in->get(known) || !in->get(value) || known > 1) return std::nullopt;
    if (known == 1) c = value;
  }
  return out;
}

}  // namespace

// Gives true when a form is in the database at the end, whether written now or before, and false
// when there is none and no matching lines to make one from.
bool store_kept_leader_lines_on_close(SQLite::Database& writer, SaveSlots& slots) {
  const std::optional<WriteStamp> stamp = history_stamp(writer);
  std::shared_ptr<const KeptLeaderLines> lines;
  // Lines read under another stamp are not used, as they may not match what the tables now hold.
  if (stamp) lines = slots.get<KeptValue<KeptLeaderLines>>().matching(*stamp);
  if (leader_lines_stored(writer)) {
    const std::optional<StoredFips> stored = stored_fips(writer);
    if (!stored) return true;  // refused by the next opening's reading
    const std::optional<YearFip> live = live_fip(writer, stored->current_year);
    // The common case: the season is archived or its constant is unchanged, and the large form is
    // not written again.
    if (!live || stored->holds(*live)) return true;
    // Lines in memory save reading the form back, but they must be for the same year as the form
    // they replace.
    if (!lines || lines->current_year != stored->current_year) {
      lines = load_stored_leader_lines(writer, stored->current_year);
    }
    // Still true, because the earlier form stays where it is.
    if (!lines || !lines->fits) return true;
    store_kept_form(writer, "leader_lines", kLeaderLinesFormat, lines->stored_form(live));
    return true;
  }
  if (!lines || !lines->fits) return false;
  store_kept_form(writer, "leader_lines", kLeaderLinesFormat, lines->stored_form(live_fip(writer, lines->current_year)));
  return true;
}

// Reads the tables anew at each call, without looking in the slot or the stored form and without
// keeping the result.
std::shared_ptr<const KeptLeaderLines> read_kept_leader_lines(SQLite::Database& db, std::int64_t current_year,
                                                              std::span<SQLite::Database* const> beside) {
  return read_kept_lines(db, current_year, history_stamp(db).value_or(WriteStamp{}), beside);
}

void warm_kept_leader_lines(SQLite::Database& db, std::int64_t current_year,
                            std::span<SQLite::Database* const> beside) {
  const std::shared_ptr<const KeptLeaderLines> lines = kept_lines(db, current_year, true, beside);
  if (lines && lines->fits) {
    // Asked for its side effect: this first request makes the tops of all statistics, so that
    // later boards need not wait for them.
    lines->season_top(0);
  }
}

}  // namespace hm::app
