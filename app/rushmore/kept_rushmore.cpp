/*
 * Holds the Rushmore careers in a packed form, together with the write stamp they were read at,
 * and moves that form to and from bytes stored in the save. kept_rushmore returns the held value
 * while its stamp matches, else restores the stored bytes, else reads the tables. Packing happens
 * in the constructor; careers that cannot be packed without loss are kept whole in wide_ instead.
 * careers_in unpacks the seasons of one scope, and candidates scores them once per scope. The
 * writing and reading of the bytes must agree field by field.
 */
#include "app/rushmore/kept_rushmore.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/kept_forms.hpp"
#include "app/db/kept_place.hpp"
#include "app/rushmore/rushmore_careers.hpp"
#include "app/save/game_row.hpp"
#include "engine/award_kind.hpp"
#include "engine/rushmore/rushmore_scores.hpp"
#include "engine/season_finish.hpp"
#include "engine/stats/thousandths.hpp"

namespace hm::app {

namespace {

// load_rushmore_careers reads the live season's lines only while the current year has
// program seasons and no stored player seasons: the middle of a season close.
bool reads_live_lines(SQLite::Database& db) {
  SQLite::Statement q(db,
                      "SELECT EXISTS (SELECT 1 FROM seasons s JOIN programs p ON p.id = s.program_id "
                      "WHERE s.year = ?1) AND NOT EXISTS (SELECT 1 FROM player_seasons WHERE year = ?1)");
  q.bind(1, load_game_row(db).year);
  return q.executeStep() && q.getColumn(0).getInt64() != 0;
}

// Leaves `into` untouched when the value is out of range, so a false result must end the packing.
template <class Narrow>
bool narrow_into(Narrow& into, std::int64_t value) {
  if (value < std::numeric_limits<Narrow>::min() || value > std::numeric_limits<Narrow>::max()) return false;
  into = static_cast<Narrow>(value);
  return true;
}

// A stored WAR in thousandths; false for one that is not (a value made, not read).
bool war_into(std::int32_t& into, double war) {
  const double scaled = std::round(war * 1000.0);
  // Written as a negated range test so that NaN, which fails both comparisons, is refused before
  // the cast.
  if (!(scaled >= std::numeric_limits<std::int32_t>::min() && scaled <= std::numeric_limits<std::int32_t>::max())) {
    return false;
  }
  into = static_cast<std::int32_t>(scaled);
  // The value must come back exactly: 2.345 is held as 2345, but 2.3456 would round to 2346,
  // return as 2.346 and is refused.
  return engine::from_thousandths(into) == war;
}

// An outcome's flags keep the conference title in the lowest bit and the season finish in the
// seven bits above it: finish value 3 with a title is 3 * 2 + 1 = 7. The assertion below fails the
// build if the finishes outgrow those bits.
constexpr std::uint8_t kConferenceTitle = 1;
constexpr int kFinishShift = 1;
static_assert(engine::kSeasonFinishCount <= (1 << (8 - kFinishShift)));
// The outcomes are held by year and program id, for as many as these.
constexpr std::int64_t kMostYears = 1000;
// Limits the table of years times program ids to 1,048,576 slots. With ids up to 65,535 that
// allows 16 years; with ids below 1,000 the year limit is reached first.
constexpr std::size_t kMostOutcomes = std::size_t{1} << 20;

std::shared_ptr<KeptRushmore> load_kept(SQLite::Database& db, const WriteStamp& stamp) {
  return std::make_shared<KeptRushmore>(stamp, load_rushmore_careers(db), latest_season_year(db));
}

}  // namespace

KeptRushmore::KeptRushmore(const WriteStamp& stamp_, engine::RushmoreCareers careers,
                           std::optional<std::int64_t> latest)
    : stamp(stamp_), latest_year(latest) {
  // Packing can fail halfway, so the partly filled lists are emptied before the full careers are
  // kept. narrow only reads `careers`, which is therefore still whole when it is moved.
  if (!narrow(careers)) {
    seasons_ = {};
    played_ = {};
    outcomes_ = {};
    honors_ = {};
    honored_ = {};
    players_ = {};
    departed_ = {};
    wide_ = std::move(careers);
  }
}

// Returns false as soon as something cannot be packed exactly, leaving the members half filled for
// the constructor to clear.
bool KeptRushmore::narrow(const engine::RushmoreCareers& careers) {
  if (!careers.seasons.empty()) {
    std::int64_t last_year = careers.seasons.front().year;
    std::int64_t most_program = 0;
    first_year_ = last_year;
    for (const engine::RushmoreSeason& s : careers.seasons) {
      first_year_ = std::min(first_year_, s.year);
      last_year = std::max(last_year, s.year);
      most_program = std::max(most_program, s.program_id);
    }
    if (most_program > std::numeric_limits<std::uint16_t>::max() || last_year - first_year_ >= kMostYears) return false;
    // Ids index the table directly, so it has one column more than the largest id. Years 2020 to
    // 2029 with a largest id of 299 need 10 * 300 = 3000 slots, including unused ids.
    programs_ = static_cast<std::size_t>(most_program) + 1;
    const std::size_t outcomes = static_cast<std::size_t>(last_year - first_year_ + 1) * programs_;
    if (outcomes > kMostOutcomes) return false;
    outcomes_.resize(outcomes);
  }
  seasons_.reserve(careers.seasons.size());
  played_.reserve(careers.seasons.size());
  for (const engine::RushmoreSeason& s : careers.seasons) {
    Season& k = seasons_.emplace_back();
    Outcome seen;
    seen.known = true;
    seen.flags = static_cast<std::uint8_t>((s.conference_title ? kConferenceTitle : 0) |
                                           (static_cast<std::uint8_t>(s.finish) << kFinishShift));
    if (!war_into(k.war, s.war) || !narrow_into(k.player_id, s.player_id) || !narrow_into(k.program_id, s.program_id) ||
        !narrow_into(seen.conference_id, s.conference_id) || !narrow_into(k.year, s.year)) {
      return false;
    }
    // One row per year, one column per program id: with first year 2020 and 300 columns, program
    // 12 in 2023 is slot 3 * 300 + 12 = 912.
    Outcome& o = outcomes_[static_cast<std::size_t>(s.year - first_year_) * programs_ + k.program_id];
    // Title, finish and conference are shared by all players of a program in a year. The first
    // season met sets them; a later one that disagrees cannot be represented, so packing fails.
    if (!o.known) {
      o = seen;
    } else if (o.conference_id != seen.conference_id || o.flags != seen.flags) {
      return false;
    }
    played_.push_back(s.played);
    // Seasons without honors take no entry. An entry gives the season's index and where its honors
    // start; they end where the next entry starts. If seasons 0 and 4 have 2 and 3 honors, the
    // entries are (0, 0) and (4, 2).
    if (!s.honors.empty()) {
      std::uint32_t first = 0;
      std::uint32_t index = 0;
      if (!narrow_into(first, static_cast<std::int64_t>(honors_.size())) ||
          !narrow_into(index, static_cast<std::int64_t>(seasons_.size() - 1))) {
        return false;
      }
      honored_.emplace_back(index, first);
      honors_.insert(honors_.end(), s.honors.begin(), s.honors.end());
    }
  }
  // Gathers one entry per season, then sorts by id and drops repeats, because lookups use binary
  // search. The departed flag travels with its player until the order is final, since it ends up
  // in a separate list matched by position.
  std::vector<std::pair<Player, bool>> players;
  players.reserve(careers.seasons.size());
  for (const Season& s : seasons_) {
    const auto p = careers.players.find(s.player_id);
    if (p == careers.players.end()) return false;  // never: a season's player is loaded with it
    Player k;
    k.id = s.player_id;
    if (!narrow_into(k.hs_class, p->second.hs_class) || !narrow_into(k.last_year, p->second.last_year)) return false;
    players.emplace_back(k, p->second.departed);
  }
  std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a.first.id < b.first.id; });
  players.erase(std::unique(players.begin(), players.end(),
                            [](const auto& a, const auto& b) { return a.first.id == b.first.id; }),
                players.end());
  players_.reserve(players.size());
  departed_.reserve(players.size());
  for (const auto& [player, departed] : players) {
    players_.push_back(player);
    departed_.push_back(departed);
  }
  seasons_.shrink_to_fit();
  played_.shrink_to_fit();
  honors_.shrink_to_fit();
  honored_.shrink_to_fit();
  return true;
}

