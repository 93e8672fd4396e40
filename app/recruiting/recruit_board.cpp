/*
 * Builds the user's recruiting board, a row per recruit of the class. load_board_inputs does the
 * database reading once, and board_row then works out a single row from those inputs and the
 * world, without the database. The full board, the shortlist, the single row and the text reply
 * all go through this pair, and the split is what lets the text reply build rows on several
 * threads. A row leaves as a JSON object or directly as text; both forms must keep the same keys
 * in the same order.
 */
#include "app/recruiting/recruit_board.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numeric>
#include <unordered_map>
#include <utility>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/lib/reply_json.hpp"
#include "app/save/column_values.hpp"
#include "app/recruiting/commitments_loader.hpp"
#include "app/recruiting/parallel_parts.hpp"
#include "app/recruiting/pitch_rules.hpp"
#include "app/recruiting/recruiting_world_loader.hpp"
#include "app/recruiting/scouting_reports.hpp"
#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/row_collectors.hpp"
#include "app/season_state/recruiting_progress.hpp"
#include "engine/development/rounding.hpp"
#include "engine/recruiting/calendar.hpp"
#include "engine/recruiting/interest.hpp"
#include "engine/recruiting/numbers.hpp"
#include "engine/recruiting/position_need.hpp"
#include "engine/recruiting/recruit_class.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// A recruit's pitches over the whole year: pitches counts the busted ones too, while gained leaves
// them out.
struct PitchTotals {
  std::uint32_t pitches = 0;
  std::int32_t gained = 0;
  std::uint32_t busts = 0;
};

// Pitches gaining 5 and 7 plus one bust give 3 pitches, 12 gained and 1 bust. If every pitch
// busted, the SUM is null and COALESCE makes it 0. Recruits never pitched are missing from the
// map.
std::unordered_map<std::int64_t, PitchTotals> collect_pitch_totals(SQLite::Database& db, std::int64_t year,
                                                                   std::int64_t program) {
  SQLite::Statement rows(db,
                         "SELECT recruit_id, COUNT(*), COALESCE(SUM(CASE WHEN busted = 0 THEN gain END), 0), "
                         "COUNT(*) FILTER (WHERE busted <> 0) FROM recruit_pitches WHERE year = ?1 AND "
                         "program_id = ?2 GROUP BY recruit_id");
  rows.bind(1, year);
  rows.bind(2, program);
  std::unordered_map<std::int64_t, PitchTotals> out;
  while (rows.executeStep())
    out[column_i64(rows, 0)] = {static_cast<std::uint32_t>(column_i64(rows, 1)),
                                season_columns::i32(rows, 2),
                                static_cast<std::uint32_t>(column_i64(rows, 3))};
  return out;
}

// One mark per pitching week: 0 for no pitch, 1 for a pitch, 2 for a bust. A bust in week 3 alone
// gives [0, 0, 2, 0].
std::unordered_map<std::int64_t, std::array<std::uint8_t, 4>> collect_week_marks(SQLite::Database& db,
                                                                                 std::int64_t year,
                                                                                 std::int64_t program) {
  SQLite::Statement rows(db, "SELECT recruit_id, week, busted FROM recruit_pitches WHERE year = ?1 AND program_id = ?2");
  rows.bind(1, year);
  rows.bind(2, program);
  std::unordered_map<std::int64_t, std::array<std::uint8_t, 4>> out;
  while (rows.executeStep()) {
    const std::int64_t week = column_i64(rows, 1);
    // The index below is week - 1 into four slots, so a row from any other week must be dropped
    // first.
    if (!engine::is_pitching_week(week)) continue;
    out[column_i64(rows, 0)][static_cast<std::size_t>(week - 1)] = column_i64(rows, 2) != 0 ? 2 : 1;
  }
  return out;
}

// The recruits the staff knows without a report: the nearest first, then the better
// national rank, then the lower id, as many as the coverage reaches.
std::unordered_set<std::int64_t> recruits_in_coverage(const engine::RecruitingWorld& world,
                                                      const std::vector<std::int64_t>& national,
                                                      const std::vector<double>& distance,
                                                      std::uint64_t coverage) {
  // Indexes are sorted instead of recruits, because distance and national are matched to
  // world.recruits by position.
  std::vector<std::size_t> order(world.recruits.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // The arguments are swapped so that the smaller distance comes first.
    if (!engine::total_equal(distance[a], distance[b])) return engine::total_greater(distance[b], distance[a]);
    if (national[a] != national[b]) return national[a] < national[b];
    return world.recruits[a].id < world.recruits[b].id;
  });
  std::unordered_set<std::int64_t> known;
  // Coverage beyond the class size takes the whole class; the minimum is taken in 64 bits, before
  // the cast.
  const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(coverage, order.size()));
  for (std::size_t i = 0; i < n; ++i) known.insert(world.recruits[order[i]].id);
  return known;
}

}  // namespace

