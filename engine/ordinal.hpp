// A number with its English ordinal suffix, and the article that goes before an ordinal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hm::engine {

// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 101st, 111th.
std::string ordinal_number(std::uint32_t n);

// "a" or "an" for an ordinal written as a word ("eighth") or in digits ("8th"), by how it
// is spoken: an eighth, an 11th, an 18th, an 80th, an 800th; a first, a 1st, a 100th.
std::string_view indefinite_article(std::string_view ordinal);

}  // namespace hm::engine
