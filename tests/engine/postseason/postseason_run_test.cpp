// A whole postseason played on in-memory brackets, the way the save-backed
// runner strings the rules together: advance every open bracket, create due
// conference finals, then the national step, pass after pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/conference_tournaments.hpp"
#include "engine/postseason/bracket_advance.hpp"
#include "engine/postseason/bracket_numbers.hpp"
#include "engine/postseason/national_stage_plans.hpp"
#include "engine/postseason/pairings.hpp"
#include "engine/postseason/postseason_steps.hpp"
#include "engine/postseason/tournament_size.hpp"

namespace hm::engine {
namespace {

using Ids = std::vector<std::int64_t>;

// The bracket is held by index, not by pointer, because brackets_ grows during the run and may
// move its elements.
struct Game {
  std::size_t bracket = 0;
  std::int64_t home = 0;
  std::int64_t away = 0;
  std::int32_t day = 0;
  std::uint8_t slot = 0;
  std::optional<std::int64_t> winner;
};

// first_day is fixed when the bracket is opened. The bracket's games are placed at offsets from
// it.
struct Bracket {
  BracketState state;
  BracketFormat format = BracketFormat::single;
  std::int32_t first_day = 0;
  Ids seeds;
};

// Who wins a game; by default the home team.
using Decide = std::function<std::int64_t(const Bracket&, const Game&)>;

class Postseason {
 public:
  // The conference list is moved into conferences_, so the body reads the member and not the
  // emptied parameter.
  Postseason(std::vector<ConferenceStanding> conferences, std::uint64_t field,
             ConferenceTournaments rule)
      : conferences_(std::move(conferences)), field_(field) {
    // Program 1 has the best RPI, and so on down.
    for (const ConferenceStanding& c : conferences_) {
      for (std::int64_t p : c.members) rpi_[p] = 1.0 - 0.001 * static_cast<double>(p);
    }
    for (const ConferenceStanding& c : conferences_) {
      const auto pods =
          conference_tournament_pods(tournament_size(rule, c.members.size()), c.members);
      for (std::size_t i = 0; i < pods.size(); ++i) {
        // Numbers are ten times the conference id plus a role: the pods of conference 1 are 11 and
        // 12, and its final is 10. With no tournament there are no pods and nothing is added.
        add(BracketStage::conference, conference_bracket_number(c.conference_id, 1 + i),
            {BracketFormat::double_elim, pods[i]}, kConferenceTournamentFirstDay);
      }
    }
    // Schedules the first games. Without conference tournaments this already opens the first
    // national stage.
    advance();
  }

  // One pass after another until nothing changes; true when something did.
  bool advance() {
    bool any = false;
    while (pass()) any = true;
    return any;
  }

  void play_all(const Decide& decide) {
    while (true) {
      // Finds the earliest day with an unplayed game. Going day by day matters because new
      // brackets are dated from the last scheduled day, which depends on all results up to then.
      std::optional<std::int32_t> day;
      for (const Game& g : games_) {
        if (!g.winner && (!day || g.day < *day)) day = g.day;
      }
      if (!day) return;
      for (Game& g : games_) {
        // decide must return the home or the away program, since pass() takes any winner other
        // than the home side to mean that the home side lost.
        if (!g.winner && g.day == *day) g.winner = decide(brackets_[g.bracket], g);
      }
      // New games are added here, after the loops over games_ have ended. If nothing is left to
      // schedule, the next search finds no day and the run stops.
      advance();
    }
  }