// Rebuilds full seasons in their original order, together with the players those seasons belong
// to. A null `players` means no restriction, while an empty set matches nobody.
engine::RushmoreCareers KeptRushmore::careers_in(const engine::Scope& scope,
                                                 const std::unordered_set<std::int64_t>* players) const {
  engine::RushmoreCareers out;
  auto wanted = [&](std::int64_t player_id) { return !players || players->contains(player_id); };
  if (wide_) {
    for (const engine::RushmoreSeason& s : wide_->seasons) {
      if (!engine::season_in_scope(s, scope) || !wanted(s.player_id)) continue;
      out.seasons.push_back(s);
      out.players.emplace(s.player_id, wide_->players.at(s.player_id));
    }
    return out;
  }
  // Moves forward through honored_ alongside i, which works because its entries ascend by season
  // index. Entries of seasons skipped by the filter are passed over at the next season kept.
  std::size_t honored = 0;
  for (std::size_t i = 0; i < seasons_.size(); ++i) {
    const Season& k = seasons_[i];
    const Outcome& o = outcome(k);
    engine::RushmoreSeason s;
    s.player_id = k.player_id;
    s.year = k.year;
    s.program_id = k.program_id;
    s.conference_id = o.conference_id;
    // Only the ids, year and conference are filled in by now; a scope test that needed the title,
    // finish or honors would have to come after them.
    if (!engine::season_in_scope(s, scope) || !wanted(s.player_id)) continue;
    s.war = engine::from_thousandths(k.war);
    s.played = played_[i];
    s.conference_title = (o.flags & kConferenceTitle) != 0;
    s.finish = static_cast<engine::SeasonFinish>(o.flags >> kFinishShift);
    while (honored < honored_.size() && honored_[honored].first < i) ++honored;
    if (honored < honored_.size() && honored_[honored].first == i) {
      // The last entry has no successor, so its honors run to the end of the list.
      const std::size_t end = honored + 1 < honored_.size() ? honored_[honored + 1].second : honors_.size();
      s.honors.assign(honors_.begin() + honored_[honored].second, honors_.begin() + static_cast<std::ptrdiff_t>(end));
    }
    out.seasons.push_back(std::move(s));
    if (out.players.contains(k.player_id)) continue;
    // The result is used without a check: packing adds a player for each season, and well_formed
    // confirms the same for restored data.
    const auto p = std::lower_bound(players_.begin(), players_.end(), k.player_id,
                                    [](const Player& a, std::int32_t id) { return a.id < id; });
    out.players.emplace(k.player_id,
                        engine::RushmorePlayer{p->hs_class, departed_[static_cast<std::size_t>(p - players_.begin())],
                                               p->last_year});
  }
  return out;
}

