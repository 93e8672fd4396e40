/*
 * Gathers the roster side of a season preview from the save's database. The current roster and
 * last season's stat lines are loaded first, and the later steps compare the two by player id to
 * tell who stayed, who left and what each man did. Lineup, newcomers and breakouts need further
 * queries, but borrow names or lines from the loaded data. The text functions at the end word the
 * stat lines that those steps pass along.
 */
#include "app/preview/preview_roster.hpp"

#include <algorithm>
#include <array>
#include <compare>
#include <string_view>
#include <unordered_map>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/column_values.hpp"
#include "app/lineup/lineup_view.hpp"
#include "app/preview/number_text.hpp"
#include "app/save/columns.hpp"
#include "app/save/read_ratings.hpp"
#include "app/save/stored_texts.hpp"
#include "app/stats/team_season_lines.hpp"
#include "app/world/roster_player.hpp"
#include "engine/ratings.hpp"
#include "engine/world/class_year.hpp"

namespace hm::app {

namespace {

// With a team total at or below this no returning share is given, since dividing by a tiny or
// negative total would yield a meaningless percentage.
constexpr double kLeastCountedWar = 0.5;
// From 5 saves on, a pitcher's line ends with his saves instead of his strikeouts.
constexpr std::uint32_t kMostSavesForStrikeouts = 4;
// Sizes the label array and caps the starters listed, so a label index cannot run past the end.
constexpr std::size_t kRotationSlots = 4;
constexpr std::array<std::string_view, kRotationSlots> kRotationLabels = {"Fri", "Sat", "Sun",
                                                                         "Tue"};
constexpr std::string_view kDot = " \u00b7 ";

struct RosterEntry {
  std::string_view class_year;
  engine::Position position = engine::Position::DH;
  std::string name;
};

// Last season's lines in reading order, batting first; a player who also pitched keeps
// his pitching line.
struct StatLine {
  std::int64_t player_id = 0;
  std::string text;
  double war = 0.0;
};

// Lines sit in a vector in the order first put, with a map from player id to index. Indexes stay
// right when the vector grows, where pointers would not.
class StatLines {
 public:
  void put(std::int64_t player_id, std::string text, double war) {
    // The size before the push is the index the new line will get. For a known player try_emplace
    // changes nothing and yields his old index.
    const auto [it, fresh] = index_.try_emplace(player_id, lines_.size());
    if (fresh) {
      lines_.push_back({player_id, std::move(text), war});
    } else {
      // Text and WAR are both replaced, not added up, and the line keeps its place in the order.
      lines_[it->second] = {player_id, std::move(text), war};
    }
  }
  // Null for a player without a line. The pointer is good until the next put, which may move the
  // vector's storage.
  const StatLine* find(std::int64_t player_id) const {
    const auto it = index_.find(player_id);
    return it == index_.end() ? nullptr : &lines_[it->second];
  }
  const std::vector<StatLine>& lines() const { return lines_; }

 private:
  std::vector<StatLine> lines_;
  std::unordered_map<std::int64_t, std::size_t> index_;
};

class Sections {
 public:
  Sections(SQLite::Database& db, std::int64_t program, std::int64_t year)
      : db_(db), program_(program), year_(year) {}

  // Both reads must come first: with an empty roster, every player with a line would pass for a
  // departure.
  RosterSections build() {
    read_roster();
    read_lines();
    RosterSections out;
    out.war_returning = war_returning();
    out.departures = departures();
    out.newcomers = newcomers();
    for (const auto& [id, entry] : roster_) {
      // Counted by class, not by stat line, so an older player who sat out last season is still
      // returning.
      if (entry.class_year != "IN" && entry.class_year != "FR") ++out.returning;
    }
    lineup_and_staff(out);
    out.breakouts = breakouts();
    return out;
  }

 private:
  void read_roster() {
    SQLite::Statement players(db_, "SELECT " + roster_player_columns("") +
                                       " FROM players WHERE program_id = ?1 AND status = 'rostered'");
    players.bind(1, program_);
    while (players.executeStep()) {
      RosterPlayer p = read_roster_player(players, year_);
      roster_.emplace(p.id, RosterEntry{p.class_year, p.position,
                                        p.first_name + " " + p.last_name});
    }
  }

  void read_lines() {
    const TeamSeasonLines last = team_season_lines(db_, program_, year_ - 1);
    for (const HitterSeasonLine& b : last.batting) {
      lines_.put(b.player_id, batting_line_text(b.line), b.war);
    }
    // Must follow the batting loop, because the later put wins for a player found in both.
    for (const PitcherSeasonLine& p : last.pitching) {
      lines_.put(p.player_id, pitching_line_text(p.line), p.war);
    }
  }