// Not limited to a year or program; an id outside the current class matches no row of the board.
std::unordered_set<std::int64_t> load_favorites(SQLite::Database& db) {
  SQLite::Statement rows(db, "SELECT recruit_id FROM recruit_favorites");
  return collect_id_set(rows);
}

std::unordered_set<std::int64_t> load_scouted_recruits(SQLite::Database& db, std::int64_t program_id) {
  SQLite::Statement rows(db, "SELECT recruit_id FROM scouting_reports WHERE program_id = ?1");
  rows.bind(1, program_id);
  return collect_id_set(rows);
}

std::vector<BoardRow> build_recruit_board(SQLite::Database& db) {
  // The pointer returned here is a temporary that lives to the end of the return statement, so the
  // world stays valid while the board is built.
  return build_recruit_board(db, *kept_recruiting_world(db));
}

namespace {

// What every row of the board reads once: the user's program, the staff's week and the
// class ranks, distances and coverage.
struct BoardInputs {
  // Index of the user's program in world.programs, not its id.
  std::size_t u = 0;
  std::unordered_set<std::int64_t> scouted;
  // The current week only; totals and marks cover the whole year.
  std::unordered_set<std::int64_t> pitched_now;
  std::unordered_map<std::int64_t, PitchTotals> totals;
  std::unordered_map<std::int64_t, std::array<std::uint8_t, 4>> marks;
  std::unordered_set<std::int64_t> starred;
  // Filled in the signing week only; while it is empty, rows keep the default line and leading.
  std::optional<engine::CommitmentPicture> picture;
  engine::ClassRanks ranks;
  // One entry per recruit, in the order of world.recruits.
  std::vector<double> distance;
  std::unordered_set<std::int64_t> known;
  // Class recruits already on the user's roster, counted by position; they enter the need of every
  // row.
  engine::PositionTally signed_here{};
};

std::optional<BoardInputs> load_board_inputs(SQLite::Database& db, const engine::RecruitingWorld& world) {
  const auto user_at = world.user_index();
  // Without a user program there is no board; callers turn the empty answer into an empty list or
  // no row.
  if (!user_at) return std::nullopt;
  BoardInputs in;
  in.u = *user_at;
  const engine::RecruitingProgram& mine = world.programs[in.u];
  const std::int32_t week = load_recruiting_week(db);

  in.scouted = load_scouted_recruits(db, mine.id);
  in.pitched_now = recruits_pitched_in_week(db, world.year, week, mine.id);
  in.totals = collect_pitch_totals(db, world.year, mine.id);
  in.marks = collect_week_marks(db, world.year, mine.id);
  in.starred = load_favorites(db);
  if (week == engine::kSigningWeek) in.picture = load_commitment_picture(world, db);
  in.ranks = engine::rank_class(world.seed, world.recruits);

  in.distance.reserve(world.recruits.size());
  for (const engine::ClassRecruit& r : world.recruits)
    in.distance.push_back(engine::miles_between(mine.lat, mine.lon, r.home_lat, r.home_lon));
  // Must come after the ranks and distances, since coverage goes to the nearest first and settles
  // equal distances by national rank.
  in.known = recruits_in_coverage(world, in.ranks.national, in.distance, scouting_coverage(db, mine.id));

  for (const engine::ClassRecruit& r : world.recruits)
    if (r.rostered_program == mine.id) ++in.signed_here[engine::index_of(r.position)];
  return in;
}

// The row of the class's i-th recruit; `keys` is scratch space, one slot per program.
BoardRow board_row(const engine::RecruitingWorld& world, const BoardInputs& in, std::size_t i,
                   std::vector<std::int64_t>& keys) {
  const std::size_t u = in.u;
  const engine::RecruitingProgram& mine = world.programs[u];
  const std::size_t programs = world.programs.size();
  const engine::ClassRecruit& r = world.recruits[i];
  // The recruit's share of the key is hashed once, then combined with each program in the loop.
  const std::uint64_t h = engine::preference_recruit_hash(world.seed, r.id);
  // Every slot is rewritten for each recruit, so the same buffer can serve row after row, but only
  // on one thread.
  for (std::size_t p = 0; p < programs; ++p)
    keys[p] = engine::preference_key_of(h, world.programs[p].id, world.interest_at(i, p));

  BoardRow row;
  row.id = r.id;
  row.first_name = r.first_name;
  row.last_name = r.last_name;
  row.position = r.position;
  row.hometown = r.hometown;
  row.home_state = r.home_state;
  row.stars = r.stars;
  row.interest = world.interest_at(i, u);

  std::optional<std::size_t> ahead;   // the nearest program above the user's
  std::optional<std::size_t> behind;  // the best program below it
  std::optional<std::int32_t> best_other;
  for (std::size_t p = 0; p < programs; ++p) {
    if (p == u) continue;
    const std::int32_t other = world.interest_at(i, p);
    // Compares plain interest, while the rank and the rival go by keys, so gap and margin can
    // refer to different programs.
    if (!best_other || other > *best_other) best_other = other;
    // With the user's key at 70 and others at 90, 80 and 60, the rank rises by two, ahead ends at
    // the 80 and behind at the 60. An equal key counts as below, so a tie doesn't cost the user a
    // place.
    if (keys[p] > keys[u]) {
      ++row.rank;
      if (!ahead || keys[p] < keys[*ahead]) ahead = p;
    } else if (!behind || keys[p] >= keys[*behind]) {
      behind = p;
    }
  }

  // Three levels of knowledge: a report gives an estimate and the potential, coverage gives only a
  // rough band, and otherwise both stay empty.
  if (in.scouted.count(r.id) != 0) {
    row.scouted = true;
    row.ovr = engine::scout_estimate(world.seed, r.id, r.ovr, r.ratings).ovr;
    row.potential = r.potential;
  } else if (in.known.count(r.id) != 0) {
    row.ovr = engine::rough_ovr_band(world.seed, r.id, r.ovr);
  }
  row.pitched_this_week = in.pitched_now.count(r.id) != 0;
  if (const auto t = in.totals.find(r.id); t != in.totals.end()) {
    row.pitches = t->second.pitches;
    row.gained = t->second.gained;
    row.busts = t->second.busts;
  }
  if (const auto m = in.marks.find(r.id); m != in.marks.end()) row.weeks = m->second;
  row.target = in.starred.count(r.id) != 0;
  if (r.rostered_program) {
    // A rostered program that isn't in the world leaves signed_with empty; signed_anywhere applies
    // the same test.
    if (const auto at = world.program_index(*r.rostered_program)) row.signed_with = world.programs[*at].school;
  }
  if (in.picture) {
    if (const auto outlook = engine::commitment_outlook(*in.picture, r.id, mine.id)) {
      row.line = engine::top_program_rows(world.programs, in.picture->open_spots, *outlook);
      row.leading = outlook->ahead.empty();
    }
  }
  row.national_rank = in.ranks.national[i];
  row.position_rank = in.ranks.position[i];
  // Rounded for the row only; coverage was decided on the unrounded distances.
  row.miles = engine::round_to_i32(in.distance[i]);
  row.depth = mine.depth_at(r.position).size();
  row.need = engine::position_need_factor(mine, r.position, in.signed_here);
  // The program just above the user is the rival; when the user leads, it is the best one below.
  // Interest 55 against a rival's 60 gives a margin of -5. With no other program in the world, the
  // rival fields, margin and gap keep their defaults.
  if (const auto rival = ahead ? ahead : behind) {
    row.rival = world.programs[*rival].school;
    row.rival_colors = world.programs[*rival].colors;
    row.margin = row.interest - world.interest_at(i, *rival);
  }
  if (best_other) row.gap = row.interest - *best_other;
  return row;
}

bool signed_anywhere(const engine::RecruitingWorld& world, const engine::ClassRecruit& r) {
  return r.rostered_program && world.program_index(*r.rostered_program);
}

// The user's rank with the class's i-th recruit, as board_row counts it.
std::uint64_t user_rank(const engine::RecruitingWorld& world, std::size_t u, std::size_t i) {
  // Repeats the key comparison of board_row without building a row. Both must use the same strict
  // test, or the shortlist would pick a different first recruit than the board's ranks suggest.
  const std::uint64_t h = engine::preference_recruit_hash(world.seed, world.recruits[i].id);
  const std::int64_t mine = engine::preference_key_of(h, world.programs[u].id, world.interest_at(i, u));
  // Starts at 1, so a user with no program above him ranks first.
  std::uint64_t rank = 1;
  for (std::size_t p = 0; p < world.programs.size(); ++p)
    if (p != u && engine::preference_key_of(h, world.programs[p].id, world.interest_at(i, p)) > mine) ++rank;
  return rank;
}

}  // namespace

