// The Season Review's evaluation, the coach profile and the user's career page.
#include <gtest/gtest.h>

#include "tests/app/career/career_fixture.hpp"

namespace hm::test {
namespace {

namespace json = boost::json;

// The user's coach at program 1 with three other programs in the same conference. No season or
// evaluation exists until a test adds it, by hand or through graded_user.
struct CareerViews : CareerFixture {
  std::int64_t coach = 0;

  void SetUp() override {
    CareerFixture::SetUp();
    add_program(2, "Bravo", 1, 70);
    add_program(3, "alpha", 1, 70);  // ties Bravo: upper case sorts first
    add_program(4, "Delta", 1, 20);
    // The first coach inserted, so his id is 1, which the coach_history calls below write out as a
    // literal.
    coach = add_coach({.program = 1, .hired_year = 2023, .recruiting = 61, .scouting = 42, .development = 55,
                       .points = 6, .last_name = "Doe"});
    set_phase("postseason_wrap");
  }

  // The user's five seasons at program 1, 2023-2027, and the others' exits this year.
  void graded_user() {
    // One grade a year from 2023. The oldest, -1.5, is there to fall out of the list of recent
    // grades.
    const double grades[] = {-1.5, 2.0, 3.0, 4.0, 9.25};
    for (int i = 0; i < 5; ++i) {
      // Wins and RPI rise with i, so each year can be told apart: 2027 has 34 wins, RPI 14 and the
      // only postseason finish.
      add_season(1, 2023 + i, 30 + i, 20, 10 + i, i == 4 ? "super" : "none");
      // Security also rises by one a year, to 43 in 2026 and 44 in 2027. Score 70 less expectation
      // 60.75 gives 9.25, the grade of the last year.
      add_evaluation(coach, 2023 + i, 1, grades[i], 40 + i, "kept", 70, 60.75, i + 1);
    }
    // Has to run before the other coaches' evaluations are added: it picks rows by year alone and
    // would change theirs too.
    db->exec("UPDATE evaluations SET points = 12, recruiting = 1.5, class_rank = 4, expected_class_rank = 6 WHERE "
             "year = 2027");
    // Gone and Out have no program any more; the evaluations below tell which one they left. Stays
    // was kept, so he must not turn up in the carousel.
    const std::int64_t gone = add_coach({.role = "head", .last_name = "Gone"});
    const std::int64_t out = add_coach({.role = "assistant", .last_name = "Out"});
    const std::int64_t kept = add_coach({.program = 4, .last_name = "Stays"});
    add_evaluation(gone, kYear, 2, -20, 5, "retired", 40, 60, 9);
    add_evaluation(out, kYear, 3, -20, 5, "fired", 40, 60, 4);
    add_evaluation(kept, kYear, 4, 0, 50);
    // Bravo gets a season and alpha doesn't, so one offer shows real results and the other the
    // fallback values.
    add_season(2, kYear, 40, 15, 3, "cws", 70, 72);
    add_add_players();
    add_offer(kYear, 3);
    add_offer(kYear, 2);
  }
  // One player rated 500 gives Bravo a team_ovr of 50. alpha has no players and shows 0.
  void add_add_players() { add_player(2, "C", 500); }
};

TEST_F(CareerViews, TheEvaluationShowsTheGradeOffersAndCarousel) {
  graded_user();
  const json::value v = ok("evaluation");
  const json::object& o = v.as_object();
  // The keys are compared in order as well as by name, so a reordered, added or dropped key fails.
  std::vector<std::string> keys;
  for (const auto& kv : o) keys.emplace_back(kv.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"year", "school", "expectation", "score", "goal", "rpi", "finish", "w", "l",
                                            "class_rank", "expected_class_rank", "recruiting", "grade", "verdict",
                                            "grades", "security_before", "security", "status", "seasons", "fired",
                                            "firing", "moved_to", "offers", "invites", "carousel", "points", "coach"}));
  EXPECT_EQ(o.at("school").as_string(), "Fixture U");
  EXPECT_EQ(o.at("rpi").as_int64(), 14);
  EXPECT_EQ(o.at("finish").as_string(), "super");
  EXPECT_EQ(o.at("w").as_int64(), 34);
  EXPECT_EQ(o.at("grade").as_double(), 9.25);
  EXPECT_EQ(o.at("verdict").as_string(), "exceeded");
  // Newest first and four at most: 2027 back to 2024, without the -1.5 of 2023. Boost.JSON writes
  // doubles in this exponent form.
  EXPECT_EQ(json::serialize(o.at("grades")), "[9.25E0,4E0,3E0,2E0]");
  // Taken from the evaluation of the year before, 40 + 3.
  EXPECT_EQ(o.at("security_before").as_int64(), 43);
  EXPECT_EQ(o.at("security").as_int64(), 44);
  EXPECT_EQ(o.at("status").as_string(), "stable");
  EXPECT_EQ(o.at("seasons").as_int64(), 5);
  EXPECT_FALSE(o.at("fired").as_bool());
  EXPECT_TRUE(o.at("moved_to").is_null());
  EXPECT_EQ(o.at("points").as_int64(), 12);
  EXPECT_EQ(o.at("class_rank").as_int64(), 4);
  EXPECT_EQ(o.at("recruiting").as_double(), 1.5);
  EXPECT_EQ(json::serialize(o.at("coach")), R"({"recruiting":61,"scouting":42,"development":55,"points":6})");
  // No invite was written, yet the object is present with an empty list and the abbreviation of
  // his present conference.
  EXPECT_EQ(json::serialize(o.at("invites")),
            R"({"on":true,"next":null,"champion":false,"from":"FC","invites":[]})");

