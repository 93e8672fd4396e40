/*
 * Turns leader lines into the ranked board of one statistic: filter on playing time, compute the
 * value, order, cut if asked, then number the ranks. Board entries hold an index into the caller's
 * list, not a copy of the line, so they can be read only beside that same list.
 */
#include "engine/history/stat_boards.hpp"

#include <algorithm>
#include <compare>

namespace hm::engine {

bool meets_minimum(const LeaderLine& line, const StatDefinition& stat) {
  if (!stat.rate) return true;
  return stat.pitching ? static_cast<double>(line.pitching.outs) >= line.min_outs
                       : static_cast<double>(line.batting.pa) >= line.min_pa;
}

std::vector<RankedLine> rank_stat_board(const std::vector<LeaderLine>& lines,
                                        const StatDefinition& stat, bool top_ten) {
  std::vector<RankedLine> board;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LeaderLine& line = lines[i];
    if (!meets_minimum(line, stat)) continue;
    // A line without a value is left off the board, even when it met the minimum.
    if (const std::optional<double> v = stat.value_fn(line.batting, line.pitching, line.value)) {
      board.push_back({i, *v, 0});
    }
  }

  // The line index last keeps lines equal in every key in their given order.
  auto before = [&](const RankedLine& a, const RankedLine& b) {
    // The total order keeps the comparator consistent even for NaN, which plain < would not.
    // Swapping the operands makes the order descending.
    const std::strong_ordering by_value = stat.lower_is_better ? std::strong_order(a.value, b.value)
                                                               : std::strong_order(b.value, a.value);
    if (by_value != 0) return by_value < 0;
    const LeaderLine& x = lines[a.line];
    const LeaderLine& y = lines[b.line];
    if (x.player_id != y.player_id) return x.player_id < y.player_id;
    if (x.first_season != y.first_season) return x.first_season < y.first_season;
    return a.line < b.line;
  };
  if (top_ten && board.size() > kLeadersPerBoard) {
    std::partial_sort(board.begin(), board.begin() + kLeadersPerBoard, board.end(), before);
    // The cut is exact: a line tied in value with the tenth is dropped if it loses on the later
    // keys.
    board.resize(kLeadersPerBoard);
  } else {
    std::sort(board.begin(), board.end(), before);
  }

  for (std::size_t i = 0; i < board.size(); ++i) {
    // Ranks need the final order, since a tie copies the rank above: 9, 9, 7 get 1, 1, 3.
    board[i].rank = i > 0 && board[i].value == board[i - 1].value ? board[i - 1].rank : i + 1;
  }
  return board;
}

std::string leader_years(std::int64_t first_season, std::int64_t last_season) {
  std::string out = std::to_string(first_season);
  if (first_season == last_season) return out;
  // The second remainder keeps the tail within 0 to 99 for negative years too: -1 gives 99.
  const std::int64_t tail = ((last_season % 100) + 100) % 100;
  out += "\u2013";
  if (tail < 10) out += '0';
  out += std::to_string(tail);
  return out;
}

}  // namespace hm::engine