// Gives the starred recruits who are still unsigned, the first unsigned one and those named in
// also, who may be signed. Rows come out in the class's order, whatever the order of also.
std::vector<BoardRow> build_board_shortlist(SQLite::Database& db, const engine::RecruitingWorld& world,
                                            const std::vector<std::int64_t>& also) {
  std::vector<BoardRow> rows;
  const auto in = load_board_inputs(db, world);
  if (!in) return rows;
  // Flags rather than a list, so a recruit wanted for two reasons still gets one row.
  std::vector<char> wanted(world.recruits.size(), 0);
  // The first unsigned row: only the recruits of the most stars need their rank.
  std::optional<std::uint8_t> most;
  for (const engine::ClassRecruit& r : world.recruits)
    if (!signed_anywhere(world, r) && (!most || r.stars > *most)) most = r.stars;
  std::optional<std::pair<std::uint64_t, std::size_t>> first;  // rank, index
  for (std::size_t i = 0; i < world.recruits.size(); ++i) {
    const engine::ClassRecruit& r = world.recruits[i];
    if (signed_anywhere(world, r)) continue;
    if (in->starred.count(r.id) != 0) wanted[i] = 1;
    // most is set whenever this line is reached: this recruit is unsigned, so the loop above has
    // counted him.
    if (r.stars != *most) continue;
    const std::uint64_t rank = user_rank(world, in->u, i);
    // Only a strictly better rank replaces the first, so on a tie the earlier recruit stays: ranks
    // 3, 1, 1 pick the second.
    if (!first || rank < first->first) first = {rank, i};
  }
  if (first) wanted[first->second] = 1;
  // Ids that aren't in the class are skipped.
  for (const std::int64_t id : also)
    if (const auto i = world.recruit_index(id)) wanted[*i] = 1;
  std::vector<std::int64_t> keys(world.programs.size());
  for (std::size_t i = 0; i < world.recruits.size(); ++i)
    if (wanted[i] != 0) rows.push_back(board_row(world, *in, i, keys));
  return rows;
}

