/*
 * Works out how much a booster can give and writes the short background line that describes him.
 * Capacity starts from one normal draw scaled by prestige, and a former player's career score then
 * lifts that base. The background is either a template with the state filled in or, for a former
 * player, a sentence built from his position, his years and his weightiest honour. Nothing is kept
 * between calls; the one thing a call changes is the generator passed to it.
 */
#include "engine/finance/booster_model.hpp"

#include <algorithm>
#include <vector>

#include "engine/finance/money.hpp"
#include "engine/fmath.hpp"
#include "engine/rng.hpp"

namespace hm::engine {

// A list shorter than kBackgroundCount would still compile and leave empty lines at the end, so
// the count and the entries must change together.
const std::array<std::string_view, kBackgroundCount> kBoosterBackgrounds = {
    "Owns six car dealerships across {state}",
    "Retired orthopedic surgeon",
    "Built the largest roofing company in {state}",
    "Third-generation cattle rancher",
    "Founded a regional grocery chain",
    "Former minor league catcher, now in commercial real estate",
    "Runs a statewide chain of barbecue restaurants",
    "Oil and gas operator",
    "Class of '82, made it in software",
    "Owns the biggest law firm in town",
    "Timber and land holdings",
    "Retired investment banker",
    "Family owns the local bottling plant",
    "Builds hospitals across the Southeast",
    "Runs a trucking company with 400 rigs",
    "Heir to a {state} furniture fortune",
    "Owns a string of hotels near campus",
    "Pediatric dentist with a practice in every county",
    "Former pitcher, now a hedge fund partner",
    "Sold a pest control company to a national chain",
    "Farm equipment dealer",
    "Owns the minor league team downtown",
    "Insurance agency founder",
    "Semi-retired homebuilder",
    "Runs the family's pecan orchards",
    "Made it in medical devices",
    "Owns radio stations across {state}",
    "Longtime season-ticket holder, behind the dugout",
    "Sporting goods retailer",
    "Cardiologist and former walk-on",
};

namespace {

constexpr std::string_view kStateMark = "{state}";
constexpr std::string_view kEnDash = "\u2013";

// Looked up by index_of(position), so the order here must follow the Position enum.
constexpr std::array<std::string_view, kPositionCount> kPositionWords = {
    "Catcher",      "First baseman",  "Second baseman", "Shortstop",         "Third baseman",    "Left fielder",
    "Center fielder", "Right fielder", "Designated hitter", "Starting pitcher", "Reliever"};

// Only the order of the weights matters: they rank a player's titles against each other and are
// never shown. A conference player of the year and a second-team All-American both weigh 4, which
// leaves the choice to how often each was won.
std::int64_t award_weight(const AlumniAward& a) {
  switch (a.kind) {
    case AwardKind::player_of_year:
    case AwardKind::pitcher_of_year: return a.national ? 10 : 4;
    case AwardKind::freshman_of_year: return a.national ? 4 : 2;
    case AwardKind::all_american: return a.team == 1 ? 6 : a.team == 2 ? 4 : 3;
    case AwardKind::all_conference: return 2;
    case AwardKind::gold_glove:
    case AwardKind::silver_slugger: return a.national ? 3 : 1;
  }
  return 0;
}

// Pads to keep the short form of a year range readable: 2003 to 2005 ends in "05", not "5".
std::string two_digits(std::int64_t n) {
  const std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// The second year is shortened only within one century: 2027 and 2030 give "2027–30", while 1999
// and 2002 give "1999–2002".
std::string years_text(std::int64_t a, std::int64_t b) {
  if (a == b) return std::to_string(a);
  if (a / 100 == b / 100) return std::to_string(a) + std::string(kEnDash) + two_digits(b % 100);
  return std::to_string(a) + std::string(kEnDash) + std::to_string(b);
}

// The year is used only for a single award; repeated awards show their count instead, in digits
// from five up.
std::string times_prefix(std::size_t count, std::int64_t year) {
  switch (count) {
    case 1: return std::to_string(year);
    case 2: return "Two-time";
    case 3: return "Three-time";
    case 4: return "Four-time";
    default: return std::to_string(count) + "-time";
  }
}

}  // namespace

// The exponential keeps the factor positive and skews it upward. At prestige 50 the middle draw, z
// = 0, gives 83,000, while z = 1 gives about twice that, 167,000.
std::int64_t capacity_for_draw(std::int64_t prestige, double z) {
  const double dollars = fmath::exp(0.7 * z) * static_cast<double>(1500 * prestige + 8000);
  return 1000 * round_money(dollars / 1000.0);
}

// Scores outside 0 to 1 are clamped, so the lift stays between 1 and 1.5. A base of 83,000 with
// score 0.5 becomes 103,750 and rounds to 104,000.
std::int64_t alumni_capacity(std::int64_t base, double score) {
  const double lift = 1.0 + 0.5 * std::clamp(score, 0.0, 1.0);
  return 1000 * round_money(lift * static_cast<double>(base) / 1000.0);
}

std::int64_t booster_base_capacity(std::int64_t prestige, Rng& rng) { return capacity_for_draw(prestige, rng.normal()); }

std::int64_t booster_gift(std::int64_t prestige, double score, Rng& rng) {
  return alumni_capacity(booster_base_capacity(prestige, rng), score);
}

// Scans once from left to right and never rescans the inserted state. Near the end substr returns
// a shorter piece that can't equal the mark, so those characters are copied as they are.
std::string background_line(std::string_view line, std::string_view state) {
  std::string out;
  for (std::size_t i = 0; i < line.size();) {
    if (line.substr(i, kStateMark.size()) == kStateMark) {
      out += state;
      i += kStateMark.size();
    } else {
      out += line[i++];
    }
  }
  return out;
}

// The title doubles as the grouping key in alumni_background, so wording decides what is counted
// together: All-American leaves out the team, so first- and third-team years add up, while the
// same award from two conferences stays apart.
std::string award_title(const AlumniAward& award) {
  const std::string& c = award.conference;
  switch (award.kind) {
    case AwardKind::player_of_year: return award.national ? "National Player of the Year" : c + " Player of the Year";
    case AwardKind::pitcher_of_year:
      return award.national ? "National Pitcher of the Year" : c + " Pitcher of the Year";
    case AwardKind::freshman_of_year:
      return award.national ? "National Freshman of the Year" : c + " Freshman of the Year";
    case AwardKind::all_american: return "All-American";
    case AwardKind::all_conference: return "All-" + c;
    case AwardKind::gold_glove: return award.national ? "Gold Glove" : c + " Gold Glove";
    case AwardKind::silver_slugger: return award.national ? "Silver Slugger" : c + " Silver Slugger";
  }
  return {};
}

std::string alumni_background(Position position, std::int64_t first_year, std::int64_t last_year,
                              std::span<const AlumniAward> awards) {
  std::string text = std::string(kPositionWords[index_of(position)]) + ", " + years_text(first_year, last_year) + ".";
  if (awards.empty()) return text;

  struct Group {
    std::string title;
    std::int64_t weight = 0;
    std::size_t count = 0;
    std::size_t representative = 0;  // index into awards
  };
  std::vector<Group> groups;
  for (std::size_t i = 0; i < awards.size(); ++i) {
    std::string title = award_title(awards[i]);
    auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.title == title; });
    if (g == groups.end()) {
      groups.push_back({std::move(title), award_weight(awards[i]), 1, i});
      continue;
    }
    // A group ranks by its best award: a third-team year (3) followed by a first-team year (6)
    // makes All-American weigh 6.
    g->weight = std::max(g->weight, award_weight(awards[i]));
    ++g->count;
    if (awards[i].year < awards[g->representative].year) g->representative = i;
  }
  // The early return for no awards guarantees at least one group here. The pointer is taken only
  // after the vector has stopped growing, since push_back may move its elements.
  const Group* best = &groups.front();
  for (const Group& g : groups) {
    // Weight decides first, then count. Both comparisons are strict, so on a full tie the title
    // met first in awards wins.
    if (g.weight > best->weight || (g.weight == best->weight && g.count > best->count)) best = &g;
  }
  const AlumniAward& rep = awards[best->representative];
  return text + " " + times_prefix(best->count, rep.year) + " " + best->title + ".";
}

}  // namespace hm::engine
