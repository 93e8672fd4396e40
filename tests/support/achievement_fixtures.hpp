#pragma once
#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lib/session.hpp"

namespace hm::test {

// An open save (a current-schema database in memory) in `kYear` with programs 1 to
// `programs` (prestige 50), each with a head coach whose id is the program's id, and no
// user program yet; plus writers for the rows the achievement check reads.
class AchievementSave {
 public:
  static constexpr std::int64_t kYear = 2030;

  explicit AchievementSave(std::int64_t programs = 12);

  SQLite::Database& db() { return *open_.conn; }
  app::OpenSave& open_save() { return open_; }

  // Makes `program` the user's, its head coach the user's coach hired in `hired_year`.
  void choose(std::int64_t program, std::optional<std::int64_t> hired_year = kYear,
              std::optional<std::int64_t> hire_prestige = 50);
  // Moves the user's coach to `program` as a job offer does: hired next season.
  void take_job(std::int64_t program);
  void set_year(std::int64_t year);
  std::int64_t user_coach();

  // `count` played games of `year` that `winner` wins over `loser`, alternating home and away.
  void win(std::int64_t winner, std::int64_t year, int count = 1, bool managed = false,
           std::int64_t loser = 0);
  void season(std::int64_t program, std::int64_t year, int conf_rank, int prestige_before = 50,
              int prestige_after = 50);
  // `number` as the postseason numbers brackets: a conference's are its id x 10 + 1 and + 2
  // for the pods (+ 1 alone for a single bracket) and + 0 for the final between the pods.
  std::int64_t bracket(std::int64_t year, const std::string& stage,
                       const std::vector<std::int64_t>& teams,
                       std::optional<std::int64_t> champion = std::nullopt, std::int64_t number = 1);
  void evaluation(std::int64_t coach, std::int64_t year, std::int64_t program, double grade = 0,
                  int security = 50, const std::string& outcome = "kept");
  // A recruit committed to `program` in `year`, of that year's class unless told.
  void commitment(std::int64_t program, std::int64_t year, std::optional<int> stars = 3,
                  std::optional<int> national_rank = std::nullopt,
                  std::optional<std::int64_t> hs_class = std::nullopt);
  void project(std::int64_t program, int to_level, std::int64_t started_year, bool done);
  void award(std::int64_t year, const std::string& kind, std::optional<std::int64_t> conference,
             int team, std::int64_t program);
  void offer(std::int64_t year, std::int64_t program, const std::string& status);

 private:
  std::int64_t player(std::int64_t program, std::int64_t hs_class, std::optional<int> stars,
                      std::optional<int> national_rank);

  app::OpenSave open_;
  std::int64_t programs_;
};

}  // namespace hm::test