// The whole class in its own order, built on the calling thread; one keys buffer serves all rows.
std::vector<BoardRow> build_recruit_board(SQLite::Database& db, const engine::RecruitingWorld& world) {
  std::vector<BoardRow> board;
  const auto in = load_board_inputs(db, world);
  if (!in) return board;
  std::vector<std::int64_t> keys(world.programs.size());
  board.reserve(world.recruits.size());
  for (std::size_t i = 0; i < world.recruits.size(); ++i) board.push_back(board_row(world, *in, i, keys));
  return board;
}

namespace {

// About the length of a row's text, to size a part's text once.
constexpr std::size_t kRowTextBytes = 520;

// `"key":` and the value; the keys are plain names.
void key(std::string& out, std::string_view name) {
  out += '"';
  out += name;
  out += "\":";
}

// The value keeps its own integer type up to append_json_integer, so signed and unsigned fields
// need no cast here.
template <typename T>
void int_field(std::string& out, std::string_view name, T v) {
  key(out, name);
  append_json_integer(out, v);
}

void bool_field(std::string& out, std::string_view name, bool v) {
  key(out, name);
  out += v ? "true" : "false";
}

void text_field(std::string& out, std::string_view name, std::string_view v) {
  key(out, name);
  append_json_string(out, v);
}

// Only a missing value becomes null; an empty string is still written as a string.
void optional_text_field(std::string& out, std::string_view name, const std::optional<std::string>& v) {
  key(out, name);
  if (v) append_json_string(out, *v);
  else out += "null";
}

void append_colors(std::string& out, const engine::Colors& c) {
  out += '{';
  text_field(out, "primary", c.primary);
  out += ',';
  text_field(out, "secondary", c.secondary);
  out += '}';
}

void append_open_school(std::string& out, const engine::OpenSchool& s) {
  out += '{';
  text_field(out, "school", s.school);
  out += ',';
  key(out, "colors");
  append_colors(out, s.colors);
  out += ',';
  int_field(out, "open", s.open);
  out += '}';
}

// Keys and order must match serialize_line_place: place, out, ahead, next.
void append_line_place(std::string& out, const engine::LinePlace& place) {
  out += '{';
  int_field(out, "place", place.place);
  out += ',';
  int_field(out, "out", place.out);
  out += ",\"ahead\":[";
  for (std::size_t i = 0; i < place.ahead.size(); ++i) {
    if (i > 0) out += ',';
    append_open_school(out, place.ahead[i]);
  }
  out += "],";
  key(out, "next");
  if (place.next) append_open_school(out, *place.next);
  else out += "null";
  out += '}';
}

}  // namespace

