// The guard every budget decision passes first.
#pragma once

#include <cstdint>

namespace hm::app {

struct GameRow;

// The user's program, once the save is in the budget phase: "budget decisions are made in
// the budget phase" in any other phase (tested before the program), then "choose a program
// first".
std::int64_t budget_phase_program(const GameRow& row);

}  // namespace hm::app