  const json::array& offers = o.at("offers").as_array();
  ASSERT_EQ(offers.size(), 2u);
  // A set, because this test doesn't fix the order of the offers. Each is folded into
  // school/opened/team_ovr/finish/w.
  std::set<std::string> seen;
  for (const json::value& offer : offers) {
    const std::string school(offer.at("school").as_string());
    seen.insert(school + "/" + std::string(offer.at("opened").as_string()) + "/" +
                std::to_string(offer.at("team_ovr").as_int64()) + "/" + std::string(offer.at("finish").as_string()) +
                "/" + std::to_string(offer.at("w").as_int64()));
    EXPECT_EQ(offer.at("status").as_string(), "open");
  }
  // The reason a job opened comes from the evaluation of the coach who left it. alpha has no
  // season row, so its finish is none and its wins 0.
  EXPECT_EQ(seen, (std::set<std::string>{"Bravo/retired/50/cws/40", "alpha/fired/0/none/0"}));

  const json::array& carousel = o.at("carousel").as_array();
  // Four coaches have an evaluation this year, but the user and Stays were kept, which leaves two.
  ASSERT_EQ(carousel.size(), 2u);
  // The prestige is the program's own 70, not the 72 its season ended with. Gone was the second
  // coach inserted, hence coach_id 2.
  EXPECT_EQ(json::serialize(carousel[0]),
            R"({"program_id":2,"school":"Bravo","prestige":70,"coach_id":2,"coach":"Pat Gone","seasons":9,)"
            R"("departure":"retired","yours":false})");
  // With prestige tied the names are compared by byte: B is 66 and a is 97.
  EXPECT_EQ(carousel[1].at("school").as_string(), "alpha");
  EXPECT_EQ(carousel[1].at("departure").as_string(), "fired");
}

