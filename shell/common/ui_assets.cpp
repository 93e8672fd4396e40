#include "shell/common/ui_assets.hpp"
