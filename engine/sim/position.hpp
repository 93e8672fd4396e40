// Forwarding header: Position and Hand live in engine/position.hpp. Kept only
// while engine/ratings.hpp still includes this path; remove it once that
// include is changed.
#pragma once

#include "engine/position.hpp"
