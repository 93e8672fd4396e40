/*
 * Picks nine hitters with their positions, then puts them in batting order. A greedy pass fills
 * the positions in the order of kFillOrder, and repeated passes improve the result by swapping two
 * positions or bringing in an unplaced hitter. The nine are then sorted by batting value, and one
 * of those in places 3 to 6 moves to the top. The table of choice values is computed once and
 * serves both the filling and the improving.
 */
#include "engine/staff/auto_lineup.hpp"

#include <array>

#include "engine/sim/fielding.hpp"
#include "engine/staff/position_value.hpp"
#include "engine/staff/stable_order.hpp"

namespace hm::engine {

namespace {

constexpr int kMaxPasses = 20;
// Without this margin, rounding differences could make equal choices trade places again and again
// until the passes run out.
constexpr double kMinGain = 1e-9;             // a change must gain more than this
constexpr std::size_t kTableSetterFirst = 2;  // places 3 to 6 of the order
constexpr std::size_t kTableSetterLast = 5;

double table_setter_value(const Hitter& h) {
  using R = HitterRating;
  return 0.3 * h.ratings[R::contact] + 0.4 * h.ratings[R::eye] + 0.3 * h.ratings[R::speed];
}

}  // namespace

std::optional<std::vector<LineupSlot>> auto_lineup(std::span<const Hitter> hitters) {
  constexpr std::size_t kSpots = kFillOrder.size();
  if (hitters.size() < kSpots) return std::nullopt;

  // value[h * 9 + k]: choice value of hitter h at the k-th position of the fill order.
  std::vector<double> value(hitters.size() * kSpots);
  for (std::size_t h = 0; h < hitters.size(); ++h) {
    for (std::size_t k = 0; k < kSpots; ++k)
      value[h * kSpots + k] = choice_value(hitters[h], kFillOrder[k]);
  }
  const auto cv = [&](std::size_t h, std::size_t k) { return value[h * kSpots + k]; };

  std::vector<std::uint8_t> placed(hitters.size(), 0);
  std::array<std::size_t, kSpots> at{};  // by fill-order position
  for (std::size_t k = 0; k < kSpots; ++k) {
    std::optional<std::size_t> best;
    for (std::size_t h = 0; h < hitters.size(); ++h) {
      // On equal values the later hitter in the list wins. With at least nine hitters someone is
      // always left, so the result can be read without a test.
      if (!placed[h] && (!best || cv(h, k) >= cv(*best, k))) best = h;
    }
    at[k] = *best;
    placed[*best] = 1;
  }

  for (int pass = 0; pass < kMaxPasses; ++pass) {
    bool changed = false;
    for (std::size_t k = 0; k < kSpots; ++k) {
      for (std::size_t m = k + 1; m < kSpots; ++m) {
        const double now = cv(at[k], k) + cv(at[m], m);
        // Only the sum matters, so one position may get worse: 60 and 50 give way to 55 and 58,
        // since 113 beats 110.
        if (cv(at[m], k) + cv(at[k], m) > now + kMinGain) {
          std::swap(at[k], at[m]);
          changed = true;
        }
      }
      for (std::size_t h = 0; h < hitters.size(); ++h) {
        // The man pushed out becomes unplaced again, and a later position or pass may still pick
        // him up.
        if (placed[h] || !(cv(h, k) > cv(at[k], k) + kMinGain)) continue;
        placed[at[k]] = 0;
        placed[h] = 1;
        at[k] = h;
        changed = true;
      }
    }
    // A pass without a change means no single swap or replacement helps any more; otherwise the
    // pass limit ends the search.
    if (!changed) break;
  }

  // Batting order: fill order, stably by batting value.
  std::vector<double> bat(kSpots);
  std::vector<std::size_t> order(kSpots);
  for (std::size_t k = 0; k < kSpots; ++k) {
    bat[k] = batting_value(hitters[at[k]]);
    order[k] = k;
  }
  // The entries of order are fill-order positions, not hitters, so they index both bat and at.
  // Ties keep the fill order.
  order_by_key_desc(order, bat);
  std::size_t lead = kTableSetterFirst;
  for (std::size_t place = kTableSetterFirst + 1; place <= kTableSetterLast; ++place) {
    // Equal table-setter values go to the later place.
    if (table_setter_value(hitters[at[order[place]]]) >=
        table_setter_value(hitters[at[order[lead]]])) {
      lead = place;
    }
  }
  const std::size_t leadoff = order[lead];
  order.erase(order.begin() + static_cast<std::ptrdiff_t>(lead));
  // Those who stood ahead of him each move down one place and the rest stay: with the fifth man
  // chosen, 1 2 3 4 5 6 becomes 5 1 2 3 4 6.
  order.insert(order.begin(), leadoff);

  std::vector<LineupSlot> lineup;
  lineup.reserve(kSpots);
  for (std::size_t k : order) lineup.push_back({at[k], kFillOrder[k]});
  return lineup;
}

}  // namespace hm::engine
