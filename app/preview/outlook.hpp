// The few sentences at the top of the season preview.
#pragma once

#include <string>
#include <vector>

namespace hm::app {

struct SeasonPreview;

// From the finished preview, in this order: the poll (always), the best or worst unit when
// it stands out, the returning share of WAR, the biggest offseason gain, a hard schedule.
std::vector<std::string> build_outlook(const SeasonPreview& preview);

}  // namespace hm::app