// The evaluation belongs to the season just graded, so it keeps showing Fixture U after the
// coach's own row has gone to alpha.
TEST_F(CareerViews, AfterTakingAJobTheEvaluationShowsTheMove) {
  graded_user();
  ok("accept_offer", R"({"programId":3})");
  const json::value v = ok("evaluation");
  EXPECT_EQ(v.at("moved_to").as_string(), "alpha");
  EXPECT_EQ(v.at("school").as_string(), "Fixture U");
  // Accepting one offer settles the other: the job at program 3 is accepted and Bravo's is
  // declined.
  for (const json::value& offer : v.at("offers").as_array()) {
    EXPECT_EQ(offer.at("status").as_string(), offer.at("program_id").as_int64() == 3 ? "accepted" : "declined");
  }
  // His own departure joins the two others. Fixture U has prestige 50 and stands below the two
  // programs at 70.
  const json::array& carousel = v.at("carousel").as_array();
  ASSERT_EQ(carousel.size(), 3u);
  EXPECT_EQ(carousel[2].at("school").as_string(), "Fixture U");
  // His stored outcome is still kept; it is the move that makes this a departure.
  EXPECT_EQ(carousel[2].at("departure").as_string(), "left");
  EXPECT_TRUE(carousel[2].at("yours").as_bool());
}

// His coach row still names program 1, since add_evaluation doesn't take him off it. The firing is
// read from the outcome.
TEST_F(CareerViews, AFiredCoachSeesHisFiringAndHisProgramInTheCarousel) {
  add_season(1, kYear, 10, 40, 200);
  add_evaluation(coach, kYear, 1, -30, 2, "fired", 20, 50, 5);
  const json::value v = ok("evaluation");
  EXPECT_TRUE(v.at("fired").as_bool());
  // The 5 seasons passed in are just a stored number; the list has as many grades as there are
  // evaluation rows.
  EXPECT_EQ(v.at("grades").as_array().size(), 1u);
  // With no evaluation from the year before, the starting value of 50 is shown.
  EXPECT_EQ(v.at("security_before").as_int64(), 50);
  EXPECT_EQ(v.at("verdict").as_string(), "failed");
  EXPECT_TRUE(v.at("offers").as_array().empty());
  ASSERT_EQ(v.at("carousel").as_array().size(), 1u);
  EXPECT_EQ(v.at("carousel").at(0).at("departure").as_string(), "fired");
  EXPECT_TRUE(v.at("carousel").at(0).at("yours").as_bool());
}

// The state is set up one step further each time, so each refusal is the first that applies: the
// phase, the program, then the evaluation.
TEST_F(CareerViews, EvaluationRefusals) {
  set_phase("preseason", std::nullopt);
  EXPECT_EQ(run("evaluation").text, "evaluations come with Season Review");
  set_phase("postseason_wrap", std::nullopt);
  EXPECT_EQ(run("evaluation").text, "choose a program first");
  set_phase("postseason_wrap");
  EXPECT_EQ(run("evaluation").text, "no evaluation this season");
  // The game still names program 1, but nobody coaches it, and that is answered like having no
  // program.
  db->exec("UPDATE coaches SET program_id = NULL");
  EXPECT_EQ(run("evaluation").text, "choose a program first");
}

// Folds the stops into one line that is easy to compare, program:first-last ended. A null last
// reads now and a null ended reads -, so a current stop at program 1 since 2031 is "1:2031-now -;
// ".
std::string stops_of(const json::value& v) {
  std::string out;
  for (const json::value& s : v.at("stops").as_array()) {
    out += std::to_string(s.at("program_id").as_int64()) + ":" + std::to_string(s.at("first").as_int64()) + "-" +
           (s.at("last").is_null() ? std::string("now") : std::to_string(s.at("last").as_int64())) + " " +
           (s.at("ended").is_null() ? std::string("-") : std::string(s.at("ended").as_string())) + "; ";
  }
  return out;
}