  std::optional<double> war_returning() const {
    double total = 0.0;
    double returning = 0.0;
    for (const StatLine& l : lines_.lines()) {
      total += l.war;
      if (roster_.contains(l.player_id)) returning += l.war;
    }
    // Written as a negated comparison so that a NaN total also gives no share.
    if (!(total > kLeastCountedWar)) return std::nullopt;
    // Negative WAR can push the ratio out of range: 3.0 returning and -1.0 departed make 3.0 / 2.0
    // = 1.5, which is cut to 1.
    return std::clamp(returning / total, 0.0, 1.0);
  }

  // A departure is anyone with a line last season who is not on the current roster. He is looked
  // up by id alone, whatever his program or status is now, and a missing row throws instead of
  // being skipped.
  std::vector<PreviewPlayer> departures() {
    SQLite::Statement st(db_, "SELECT first_name || ' ' || last_name, position, hs_class, " +
                                  std::string(engine::hitting_columns) + ", " +
                                  std::string(engine::pitching_columns) +
                                  " FROM players WHERE id = ?1");
    std::vector<PreviewPlayer> out;
    for (const StatLine& l : lines_.lines()) {
      if (roster_.contains(l.player_id)) continue;
      st.bind(1, l.player_id);
      if (!st.executeStep()) throw SQLite::Exception(kNoRowsText);
      PreviewPlayer p;
      p.id = l.player_id;
      p.name = column_text(st, 0);
      p.position = stored_position(column_text(st, 1));
      // The class he had last season.
      p.class_year = engine::season_class_text(column_i64(st, 2), year_ - 1);
      // The ratings start at column 3, after name, position and class; a column added before them
      // must move this index.
      p.ovr = static_cast<std::uint32_t>(
          engine::overall_rating(p.position, read_ratings(st, 3, p.position)));
      p.line = l.text;
      p.war = l.war;
      out.push_back(std::move(p));
      // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
      // next player's bind depends on this.
      st.reset();
    }
    std::sort(out.begin(), out.end(), [](const PreviewPlayer& a, const PreviewPlayer& b) {
      // strong_order ranks every double, NaN included, which keeps the comparison valid for the
      // sort. WAR was set on each entry above, so the dereference holds. The highest comes first,
      // as the outlook's sentence on departures expects.
      if (const auto c = std::strong_order(*a.war, *b.war); c != 0) return c > 0;
      return a.id < b.id;
    });
    return out;
  }

  std::vector<Newcomer> newcomers() {
    SQLite::Statement st(db_, "SELECT id, first_name || ' ' || last_name, position, stars, "
                              "potential, " +
                                  std::string(engine::hitting_columns) + ", " +
                                  std::string(engine::pitching_columns) +
                                  " FROM players WHERE program_id = ?1 AND status = 'rostered' "
                                  "AND hs_class = ?2");
    st.bind(1, program_);
    // A preview of 2027 takes the rostered players whose hs_class is 2026.
    st.bind(2, year_ - 1);
    std::vector<Newcomer> out;
    while (st.executeStep()) {
      Newcomer n;
      n.id = column_i64(st, 0);
      n.name = column_text(st, 1);
      n.position = stored_position(column_text(st, 2));
      n.stars = season_columns::optional_i32(st, 3);
      n.potential = column_text(st, 4);
      // Five columns come before the ratings here, hence 5 where departures uses 3.
      n.ovr = static_cast<std::uint32_t>(
          engine::overall_rating(n.position, read_ratings(st, 5, n.position)));
      out.push_back(std::move(n));
    }
    std::sort(out.begin(), out.end(), [](const Newcomer& a, const Newcomer& b) {
      if (a.ovr != b.ovr) return a.ovr > b.ovr;
      // The id settles equal ratings, so the list does not depend on the order of the rows.
      return a.id < b.id;
    });
    return out;
  }

  // The caller passes the rating because it depends on the job: the same man may be rated
  // differently as starter and reliever. A player missing from the roster gets the class "--" and
  // no name.
  PreviewPlayer preview_player(std::int64_t id, engine::Position position,
                               std::uint32_t ovr) const {
    PreviewPlayer p;
    p.id = id;
    p.position = position;
    p.ovr = ovr;
    const auto entry = roster_.find(id);
    p.class_year = entry == roster_.end() ? "--" : std::string(entry->second.class_year);
    if (entry != roster_.end()) p.name = entry->second.name;
    if (const StatLine* line = lines_.find(id)) {
      p.line = line->text;
      p.war = line->war;
    } else {
      // Reached without a line from last season; any class but "FR", "--" included, reads as not
      // having played.
      p.line = p.class_year == "FR" ? "Freshman" : "Did not play";
    }
    return p;
  }

