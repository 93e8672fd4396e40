#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/json/value.hpp>

namespace hm::app {

class CommandTable;
class Platform;
class Session;

// One call from the page. args is empty when the call carried raw bytes instead of JSON.
struct CommandRequest {
  std::string name;
  std::optional<boost::json::value> args;
  // Takes exactly one answer, from any thread: ok with the reply's JSON text, or not ok
  // with the error text as a JSON string.
  std::function<void(bool ok, std::string json_text)> reply;
};

// Routes calls by name to the command table and runs them on a worker pool. The calling
// (main) thread only matches the name and posts the task.
class Dispatcher {
 public:
  Dispatcher(const CommandTable& table, Session& session, Platform& platform,
             unsigned threads = 0);
  ~Dispatcher();
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  // True when the name is in the table (the request now belongs to the command); false
  // leaves it unanswered for the shell, which answers "Command <name> not found".
  bool dispatch(CommandRequest& request);

  // Waits for every started command to finish (shut-down and tests).
  void join();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// For work on a thread of its own that allocated and freed a lot: the dispatchers give
// the free pages back as after a long command, once no command has run for a moment.
// Nothing happens while no dispatcher is running.
void trim_when_idle();
// How many times the dispatchers have given the free pages back (for the tests).
std::uint64_t idle_trims_done();

// "Command <name> not found", as a JSON string.
std::string not_found_reply(const std::string& name);

// Runs a command to its answer on the calling thread (the pool's task body).
void run_command(const struct CommandSpec& spec, CommandRequest& request, Session& session,
                 Platform& platform);

}  // namespace hm::app
