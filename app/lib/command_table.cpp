#include "app/lib/command_table.hpp"

#include "engine/panic.hpp"

namespace hm::app {

void CommandTable::add(CommandSpec spec) {
  HM_ASSERT(find(spec.name) == nullptr, "command registered twice: " + spec.name);
  specs_.push_back(std::move(spec));
}

const CommandSpec* CommandTable::find(std::string_view name) const {
  for (const auto& s : specs_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const CommandTable& command_table() {
  static const CommandTable table = [] {
    CommandTable t;
    register_all_commands(t);
    return t;
  }();
  return table;
}

}  // namespace hm::app
