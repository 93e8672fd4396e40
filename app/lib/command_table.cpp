/*
 * Holds the command specs in a vector searched by name from the front, and builds the one shared
 * table on first use.
 */
#include "app/lib/command_table.hpp"

#include <algorithm>
#include <string>

#include "engine/panic.hpp"

namespace hm::app {

void CommandTable::add(CommandSpec spec) {
  HM_ASSERT(find(spec.name) == nullptr, "command registered twice: " + spec.name);
  specs_.push_back(std::move(spec));
}

void CommandTable::mark_reads(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    auto it = std::find_if(specs_.begin(), specs_.end(), [&](const CommandSpec& s) { return s.name == name; });
    HM_ASSERT(it != specs_.end(), "no command to mark as a read: " + std::string(name));
    it->access = CommandAccess::Read;
  }
}

// The pointer leads into the vector, so a later add can leave it dangling.
const CommandSpec* CommandTable::find(std::string_view name) const {
  for (const auto& s : specs_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const CommandTable& command_table() {
  // Initialized once even when threads race here, and const afterwards.
  static const CommandTable table = [] {
    CommandTable t;
    register_all_commands(t);
    return t;
  }();
  return table;
}

}  // namespace hm::app
