// A user's way through the seasons by the commands the screens send: in each phase the
// choices a player makes there, then "advance". Header only, so the benchmarks share it.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <boost/json.hpp>

namespace hm::test {

// Runs one command with its JSON arguments and answers its reply; a refused command throws.
using CommandRunner = std::function<boost::json::value(std::string_view name, const std::string& args)>;

inline std::string program_args(std::int64_t program) {
  return R"({"programId":)" + std::to_string(program) + "}";
}

inline std::int64_t user_program(const boost::json::value& state) {
  return state.at("user_program_id").as_int64();
}

// Every training pick of the preseason, each on another player of the roster, best rating first.
inline void spend_training_picks(const CommandRunner& run, std::int64_t program) {
  const boost::json::value training = run("training", "{}");
  const boost::json::value roster = run("roster", program_args(program));
  const boost::json::array& players = roster.at("players").as_array();
  const std::int64_t used = training.at("used").as_int64();
  const std::int64_t max = training.at("max").as_int64();
  for (std::int64_t pick = used; pick < max && pick < static_cast<std::int64_t>(players.size()); ++pick) {
    const std::int64_t player = players[static_cast<std::size_t>(pick)].at("id").as_int64();
    run("train", R"({"playerId":)" + std::to_string(player) + R"(,"rating":0})");
  }
}

// In the Season Review a fired coach takes the first job he is offered.
inline void review_season(const CommandRunner& run) {
  run("season_review", "{}");
  const boost::json::value evaluation = run("evaluation", "{}");
  if (!evaluation.at("fired").as_bool() || !evaluation.at("moved_to").is_null()) return;
  const boost::json::array& offers = evaluation.at("offers").as_array();
  if (offers.empty()) throw std::runtime_error("fired without an offer");
  run("accept_offer", program_args(offers.front().at("program_id").as_int64()));
}

// A quarter of the reserves each to development and recruiting, in whole thousands.
inline void set_budget(const CommandRunner& run) {
  const boost::json::value budget = run("budget", "{}");
  const std::int64_t share = budget.at("reserves").as_int64() / 4000 * 1000;
  run("set_allocation", R"({"development":)" + std::to_string(share) + R"(,"recruiting":)" +
                            std::to_string(share) + "}");
}

// The four recruiting weeks spent by the staff, then signing day.
inline boost::json::value play_recruiting(const CommandRunner& run, boost::json::value state) {
  for (int guard = 0; guard < 8; ++guard) {
    const std::int64_t week = state.at("recruiting_week").as_int64();
    if (week >= 1 && week <= 4) {
      run("auto_recruit_week", "{}");
      state = run("end_recruiting_week", "{}");
    } else if (week == 5) {
      state = run("finish_signing", "{}");
    } else {
      return state;
    }
  }
  throw std::runtime_error("recruiting never reached signing day's end");
}

// Plays the phase the game stands in and advances out of it; answers the new game state.
// The preseason of a save without a program is the caller's to settle.
inline boost::json::value play_phase(const CommandRunner& run, boost::json::value state) {
  const std::string phase(state.at("phase").as_string());
  if (phase == "preseason") {
    run("season_preview", "{}");
    spend_training_picks(run, user_program(state));
  } else if (phase == "regular_season" || phase == "postseason") {
    for (int guard = 0; guard < 4 && !state.at("can_advance").as_bool(); ++guard) {
      state = run("sim", R"({"scope":"phase"})");
    }
  } else if (phase == "postseason_wrap") {
    review_season(run);
  } else if (phase == "program_investment") {
    set_budget(run);
  } else if (phase == "roster_attrition") {
    run("position_board", "{}");
  } else if (phase == "recruiting") {
    state = play_recruiting(run, std::move(state));
  } else if (phase == "class_rankings") {
    run("class_rankings", "{}");
  } else if (phase == "development") {
    run("development_report", program_args(user_program(state)));
  }
  return run("advance", "{}");
}

}  // namespace hm::test
