// A stateful walk through the seasons of a small league for the reads that keep results
// between commands: random writes between random reads, each read answered from what is
// kept and compared with the same read from scratch. The writes: a day or a week simmed,
// the phase played and advanced (development among them), the phase's own moves (lineup
// cards saved and reset, budget moves, pitches, stars and recruiting weeks, signing waves
// with picks, an accepted conference invite, Rushmore picks and unpicks), the save closed
// and reopened, left as a killed process leaves it and reopened, another save opened and
// read. Read cases are added by the suites that use it; the benchmark tool runs it longer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json.hpp>

#include "app/lib/session.hpp"
#include "tests/support/fake_platform.hpp"

namespace hm::test {

class KeptReadsWalk {
 public:
  // One read: runs it both ways and reports a difference through `mismatch`.
  using ReadCase = std::function<void(KeptReadsWalk& walk, std::mt19937_64& rng)>;

  // Creates the saves "main" (program 1 chosen, the one walked) and "other" in `data`.
  KeptReadsWalk(const std::filesystem::path& data, std::string create_main_args, std::string create_other_args);

  void add_read(std::string label, ReadCase read);

  // Runs `steps` random steps, or fewer once `seasons` seasons have closed. Answers the
  // number of reads compared.
  std::size_t run(std::size_t steps, std::uint64_t seed, int seasons);

  // The command's reply text, or its error text; a refused write ends the walk.
  std::string reply(std::string_view name, const std::string& args = "{}");
  boost::json::value ok(std::string_view name, const std::string& args = "{}");

  // The reply as the game gives it, then again with nothing kept or trusted; a difference
  // is reported with the steps that led to it.
  void compare(std::string_view name, const std::string& args);

  const boost::json::value& state() const { return state_; }
  // The writes taken so far by kind ("sim day", "rushmore pick", ...); a move the game
  // refused is counted under its kind with " refused".
  const std::map<std::string, std::size_t>& writes() const { return writes_; }
  std::vector<std::int64_t> stat_years();  // records_meta's years of the open save
  app::Session session;
  FakePlatform platform;
  std::function<void(const std::string& what)> mismatch;  // set by the caller
  std::function<void(std::size_t steps)> after_step;      // optional: told the steps taken so far

 private:
  void write_step(std::mt19937_64& rng);
  void phase_move(std::mt19937_64& rng);
  void lineup_move(std::mt19937_64& rng);
  void budget_move(std::mt19937_64& rng);
  void recruiting_move(std::mt19937_64& rng);
  void end_recruiting_week();
  void invite_move();
  void rushmore_move(std::mt19937_64& rng);
  void kill_and_reopen();
  // Runs a move the game may refuse (a full staff, a face already carved); answers its
  // reply, or null when refused. Either way it is counted and put on the trail.
  boost::json::value attempt(const std::string& kind, std::string_view name, const std::string& args);
  void taken(const std::string& kind);
  std::int64_t user_program() const { return state_.at("user_program_id").as_int64(); }
  std::map<std::string, std::size_t> writes_;
  int moves_in_phase_ = 0;  // the phase moves made since the phase (or recruiting week) began
  std::vector<std::pair<std::string, ReadCase>> reads_;
  std::vector<std::string> trail_;  // the steps taken, for the report of a difference
  boost::json::value state_;
  int closed_ = 0;
};

}  // namespace hm::test
