#pragma once
#include <string>
#include <string_view>

#include "app/lib/command_table.hpp"
#include "app/lib/platform.hpp"
#include "app/lib/session.hpp"

namespace hm::test {

// One command's answer: ok with the reply's JSON text, or not with the error text.
struct Answer {
  bool ok;
  std::string text;  // the reply as JSON text, or the bare error text
};

// Runs a command of the real table (or of the given one) to its answer on this thread,
// exactly as a worker would. args_json empty means a raw-bytes payload.
Answer call(app::Session& session, app::Platform& platform, std::string_view name,
            std::string_view args_json = "{}", const app::CommandTable* table = nullptr);

}  // namespace hm::test
