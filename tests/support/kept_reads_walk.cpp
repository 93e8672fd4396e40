/*
 * A seeded generator drives one game session through random steps, about four in five of them
 * registered reads and the rest writes. write_step chooses the kind of write, and phase_move
 * passes it on to the move that fits the phase. They all lean on state_, the last game state
 * received, for the phase, week, year and user program, so a write has to leave it up to date
 * before the next step. Steps also leave lines on trail_, which compare prints when the kept and
 * the fresh reply differ.
 */
#include "tests/support/kept_reads_walk.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/write_watch.hpp"
#include "app/saves/save_files.hpp"
#include "engine/finance/facility_kind.hpp"
#include "engine/rushmore/rushmore_carving.hpp"
#include "tests/support/call.hpp"
#include "tests/support/season_walk.hpp"

namespace hm::test {

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

// Sent for both saves, so program 1 is the user's in each. The three shares add up to 100.
constexpr const char* kChoose = R"({"programId":1,"firstName":"Pat","lastName":"Doe","recruiting":34,)"
                                R"("scouting":33,"development":33})";
constexpr std::size_t kTrailShown = 12;

// The offseason phases with moves of their own, each (and each recruiting week) left after
// two moves at the least.
bool has_own_moves(const json::value& state) {
  // A view into the state's own string, good only while that value lives unchanged.
  const std::string_view phase = state.at("phase").as_string();
  // Week 5 counts because Signing Day has a move of its own. In a later week phase_move falls back
  // to a Rushmore move.
  return phase == "program_investment" || phase == "postseason_wrap" ||
         (phase == "recruiting" && state.at("recruiting_week").as_int64() <= 5);
}

}  // namespace

KeptReadsWalk::KeptReadsWalk(const std::filesystem::path& data, std::string create_main_args,
                             std::string create_other_args)
    : platform(data) {
  // The other save is set up first, so the session ends up in the main one and state_ describes
  // it.
  ok("create_save", create_other_args);
  ok("choose_program", kChoose);
  ok("create_save", create_main_args);
  state_ = ok("choose_program", kChoose);
}

void KeptReadsWalk::add_read(std::string label, ReadCase read) { reads_.emplace_back(std::move(label), std::move(read)); }

std::string KeptReadsWalk::reply(std::string_view name, const std::string& args) {
  return call(session, platform, name, args).text;
}

// For commands that must succeed: a refusal throws, with the command, its arguments and the reply
// in the message, and passes out of run. Moves the game may turn down go through attempt.
json::value KeptReadsWalk::ok(std::string_view name, const std::string& args) {
  const Answer a = call(session, platform, name, args);
  if (!a.ok) throw std::runtime_error(std::string(name) + " " + args + ": " + a.text);
  return json::parse(a.text);
}

