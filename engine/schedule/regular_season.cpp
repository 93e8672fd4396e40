#include "engine/schedule/regular_season.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <map>

#include "engine/rng.hpp"
#include "engine/schedule/calendar.hpp"
#include "engine/schedule/shuffle.hpp"
#include "engine/world/hometown.hpp"

namespace hm::engine {
namespace {

constexpr std::int32_t kWeekends = kRegularSeasonWeeks;
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// Weekend pairing costs: miles plus penalties, plus noise of up to 150 miles.
constexpr double kWeekendSameConference = 2000.0;
constexpr double kWeekendRepeat = 5000.0;
// Tuesday pairing costs: travel weighs more, and meeting the weekend opponent
// again the same week is worst.
constexpr double kMidweekDistanceFactor = 1.5;
constexpr double kMidweekWeekendOpponent = 10000.0;
constexpr double kMidweekRepeat = 5000.0;
constexpr double kMidweekSameConference = 500.0;
constexpr double kCostNoise = 150.0;

constexpr std::int32_t kSeriesHomeGames = 3;

struct Series {
  std::size_t first = 0;
  std::size_t second = 0;
  std::int32_t weekend = 0;
  bool conference = false;
};

// Games with program indices; ids replace them at the end.
struct IndexGame {
  std::size_t home = 0;
  std::size_t away = 0;
  std::int32_t day = 0;
  bool conference = false;
};

// Unordered pairs of program indices, for membership only.
class PairSet {
 public:
  explicit PairSet(std::size_t n) : n_(n), flags_(n * n, 0) {}
  void add(std::size_t a, std::size_t b) {
    flags_[a * n_ + b] = 1;
    flags_[b * n_ + a] = 1;
  }
  bool has(std::size_t a, std::size_t b) const { return flags_[a * n_ + b] != 0; }

 private:
  std::size_t n_;
  std::vector<std::uint8_t> flags_;
};

struct State {
  std::span<const ScheduleProgram> programs;
  std::size_t n = 0;
  std::vector<double> distance;               // n x n miles
  std::vector<std::uint8_t> busy;             // n x 14: a conference series that weekend
  std::vector<std::size_t> weekend_opponent;  // n x 14: kNone or an index
  std::vector<std::int32_t> home_count;
  PairSet met;
  PairSet midweek;

  explicit State(std::span<const ScheduleProgram> p)
      : programs(p),
        n(p.size()),
        distance(n * n),
        busy(n * kWeekends, 0),
        weekend_opponent(n * kWeekends, kNone),
        home_count(n, 0),
        met(n),
        midweek(n) {
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) {
        distance[i * n + j] = haversine_miles(p[i].lat, p[i].lon, p[j].lat, p[j].lon);
      }
    }
  }

  double miles(std::size_t a, std::size_t b) const { return distance[a * n + b]; }
  bool same_conference(std::size_t a, std::size_t b) const {
    return programs[a].conference_id == programs[b].conference_id;
  }
};

// Greedy pairing from the back of the list: the last entry takes the cheapest
// other entry (one uniform per candidate, in list order; ties to the earlier
// position), the second-to-last entry fills the chosen one's place, and both
// leave. The list must have an even length.
template <typename Cost>
std::vector<std::pair<std::size_t, std::size_t>> pair_greedily(std::vector<std::size_t>& list,
                                                               Rng& rng, Cost&& cost) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  pairs.reserve(list.size() / 2);
  while (list.size() >= 2) {
    const std::size_t anchor = list.back();
    const std::size_t candidates = list.size() - 1;
    std::size_t best_pos = 0;
    double best_cost = 0.0;
    for (std::size_t pos = 0; pos < candidates; ++pos) {
      const double c = cost(anchor, list[pos]) + kCostNoise * rng.uniform();
      if (pos == 0 || c < best_cost) {
        best_cost = c;
        best_pos = pos;
      }
    }
    pairs.emplace_back(anchor, list[best_pos]);
    list[best_pos] = list[list.size() - 2];
    list.resize(list.size() - 2);
  }
  return pairs;
}

// Round robin by the circle method: position 0 stays, the rest turn one place
// per round. Only the first min(W, m - 1) rounds are played, spread over the
// last W weekends.
void conference_rounds(State& s, std::int32_t weekends, Rng& rng, std::vector<Series>& series) {
  std::map<std::int64_t, std::vector<std::size_t>> conferences;
  for (std::size_t i = 0; i < s.n; ++i) conferences[s.programs[i].conference_id].push_back(i);

  for (auto& [conference_id, members] : conferences) {
    shuffle_with_rng(rng, std::span<std::size_t>(members));
    if (members.size() % 2 == 1) members.push_back(kNone);
    const std::size_t m = members.size();
    const auto rounds =
        static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(weekends), m - 1));
    for (std::int32_t k = 0; k < rounds; ++k) {
      const std::int32_t weekend = kWeekends - weekends + k * weekends / rounds;
      for (std::size_t i = 0; i < m / 2; ++i) {
        const std::size_t a = members[i];
        const std::size_t b = members[m - 1 - i];
        if (a == kNone || b == kNone) continue;  // a bye
        s.busy[a * kWeekends + weekend] = 1;
        s.busy[b * kWeekends + weekend] = 1;
        s.met.add(a, b);
        series.push_back({a, b, weekend, true});
      }
      std::rotate(members.begin() + 1, members.end() - 1, members.end());
    }
  }
}

