#include "app/records/kept_leader_lines.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <compare>
#include <limits>
#include <optional>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/kept_place.hpp"
#include "app/save/column_values.hpp"
#include "app/stats/league_totals.hpp"
#include "app/stats/season_lines.hpp"
#include "app/stats/stat_columns.hpp"
#include "engine/panic.hpp"
#include "engine/stats/thousandths.hpp"

namespace hm::app {

namespace {

std::atomic<std::size_t> top_seasons{kKeptTopSeasons};
std::atomic<std::size_t> top_careers{kKeptTopCareers};

template <class Narrow>
bool narrow_into(Narrow& into, std::int64_t value) {
  if (value < std::numeric_limits<Narrow>::min() || value > std::numeric_limits<Narrow>::max()) return false;
  into = static_cast<Narrow>(value);
  return true;
}

// Thousandths as stored: engine::from_thousandths gives back the very double.
bool thousandths_into(std::int32_t& into, double value) {
  const double scaled = value * 1000.0;
  if (!(scaled >= std::numeric_limits<std::int32_t>::min() && scaled <= std::numeric_limits<std::int32_t>::max())) {
    return false;
  }
  into = static_cast<std::int32_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
  return engine::from_thousandths(into) == value;
}

std::shared_ptr<KeptLeaderLines> read_kept_lines(SQLite::Database& db, std::int64_t current_year,
                                                 const WriteStamp& stamp) {
  auto out = std::make_shared<KeptLeaderLines>();
  out->stamp = stamp;

  TeamGames games;
  SQLite::Statement closed(db, "SELECT program_id, year, w + l FROM seasons");
  while (closed.executeStep()) {
    const std::int64_t year = column_i64(closed, 1);
    games[{column_i64(closed, 0), year}] = season_columns::u32(closed, 2);
    out->season_row_years.insert(year);
  }
  const LeagueContexts contexts = load_league_totals(db, current_year);
  if (!contexts.empty()) {
    out->first_fip_year = contexts.begin()->first;
    out->fip_constants.resize(static_cast<std::size_t>(contexts.rbegin()->first - out->first_fip_year + 1));
    for (const auto& [year, context] : contexts) {
      out->fip_constants[static_cast<std::size_t>(year - out->first_fip_year)] = context.fip_constant;
    }
  }

  out->seasons.reserve(count_stored_seasons(db));
  bool fits = true;
  std::int64_t last_player = std::numeric_limits<std::int64_t>::min();
  for_each_stored_season(db, std::nullopt, [&](const engine::SeasonWar& row) {
    if (!fits) return;
    KeptSeason k;
    const engine::PlayerValue value = row.value.value_or(engine::PlayerValue{});
    if (!row.value) out->unvalued_years.insert(row.year);
    out->stored_years.insert(row.year);
    const auto g = games.find({row.program_id, row.year});
    fits = row.player_id >= last_player && narrow_into(k.player_id, row.player_id) &&
           narrow_into(k.program_id, row.program_id) && narrow_into(k.year, row.year) &&
           narrow_into(k.team_games, g == games.end() ? 0 : g->second) && thousandths_into(k.war, value.war) &&
           thousandths_into(k.fielding_runs, value.fielding_runs) && thousandths_into(k.arm_runs, value.arm_runs) &&
           thousandths_into(k.framing_runs, value.framing_runs);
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
    if (row.player_id != last_player) ++out->career_count;
    last_player = row.player_id;
    out->seasons.push_back(k);
  });
  out->fits = fits;
  if (!fits) out->seasons.clear();
  out->seasons.shrink_to_fit();
  return out;
}

// The best `limit` lines offered, in board order.
class TopLines {
 public:
  TopLines(const engine::StatDefinition& stat, std::size_t limit) : stat_(stat), limit_(limit) {}