  void lineup_and_staff(RosterSections& out) const {
    const LineupView view = build_lineup_view(db_, program_);
    const auto hitter = [&view](std::int64_t id) -> const LineupHitter* {
      for (const LineupHitter& h : view.hitters) {
        if (h.player_id == id) return &h;
      }
      return nullptr;
    };
    const auto pitcher = [&view](std::int64_t id) -> const LineupPitcher* {
      for (const LineupPitcher& p : view.pitchers) {
        if (p.player_id == id) return &p;
      }
      return nullptr;
    };

    for (std::size_t i = 0; i < view.card.order.size(); ++i) {
      const Slot& slot = view.card.order[i];
      const LineupHitter* h = hitter(slot.player_id);
      // Caps the index at the DH entry, so a position numbered after DH is read as DH.
      const auto at = std::min(static_cast<std::size_t>(slot.position),
                               static_cast<std::size_t>(engine::Position::DH));
      // A player on the card but absent from the view's hitters is still listed, with a rating of
      // 0.
      const std::uint32_t ovr = h ? static_cast<std::uint32_t>(h->ovr_at[at]) : 0;
      out.lineup.push_back({std::to_string(i + 1), preview_player(slot.player_id, slot.position, ovr)});
    }
    // A rotation of three gives Fri, Sat and Sun; one of six is cut to the first four.
    const std::size_t starters = std::min(kRotationSlots, view.card.rotation.size());
    for (std::size_t i = 0; i < starters; ++i) {
      const std::int64_t id = view.card.rotation[i];
      const LineupPitcher* p = pitcher(id);
      const std::uint32_t ovr = p ? static_cast<std::uint32_t>(p->sp) : 0;
      out.staff.push_back({std::string(kRotationLabels[i]),
                           preview_player(id, engine::Position::SP, ovr)});
    }
    const auto reliever = [&](std::string_view label, std::int64_t id) {
      const LineupPitcher* p = pitcher(id);
      const std::uint32_t ovr = p ? static_cast<std::uint32_t>(p->rp) : 0;
      out.staff.push_back({std::string(label), preview_player(id, engine::Position::RP, ovr)});
    };
    // Relievers follow the starters in the same list, setup man before closer, and an unfilled
    // role adds no row.
    if (view.card.setup) reliever("SU", *view.card.setup);
    if (view.card.closer) reliever("CL", *view.card.closer);
  }

  // The three biggest gains from last year's development rows, among players now on the roster.
  // The largest gain is first, which the outlook relies on, and the lower id wins a tie.
  std::vector<Breakout> breakouts() {
    SQLite::Statement st(db_,
                         "SELECT d.player_id, d.ovr_before, d.ovr_after FROM development d "
                         "JOIN players p ON p.id = d.player_id "
                         "WHERE d.year = ?1 AND p.program_id = ?2 AND p.status = 'rostered' "
                         "AND d.ovr_after > d.ovr_before "
                         "ORDER BY d.ovr_after - d.ovr_before DESC, d.player_id LIMIT 3");
    st.bind(1, year_ - 1);
    st.bind(2, program_);
    std::vector<Breakout> out;
    while (st.executeStep()) {
      Breakout b;
      b.id = column_i64(st, 0);
      b.before = season_columns::u32(st, 1);
      b.after = season_columns::u32(st, 2);
      const auto entry = roster_.find(b.id);
      // The query filters on the same program and status as read_roster, so the name normally
      // comes from there; otherwise it stays empty.
      if (entry != roster_.end()) {
        b.name = entry->second.name;
        b.position = entry->second.position;
      }
      out.push_back(std::move(b));
    }
    return out;
  }

  SQLite::Database& db_;
  std::int64_t program_;
  std::int64_t year_;
  std::unordered_map<std::int64_t, RosterEntry> roster_;
  StatLines lines_;
};

}  // namespace

std::string batting_line_text(const engine::BattingLine& line) {
  const double average =
      line.ab == 0 ? 0.0 : static_cast<double>(line.h) / static_cast<double>(line.ab);
  std::string avg = fixed_decimals(average, 3);
  // 45 hits in 150 at bats become 0.300 and are shown as .300, while a perfect 1.000 keeps its
  // digit.
  if (avg.front() == '0') avg.erase(0, 1);
  return avg + std::string(kDot) + std::to_string(line.hr) + " HR" + std::string(kDot) +
         std::to_string(line.rbi) + " RBI";
}

std::string pitching_line_text(const engine::PitchingLine& line) {
  // Nine innings are 27 outs, so 20 earned runs over 180 outs make 20 * 27 / 180 = 3.00. Without
  // an out, 0.00 is shown.
  const double era = line.outs == 0 ? 0.0
                                    : static_cast<double>(line.er) * 27.0 /
                                          static_cast<double>(line.outs);
  // The digit after the point counts thirds of an inning: 200 outs are written 66.2.
  const std::string innings = std::to_string(line.outs / 3) + "." + std::to_string(line.outs % 3);
  const std::string last = line.sv > kMostSavesForStrikeouts ? std::to_string(line.sv) + " SV"
                                                             : std::to_string(line.so) + " SO";
  return fixed_decimals(era, 2) + " ERA" + std::string(kDot) + innings + " IP" + std::string(kDot) +
         last;
}

RosterSections build_roster_sections(SQLite::Database& db, std::int64_t program_id,
                                     std::int64_t year) {
  // A new object for each call, so no roster or line carries over from another program or year.
  return Sections(db, program_id, year).build();
}

}  // namespace hm::app