void non_conference_weekends(State& s, Rng& rng, std::vector<Series>& series) {
  std::vector<std::size_t> free;
  free.reserve(s.n);
  for (std::int32_t w = 0; w < kWeekends; ++w) {
    free.clear();
    for (std::size_t i = 0; i < s.n; ++i) {
      if (!s.busy[i * kWeekends + w]) free.push_back(i);
    }
    shuffle_with_rng(rng, std::span<std::size_t>(free));
    if (free.size() % 2 == 1) free.pop_back();  // sits the weekend out
    const auto pairs = pair_greedily(free, rng, [&s](std::size_t anchor, std::size_t c) {
      double cost = s.miles(anchor, c);
      if (s.same_conference(anchor, c)) cost += kWeekendSameConference;
      if (s.met.has(anchor, c)) cost += kWeekendRepeat;
      return cost;
    });
    for (const auto& [anchor, chosen] : pairs) {
      s.met.add(anchor, chosen);
      series.push_back({anchor, chosen, w, false});
    }
  }
}

// The program with fewer home games hosts; a tie is drawn, `first` hosting
// below 0.5.
std::size_t pick_home(State& s, std::size_t first, std::size_t second, Rng& rng) {
  if (s.home_count[first] != s.home_count[second]) {
    return s.home_count[first] < s.home_count[second] ? first : second;
  }
  return rng.uniform() < 0.5 ? first : second;
}

void weekend_games(State& s, const std::vector<Series>& series, Rng& rng,
                   std::vector<IndexGame>& games) {
  for (const Series& x : series) {
    s.weekend_opponent[x.first * kWeekends + x.weekend] = x.second;
    s.weekend_opponent[x.second * kWeekends + x.weekend] = x.first;
    const std::size_t home = pick_home(s, x.first, x.second, rng);
    const std::size_t away = home == x.first ? x.second : x.first;
    s.home_count[home] += kSeriesHomeGames;
    const std::int32_t week_start = kDaysPerWeek * x.weekend;
    for (std::int32_t weekday : {kFriday, kSaturday, kSunday}) {
      games.push_back({home, away, week_start + weekday, x.conference});
    }
  }
}

void midweek_games(State& s, Rng& rng, std::vector<IndexGame>& games) {
  std::vector<std::size_t> order(s.n);
  for (std::int32_t week = 0; week < kWeekends; ++week) {
    for (std::size_t i = 0; i < s.n; ++i) order[i] = i;
    shuffle_with_rng(rng, std::span<std::size_t>(order));
    std::vector<std::size_t> list(order.begin(),
                                  order.begin() + static_cast<std::ptrdiff_t>(s.n / 2 * 2));
    const auto pairs = pair_greedily(list, rng, [&s, week](std::size_t anchor, std::size_t c) {
      double cost = kMidweekDistanceFactor * s.miles(anchor, c);
      if (s.weekend_opponent[anchor * kWeekends + week] == c) cost += kMidweekWeekendOpponent;
      if (s.midweek.has(anchor, c) || s.met.has(anchor, c)) cost += kMidweekRepeat;
      if (s.same_conference(anchor, c)) cost += kMidweekSameConference;
      return cost;
    });
    for (const auto& [anchor, chosen] : pairs) {
      s.midweek.add(anchor, chosen);
      const std::size_t home = pick_home(s, anchor, chosen, rng);
      const std::size_t away = home == anchor ? chosen : anchor;
      s.home_count[home] += 1;
      games.push_back({home, away, kDaysPerWeek * week + kTuesday, false});
    }
  }
}

}  // namespace

std::vector<ScheduledGame> generate_regular_season(std::span<const ScheduleProgram> programs,
                                                   std::int32_t conference_weekends,
                                                   bool midweek_games_on, Rng& rng) {
  if (programs.empty()) return {};
  State s(programs);
  const std::int32_t weekends = std::clamp(conference_weekends, 0, kWeekends);

  std::vector<Series> series;
  conference_rounds(s, weekends, rng, series);
  non_conference_weekends(s, rng, series);
  // Conference series of a weekend stay ahead of its non-conference ones.
  std::stable_sort(series.begin(), series.end(),
                   [](const Series& a, const Series& b) { return a.weekend < b.weekend; });

  std::vector<IndexGame> games;
  games.reserve(s.n * (3 * kWeekends + kWeekends) / 2 + 3);
  weekend_games(s, series, rng, games);
  if (midweek_games_on) midweek_games(s, rng, games);
  std::stable_sort(games.begin(), games.end(),
                   [](const IndexGame& a, const IndexGame& b) { return a.day < b.day; });

  std::vector<ScheduledGame> result;
  result.reserve(games.size());
  for (const IndexGame& g : games) {
    result.push_back({programs[g.home].id, programs[g.away].id, g.day, g.conference});
  }
  return result;
}

}  // namespace hm::engine
