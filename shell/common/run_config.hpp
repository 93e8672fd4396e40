#pragma once
#include "app/config/app_configuration.hpp"

namespace hm::shell {

// Builds the configuration on its own thread with an 8 MiB stack, as start-up requires;
// on failure writes one line to standard error and exits with code 101.
app::AppConfiguration build_configuration_on_thread();

}  // namespace hm::shell
