/*
 * Tallies one set of seasons in a single pass, counting honors into slots parallel to
 * kFaceHonorOrder so that the output keeps that order whatever order the honors came in.
 */
#include "engine/rushmore/face_record.hpp"

namespace hm::engine {

FaceRecord face_record(const std::vector<const RushmoreSeason*>& seasons) {
  FaceRecord out;
  std::array<std::uint32_t, kFaceHonorOrder.size()> counts{};
  const RushmoreSeason* best = nullptr;
  for (const RushmoreSeason* s : seasons) {
    for (const RushmoreHonor& h : s->honors) {
      for (std::size_t i = 0; i < kFaceHonorOrder.size(); ++i) {
        if (kFaceHonorOrder[i].first == h.kind && kFaceHonorOrder[i].second == h.national) ++counts[i];
      }
    }
    // Honors are counted above this line, so an award from an unplayed season still counts.
    if (!s->played) continue;
    if (s->finish == SeasonFinish::champion) ++out.titles;
    if (s->finish >= SeasonFinish::cws) ++out.omaha;
    // Finishes compare by enumerator order; with equal finishes in 2031 and 2033, 2033 is kept.
    if (!best || s->finish > best->finish || (s->finish == best->finish && s->year >= best->year)) best = s;
  }
  for (std::size_t i = 0; i < kFaceHonorOrder.size(); ++i) {
    if (counts[i] > 0) out.honors.push_back({kFaceHonorOrder[i].first, kFaceHonorOrder[i].second, counts[i]});
  }
  if (best) {
    out.best_finish = best->finish;
    if (best->finish >= SeasonFinish::regional) out.best_year = best->year;
  }
  return out;
}

}  // namespace hm::engine
