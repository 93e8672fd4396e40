// The commands of the program investment area.
#pragma once

namespace hm::app {

class CommandTable;

void add_budget_view_commands(CommandTable& table);  // budget, set_allocation, allocation_forecast
void add_project_commands(CommandTable& table);      // start_project, renovate
void add_staff_commands(CommandTable& table);        // hire_coach, fire_coach, coach_market

}  // namespace hm::app