void KeptReadsWalk::compare(std::string_view name, const std::string& args) {
  // reply does not throw on a refusal, so two equal error texts count as the same answer.
  const std::string kept = reply(name, args);
  // The stamps are off for the second read only. They are on again before the texts are compared,
  // so the early return leaves them on for the steps that follow.
  app::set_history_stamps(false);
  const std::string fresh = reply(name, args);
  app::set_history_stamps(true);
  if (kept == fresh) return;
  std::string what = std::string(name) + " " + args + " differs after:";
  // With 30 lines on the trail, from is 18 and the last 12 are shown; with 12 or fewer, all of
  // them are.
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

void KeptReadsWalk::taken(const std::string& kind) {
  ++writes_[kind];
  trail_.push_back(kind);
}

json::value KeptReadsWalk::attempt(const std::string& kind, std::string_view name, const std::string& args) {
  const Answer a = call(session, platform, name, args);
  ++writes_[a.ok ? kind : kind + " refused"];
  trail_.push_back(kind + ": " + std::string(name) + " " + args + (a.ok ? "" : " refused: " + a.text));
  return a.ok ? json::parse(a.text) : json::value();
}

void KeptReadsWalk::write_step(std::mt19937_64& rng) {
  const std::string phase(state_.at("phase").as_string());
  const bool in_season = phase == "regular_season" || phase == "postseason";
  // One draw from 0 to 99 picks the branch, and the tests run in order: 0 to 6 closes and reopens,
  // 7 to 9 kills, 10 to 13 visits the other save. What the rest means depends on the phase.
  const int pick = std::uniform_int_distribution<int>(0, 99)(rng);
  // play_phase sends its commands through ok, so a refusal inside it throws.
  const CommandRunner run = [&](std::string_view name, const std::string& args) { return ok(name, args); };
  if (pick < 7) {
    taken("close and reopen");
    ok("close_save");
    state_ = ok("open_save", R"({"id":"main"})");
  } else if (pick < 10) {
    kill_and_reopen();
  } else if (pick < 14) {
    // Put on the trail before the compare, so a difference found in the other save names this
    // step.
    taken("open the other save, read, reopen");
    ok("open_save", R"({"id":"other"})");
    compare("leaders", R"({"span":{"kind":"career"},"scope":{"kind":"national"}})");
    state_ = ok("open_save", R"({"id":"main"})");
  } else if (pick < (in_season ? 24 : 85) || (has_own_moves(state_) && moves_in_phase_ < 2)) {
    // In season a move comes at 14 to 23, out of season at 14 to 84. In a phase with its own moves
    // a count below 2 leads here for higher draws as well, so the branches below wait for two
    // moves.
    phase_move(rng);
    // The moves drop the replies of their commands, so the state is read anew.
    state_ = ok("game_state");
  } else if (phase == "recruiting" && state_.at("recruiting_week").as_int64() <= 4) {
    end_recruiting_week();
  } else if (in_season && !state_.at("can_advance").as_bool() && pick < 97) {
    // While the phase cannot advance, 24 to 82 sims a day and 83 to 96 a week. Only 97 to 99 falls
    // through to playing the whole phase at once, which keeps most writes small enough for reads
    // to land between them.
    const char* scope = pick < 83 ? "day" : "week";
    taken(std::string("sim ") + scope);
    state_ = ok("sim", std::string(R"({"scope":")") + scope + "\"}");
  } else {
    taken("play " + phase + " and advance");
    // Read before play_phase, whose result replaces state_.
    const std::int64_t year = state_.at("year").as_int64();
    state_ = play_phase(run, state_);
    // Playing the postseason counts as a closed season only if the year has not moved on. run
    // stops once closed_ reaches its limit.
    if (phase == "postseason" && state_.at("year").as_int64() == year) ++closed_;
  }
}

// The moves a player makes in the phase the game stands in; a Rushmore pick in any phase.
void KeptReadsWalk::phase_move(std::mt19937_64& rng) {
  const std::string phase(state_.at("phase").as_string());
  // Counted before the move is chosen, so a refused move, or one that finds nothing to do, also
  // counts towards the two that write_step waits for.
  ++moves_in_phase_;
  const bool rushmore = std::uniform_int_distribution<int>(0, 3)(rng) == 0;
  if (rushmore) {
    rushmore_move(rng);
  } else if (phase == "preseason" || phase == "regular_season" || phase == "postseason") {
    lineup_move(rng);
  } else if (phase == "program_investment") {
    budget_move(rng);
  } else if (phase == "recruiting" && has_own_moves(state_)) {
    recruiting_move(rng);
  } else if (phase == "postseason_wrap") {
    invite_move();
  } else {
    rushmore_move(rng);
  }
}

// The card shown (the staff's when none is saved) with its batting order shuffled and its
// rotation turned, saved; or the saved card dropped.
void KeptReadsWalk::lineup_move(std::mt19937_64& rng) {
  if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) {
    attempt("lineup reset", "reset_lineup", "{}");
    return;
  }
  const json::value view = ok("lineup");
  // A copy, since the reply is const. order and rotation below refer into it, so changing them
  // changes the card that is sent.
  json::object card = (view.at("card").is_object() ? view.at("card") : view.at("auto")).as_object();
  json::array& order = card["order"].as_array();
  std::shuffle(order.begin(), order.end(), rng);
  json::array& rotation = card["rotation"].as_array();
  // On an empty rotation size() - 1 would wrap round to a huge number. A turn of 2 makes a, b, c,
  // d, e into c, d, e, a, b; a turn of 0 leaves it as it was.
  if (!rotation.empty()) {
    const auto turn = std::uniform_int_distribution<std::size_t>(0, rotation.size() - 1)(rng);
    std::rotate(rotation.begin(), rotation.begin() + static_cast<std::ptrdiff_t>(turn), rotation.end());
  }
  attempt("lineup save", "save_lineup", json::serialize(json::object{{"card", card}}));
}

