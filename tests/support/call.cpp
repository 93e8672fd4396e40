/*
 * Finds a command by name, parses its arguments, runs it and returns what it passed to the reply
 * callback.
 */
#include "tests/support/call.hpp"

#include <boost/json.hpp>
#include <stdexcept>

#include "app/lib/dispatcher.hpp"

namespace hm::test {

Answer call(app::Session& session, app::Platform& platform, std::string_view name,
            std::string_view args_json, const app::CommandTable* table) {
  const app::CommandTable& t = table != nullptr ? *table : app::command_table();
  const app::CommandSpec* spec = t.find(name);
  if (spec == nullptr) throw std::runtime_error("no command " + std::string(name));
  Answer answer{false, {}};
  app::CommandRequest req{std::string(name),
                          args_json.empty() ? std::nullopt
                                            : std::optional(boost::json::parse(args_json)),
                          [&](bool ok, std::string text) {
                            // The callback writes to a local by reference, so the command has to
                            // reply before run_command returns.
                            answer.ok = ok;
                            answer.text = std::move(text);
                          }};
  app::run_command(*spec, req, session, platform);
  // Errors arrive as a JSON string; parsing removes the quotes and escapes, so "\"bad\"" becomes
  // bad. Any other JSON type throws here.
  if (!answer.ok) answer.text = std::string(boost::json::parse(answer.text).as_string());
  return answer;
}

}  // namespace hm::test
