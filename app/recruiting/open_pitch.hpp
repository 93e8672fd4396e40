// The user's one pitch in progress, kept in the open save between commands and never stored.
#pragma once

#include <cstdint>
#include <optional>

#include "app/lib/session.hpp"
#include "engine/recruiting/pitch_session.hpp"
#include "engine/rng.hpp"

namespace hm::app {

struct Pitch {
  engine::PitchState state;
  std::int64_t recruit_id = 0;
  std::int64_t coach_id = 0;
  std::int64_t year = 0;
  std::int32_t week = 0;
  engine::Rng rng{0};  // the pitch's own draws, continued play by play
  bool stored = false;  // its recruit_pitches row and star are written

  bool open() const { return state.status == engine::PitchStatus::open; }
};

// The save's slot for its pitch in progress or just finished; memory only, lost with the save.
struct OpenPitch {
  std::optional<Pitch> pitch;
};

inline std::optional<Pitch>& open_pitch(OpenSave& save) {
  return save.slots.get<OpenPitch>().pitch;
}

}  // namespace hm::app