  void offer(const BoardLine& line) {
    ++offered_;
    if (limit_ == 0) return;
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

  KeptLeaderLines::Top top() && {
    std::sort_heap(heap_.begin(), heap_.end(), [&](const BoardLine& a, const BoardLine& b) {
      return board_before(stat_, a, b);
    });
    return {std::move(heap_), offered_ <= limit_};
  }

 private:
  const engine::StatDefinition& stat_;
  std::size_t limit_;
  std::size_t offered_ = 0;
  std::vector<BoardLine> heap_;  // the worst kept line first
};

// Offers one line to every statistic's top that it qualifies for.
void offer_line(std::vector<TopLines>& tops, const engine::LeaderLine& line, std::uint64_t order) {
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

constexpr std::size_t kPackedFields = 15 + 13 + 4;

std::uint32_t zigzag(std::int32_t v) {
  return (static_cast<std::uint32_t>(v) << 1) ^ static_cast<std::uint32_t>(v >> 31);
}

// A season's fields in packing order: batting counts, pitching counts, then the values.
std::array<std::uint32_t, kPackedFields> packed_fields(const KeptSeason& k) {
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

void KeptSeasons::reserve(std::size_t seasons) {
  heads_.reserve(seasons);
  pool_.reserve(seasons * kPoolBytesPerSeason);
}

void KeptSeasons::push_back(const KeptSeason& k) {
  Head h;
  h.player_id = k.player_id;
  h.program_id = k.program_id;
  h.year = k.year;
  h.team_games = k.team_games;
  HM_ASSERT(pool_.size() <= std::numeric_limits<std::uint32_t>::max() - kPackedFields * 4,
            "the kept seasons' pool stays under 4 GB");
  h.offset = static_cast<std::uint32_t>(pool_.size());
  const std::array<std::uint32_t, kPackedFields> fields = packed_fields(k);
  for (std::size_t f = 0; f < kPackedFields; ++f) {
    const std::uint32_t v = fields[f];
    const std::uint32_t width = v == 0 ? 0 : v <= 0xFF ? 1 : v <= 0xFFFF ? 2 : 3;
    h.widths[f / 16] |= width << (2 * (f % 16));
    for (int b = 0, n = width == 3 ? 4 : static_cast<int>(width); b < n; ++b) {
      pool_.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    }
  }
  heads_.push_back(h);
}

void KeptSeasons::clear() {
  heads_ = {};
  pool_ = {};
}

void KeptSeasons::shrink_to_fit() {
  heads_.shrink_to_fit();
  pool_.shrink_to_fit();
}

KeptSeason KeptSeasons::operator[](std::size_t i) const {
  const Head& h = heads_[i];
  KeptSeason k;
  k.player_id = h.player_id;
  k.program_id = h.program_id;
  k.year = h.year;
  k.team_games = h.team_games;
  std::int32_t* values[] = {&k.war, &k.fielding_runs, &k.arm_runs, &k.framing_runs};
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

BoardLine board_line(const engine::LeaderLine& line, double value, std::uint64_t order) {
  return {line.player_id, line.program_id, line.first_season, line.last_season,
          line.batting.pa, line.pitching.outs, value,          order};
}

bool board_before(const engine::StatDefinition& stat, const BoardLine& a, const BoardLine& b) {
  const std::strong_ordering by_value =
      stat.lower_is_better ? std::strong_order(a.value, b.value) : std::strong_order(b.value, a.value);
  if (by_value != 0) return by_value < 0;
  if (a.player_id != b.player_id) return a.player_id < b.player_id;
  if (a.first_season != b.first_season) return a.first_season < b.first_season;
  return a.order < b.order;
}

SeasonLine KeptLeaderLines::season_line(std::size_t i) const {
  SeasonLine s;
  s.player_id = seasons.player_id(i);
  s.program_id = seasons.program_id(i);
  s.year = seasons.year(i);
  std::uint32_t* counts[] = {&s.batting.g,    &s.batting.pa,      &s.batting.ab,      &s.batting.r,
                             &s.batting.h,    &s.batting.doubles, &s.batting.triples, &s.batting.hr,
                             &s.batting.rbi,  &s.batting.bb,      &s.batting.so,      &s.batting.hbp,
                             &s.batting.sb,   &s.batting.cs,      &s.batting.sf,      &s.pitching.g,
                             &s.pitching.gs,  &s.pitching.w,      &s.pitching.l,      &s.pitching.sv,
                             &s.pitching.outs, &s.pitching.h,     &s.pitching.r,      &s.pitching.er,
                             &s.pitching.bb,  &s.pitching.so,     &s.pitching.hr,     &s.pitching.hbp};
  static_assert(std::size(counts) == KeptSeasons::kFirstValueField);
  double* values[] = {&s.value.war, &s.value.fielding_runs, &s.value.arm_runs, &s.value.framing_runs};
  seasons.unpack(i, [&](std::size_t f, std::uint32_t v) {
    if (f < KeptSeasons::kFirstValueField) {
      *counts[f] = v;
    } else {
      *values[f - KeptSeasons::kFirstValueField] = engine::from_thousandths(KeptSeasons::thousandths(v));
    }
  });
  const std::int64_t fip_index = s.year - first_fip_year;
  if (fip_index >= 0 && fip_index < static_cast<std::int64_t>(fip_constants.size()) && fip_constants[fip_index]) {
    s.pitching.fip_base = static_cast<double>(s.pitching.outs) * *fip_constants[fip_index] / 3.0;
  }
  return s;
}

engine::LeaderLine KeptLeaderLines::leader_line(std::size_t i) const {
  return to_leader_line(season_line(i), seasons.team_games(i));
}

std::optional<engine::LeaderLine> KeptLeaderLines::career(std::int64_t player_id) const {
  // The first season of the player, then past the last, in player order.
  auto first_at_least = [&](std::int64_t id) {
    std::size_t lo = 0;
    std::size_t hi = seasons.size();
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (seasons.player_id(mid) < id) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return lo;
  };
  const std::size_t first = first_at_least(player_id);
  std::size_t end = first;
  while (end < seasons.size() && seasons.player_id(end) == player_id) ++end;
  if (first == end) return std::nullopt;
  engine::LeaderLine c;
  for (std::size_t i = first; i < end; ++i) add_to_career(c, season_line(i), i == first);
  return c;
}

void KeptLeaderLines::make_tops() const {
  std::call_once(tops_made_, [&] {
    std::vector<TopLines> seasons_top = empty_tops(top_seasons.load());
    for (std::size_t i = 0; i < seasons.size(); ++i) offer_line(seasons_top, leader_line(i), i);
    std::vector<TopLines> careers_top = empty_tops(top_careers.load());
    for_each_career([&](const engine::LeaderLine& c, std::uint64_t place) { offer_line(careers_top, c, place); });
    for (std::size_t i = 0; i < engine::kStatDefinitionCount; ++i) {
      season_tops_[i] = std::move(seasons_top[i]).top();
      career_tops_[i] = std::move(careers_top[i]).top();
    }
  });
}

const KeptLeaderLines::Top& KeptLeaderLines::season_top(std::size_t stat) const {
  make_tops();
  return season_tops_[stat];
}

const KeptLeaderLines::Top& KeptLeaderLines::career_top(std::size_t stat) const {
  make_tops();
  return career_tops_[stat];
}

std::shared_ptr<const KeptLeaderLines> kept_leader_lines(SQLite::Database& db, std::int64_t current_year,
                                                         bool read_if_stale) {
  const KeptPlace place = kept_history_place(db);
  const std::optional<WriteStamp> before = place.stamp;
  if (!before) return nullptr;
  auto& slot = place.slots->get<KeptValue<KeptLeaderLines>>();
  if (auto kept = slot.matching(*before)) return kept;
  if (!read_if_stale) return nullptr;
  std::lock_guard<std::mutex> loading(slot.loading);
  if (auto kept = slot.matching(*before)) return kept;
  std::shared_ptr<const KeptLeaderLines> fresh = read_kept_lines(db, current_year, *before);
  if (kept_history_place(db).stamp == before) slot.store(fresh);
  return fresh;
}

void set_kept_top_lengths(std::size_t seasons, std::size_t careers) {
  top_seasons.store(seasons);
  top_careers.store(careers);
}

void warm_kept_leader_lines(SQLite::Database& db, std::int64_t current_year) {
  const std::shared_ptr<const KeptLeaderLines> lines = kept_leader_lines(db, current_year);
  if (lines && lines->fits) lines->season_top(0);
}

}  // namespace hm::app
