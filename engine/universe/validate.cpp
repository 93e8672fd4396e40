/*
 * Checks a universe rule by rule and stops at the first one broken, so the order of the checks
 * decides which message comes back: naming, name, program count, conferences, programs, then
 * conference sizes. validate_universe runs the per-entry checks inside its own loops and adds the
 * rules that need the whole universe, such as duplicates and conference membership. An empty
 * optional means that all checks passed.
 */
#include "engine/universe/validate.hpp"

#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/universe/decimal_text.hpp"
#include "engine/universe/unicode_text.hpp"

namespace hm::engine {

namespace {

Problem problem(std::string message) { return Problem{std::nullopt, std::nullopt, std::move(message)}; }

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Decodes whole scalars, with next_scalar moving i forward, because bytes from 0x80 to 0x9F also
// occur inside ordinary UTF-8 characters: É is C3 89, and a bytewise test would take 89 for a
// control character.
bool has_control_character(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_scalar(text, i);
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  }
  return false;
}

// Text that is blank after trimming fails, but the length limit counts the untrimmed text, outer
// spaces included.
bool naming_value_ok(std::string_view value) {
  return !trim_unicode(value).empty() && count_scalars(value) <= kMaxNamingChars &&
         !has_control_character(value);
}

}  // namespace

bool is_hex_colour(std::string_view text) {
  // The length test comes first, so the indexing below stays in bounds; short forms such as #fff
  // fail here.
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t i = 1; i < 7; ++i) {
    if (!is_hex_digit(text[i])) return false;
  }
  return true;
}

std::optional<Problem> check_conference_entry(const Conference& conference) {
  if (trim_unicode(conference.abbrev).empty() || trim_unicode(conference.name).empty()) {
    return problem("every conference needs an abbreviation and a name");
  }
  if (count_scalars(conference.abbrev) > kMaxAbbrevChars) {
    return problem(conference.abbrev + ": abbreviations are 10 characters at most");
  }
  return std::nullopt;
}

std::optional<Problem> check_program_entry(const Program& p) {
  const std::string who = p.school.empty() ? "a program" : p.school;
  const std::pair<const std::string*, const char*> texts[] = {
      {&p.school, "school"}, {&p.nickname, "nickname"}, {&p.city, "city"}, {&p.state, "state"}};
  for (const auto& [value, field] : texts) {
    if (trim_unicode(*value).empty()) return problem(who + ": missing " + field);
  }
  // Written so that a NaN fails both comparisons.
  if (!(std::fabs(p.lat) <= 90.0) || !(std::fabs(p.lon) <= 180.0)) {
    return problem(p.school + ": location " + shortest_decimal(p.lat) + ", " + shortest_decimal(p.lon) +
                   " is off the map");
  }
  if (p.prestige > 99) return problem(p.school + ": prestige runs 0\u201399");
  for (const std::string* colour : {&p.primary, &p.secondary}) {
    if (!is_hex_colour(*colour)) return problem(p.school + ": " + *colour + " isn't a #rrggbb color");
  }
  return std::nullopt;
}

std::optional<Problem> validate_universe(const Universe& u) {
  for (std::size_t k = 0; k < kNamingFieldCount; ++k) {
    if (!naming_value_ok(naming_field(u.naming, k))) {
      return problem("naming." + std::string(kNamingKeys[k]) +
                     " needs 1\u2013100 characters without control characters");
    }
  }
  if (u.name.empty()) return problem("the universe needs a name");
  const std::size_t n = u.programs.size();
  if (n < kMinPrograms || n > kMaxPrograms) {
    return problem(std::to_string(n) + " programs; a universe needs 8 to 512");
  }

  std::unordered_set<std::string> abbrevs;
  // The keys are views into u.conferences and keep the case as written, while abbrevs folds ASCII
  // case: East and EAST clash as duplicates, yet a program must spell its conference exactly.
  std::unordered_map<std::string_view, std::size_t> conference_index;
  for (std::size_t i = 0; i < u.conferences.size(); ++i) {
    const Conference& c = u.conferences[i];
    if (auto p = check_conference_entry(c)) return p;
    if (!abbrevs.insert(ascii_lower(c.abbrev)).second) return problem("two conferences use " + c.abbrev);
    conference_index.emplace(c.abbrev, i);
  }

  std::vector<std::size_t> sizes(u.conferences.size(), 0);
  std::unordered_set<std::string> schools;
  for (const Program& p : u.programs) {
    if (auto found = check_program_entry(p)) return found;
    if (!schools.insert(unicode_lower(p.school)).second) return problem(p.school + " is listed twice");
    // With no conferences at all, the first program fails here.
    auto it = conference_index.find(p.conference);
    if (it == conference_index.end()) {
      return problem(p.school + " is in " + p.conference + ", which isn't a conference");
    }
    ++sizes[it->second];
  }

  // The sizes are complete only after the program loop, so this check comes last. A conference
  // that no program names has size 0 and fails too.
  for (std::size_t i = 0; i < u.conferences.size(); ++i) {
    if (sizes[i] < kMinConferencePrograms) {
      return problem(u.conferences[i].abbrev + " has " + std::to_string(sizes[i]) + " program" +
                     (sizes[i] == 1 ? "" : "s") + "; conferences need at least 4");
    }
  }
  return std::nullopt;
}

}  // namespace hm::engine