void KeptReadsWalk::budget_move(std::mt19937_64& rng) {
  const json::value budget = ok("budget");
  switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
    case 0: {
      const std::int64_t reserves = budget.at("reserves").as_int64();
      // A third to a twelfth of the reserves, cut to whole thousands: 1,000,000 over 7 is 142,857
      // and gives 142,000. As the divisor is at least 3, two shares together stay within two
      // thirds of positive reserves.
      const auto share = [&] {
        return reserves / std::uniform_int_distribution<std::int64_t>(3, 12)(rng) / 1000 * 1000;
      };
      // Drawn on its own line because the operands of the joined text have no fixed order of
      // evaluation, and the two draws could trade places.
      const std::int64_t development = share();
      attempt("budget allocation", "set_allocation",
              R"({"development":)" + std::to_string(development) + R"(,"recruiting":)" + std::to_string(share()) + "}");
      break;
    }
    case 1: {
      const json::value reply = ok("coach_market");
      const json::array& market = reply.as_array();
      // The draw below needs at least one entry, so an empty list ends the move here. It is still
      // counted and put on the trail, as in the other moves that find nothing.
      if (market.empty()) return taken("budget hire: empty market");
      const json::value& coach = market[std::uniform_int_distribution<std::size_t>(0, market.size() - 1)(rng)];
      attempt("budget hire", "hire_coach", R"({"coachId":)" + std::to_string(coach.at("id").as_int64()) + "}");
      break;
    }
    case 2: {
      std::vector<std::int64_t> assistants;
      for (const json::value& c : budget.at("staff").as_array())
        if (c.at("role").as_string() == "assistant") assistants.push_back(c.at("id").as_int64());
      if (assistants.empty()) return taken("budget fire: no assistant");
      const std::int64_t coach = assistants[std::uniform_int_distribution<std::size_t>(0, assistants.size() - 1)(rng)];
      attempt("budget fire", "fire_coach", R"({"coachId":)" + std::to_string(coach) + "}");
      break;
    }
    default: {
      const std::string_view facility =
          engine::kFacilityKeys[std::uniform_int_distribution<std::size_t>(0, engine::kFacilityKeys.size() - 1)(rng)];
      const bool renovate = std::uniform_int_distribution<int>(0, 2)(rng) == 0;
      attempt(renovate ? "budget renovation" : "budget project", renovate ? "renovate" : "start_project",
              R"({"facility":")" + std::string(facility) + "\"}");
    }
  }
}

