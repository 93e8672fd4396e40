// The counting stats the record book follows, in order: the key is both the player_seasons
// column and the text stored in season_bests.stat; the label is the stat's wording in the
// record stories.
#pragma once

#include <array>
#include <string_view>

namespace hm::engine {

struct RecordBookStat {
  std::string_view key;
  std::string_view label;
};

inline constexpr std::array<RecordBookStat, 8> record_book_stats = {{
    {"hr", "home run"},
    {"h", "hits"},
    {"rbi", "RBI"},
    {"sb", "stolen base"},
    {"doubles", "doubles"},
    {"p_so", "strikeout"},
    {"p_w", "wins"},
    {"p_sv", "saves"},
}};

}  // namespace hm::engine