// The text of serialize_board_row's object as append_reply writes it, key for key.
void append_board_row(std::string& out, const BoardRow& row) {
  // Commas are written by hand between fields, so a field added here needs its own comma and the
  // same place in serialize_board_row.
  out += '{';
  int_field(out, "id", row.id);
  out += ',';
  text_field(out, "first_name", row.first_name);
  out += ',';
  text_field(out, "last_name", row.last_name);
  out += ',';
  text_field(out, "position", engine::format_position(row.position));
  out += ',';
  text_field(out, "hometown", row.hometown);
  out += ',';
  text_field(out, "home_state", row.home_state);
  out += ',';
  int_field(out, "stars", row.stars);
  out += ',';
  key(out, "ovr");
  if (row.ovr) {
    out += '{';
    int_field(out, "lo", row.ovr->lo);
    out += ',';
    int_field(out, "hi", row.ovr->hi);
    out += '}';
  } else {
    out += "null";
  }
  out += ',';
  optional_text_field(out, "potential", row.potential);
  out += ',';
  bool_field(out, "scouted", row.scouted);
  out += ',';
  int_field(out, "interest", row.interest);
  out += ',';
  int_field(out, "rank", row.rank);
  out += ',';
  bool_field(out, "pitched_this_week", row.pitched_this_week);
  out += ',';
  int_field(out, "pitches", row.pitches);
  out += ',';
  int_field(out, "gained", row.gained);
  out += ',';
  int_field(out, "busts", row.busts);
  out += ",\"weeks\":[";
  // Always as many numbers as there are week slots, zeros included, so the reader can go by
  // position.
  for (std::size_t w = 0; w < row.weeks.size(); ++w) {
    if (w > 0) out += ',';
    append_json_integer(out, row.weeks[w]);
  }
  out += "],";
  bool_field(out, "target", row.target);
  out += ',';
  optional_text_field(out, "signed_with", row.signed_with);
  out += ',';
  bool_field(out, "leading", row.leading);
  out += ',';
  key(out, "line");
  if (row.line) append_line_place(out, *row.line);
  else out += "null";
  out += ',';
  int_field(out, "national_rank", row.national_rank);
  out += ',';
  int_field(out, "position_rank", row.position_rank);
  out += ',';
  int_field(out, "miles", row.miles);
  out += ',';
  int_field(out, "depth", row.depth);
  out += ',';
  key(out, "need");
  // Goes through a json::value so that the number is formatted just as it is in the object form.
  append_reply(out, json::value(row.need));
  out += ',';
  optional_text_field(out, "rival", row.rival);
  out += ',';
  key(out, "rival_colors");
  if (row.rival_colors) append_colors(out, *row.rival_colors);
  else out += "null";
  out += ',';
  int_field(out, "margin", row.margin);
  out += ',';
  int_field(out, "gap", row.gap);
  out += '}';
}

std::string recruit_board_text(SQLite::Database& db, std::size_t least_rows_per_part) {
  // Held in a named pointer so that the world outlives the threads that read it through the
  // reference below.
  const auto kept = kept_recruiting_world(db);
  const engine::RecruitingWorld& world = *kept;
  // All database reading ends here, before any thread starts; the parts only read world and in.
  const auto in = load_board_inputs(db, world);
  if (!in) return "[]";
  // Each part writes its rows' text alone; the texts are joined in the class's order.
  std::mutex lock;
  // Each text with the index of its first recruit, since parts may finish in any order.
  std::vector<std::pair<std::size_t, std::string>> parts;
  run_in_parts(world.recruits.size(), least_rows_per_part, [&](std::size_t first, std::size_t last) {
    // Scratch space per part: board_row overwrites it, so sharing one buffer would mix up the keys
    // of different recruits.
    std::vector<std::int64_t> keys(world.programs.size());
    std::string text;
    text.reserve((last - first) * kRowTextBytes);
    for (std::size_t i = first; i < last; ++i) {
      // Tests i > 0, not i > first, so every part but the first opens with its own comma and the
      // texts can be joined as they are. Five recruits in two parts give [0,2) and [2,5), the
      // second starting with a comma.
      if (i > 0) text += ',';
      append_board_row(text, board_row(world, *in, i, keys));
    }
    // Only the hand-over is locked; the rows are built without waiting for other parts.
    const std::lock_guard<std::mutex> hold(lock);
    parts.emplace_back(first, std::move(text));
  });
  std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Starts at 2 for the brackets, so the joined text is allocated once.
  std::size_t size = 2;
  for (const auto& part : parts) size += part.second.size();
  std::string out;
  out.reserve(size);
  out += '[';
  for (const auto& part : parts) out += part.second;
  out += ']';
  return out;
}