// In a recruiting week a pitch, a star or a scouting trip on a random recruit, or the
// week played out by the staff; on Signing Day a wave with some of the recommended picks.
void KeptReadsWalk::recruiting_move(std::mt19937_64& rng) {
  SQLite::Database& db = *session.open->conn;
  const std::int64_t week = state_.at("recruiting_week").as_int64();
  if (week == 5) {
    const json::value rs = ok("recruiting_state");
    json::array picks;
    // Each recommended recruit is kept with a chance of two in three. None may be left, and the
    // wave is then sent with an empty list.
    for (const json::value& id : rs.at("recommended_signings").as_array())
      if (std::uniform_int_distribution<int>(0, 2)(rng) != 0) picks.push_back(id);
    attempt("signing wave", "sign_recruits", json::serialize(json::object{{"recruitIds", picks}}));
    return;
  }
  if (week < 1) return taken("recruiting: no week open");
  const int move = std::uniform_int_distribution<int>(0, 3)(rng);
  // This closes the week from within a phase move. write_step then reads the state again, and run
  // sees the changed week and starts the count of moves afresh.
  if (move == 3) return end_recruiting_week();
  SQLite::Statement recruit(db, "SELECT id FROM players WHERE status = 'recruit' ORDER BY id LIMIT 1 OFFSET ?1");
  // The offset may lie past the last recruit: 30 finds no row among 20 recruits, and the move ends
  // without a command. Ordering by id keeps the pick the same for the same seed and data.
  recruit.bind(1, std::uniform_int_distribution<std::int64_t>(0, 40)(rng));
  if (!recruit.executeStep()) return taken("recruiting: no recruit");
  const std::string id = std::to_string(recruit.getColumn(0).getInt64());
  if (move == 0) {
    SQLite::Statement coaches(db, "SELECT id FROM coaches WHERE program_id = ?1 ORDER BY id");
    coaches.bind(1, user_program());
    std::vector<std::int64_t> staff;
    while (coaches.executeStep()) staff.push_back(coaches.getColumn(0).getInt64());
    if (staff.empty()) return taken("recruiting: no staff");
    const std::int64_t coach = staff[std::uniform_int_distribution<std::size_t>(0, staff.size() - 1)(rng)];
    attempt("recruiting pitch", "pitch_auto", R"({"recruitId":)" + id + R"(,"coachId":)" + std::to_string(coach) + "}");
  } else if (move == 1) {
    const bool on = std::uniform_int_distribution<int>(0, 3)(rng) != 0;
    attempt("recruiting star", "target_recruit", R"({"recruitId":)" + id + R"(,"on":)" + (on ? "true" : "false") + "}");
  } else {
    attempt("recruiting scout", "scout", R"({"recruitId":)" + id + "}");
  }
}

void KeptReadsWalk::end_recruiting_week() {
  taken("recruiting week ends");
  // The staff's work has to come before the week is closed; the closing reply is the new state.
  ok("auto_recruit_week");
  state_ = ok("end_recruiting_week");
}

// An open invite accepted. A year without one gets one first, as the season close writes
// it for a champion: from the other conference, its lowest-prestige program the swap.
void KeptReadsWalk::invite_move() {
  SQLite::Database& db = *session.open->conn;
  const std::int64_t user = user_program();
  const std::int64_t year = state_.at("year").as_int64();
  // Called twice: for an invite the game has already made, then for the row inserted below.
  const auto open_invite = [&]() -> std::optional<std::int64_t> {
    SQLite::Statement q(db, "SELECT conference_id FROM conference_invites WHERE year = ?1 AND program_id = ?2 "
                            "AND status = 'open' ORDER BY conference_id LIMIT 1");
    q.bind(1, year);
    q.bind(2, user);
    if (!q.executeStep()) return std::nullopt;
    return q.getColumn(0).getInt64();
  };
  std::optional<std::int64_t> conference = open_invite();
  if (!conference) {
    // No invite is open at this point, so a row of any status means this year's has been answered,
    // and a second one must not be added.
    SQLite::Statement taken_year(db, "SELECT 1 FROM conference_invites WHERE year = ?1 AND program_id = ?2");
    taken_year.bind(1, year);
    taken_year.bind(2, user);
    if (taken_year.executeStep()) return taken("invite: this year's already settled");
    // Of the programs outside the user's conference the one with the lowest prestige is taken, the
    // lower id on a tie: among prestige 40, 35 and 35 it is the first 35 by id. With no other
    // conference the join is empty and nothing is inserted, which the second open_invite call
    // reports.
    db.exec("INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee) "
            "SELECT " + std::to_string(year) + ", u.id, s.conference_id, u.conference_id, s.id, 500000 FROM programs u "
            "JOIN programs s ON s.conference_id != u.conference_id WHERE u.id = " + std::to_string(user) +
            " ORDER BY s.prestige, s.id LIMIT 1");
    conference = open_invite();
    if (!conference) return taken("invite: no other conference");
  }
  attempt("invite accepted", "accept_invite", R"({"conferenceId":)" + std::to_string(*conference) + "}");
}

