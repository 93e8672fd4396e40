/*
 * Checks the universes built into the program: their names, sizes and terms, and that they survive
 * being written out and read back. The tests look entries up by id or walk the whole shipped list,
 * load each one, and compare it with expected values or with its own written form.
 */
#include <gtest/gtest.h>

#include "app/universes/meta_json.hpp"
#include "app/universes/shipped_loader.hpp"
#include "engine/universe/universe_files.hpp"

namespace hm::app {
namespace {


TEST(LoadShippedUniverse, GivesTheFourUniversesWithTheirNames) {
  struct Case {
    std::string_view id;
    const char* name;
    std::size_t conferences;
    std::size_t programs;
    const char* series;
    const char* series_short;
    const char* finals;
    const char* all_american;
  };
  const Case cases[] = {
      {"builtin", "Fictional D1", 31, 310, "Championship Series", "Championship Series", "National Finals",
       "All-National"},
      {"builtin-cities", "300 Cities", 25, 300, "Metro Series", "Metro Series", "Metro Finals", "All-Metro"},
      {"builtin-fifty", "The Fifty", 4, 50, "Fifty Classic", "Classic", "Classic Finals", "All-Fifty"},
      {"builtin-hundred", "The Hundred", 10, 100, "Century Series", "Century Series", "Century Finals",
       "All-Century"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id));
    // The lookup result is dereferenced unchecked, so each id in the table has to be a shipped
    // one.
    const engine::Universe u = load_shipped_universe(*engine::find_shipped_universe(c.id));
    EXPECT_EQ(u.name, c.name);
    EXPECT_EQ(u.conferences.size(), c.conferences);
    EXPECT_EQ(u.programs.size(), c.programs);
    // Starts from the defaults and changes five terms, so the comparison also proves that the
    // others are untouched. In these universes the trip term equals the short one: "Classic" for
    // both in The Fifty.
    engine::Naming expected = engine::default_naming();
    expected.series = c.series;
    expected.series_short = c.series_short;
    expected.series_trip = c.series_short;
    expected.finals = c.finals;
    expected.all_american = c.all_american;
    EXPECT_EQ(u.naming, expected);
  }
  EXPECT_EQ(load_default_universe().name, "Fictional D1");
  EXPECT_EQ(load_default_universe().naming, engine::default_naming());
}

TEST(LoadShippedUniverse, FiftyKeepsItsConferenceOrder) {
  const engine::Universe u = load_shipped_universe(*engine::find_shipped_universe("builtin-fifty"));
  std::vector<std::pair<std::string, std::size_t>> sizes;
  for (const engine::Conference& c : u.conferences) {
    std::size_t n = 0;
    // The comparison adds 1 for each program of this conference. The four sizes, 9 + 12 + 16 + 13,
    // account for all 50 programs.
    for (const engine::Program& p : u.programs) n += p.conference == c.abbrev;
    sizes.emplace_back(c.abbrev, n);
  }
  EXPECT_EQ(sizes, (std::vector<std::pair<std::string, std::size_t>>{
                       {"LIB", 9}, {"HEART", 12}, {"MAG", 16}, {"FRONT", 13}}));
}

TEST(LoadShippedUniverse, EachReadsBackTheSameAfterWriting) {
  for (const engine::ShippedUniverse& entry : engine::shipped_universes()) {
    SCOPED_TRACE(std::string(entry.id));
    const engine::Universe u = load_shipped_universe(entry);
    engine::OrProblem<engine::Universe> back = engine::parse_universe_files(
        u.name, engine::write_programs_csv(u.programs), engine::write_conferences_csv(u.conferences));
    // Stops here on a problem, since std::get below would throw on the wrong alternative.
    ASSERT_TRUE(std::holds_alternative<engine::Universe>(back));
    engine::Universe read = std::get<engine::Universe>(back);
    const std::variant<Meta, std::string> meta = parse_meta(write_meta_json(u.name, u.naming));
    ASSERT_EQ(meta.index(), 0u);
    // The CSV files hold no naming, so it comes back through universe.json. Without this line the
    // comparison would fail for universes with terms of their own.
    read.naming = std::get<Meta>(meta).naming;
    EXPECT_EQ(read, u);
  }
}

TEST(RealWorldText, HoldsTheRealTerms) {
  // The embedded text goes through the same strict reader as a user's file, so an unknown key or a
  // syntax error in it would fail here.
  const std::variant<Meta, std::string> meta = parse_meta(engine::real_world_universe_json());
  ASSERT_EQ(meta.index(), 0u);
  EXPECT_EQ(std::get<Meta>(meta).name, "Real World 2027");
  EXPECT_EQ(std::get<Meta>(meta).naming, engine::real_naming());
}

}  // namespace
}  // namespace hm::app