TEST_F(CareerViews, StopsAreUnbrokenRunsNewestFirst) {
  // Moved past the last season below, so that five finished years lie behind the coach.
  db->exec("UPDATE game SET year = 2032");
  const struct {
    std::int64_t year, program;
    const char* finish;
  } seasons[] = {{2027, 1, "finals"}, {2028, 1, "champion"}, {2029, 1, "none"}, {2030, 2, "regional"},
                 {2031, 1, "none"}};
  for (const auto& s : seasons) {
    // Prestige climbs a point a year: 50 to 51 in 2027, 52 to 53 in 2029.
    add_season(s.program, s.year, 30, 20, 5, s.finish, 50 + s.year - 2027, 51 + s.year - 2027);
    add_evaluation(coach, s.year, s.program, 0);
  }
  const json::value v = ok("coach_history", R"({"coachId":1})");
  // Returning to program 1 in 2031 opens a new stop instead of extending the first. It is
  // open-ended because he still coaches there.
  EXPECT_EQ(stops_of(v), "1:2031-now -; 2:2030-2030 left; 1:2027-2029 left; ");
  const json::value& oldest = v.at("stops").at(2);
  // Three seasons of 30-20 add up to 90-60. The title counts towards omaha too, next to the finals
  // of 2027, and 2029 without a finish adds to neither omaha nor tournaments. Prestige runs from
  // the start of 2027 to the end of 2029.
  EXPECT_EQ(json::serialize(oldest),
            R"({"program_id":1,"school":"Fixture U","first":2027,"last":2029,"w":90,"l":60,"titles":1,"omaha":2,)"
            R"("tournaments":2,"prestige_start":50,"prestige_end":53,"ended":"left"})");
  EXPECT_TRUE(v.at("yours").as_bool());
  EXPECT_EQ(v.at("seasons").as_array().size(), 5u);
  EXPECT_EQ(json::serialize(v.at("seasons").at(0)),
            R"({"year":2031,"program_id":1,"school":"Fixture U","w":30,"l":20,"finish":"none","rpi":5,"fired":false})");

  // A gap at the same program splits the run; a firing ends it, and without a program
  // every run has ended.
  db->exec("DELETE FROM evaluations WHERE year IN (2028, 2030, 2031)");
  db->exec("UPDATE evaluations SET outcome = 'fired' WHERE year = 2029");
  db->exec("UPDATE coaches SET program_id = NULL, role = 'assistant'");
  const json::value fired = ok("coach_history", R"({"coachId":1})");
  // The season rows of the deleted years are still there, so runs are built from evaluations: 2027
  // and 2029 no longer touch. Neither stop is current now.
  EXPECT_EQ(stops_of(fired), "1:2029-2029 fired; 1:2027-2027 left; ");
  EXPECT_TRUE(fired.at("program_id").is_null());
  EXPECT_TRUE(fired.at("school").is_null());
  EXPECT_FALSE(fired.at("yours").as_bool());
  EXPECT_EQ(run("coach_history", R"({"coachId":404})").text, "no such coach");
}

TEST_F(CareerViews, AnUngradedCoachHasOneCurrentStopAndHonorsListTheNationFirst) {
  // Hired for 2028 while the game is still in 2027.
  const std::int64_t hired = add_coach({.program = 2, .hired_year = 2028, .last_name = "New"});
  const json::value v = ok("coach_history", R"({"coachId":)" + std::to_string(hired) + "}");
  // The hire year lies ahead, so the stop begins with the current year. With no graded season the
  // record is zero and both prestige values are the program's present 70.
  EXPECT_EQ(json::serialize(v.at("stops")),
            R"([{"program_id":2,"school":"Bravo","first":2027,"last":null,"w":0,"l":0,"titles":0,"omaha":0,)"
            R"("tournaments":0,"prestige_start":70,"prestige_end":70,"ended":null}])");
  EXPECT_FALSE(v.at("yours").as_bool());
  EXPECT_FALSE(v.at("retired").as_bool());

  // Mixes in rows that must not be listed: a second place in 2025 and another coach's national
  // award. The conference award of 2026 is inserted before the national one, so insertion order
  // would give a wrong list.
  db->exec("INSERT INTO coach_awards (year, conference_id, rank, coach_id, program_id) VALUES (2026, 1, 1, 1, 1), "
           "(2026, NULL, 1, 1, 1), (2026, NULL, 2, 2, 2), (2025, 1, 2, 1, 1), (2027, 1, 1, 1, 1)");
  const json::value mine = ok("coach_history", R"({"coachId":1})");
  // First places only, newest year first, and within 2026 the national award, whose conference is
  // null, ahead of the conference one.
  EXPECT_EQ(json::serialize(mine.at("honors")),
            R"([{"year":2027,"program_id":1,"school":"Fixture U","conference":"FC"},)"
            R"({"year":2026,"program_id":1,"school":"Fixture U","conference":null},)"
            R"({"year":2026,"program_id":1,"school":"Fixture U","conference":"FC"}])");
}

