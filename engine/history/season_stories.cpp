/*
 * Finds the stories of one season by comparing each program's record of that year with its earlier
 * ones. The index groups the seasons by program, newest first, and points into the caller's
 * vector, which must therefore outlive it and stay unmoved. For the chosen year each program is
 * cut to a history that starts with that year; the finders read its front, look back through the
 * rest and append to one list. The order of the calls in the builder is thus the order of the
 * stories.
 */
#include "engine/history/season_stories.hpp"

#include <algorithm>
#include <span>

namespace hm::engine {

namespace {

using History = std::span<const SeasonOutcome* const>;

// A program's seasons up to `year`, newest first.
History history_as_of(const std::vector<const SeasonOutcome*>& seasons, std::int32_t year) {
  // Because the list runs newest first, one cut drops all later years: with seasons 2030, 2029 and
  // 2027, the year 2029 leaves the last two.
  auto first = std::find_if(seasons.begin(), seasons.end(),
                            [&](const SeasonOutcome* s) { return s->year <= year; });
  return {first, seasons.end()};
}

// The programs with a season in `year`, ascending by id, each with its history as of then.
std::vector<History> seasons_of_year(const SeasonIndex& index, std::int32_t year) {
  std::vector<History> out;
  for (const auto& [program, seasons] : index.by_program) {
    const History h = history_as_of(seasons, year);
    // A program whose newest season is older than `year` did not play in it and tells no story.
    if (!h.empty() && h.front()->year == year) out.push_back(h);
  }
  // Makes the result independent of the index's own order. The finders that keep the first of
  // equals rely on it to prefer the lowest id.
  std::sort(out.begin(), out.end(),
            [](History a, History b) { return a.front()->program_id < b.front()->program_id; });
  return out;
}

// Seasons directly before the first one, in consecutive years, that pass `test`.
template <class Test>
std::uint32_t run_before(History h, Test test) {
  std::uint32_t run = 0;
  for (std::size_t k = 1; k < h.size(); ++k) {
    // A missing year ends the run just like a failed test: after 2030, seasons 2029 and 2027 count
    // as 1 at most. The first season is not tested, so callers add it themselves.
    if (h[k]->year != h.front()->year - static_cast<std::int32_t>(k) || !test(*h[k])) break;
    ++run;
  }
  return run;
}

// Years from the first recorded season up to but not including `year`, with 0 where the
// subtraction would go negative.
std::uint32_t span_of(const SeasonIndex& index, std::int32_t year) {
  if (!index.has_seasons || index.first_year > year) return 0;
  return static_cast<std::uint32_t>(year - index.first_year);
}

void keep_top_three(std::vector<ProgramCount>& pairs) {
  sort_counts_desc(pairs);
  if (pairs.size() > 3) pairs.resize(3);
}

// Programs whose finish this year passes `reached` after at least `minimum` years without.
std::vector<ProgramCount> drought_breakers(const std::vector<History>& year_seasons,
                                           std::uint32_t span, bool (*reached)(SeasonFinish),
                                           std::uint32_t minimum) {
  std::vector<ProgramCount> out;
  for (History h : year_seasons) {
    const SeasonOutcome& now = *h.front();
    if (!reached(now.finish)) continue;
    // A program with no earlier success on record is given a drought as long as the records reach
    // back.
    std::uint32_t drought = span;
    for (std::size_t k = 1; k < h.size(); ++k) {
      if (reached(h[k]->finish)) {
        // Counts the years strictly in between: success in 2020 and again in 2030 makes 9.
        drought = static_cast<std::uint32_t>(now.year - h[k]->year - 1);
        break;
      }
    }
    if (drought >= minimum) out.emplace_back(now.program_id, drought);
  }
  keep_top_three(out);
  return out;
}

void national_champion(const std::vector<History>& year_seasons, std::vector<StoryCandidate>& out) {
  for (History h : year_seasons) {
    const SeasonOutcome& now = *h.front();
    if (now.finish != SeasonFinish::champion) continue;
    // Filled newest first, so entry 0 is this year's title and entry 1 the one before it.
    std::vector<std::int32_t> title_years;
    for (const SeasonOutcome* s : h) {
      if (s->finish == SeasonFinish::champion) title_years.push_back(s->year);
    }
    story::NationalChampion c;
    c.program_id = now.program_id;
    c.titles = static_cast<std::uint32_t>(title_years.size());
    if (c.titles >= 2) c.previous_title = title_years[1];
    c.streak = 1 + run_before(h, [](const SeasonOutcome& s) { return s.finish == SeasonFinish::champion; });
    // The window is five years including this one: for 2030 it covers 2026 to 2030.
    c.recent_titles = static_cast<std::uint32_t>(std::count_if(
        title_years.begin(), title_years.end(), [&](std::int32_t y) { return y > now.year - 5; }));
    out.emplace_back(c);
    return;
  }
}

void preseason_no1(const std::vector<History>& year_seasons, std::vector<StoryCandidate>& out) {
  for (History h : year_seasons) {
    const SeasonOutcome& now = *h.front();
    // An empty optional also compares unequal to 1, so unranked programs are skipped here.
    if (now.preseason_rank != 1u) continue;
    if (now.finish == SeasonFinish::champion) {
      out.emplace_back(story::WireToWire{now.program_id});
    } else if (now.finish <= SeasonFinish::regional) {
      // A run that went past the regional but fell short of the title makes neither story.
      out.emplace_back(story::PreseasonNo1{now.program_id, now.finish});
    }
    return;
  }
}

void long_shots(const std::vector<History>& year_seasons, std::vector<StoryCandidate>& out) {
  constexpr std::uint32_t kLongShotRank = 26;
  std::vector<story::LongShot> shots;
  for (History h : year_seasons) {
    const SeasonOutcome& now = *h.front();
    // Programs without a final RPI rank cannot be long shots. Unlike the streaks and droughts,
    // this list is not cut to three.
    if (now.rpi_rank && *now.rpi_rank >= kLongShotRank && reached_cws(now.finish)) {
      shots.push_back({now.program_id, *now.rpi_rank, now.finish});
    }
  }
  std::stable_sort(shots.begin(), shots.end(), [](const story::LongShot& a, const story::LongShot& b) {
    if (a.rpi_rank != b.rpi_rank) return a.rpi_rank > b.rpi_rank;
    return a.program_id < b.program_id;
  });
  out.insert(out.end(), shots.begin(), shots.end());
}

template <class Story, class Streak>
void streak_stories(const std::vector<History>& year_seasons, std::vector<StoryCandidate>& out,
                    Streak streak_of) {
  std::vector<ProgramCount> pairs;
  for (History h : year_seasons) {
    // A streak needs at least one earlier season; whether it is long enough is left to
    // `streak_of`, which returns nothing if not.
    if (h.size() < 2) continue;
    if (const std::optional<std::uint32_t> n = streak_of(h)) pairs.emplace_back(h.front()->program_id, *n);
  }
  keep_top_three(pairs);
  for (const auto& [program, n] : pairs) out.emplace_back(Story{program, n});
}

void best_record(const std::vector<History>& year_seasons, std::vector<StoryCandidate>& out) {
  const SeasonOutcome* best = nullptr;
  double best_fraction = 0;
  for (History h : year_seasons) {
    const SeasonOutcome& s = *h.front();
    // Guards against 0 / 0 for a program that played no games.
    if (s.w + s.l == 0) continue;
    const double fraction = static_cast<double>(s.w) / static_cast<double>(s.w + s.l);
    // At equal shares more wins decide, so 40-10 beats 20-5; if those are equal too, the lower id
    // stays.
    if (!best || fraction > best_fraction || (fraction == best_fraction && s.w > best->w)) {
      best = &s;
      best_fraction = fraction;
    }
  }
  if (best) out.emplace_back(story::BestRecord{best->program_id, best->w, best->l});
}

void on_the_rise(const std::vector<History>& year_seasons, std::vector<StoryCandidate>& out) {
  constexpr std::int64_t kRiseMinimum = 5;
  const SeasonOutcome* best = nullptr;
  for (History h : year_seasons) {
    const SeasonOutcome& s = *h.front();
    const std::int64_t gain = s.prestige_after - s.prestige_before;
    if (gain < kRiseMinimum) continue;
    // Strictly greater, so among equal gains the program with the lowest id stays.
    if (!best || gain > best->prestige_after - best->prestige_before) best = &s;
  }
  if (best) out.emplace_back(story::OnTheRise{best->program_id, best->prestige_before, best->prestige_after});
}

}  // namespace

SeasonIndex index_seasons_by_program(const std::vector<SeasonOutcome>& seasons) {
  SeasonIndex index;
  for (const SeasonOutcome& s : seasons) {
    index.by_program[s.program_id].push_back(&s);
    // has_seasons guards the first pass, when first_year holds no real year yet.
    if (!index.has_seasons || s.year < index.first_year) index.first_year = s.year;
    index.has_seasons = true;
  }
  for (auto& [program, list] : index.by_program) {
    std::stable_sort(list.begin(), list.end(),
                     [](const SeasonOutcome* a, const SeasonOutcome* b) { return a->year > b->year; });
  }
  return index;
}

std::int64_t story_program(const StoryCandidate& story) {
  // Compiles only while every story type in the variant has a program_id.
  return std::visit([](const auto& s) { return s.program_id; }, story);
}

std::vector<StoryCandidate> build_season_stories(const SeasonIndex& index, std::int32_t year) {
  constexpr std::uint32_t kChampionshipDrought = 8;
  constexpr std::uint32_t kTournamentDrought = 10;
  constexpr std::uint32_t kConferenceRun = 3;
  constexpr std::uint32_t kTournamentTrips = 8;

  std::vector<StoryCandidate> out;
  const std::vector<History> year_seasons = seasons_of_year(index, year);
  if (year_seasons.empty()) return out;

  national_champion(year_seasons, out);
  preseason_no1(year_seasons, out);
  long_shots(year_seasons, out);

  const std::uint32_t span = span_of(index, year);
  const std::vector<ProgramCount> returns =
      drought_breakers(year_seasons, span, reached_cws, kChampionshipDrought);
  for (const auto& [program, drought] : returns) out.emplace_back(story::ChampionshipReturn{program, drought});
  for (const auto& [program, drought] :
       drought_breakers(year_seasons, span, made_tournament, kTournamentDrought)) {
    // A program already named for its championship return is not told a second time for ending its
    // tournament drought.
    const bool returned = std::any_of(returns.begin(), returns.end(),
                                      [&](const ProgramCount& r) { return r.first == program; });
    if (!returned) out.emplace_back(story::DroughtOver{program, drought});
  }

  streak_stories<story::ConferenceRun>(year_seasons, out, [&](History h) -> std::optional<std::uint32_t> {
    if (h.front()->conf_rank != 1) return std::nullopt;
    // This year counts, so a run of three needs two first places directly before it.
    const std::uint32_t streak = 1 + run_before(h, [](const SeasonOutcome& s) { return s.conf_rank == 1; });
    if (streak < kConferenceRun) return std::nullopt;
    return streak;
  });
  streak_stories<story::StreakOver>(year_seasons, out, [&](History h) -> std::optional<std::uint32_t> {
    if (made_tournament(h.front()->finish)) return std::nullopt;
    // This year is the miss that ended the streak and is not counted: eight trips in a row must
    // come directly before it.
    const std::uint32_t trips = run_before(h, [](const SeasonOutcome& s) { return made_tournament(s.finish); });
    if (trips < kTournamentTrips) return std::nullopt;
    return trips;
  });

  best_record(year_seasons, out);
  on_the_rise(year_seasons, out);
  return out;
}

void sort_counts_desc(std::vector<ProgramCount>& pairs) {
  std::stable_sort(pairs.begin(), pairs.end(), [](const ProgramCount& a, const ProgramCount& b) {
    if (a.second != b.second) return a.second > b.second;
    return a.first < b.first;
  });
}

}  // namespace hm::engine