// The lock is held through the scoring, so threads asking for the same scope at once do the work a
// single time. Entries are added here but not replaced, as callers receive a reference.
const std::vector<engine::RushmoreCandidate>& KeptRushmore::candidates(const engine::Scope& scope) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // The kind is part of the key because a program and a conference may have the same id.
  const std::pair<int, std::int64_t> key{static_cast<int>(scope.kind), scope.id};
  auto found = by_scope_.find(key);
  if (found == by_scope_.end()) {
    found = by_scope_.emplace(key, engine::rushmore_candidates_for_scope(careers_in(scope), latest_year, scope)).first;
  }
  return found->second;
}

namespace {

// std::vector<bool> offers no plain array of its elements, so each flag is written as a byte of
// its own.
void write_flags(FormWriter& out, const std::vector<bool>& flags) {
  out.put(std::uint64_t{flags.size()});
  for (const bool f : flags) out.put(static_cast<std::uint8_t>(f));
}

// `n` records of `each` bytes, read in one go.
bool read_records(FormReader& in, std::size_t each, std::vector<std::uint8_t>& out) {
  std::uint64_t n = 0;
  if (!in.count(n, each)) return false;
  out.resize(n * each);
  return in.bytes(out.data(), out.size());
}

bool read_flags(FormReader& in, std::vector<bool>& flags) {
  std::vector<std::uint8_t> bytes;
  if (!read_records(in, 1, bytes)) return false;
  flags.reserve(bytes.size());
  for (const std::uint8_t f : bytes) {
    // Any byte other than 0 or 1 marks the form as damaged and refuses it.
    if (f > 1) return false;
    flags.push_back(f == 1);
  }
  return true;
}

template <class T>
void write_plain(FormWriter& out, const std::vector<T>& items) {
  // The items are written as raw memory, so padding bytes, whose content is unspecified, must not
  // exist. Changing the members of such a type therefore changes the stored layout.
  static_assert(std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T>);
  out.put(std::uint64_t{items.size()});
  out.bytes(items.data(), items.size() * sizeof(T));
}

template <class T>
bool read_plain(FormReader& in, std::vector<T>& items) {
  std::uint64_t n = 0;
  if (!in.count(n, sizeof(T))) return false;
  items.resize(n);
  return in.bytes(items.data(), n * sizeof(T));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> KeptRushmore::stored_form() const {
  // Careers that could not be packed have no stored form and must be read from the tables again.
  if (wide_) return std::nullopt;
  FormWriter out;
  out.put(static_cast<std::uint8_t>(latest_year.has_value()));
  // Written as 0 when there is no latest year, which keeps the layout fixed; the flag before it
  // tells the two cases apart.
  out.put(latest_year.value_or(0));
  out.put(first_year_);
  out.put(std::uint64_t{programs_});
  write_plain(out, seasons_);
  write_flags(out, played_);
  out.put(std::uint64_t{outcomes_.size()});
  // Four bytes per outcome: two for the conference, one for the flags, one for known.
  // from_stored_form reads records of exactly that size.
  for (const Outcome& o : outcomes_) {
    out.put(o.conference_id);
    out.put(o.flags);
    out.put(static_cast<std::uint8_t>(o.known));
  }
  out.put(std::uint64_t{honors_.size()});
  // Ten bytes per honor: national, kind, then eight for the team. A new field here needs the
  // reader's record size and offsets changed with it.
  for (const engine::RushmoreHonor& h : honors_) {
    out.put(static_cast<std::uint8_t>(h.national));
    out.put(static_cast<std::uint8_t>(h.kind));
    out.put(h.team);
  }
  out.put(std::uint64_t{honored_.size()});
  for (const auto& [season, first] : honored_) {
    out.put(season);
    out.put(first);
  }
  write_plain(out, players_);
  write_flags(out, departed_);
  return std::move(out.data());
}

std::shared_ptr<KeptRushmore> KeptRushmore::from_stored_form(std::span<const std::uint8_t> form,
                                                             const WriteStamp& stamp) {
  FormReader in(form);
  return from_stored_form(in, stamp);
}

std::shared_ptr<KeptRushmore> KeptRushmore::from_stored_form(FormReader& in, const WriteStamp& stamp) {
  // Starts from empty careers, which always pack, and fills the members directly. A failed read
  // returns null and the partly filled object is dropped.
  auto out = std::make_shared<KeptRushmore>(stamp, engine::RushmoreCareers{}, std::nullopt);
  std::uint8_t has_latest = 0;
  std::int64_t latest = 0;
  std::uint64_t programs = 0;
  std::vector<std::uint8_t> records;
  if (!in.get(has_latest) || has_latest > 1 || !in.get(latest) || !in.get(out->first_year_) || !in.get(programs) ||
      !read_plain(in, out->seasons_) || !read_flags(in, out->played_) || !read_records(in, 4, records)) {
    return nullptr;
  }
  if (has_latest == 1) out->latest_year = latest;
  out->programs_ = static_cast<std::size_t>(programs);
  out->outcomes_.resize(records.size() / 4);
  for (std::size_t i = 0; i < out->outcomes_.size(); ++i) {
    Outcome& o = out->outcomes_[i];
    const std::uint8_t* r = records.data() + 4 * i;
    if (r[3] > 1) return nullptr;
    std::memcpy(&o.conference_id, r, 2);
    o.flags = r[2];
    o.known = r[3] == 1;
  }
  if (!read_records(in, 10, records)) return nullptr;
  out->honors_.resize(records.size() / 10);
  for (std::size_t i = 0; i < out->honors_.size(); ++i) {
    engine::RushmoreHonor& h = out->honors_[i];
    const std::uint8_t* r = records.data() + 10 * i;
    // The kind is checked against the known award kinds before the cast, so no value outside the
    // enum's texts gets in.
    if (r[0] > 1 || r[1] >= engine::kAwardKindTexts.size()) return nullptr;
    h.national = r[0] == 1;
    h.kind = static_cast<engine::AwardKind>(r[1]);
    std::memcpy(&h.team, r + 2, 8);
  }
  if (!read_records(in, 8, records)) return nullptr;
  out->honored_.resize(records.size() / 8);
  for (std::size_t i = 0; i < out->honored_.size(); ++i) {
    std::memcpy(&out->honored_[i].first, records.data() + 8 * i, 4);
    std::memcpy(&out->honored_[i].second, records.data() + 8 * i + 4, 4);
  }
  // Leftover bytes also refuse the form. well_formed runs last because it compares the lists with
  // one another.
  if (!read_plain(in, out->players_) || !read_flags(in, out->departed_) ||
      !in.at_end() || !out->well_formed()) {
    return nullptr;
  }
  return out;
}

// Checks what careers_in takes for granted: lists of equal length, outcome slots inside the table,
// a player for each season, and honor ranges inside the list.
bool KeptRushmore::well_formed() const {
  if (played_.size() != seasons_.size() || departed_.size() != players_.size() || programs_ > kMostOutcomes ||
      outcomes_.size() > kMostOutcomes || (programs_ == 0 && !seasons_.empty())) {
    return false;
  }
  for (const Season& s : seasons_) {
    if (s.year < first_year_ || s.program_id >= programs_) return false;
    const auto at = static_cast<std::size_t>(s.year - first_year_) * programs_ + s.program_id;
    if (at >= outcomes_.size() || !outcomes_[at].known ||
        (outcomes_[at].flags >> kFinishShift) >= engine::kSeasonFinishCount) {
      return false;
    }
    const auto p = std::lower_bound(players_.begin(), players_.end(), s.player_id,
                                    [](const Player& a, std::int32_t id) { return a.id < id; });
    if (p == players_.end() || p->id != s.player_id) return false;
  }
  // Strictly ascending ids serve the binary search and rule out duplicates as well.
  for (std::size_t i = 1; i < players_.size(); ++i) {
    if (players_[i - 1].id >= players_[i].id) return false;
  }
  for (std::size_t i = 0; i < honored_.size(); ++i) {
    const auto [season, first] = honored_[i];
    if (season >= seasons_.size() || first >= honors_.size()) return false;
    // Both numbers must rise from entry to entry: season indexes so that the forward walk finds
    // them, starts so that no honor range is empty or reversed.
    if (i > 0 && (season <= honored_[i - 1].first || first <= honored_[i - 1].second)) return false;
  }
  return true;
}

// Null when no usable form is stored. Without a history stamp the careers carry a default one.
std::shared_ptr<const KeptRushmore> load_stored_rushmore(SQLite::Database& db) {
  const WriteStamp stamp = history_stamp(db).value_or(WriteStamp{});
  const std::unique_ptr<FormReader> form = open_kept_form(db, "rushmore_careers", kRushmoreCareersFormat);
  if (!form) return nullptr;
  return KeptRushmore::from_stored_form(*form, stamp);
}

void store_rushmore(SQLite::Database& db, const KeptRushmore& careers) {
  if (std::optional<std::vector<std::uint8_t>> form = careers.stored_form()) {
    store_kept_form(db, "rushmore_careers", kRushmoreCareersFormat, std::move(*form));
  }
}

// True means a form is stored when this returns. It writes careers already in memory and does not
// load them, so it returns false without a stamp, without a matching value, or when the careers
// could not be packed.
bool store_kept_rushmore_on_close(SQLite::Database& writer, SaveSlots& slots) {
  if (kept_form_stored(writer, "rushmore_careers", kRushmoreCareersFormat)) return true;
  const std::optional<WriteStamp> stamp = history_stamp(writer);
  if (!stamp) return false;
  const std::shared_ptr<const KeptRushmore> careers = slots.get<KeptValue<KeptRushmore>>().matching(*stamp);
  if (!careers) return false;
  std::optional<std::vector<std::uint8_t>> form = careers->stored_form();
  if (!form) return false;
  store_kept_form(writer, "rushmore_careers", kRushmoreCareersFormat, std::move(*form));
  return true;
}

std::shared_ptr<const KeptRushmore> kept_rushmore(SQLite::Database& db) {
  const KeptPlace place = kept_history_place(db);
  const std::optional<WriteStamp> before = place.stamp;
  // Without a stamp nothing can tell later whether the careers are still current, so they are read
  // afresh and not kept.
  if (!before) return load_kept(db, WriteStamp{});
  auto& slot = place.slots->get<KeptValue<KeptRushmore>>();
  if (auto kept = slot.matching(*before)) return kept;
  std::lock_guard<std::mutex> loading(slot.loading);
  // Another thread may have finished loading while this one waited for the lock.
  if (auto kept = slot.matching(*before)) return kept;
  // In the middle of a close the careers include live lines, so the stored form is not used and
  // the result is not kept for later callers.
  const bool keep = !reads_live_lines(db);
  std::shared_ptr<const KeptRushmore> fresh;
  if (keep) {
    if (const std::unique_ptr<FormReader> form = open_kept_form(db, "rushmore_careers", kRushmoreCareersFormat)) {
      fresh = KeptRushmore::from_stored_form(*form, *before);
    }
  }
  if (!fresh) fresh = load_kept(db, *before);
  // A write during the load would move the stamp; the careers are then still returned to this
  // caller but not kept.
  if (keep && kept_history_place(db).stamp == before) slot.store(fresh);
  return fresh;
}

// Does not load: null means that nothing held matches the present stamp, and the caller must get
// the careers another way.
std::shared_ptr<const KeptRushmore> current_kept_rushmore(SQLite::Database& db) {
  const KeptPlace place = kept_history_place(db);
  if (!place.stamp) return nullptr;
  return place.slots->get<KeptValue<KeptRushmore>>().matching(*place.stamp);
}

}  // namespace hm::app
