// Enumeration texts read back from save columns: a text that is no member means the save
// was damaged, reported with the parser's text as the detail.
#pragma once

#include <string_view>

#include "engine/grade.hpp"
#include "engine/phase.hpp"
#include "engine/position.hpp"

namespace hm::app {

// Each throws AppError::damaged, e.g. "save file is damaged: unknown position: P".
engine::Position stored_position(std::string_view text);
engine::Phase stored_phase(std::string_view text);
engine::Grade stored_grade(std::string_view text);

}  // namespace hm::app
