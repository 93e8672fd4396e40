// A stateful walk through the seasons of a small league for the reads that keep results
// between commands: random writes (a day or a week simmed, the phase played and advanced,
// the save closed and reopened, another save opened and read) between random reads, each
// read answered from what is kept and compared with the same read from scratch. Read cases
// are added by the suites that use it; the benchmark tool runs it longer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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
  std::vector<std::int64_t> stat_years();  // records_meta's years of the open save
  app::Session session;
  FakePlatform platform;
  std::function<void(const std::string& what)> mismatch;  // set by the caller

 private:
  void write_step(std::mt19937_64& rng);
  std::vector<std::pair<std::string, ReadCase>> reads_;
  std::vector<std::string> trail_;  // the steps taken, for the report of a difference
  boost::json::value state_;
  int closed_ = 0;
};

}  // namespace hm::test