  std::vector<const Bracket*> of_stage(BracketStage stage) const {
    // The pointers lead into brackets_ and hold until another bracket is added.
    std::vector<const Bracket*> out;
    for (const Bracket& b : brackets_) {
      if (b.state.stage == stage) out.push_back(&b);
    }
    return out;
  }
  // First and last game day of a stage.
  std::pair<std::int32_t, std::int32_t> days(BracketStage stage) const {
    // The bounds start reversed, so a stage without games returns INT32_MAX and INT32_MIN. Callers
    // should first check that the stage has brackets.
    std::int32_t lo = INT32_MAX, hi = INT32_MIN;
    for (const Game& g : games_) {
      if (brackets_[g.bracket].state.stage != stage) continue;
      lo = std::min(lo, g.day);
      hi = std::max(hi, g.day);
    }
    return {lo, hi};
  }
  const std::vector<Game>& games() const { return games_; }
  // The constructor has already advanced with this default, so a replacement affects just the
  // national stages opened later.
  std::function<bool(std::int64_t)> may_host = [](std::int64_t) { return true; };

 private:
  // The bracket starts without games or a champion. The following pass asks bracket_advance for
  // its first games.
  void add(BracketStage stage, std::int64_t number, BracketPlan plan, std::int32_t first_day) {
    brackets_.push_back({{stage, number, std::nullopt}, plan.format, first_day, plan.seeds});
  }

  std::int32_t last_scheduled_day() const {
    // Starting from the last regular-season day gives a usable date even before any game exists.
    std::int32_t d = kLastRegularSeasonDay;
    for (const Game& g : games_) d = std::max(d, g.day);
    return d;
  }

  std::vector<BracketState> states() const {
    std::vector<BracketState> s;
    for (const Bracket& b : brackets_) s.push_back(b.state);
    return s;
  }

  void open(NationalStage stage, const Ids& programs, std::int32_t first_day) {
    // The flag true applies the hosting standard, so may_host can change which seed is at home.
    const auto plans = national_stage_plans(stage, programs, true, may_host);
    for (std::size_t i = 0; i < plans.size(); ++i) {
      // Brackets are numbered from 1 in plan order, which next_national_step relies on when it
      // reads a stage's champions back.
      add(to_bracket_stage(stage), static_cast<std::int64_t>(i + 1), plans[i], first_day);
    }
  }

  // Returns true when it added a game or a bracket or settled a champion. advance() repeats it
  // until it returns false, so a pass that changes nothing must say so, or the loop would not end.
  bool pass() {
    bool changed = false;
    for (std::size_t i = 0; i < brackets_.size(); ++i) {
      // This reference stays valid because brackets are added after the loop, not inside it.
      Bracket& b = brackets_[i];
      if (b.state.champion_id) continue;
      std::vector<BracketGame> played;
      for (const Game& g : games_) {
        if (g.bracket != i) continue;
        // An unplayed game is passed on with no winner, which makes bracket_advance wait and keeps
        // the same games from being issued twice.
        BracketGame bg{std::nullopt, std::nullopt, g.slot};
        if (g.winner) {
          bg.winner = g.winner;
          bg.loser = *g.winner == g.home ? g.away : g.home;
        }
        played.push_back(bg);
      }
      const BracketOutcome o = bracket_advance(b.format, b.seeds, played);
      if (o.kind == BracketOutcome::Kind::games) {
        for (const NextGame& n : o.games) {
          games_.push_back({i, n.home, n.away,
                            b.first_day + static_cast<std::int32_t>(n.day_offset), n.slot,
                            std::nullopt});
        }
        changed = true;
      } else if (o.kind == BracketOutcome::Kind::champion) {
        b.state.champion_id = o.champion;
        changed = true;
      }
    }
    // Read after the loop so that games just issued count, such as a seventh game in another
    // conference.
    const std::int32_t d = last_scheduled_day();
    const auto finals = conference_finals_due(states());
    for (const ConferenceFinalPlan& f : finals) {
      add(BracketStage::conference, f.number, f.plan, d + kConferenceFinalGap);
    }
    // Ending the pass here lets the next one schedule the finals' games before any later bracket
    // is dated.
    if (!finals.empty()) return true;

    // states() is taken afresh, so champions settled in this pass are seen at once.
    const NationalStep step = next_national_step(field_, states());
    switch (step.kind) {
      case NationalStep::Kind::nothing:
        return changed;
      case NationalStep::Kind::build_field: {
        const auto field = build_national_field(conferences_, states(), rpi_, true, field_);
        // No field means that a conference champion is still pending. Returning true here would
        // make advance() loop forever.
        if (!field) return changed;
        open(step.stage, *field, d + kNationalBracketGap);
        return true;
      }
      case NationalStep::Kind::open_stage:
        open(step.stage, step.programs, d + kNationalBracketGap);
        return true;
      case NationalStep::Kind::final:
        // The final is a best-of-three series, so it is added directly and does not go through the
        // national stage plans.
        add(BracketStage::final, kNationalFinalNumber, {BracketFormat::series, step.programs},
            d + kNationalBracketGap);
        return true;
    }
    return changed;
  }

