#include "tests/support/kept_reads_walk.hpp"

#include <stdexcept>
#include <utility>

#include "app/db/write_watch.hpp"
#include "tests/support/call.hpp"
#include "tests/support/season_walk.hpp"

namespace hm::test {

namespace json = boost::json;

namespace {

constexpr const char* kChoose = R"({"programId":1,"firstName":"Pat","lastName":"Doe","recruiting":34,)"
                                R"("scouting":33,"development":33})";
constexpr std::size_t kTrailShown = 12;

}  // namespace

KeptReadsWalk::KeptReadsWalk(const std::filesystem::path& data, std::string create_main_args,
                             std::string create_other_args)
    : platform(data) {
  ok("create_save", create_other_args);
  ok("choose_program", kChoose);
  ok("create_save", create_main_args);
  state_ = ok("choose_program", kChoose);
}

void KeptReadsWalk::add_read(std::string label, ReadCase read) { reads_.emplace_back(std::move(label), std::move(read)); }

std::string KeptReadsWalk::reply(std::string_view name, const std::string& args) {
  return call(session, platform, name, args).text;
}

json::value KeptReadsWalk::ok(std::string_view name, const std::string& args) {
  const Answer a = call(session, platform, name, args);
  if (!a.ok) throw std::runtime_error(std::string(name) + " " + args + ": " + a.text);
  return json::parse(a.text);
}

void KeptReadsWalk::compare(std::string_view name, const std::string& args) {
  const std::string kept = reply(name, args);
  app::set_history_stamps(false);
  const std::string fresh = reply(name, args);
  app::set_history_stamps(true);
  if (kept == fresh) return;
  std::string what = std::string(name) + " " + args + " differs after:";
  const std::size_t from = trail_.size() > kTrailShown ? trail_.size() - kTrailShown : 0;
  for (std::size_t i = from; i < trail_.size(); ++i) what += "\n  " + trail_[i];
  what += "\nkept:  " + kept.substr(0, 400) + "\nfresh: " + fresh.substr(0, 400);
  if (mismatch) mismatch(what);
}

std::vector<std::int64_t> KeptReadsWalk::stat_years() {
  std::vector<std::int64_t> out;
  const json::value meta = ok("records_meta");
  for (const json::value& y : meta.at("years").as_array()) out.push_back(y.as_int64());
  return out;
}

void KeptReadsWalk::write_step(std::mt19937_64& rng) {
  const std::string phase(state_.at("phase").as_string());
  const bool in_season = phase == "regular_season" || phase == "postseason";
  const int pick = std::uniform_int_distribution<int>(0, 99)(rng);
  const CommandRunner run = [&](std::string_view name, const std::string& args) { return ok(name, args); };
  if (pick < 10) {
    trail_.push_back("close and reopen");
    ok("close_save");
    state_ = ok("open_save", R"({"id":"main"})");
  } else if (pick < 15) {
    trail_.push_back("open the other save, read, reopen");
    ok("open_save", R"({"id":"other"})");
    compare("leaders", R"({"span":{"kind":"career"},"scope":{"kind":"national"}})");
    state_ = ok("open_save", R"({"id":"main"})");
  } else if (in_season && !state_.at("can_advance").as_bool() && pick < 97) {
    const char* scope = pick < 80 ? "day" : "week";
    trail_.push_back(std::string("sim ") + scope);
    state_ = ok("sim", std::string(R"({"scope":")") + scope + "\"}");
  } else {
    trail_.push_back("play " + phase + " and advance");
    const std::int64_t year = state_.at("year").as_int64();
    state_ = play_phase(run, state_);
    if (phase == "postseason" && state_.at("year").as_int64() == year) ++closed_;
  }
}

std::size_t KeptReadsWalk::run(std::size_t steps, std::uint64_t seed, int seasons) {
  std::mt19937_64 rng(seed);
  std::size_t compared = 0;
  for (std::size_t step = 0; step < steps && closed_ < seasons; ++step) {
    if (!reads_.empty() && std::uniform_int_distribution<int>(0, 4)(rng) != 0) {
      auto& [label, read] = reads_[std::uniform_int_distribution<std::size_t>(0, reads_.size() - 1)(rng)];
      trail_.push_back("read " + label);
      read(*this, rng);
      ++compared;
    } else {
      write_step(rng);
    }
  }
  return compared;
}

}  // namespace hm::test
