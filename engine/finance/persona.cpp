/*
 * Turns a persona into its stored text and its constant spending rules, and text back into a
 * persona. The rule sets exist for the whole run, so the returned reference stays valid. Frugal is
 * the fallback in all three functions, for unknown text as well as for an enum value outside the
 * switch.
 */
#include "engine/finance/persona.hpp"

namespace hm::engine {

namespace {

using K = FacilityKind;

constexpr PersonaRules kBuilder{0.25, 0.15, 1.0, 8'000'000,
                                {K::stadium, K::indoor, K::clubhouse, K::dev_center, K::field}, 4, 0.15};
constexpr PersonaRules kWinNow{0.4, 0.35, 1.3, 1'500'000,
                               {K::dev_center, K::indoor, K::clubhouse, K::field, K::stadium}, 5, 0.25};
// A cost margin of 2.0 limits a project to half of what is left.
constexpr PersonaRules kFrugal{0.2, 0.15, 2.0, 6'000'000,
                               {K::field, K::dev_center, K::clubhouse, K::indoor, K::stadium}, 3, 0.10};

}  // namespace

std::string_view persona_text(Persona p) {
  switch (p) {
    case Persona::builder: return "builder";
    case Persona::win_now: return "win_now";
    case Persona::frugal: return "frugal";
  }
  return "frugal";
}

Persona parse_persona(std::string_view text) {
  if (text == "builder") return Persona::builder;
  if (text == "win_now") return Persona::win_now;
  return Persona::frugal;
}

const PersonaRules& persona_rules(Persona p) {
  switch (p) {
    case Persona::builder: return kBuilder;
    case Persona::win_now: return kWinNow;
    case Persona::frugal: return kFrugal;
  }
  return kFrugal;
}

}  // namespace hm::engine