  static constexpr std::int32_t kLastRegularSeasonDay = 97;
  std::vector<ConferenceStanding> conferences_;
  std::uint64_t field_;
  RpiMap rpi_;
  std::vector<Bracket> brackets_;
  std::vector<Game> games_;
};

// `count` conferences of `size`, ids 1.. in order, conference ids 1...
std::vector<ConferenceStanding> league(int count, int size) {
  std::vector<ConferenceStanding> c;
  std::int64_t id = 1;
  for (int k = 1; k <= count; ++k) {
    ConferenceStanding s{k, {}};
    // Ids run on across conferences, so with ten members conference 8 holds 71 to 80. Within a
    // conference the lowest id leads the standing and has the best RPI.
    for (int i = 0; i < size; ++i) s.members.push_back(id++);
    c.push_back(s);
  }
  return c;
}

const Decide kHomeWins = [](const Bracket&, const Game& g) { return g.home; };

TEST(PostseasonRun, CalendarsForEachFieldSize) {
  using S = BracketStage;
  // Expected bracket count and first and last game day. Zeros mark a stage that this field size
  // skips.
  struct StageDays {
    S stage;
    std::size_t brackets;
    std::int32_t first;
    std::int32_t last;
  };
  struct Case {
    std::uint64_t field;
    std::vector<StageDays> stages;
  };
  // The home side always wins: every double elimination ends after six games
  // in four days, every series after two.
  const Case cases[] = {
      {64,
       {{S::conference, 24, 99, 103},
        {S::regional, 16, 105, 108},
        {S::super, 8, 110, 111},
        {S::cws, 2, 113, 116},
        {S::final, 1, 118, 119}}},
      {32,
       {{S::conference, 24, 99, 103},
        {S::regional, 8, 105, 108},
        {S::super, 0, 0, 0},
        {S::cws, 2, 110, 113},
        {S::final, 1, 115, 116}}},
      {16,
       {{S::conference, 24, 99, 103},
        {S::regional, 0, 0, 0},
        {S::super, 8, 105, 106},
        {S::cws, 2, 108, 111},
        {S::final, 1, 113, 114}}},
      {8,
       {{S::conference, 24, 99, 103},
        {S::regional, 0, 0, 0},
        {S::super, 0, 0, 0},
        {S::cws, 2, 105, 108},
        {S::final, 1, 110, 111}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // The pods take days 99 to 102 and their finals day 103. Each national stage opens two days
    // after the last game, so a field of 64 plays regionals from 105 to 108 and supers from 110.
    Postseason p(league(8, 10), c.field, ConferenceTournaments::standard);
    p.play_all(kHomeWins);
    for (const StageDays& s : c.stages) {
      SCOPED_TRACE(bracket_stage_text(s.stage));
      const auto brackets = p.of_stage(s.stage);
      ASSERT_EQ(brackets.size(), s.brackets);
      // A skipped stage has no games, so there are no days to compare.
      if (s.brackets == 0) continue;
      for (const Bracket* b : brackets) EXPECT_TRUE(b->state.champion_id.has_value());
      EXPECT_EQ(p.days(s.stage), std::make_pair(s.first, s.last));
    }
    // 8 conferences of 10: two pods each, then the pod winners' final.
    EXPECT_EQ(p.of_stage(S::conference).back()->format, BracketFormat::single);
    // Every game of the final is at home for the winner of CWS bracket 1.
    const Bracket* final = p.of_stage(S::final).front();
    EXPECT_EQ(final->seeds.front(), *p.of_stage(S::cws).front()->state.champion_id);
    EXPECT_FALSE(p.advance()) << "a second call with nothing played changes nothing";
  }
}

TEST(PostseasonRun, FieldOf64HoldsEveryChampionAndTheBestAtLarge) {
  Postseason p(league(8, 10), 64, ConferenceTournaments::standard);
  p.play_all(kHomeWins);
  std::set<std::int64_t> field;
  for (const Bracket* b : p.of_stage(BracketStage::regional))
    field.insert(b->seeds.begin(), b->seeds.end());
  // Sixteen regionals of four seeds fill a set of 64, which also proves that no program was placed
  // twice.
  ASSERT_EQ(field.size(), 64u);
  // Home sides win, so each conference's top program is its champion; 71,
  // champion of the weakest conference, takes the place of 64.
  EXPECT_EQ(*field.begin(), 1);
  EXPECT_EQ(*field.rbegin(), 71);
  EXPECT_EQ(field.count(63), 1u);
  EXPECT_EQ(field.count(64), 0u);
  // Regional 1 is places 1, 32, 33, 64.
  EXPECT_EQ(p.of_stage(BracketStage::regional).front()->seeds, (Ids{1, 32, 33, 71}));
}

TEST(PostseasonRun, ConferenceChampionsOutsideTheTopEnterTheField) {
  // Conference 8's programs (71..80) rank last; its winner still qualifies.
  Postseason p(league(8, 10), 8, ConferenceTournaments::four_team);
  p.play_all(kHomeWins);
  std::set<std::int64_t> field;
  for (const Bracket* b : p.of_stage(BracketStage::cws))
    field.insert(b->seeds.begin(), b->seeds.end());
  // Eight champions fill all eight places, so programs 2 to 8 stay out despite a better RPI.
  EXPECT_EQ(field, (std::set<std::int64_t>{1, 11, 21, 31, 41, 51, 61, 71}));
}

TEST(PostseasonRun, WithoutConferenceTournamentsTheFieldStartsAtOnce) {
  // Nothing is played in this test, because the constructor alone opens the supers.
  Postseason p(league(8, 10), 16, ConferenceTournaments::none);
  EXPECT_TRUE(p.of_stage(BracketStage::conference).empty());
  const auto supers = p.of_stage(BracketStage::super);
  ASSERT_EQ(supers.size(), 8u);
  EXPECT_EQ(supers.front()->first_day, 99);  // two days after the last regular-season day
}

TEST(PostseasonRun, AConferenceSeventhGamePushesItsFinalBack) {
  // Conference 1's first pod loses slot 6 at home, so it plays slot 7 on day 103.
  Postseason p(league(8, 10), 64, ConferenceTournaments::standard);
  const Decide decide = [](const Bracket& b, const Game& g) {
    // Number 11 is the first pod of conference 1. The away side's win in slot 6 leaves both
    // finalists with one loss.
    const bool pod = b.state.stage == BracketStage::conference && b.state.number == 11;
    return pod && g.slot == 6 ? g.away : g.home;
  };
  p.play_all(decide);
  for (const Bracket* b : p.of_stage(BracketStage::conference)) {
    if (bracket_role(b->state.number) != kConferenceFinalRole) continue;
    SCOPED_TRACE(b->state.number);
    // After day 102 the seventh game is already set for 103, so the other conferences' finals go
    // to 104. Conference 1 finishes its pod on 103, when 104 is the last scheduled day, and its
    // final goes to 105.
    EXPECT_EQ(b->first_day, b->state.number == 10 ? 105 : 104);
  }
  // The last conference final is on day 105, and the national gap adds two days.
  EXPECT_EQ(p.of_stage(BracketStage::regional).front()->first_day, 107);
}

}  // namespace
}  // namespace hm::engine