// Costs nearly as much reading as the whole board, since ranks and coverage depend on the full
// class. The id is looked up first, so an unknown one is turned away before any query.
std::optional<BoardRow> build_board_row(SQLite::Database& db, const engine::RecruitingWorld& world,
                                        std::int64_t recruit_id) {
  const auto i = world.recruit_index(recruit_id);
  if (!i) return std::nullopt;
  const auto in = load_board_inputs(db, world);
  if (!in) return std::nullopt;
  std::vector<std::int64_t> keys(world.programs.size());
  return board_row(world, *in, *i, keys);
}

// Objects and arrays made here take the caller's storage; in Boost.JSON a move between containers
// of the same storage needs no copy. append_line_place writes the same fields as text.
json::object serialize_line_place(const engine::LinePlace& place, json::storage_ptr sp) {
  auto school = [&sp](const engine::OpenSchool& s) {
    json::object o(sp);
    o["school"] = s.school;
    o["colors"] = serialize_colors(s.colors);
    o["open"] = s.open;
    return o;
  };
  json::object out(sp);
  out["place"] = place.place;
  out["out"] = place.out;
  json::array ahead(sp);
  for (const engine::OpenSchool& s : place.ahead) ahead.push_back(school(s));
  out["ahead"] = std::move(ahead);
  out["next"] = place.next ? json::value(school(*place.next)) : json::value(nullptr);
  return out;
}

json::object serialize_board_row(const BoardRow& row, json::storage_ptr sp) {
  auto range = [&sp](const engine::RatingRange& r) { return json::object({{"lo", r.lo}, {"hi", r.hi}}, sp); };
  json::object out(sp);
  // Makes room once instead of growing key by key; a field added below calls for a look at
  // kBoardRowFields too.
  out.reserve(kBoardRowFields);
  out["id"] = row.id;
  out["first_name"] = row.first_name;
  out["last_name"] = row.last_name;
  serialize_position_entry(out, "position", row.position);
  out["hometown"] = row.hometown;
  out["home_state"] = row.home_state;
  out["stars"] = row.stars;
  // Both branches are spelled as json::value because the conditional operator needs one common
  // type.
  out["ovr"] = row.ovr ? json::value(range(*row.ovr)) : json::value(nullptr);
  out["potential"] = row.potential ? json::value(*row.potential) : json::value(nullptr);
  out["scouted"] = row.scouted;
  out["interest"] = row.interest;
  out["rank"] = row.rank;
  out["pitched_this_week"] = row.pitched_this_week;
  out["pitches"] = row.pitches;
  out["gained"] = row.gained;
  out["busts"] = row.busts;
  // The iterator range copies the week marks into a JSON array, in week order.
  out["weeks"] = json::array(row.weeks.begin(), row.weeks.end(), sp);
  out["target"] = row.target;
  out["signed_with"] = row.signed_with ? json::value(*row.signed_with) : json::value(nullptr);
  out["leading"] = row.leading;
  out["line"] = row.line ? json::value(serialize_line_place(*row.line, sp)) : json::value(nullptr);
  out["national_rank"] = row.national_rank;
  out["position_rank"] = row.position_rank;
  out["miles"] = row.miles;
  out["depth"] = row.depth;
  out["need"] = row.need;
  out["rival"] = row.rival ? json::value(*row.rival) : json::value(nullptr);
  out["rival_colors"] = row.rival_colors ? json::value(serialize_colors(*row.rival_colors)) : json::value(nullptr);
  out["margin"] = row.margin;
  out["gap"] = row.gap;
  return out;
}

}  // namespace hm::app
