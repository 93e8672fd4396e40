/*
 * Maps an index to a field of Naming and supplies the two built-in sets of names. One template
 * does the lookup for both the const and the mutable accessor, so the index order is written only
 * once.
 */
#include "engine/naming.hpp"

#include "engine/panic.hpp"

namespace hm::engine {

namespace {

// N deduces as const Naming for a const argument, so the returned reference is const as well. The
// case order must match kNamingKeys, or a name would be read or written under another key.
template <typename N>
auto& field_of(N& naming, std::size_t index) {
  switch (index) {
    case 0: return naming.playoff;
    case 1: return naming.series;
    case 2: return naming.series_short;
    case 3: return naming.series_trip;
    case 4: return naming.finals;
    case 5: return naming.player_of_year;
    case 6: return naming.pitcher_of_year;
    case 7: return naming.freshman_of_year;
    case 8: return naming.coach_of_year;
    case 9: return naming.all_american;
    case 10: return naming.all_conference;
    case 11: return naming.gold_glove;
    case 12: return naming.silver_slugger;
    // Reached only by an index above 12, which is a caller's error rather than bad data to be
    // tolerated.
    default: HM_PANIC("naming has thirteen fields");
  }
}

}  // namespace

std::string& naming_field(Naming& naming, std::size_t index) { return field_of(naming, index); }

const std::string& naming_field(const Naming& naming, std::size_t index) {
  return field_of(naming, index);
}

// Designated initializers must follow declaration order, and a field left out would silently be an
// empty string.
Naming default_naming() {
  return Naming{
      .playoff = "National Tournament",
      .series = "Championship Series",
      .series_short = "Championship Series",
      .series_trip = "Championship Series",
      .finals = "National Finals",
      .player_of_year = "Player of the Year",
      .pitcher_of_year = "Pitcher of the Year",
      .freshman_of_year = "Freshman of the Year",
      .coach_of_year = "Coach of the Year",
      .all_american = "All-National",
      .all_conference = "All-Conference",
      .gold_glove = "Fielding Award",
      .silver_slugger = "Hitting Award",
  };
}

// Differs from the defaults in the event names, the All-American title and the two fielding and
// hitting honours; the other honours read the same.
Naming real_naming() {
  return Naming{
      .playoff = "NCAA Tournament",
      .series = "College World Series",
      .series_short = "CWS",
      .series_trip = "Omaha",
      .finals = "CWS Finals",
      .player_of_year = "Player of the Year",
      .pitcher_of_year = "Pitcher of the Year",
      .freshman_of_year = "Freshman of the Year",
      .coach_of_year = "Coach of the Year",
      .all_american = "All-American",
      .all_conference = "All-Conference",
      .gold_glove = "Gold Glove",
      .silver_slugger = "Silver Slugger",
  };
}

}  // namespace hm::engine
