/*
 * Answers two requests about achievements: one lists the whole table with the unlock times on
 * file, the other hands over the open save's queue of new unlocks and leaves it empty.
 */
#include <mutex>
#include <utility>

#include <boost/json.hpp>

#include "app/lib/command_table.hpp"
#include "app/lib/session.hpp"
#include "app/achievements/achievements.hpp"
#include "app/achievements/pending_unlocks.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

json::value achievements(CommandCall&) {
  UnlockTimes times = read_achievements_file();
  std::vector<Unlock> all;
  all.reserve(ACHIEVEMENTS.size());
  for (const auto& a : ACHIEVEMENTS) {
    auto found = times.find(std::string(a.id));
    // A locked achievement still gets an entry, with no time in it.
    all.push_back(make_unlock(a, found == times.end() ? std::nullopt : std::optional(found->second)));
  }
  return unlocks_to_json(all);
}

// Works with no save open (an empty list): the page asks after every new game state.
json::value take_unlocks(CommandCall& call) {
  std::vector<Unlock> taken;
  {
    // The lock covers only the swap; the reply is built from the local list after it is released.
    std::lock_guard lock(call.session.mutex);
    if (call.session.open) taken = std::exchange(pending_unlocks(*call.session.open), {});
  }
  return unlocks_to_json(taken);
}

}  // namespace

void register_achievement_commands(CommandTable& table) {
  table.add({"achievements", false, CommandThread::Pool, achievements});
  table.add({"take_unlocks", true, CommandThread::Pool, take_unlocks});
}

}  // namespace hm::app
