// Ids of saves and user universes: the slug of a name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hm::engine {

// ASCII letters lower-cased and digits kept; every run of other characters between two
// kept ones becomes one "-". Nothing when the text holds no ASCII letter or digit.
std::optional<std::string> slugify(std::string_view text);

// True when the text is its own slug: a-z, 0-9 and single inner hyphens only.
bool is_own_slug(std::string_view text);

}  // namespace hm::engine