TEST_F(CareerViews, TheCareerPageGathersSeasonsStopsAndTurnedDownOffers) {
  set_phase("preseason");
  // The rule is set to false explicitly, which the page must report as firing being off.
  db->exec("UPDATE game SET rules = '{\"coach_firing\":false}'");
  const json::value first = ok("coaching_career");
  EXPECT_EQ(first.at("name").as_string(), "Pat Doe");
  EXPECT_TRUE(first.at("seasons").as_array().empty());
  EXPECT_EQ(stops_of(first), "1:2023-now -; ");  // from his hire year, not the game year
  // With nothing graded the reputation is 0, not an error or null.
  EXPECT_EQ(first.at("reputation").as_double(), 0.0);
  EXPECT_FALSE(first.at("firing").as_bool());
  EXPECT_EQ(first.at("coach").at("points").as_int64(), 6);

  add_season(1, 2026, 30, 20, 12, "regional");
  add_evaluation(coach, 2026, 1, -8.5, 33, "kept", 80, 88.5);
  add_season(1, 2025, 30, 20, 12);
  add_evaluation(coach, 2025, 1, 8, 60, "kept", 60, 52);
  // Two offers turned down in one year, inserted with Delta first, then an older one. The accepted
  // and the open offer must stay off the list.
  add_offer(2026, 4, "declined");
  add_offer(2026, 2, "declined");
  add_offer(2025, 3, "declined");
  add_offer(2026, 3, "accepted");
  add_offer(2027, 3, "open");
  const json::value v = ok("coaching_career");
  // A grade of -8.5 is fell_short, where the -30 of the fired coach above was failed.
  EXPECT_EQ(json::serialize(v.at("seasons").at(0)),
            R"({"year":2026,"program_id":1,"school":"Fixture U","w":30,"l":20,"finish":"regional","rpi":12,)"
            R"("expectation":8.85E1,"score":8E1,"grade":-8.5E0,"verdict":"fell_short","security":33,"fired":false})");
  EXPECT_EQ(v.at("seasons").at(1).at("verdict").as_string(), "exceeded");
  // The newest score weighs 5 and the one before it 4: (400 + 240) / 9 is about 71.1.
  EXPECT_NEAR(v.at("reputation").as_double(), (5 * 80.0 + 4 * 60.0) / 9.0, 1e-12);
  std::string turned;
  for (const json::value& t : v.at("turned_down").as_array()) {
    turned += std::to_string(t.at("year").as_int64()) + "/" + std::string(t.at("school").as_string()) + " ";
  }
  EXPECT_EQ(turned, "2026/Bravo 2026/Delta 2025/alpha ");
  // Once seasons are graded the stop starts at the first of them, 2025, and no longer at the hire
  // year 2023.
  EXPECT_EQ(stops_of(v), "1:2025-now -; ");

  set_phase("preseason", std::nullopt);
  EXPECT_EQ(run("coaching_career").text, "choose a program first");
}

}  // namespace
}  // namespace hm::test
