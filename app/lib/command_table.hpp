#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/value.hpp>

#include "app/lib/args.hpp"

namespace hm::app {

class Platform;
class Session;

// What a running command sees: its arguments, the application handle and the session.
struct CommandCall {
  const ArgReader& args;
  Platform& platform;
  Session& session;
};

// A command's work: reads its arguments from the call, returns the JSON reply or throws
// AppError (or ArgError from the reader).
using CommandFn = std::function<boost::json::value(CommandCall&)>;
// A command whose reply is large writes its JSON text itself, instead of building the
// whole value first; it throws as a CommandFn does.
using CommandTextFn = std::function<std::string(CommandCall&)>;

enum class CommandThread { Pool, Main };

// A read never writes the save, not even lazily (no backfill, no kept row, no check that
// stores): it runs beside other reads on a read-only connection (see with_open_save).
enum class CommandAccess { Write, Read };

struct CommandSpec {
  std::string name;
  bool session = true;                       // uses the session (the open-save lock)
  CommandThread thread = CommandThread::Pool;  // Main only for instant, lock-free arithmetic
  CommandFn run;
  CommandAccess access = CommandAccess::Write;
  CommandTextFn write = {};  // when set, used instead of run
};

// The fixed table of commands, filled once at start-up by register_all_commands.
class CommandTable {
 public:
  void add(CommandSpec spec);
  // Exact, byte-for-byte match over the whole name; nothing is trimmed or folded.
  const CommandSpec* find(std::string_view name) const;
  // Marks registered commands as reads; every name must be in the table.
  void mark_reads(std::initializer_list<std::string_view> names);
  std::size_t size() const { return specs_.size(); }
  const std::vector<CommandSpec>& specs() const { return specs_; }

 private:
  std::vector<CommandSpec> specs_;
};

// Every area's commands, registered in one place.
void register_all_commands(CommandTable& table);

// The table the shells dispatch through; built on first use.
const CommandTable& command_table();

}  // namespace hm::app
