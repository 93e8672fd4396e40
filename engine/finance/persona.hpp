// The spending characters of the programs the user does not coach.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/finance/facility_kind.hpp"

namespace hm::engine {

enum class Persona : std::uint8_t { builder, win_now, frugal };

inline constexpr std::array<Persona, 3> kPersonas = {Persona::builder, Persona::win_now, Persona::frugal};

// "builder", "win_now", "frugal": the `persona` column of `programs`.
std::string_view persona_text(Persona p);
// "builder" and "win_now" exactly; every other text is frugal.
Persona parse_persona(std::string_view text);

struct PersonaRules {
  double development_share = 0.0;  // of a positive yearly result
  double recruiting_share = 0.0;
  double cost_margin = 0.0;        // a project must cost at most what is left / this
  std::int64_t reserve_floor = 0;  // kept back before extra allocations
  std::array<FacilityKind, kFacilityKindCount> build_order{};  // breaks ties between levels
  std::uint32_t staff_target = 0;  // assistants it hires up to
  double hiring_share = 0.0;       // of a non-negative result spent on new assistants
};

const PersonaRules& persona_rules(Persona p);

}  // namespace hm::engine
