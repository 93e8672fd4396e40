// UTF-8 text helpers for universe names and cells: scalar values, the Unicode white
// space set, full lower-casing and ASCII case folding.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hm::engine {

// Decodes the scalar value at byte `i` and moves `i` past it. Bytes that are not well-formed
// UTF-8 decode as U+FFFD one byte at a time, so any byte string can be walked.
char32_t next_scalar(std::string_view text, std::size_t& i);

void append_utf8(std::string& out, char32_t c);

// Tab, LF, VT, FF, CR, space, U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029,
// U+202F, U+205F, U+3000.
bool is_unicode_space(char32_t c);

// The text without Unicode white space at either end.
std::string_view trim_unicode(std::string_view text);

std::size_t count_scalars(std::string_view text);

// Full Unicode lower-casing: multi-scalar mappings and the final-sigma rule included.
std::string unicode_lower(std::string_view text);

// Only A-Z become a-z; every other byte stays.
std::string ascii_lower(std::string_view text);

// Same length and equal bytes once A-Z are taken as a-z.
bool ascii_iequal(std::string_view a, std::string_view b);

}  // namespace hm::engine