// A candidate picked onto the user's mountain (in place of a face when it is full), or a
// picked face unpicked.
void KeptReadsWalk::rushmore_move(std::mt19937_64& rng) {
  const json::value candidates = ok("rushmore_candidates");
  const json::value mountain = ok("rushmore", R"({"scope":{"kind":"program","id":)" + std::to_string(user_program()) + "}}");
  std::vector<std::int64_t> faces;
  std::vector<std::int64_t> picked;
  // faces takes the whole mountain, picked only those with a picker, as only these can be
  // unpicked.
  for (const json::value& f : mountain.at("faces").as_array()) {
    faces.push_back(f.at("player_id").as_int64());
    if (!f.at("picked_by").is_null()) picked.push_back(faces.back());
  }
  if (!picked.empty() && std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
    const std::int64_t face = picked[std::uniform_int_distribution<std::size_t>(0, picked.size() - 1)(rng)];
    attempt("rushmore unpick", "rushmore_unpick", R"({"playerId":)" + std::to_string(face) + "}");
    return;
  }
  std::vector<std::int64_t> open;
  for (const json::value& c : candidates.as_array()) {
    const std::int64_t id = c.at("player_id").as_int64();
    // A candidate already on the mountain is left out.
    if (std::find(faces.begin(), faces.end(), id) == faces.end()) open.push_back(id);
  }
  if (open.empty()) return taken("rushmore: no candidate");
  std::string args = R"({"playerId":)" + std::to_string(open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(rng)]);
  // A full mountain needs a face to give up its place, and it may be a picked one or not. The
  // closing brace is added in the call below, so both forms of the arguments end alike.
  if (faces.size() >= engine::kMountainFaces)
    args += R"(,"replaceId":)" + std::to_string(faces[std::uniform_int_distribution<std::size_t>(0, faces.size() - 1)(rng)]);
  attempt("rushmore pick", "rushmore_pick", args + "}");
}

// The files as a process killed between two commands leaves them: the save and its log
// with the frames not yet folded in. Copied while open (no transaction is open between
// commands), the save closed, the copies put back, then opened.
void KeptReadsWalk::kill_and_reopen() {
  const fs::path file = app::save_file_path(app::saves_dir(platform), "main");
  const fs::path kept = file.string() + ".killed";
  const fs::path wal = app::with_suffix(file, "-wal");
  const bool has_wal = fs::exists(wal);
  // Past its 32-byte header the log holds frames, and the open takes the unclean path.
  taken(has_wal && fs::file_size(wal) > 32 ? "killed and reopened" : "killed and reopened, the log empty");
  // Both copies have to be made before close_save: when its last connection closes, SQLite
  // normally folds the log into the database and deletes it, and the state to be tested would be
  // gone.
  fs::copy_file(file, kept, fs::copy_options::overwrite_existing);
  if (has_wal) fs::copy_file(wal, app::with_suffix(kept, "-wal"), fs::copy_options::overwrite_existing);
  ok("close_save");
  // The copies take the places of the closed files, and the log must get back the name that
  // belongs to the database, or SQLite would not find it on opening.
  fs::rename(kept, file);
  if (has_wal) fs::rename(app::with_suffix(kept, "-wal"), wal);
  // The shared-memory index describes the log of the closed session. SQLite builds it again from
  // the log, and removing a file that is not there is no error.
  fs::remove(app::with_suffix(file, "-shm"));
  state_ = ok("open_save", R"({"id":"main"})");
}

std::size_t KeptReadsWalk::run(std::size_t steps, std::uint64_t seed, int seasons) {
  std::mt19937_64 rng(seed);
  std::size_t compared = 0;
  // closed_ is not reset here, so a second run on the same walk goes on counting from the seasons
  // already closed.
  for (std::size_t step = 0; step < steps && closed_ < seasons; ++step) {
    // A draw of 1 to 4 reads and 0 writes. With no read cases added, every step is a write.
    if (!reads_.empty() && std::uniform_int_distribution<int>(0, 4)(rng) != 0) {
      auto& [label, read] = reads_[std::uniform_int_distribution<std::size_t>(0, reads_.size() - 1)(rng)];
      trail_.push_back("read " + label);
      read(*this, rng);
      ++compared;
    } else {
      // A copy, because write_step replaces state_. A new phase or recruiting week sets the count
      // of moves back to zero.
      const json::value before = state_;
      write_step(rng);
      if (state_.at("phase") != before.at("phase") || state_.at("recruiting_week") != before.at("recruiting_week"))
        moves_in_phase_ = 0;
    }
    if (after_step) after_step(step + 1);
  }
  return compared;
}

}  // namespace hm::test
