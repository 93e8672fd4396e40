// Two readings of the kept leader lines compared field by field: the counts and years they
// hold, every season line with its team games, and each board's ranked top, values bit for
// bit.
#pragma once

namespace hm::app {
struct KeptLeaderLines;
}

namespace hm::test {

void expect_same_kept_lines(const app::KeptLeaderLines& got, const app::KeptLeaderLines& want);

}  // namespace hm::test
