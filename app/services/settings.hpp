#pragma once

namespace hm::app {

struct Settings {
  bool fullscreen = false;
  bool reduce_motion = false;
};

// settings.json of the data folder; a missing or damaged file, or no data folder, reads as
// the defaults.
Settings load_settings();

}  // namespace hm::app
