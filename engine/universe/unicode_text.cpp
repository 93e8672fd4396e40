/*
 * Walks UTF-8 text scalar by scalar and builds trimming, counting and lower-casing on that walk.
 * next_scalar is the common decoder: it moves a byte index forward and turns malformed bytes into
 * U+FFFD, so the loops over it end on any input. unicode_lower combines it with the sorted case
 * tables and append_utf8, while the two ASCII helpers work on bytes alone.
 */
#include "engine/universe/unicode_text.hpp"

#include <algorithm>

#include "engine/universe/unicode_case_data.hpp"

namespace hm::engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kSmallSigma = 0x03C3;
constexpr char32_t kFinalSigma = 0x03C2;
constexpr char32_t kDottedCapitalI = 0x0130;
constexpr char32_t kCombiningDot = 0x0307;

bool in_ranges(const unicode_data::ScalarRange* ranges, std::size_t count, char32_t c) {
  const auto* end = ranges + count;
  // Finds the first range starting after c, so the one before it is the only range that can hold
  // c. This relies on the ranges being sorted and disjoint.
  const auto* it = std::upper_bound(ranges, end, c, [](char32_t v, const auto& r) { return v < r.lo; });
  return it != ranges && c <= (it - 1)->hi;
}

bool is_cased(char32_t c) {
  return in_ranges(unicode_data::kCasedRanges, unicode_data::kCasedRangeCount, c);
}

bool is_case_ignorable(char32_t c) {
  return in_ranges(unicode_data::kCaseIgnorableRanges, unicode_data::kCaseIgnorableRangeCount, c);
}

char32_t lower_scalar(char32_t c) {
  // ASCII is answered without searching the table.
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  const auto* begin = unicode_data::kLowerMappings;
  const auto* end = begin + unicode_data::kLowerMappingCount;
  const auto* it =
      std::lower_bound(begin, end, c, [](const auto& m, char32_t v) { return m.from < v; });
  // lower_bound may stop at the next larger entry, so the key is compared again; a scalar without
  // a mapping comes back unchanged.
  return (it != end && it->from == c) ? it->to : c;
}

// Final_Sigma: a cased letter before the sigma and none after it, case-ignorable
// characters skipped on both sides.
bool sigma_is_final(std::string_view text, std::size_t sigma_start, std::size_t sigma_end) {
  bool cased_before = false;
  std::size_t i = sigma_start;
  while (i > 0) {
    std::size_t start = i - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    std::size_t j = start;
    char32_t c = next_scalar(text, j);
    i = start;
    if (is_case_ignorable(c)) continue;
    cased_before = is_cased(c);
    break;
  }
  // A sigma with no cased letter before it, such as one standing alone, becomes the ordinary small
  // sigma.
  if (!cased_before) return false;
  std::size_t j = sigma_end;
  while (j < text.size()) {
    char32_t c = next_scalar(text, j);
    if (is_case_ignorable(c)) continue;
    return !is_cased(c);
  }
  return true;
}

}  // namespace

// Requires i < s.size(), as the first byte is read unchecked. Every path moves i by at least one.
char32_t next_scalar(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  // The lead byte's top bits give the length: 110 is 2, 1110 is 3, 11110 is 4. Anything else, such
  // as a stray continuation byte, gives 0.
  std::size_t len = (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return kReplacement;
  }
  char32_t c = len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (std::size_t k = 1; k < len; ++k) {
    const unsigned char b = byte(i + k);
    if ((b >> 6) != 0x2) {
      // Moves one byte, not len, so a valid character starting inside the broken sequence is still
      // decoded.
      ++i;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and then 0x20AC,
    // the euro sign.
    c = (c << 6) | (b & 0x3F);
  }
  // Refuses a value spelled in more bytes than it needs, such as C0 80 for 0, so each scalar has a
  // single accepted encoding.
  const bool overlong = (len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += len;
  return c;
}

// The caller must pass a scalar value; surrogates and values above 0x10FFFF are not checked.
// U+00E9 takes the two-byte branch and gives C3 A9.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool is_unicode_space(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// The result is a view into text and lives no longer than its bytes. Malformed bytes decode as
// U+FFFD, which is not white space, so they count as content.
std::string_view trim_unicode(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  std::size_t i = 0;
  bool seen_content = false;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t c = next_scalar(text, i);
    if (is_unicode_space(c)) continue;
    if (!seen_content) begin = start;
    seen_content = true;
    // Moves on after each non-space scalar and so ends behind the last one: " a b " gives begin 1
    // and end 4, inner space included.
    end = i;
  }
  if (!seen_content) return text.substr(text.size());
  return text.substr(begin, end - begin);
}

std::size_t count_scalars(std::string_view text) {
  std::size_t n = 0;
  // next_scalar advances i while the loop header counts, so a two-byte letter counts once and each
  // malformed byte counts once.
  for (std::size_t i = 0; i < text.size(); ++n) next_scalar(text, i);
  return n;
}

// The output can be longer than the input: a malformed byte, for instance, is written as the three
// bytes of U+FFFD.
std::string unicode_lower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t c = next_scalar(text, i);
    if (c == kDottedCapitalI) {
      out += 'i';
      append_utf8(out, kCombiningDot);
    } else if (c == kCapitalSigma) {
      // Looks at the original text around the sigma, not at the output, so the letters after it
      // can be examined before they are converted.
      append_utf8(out, sigma_is_final(text, start, i) ? kFinalSigma : kSmallSigma);
    } else {
      append_utf8(out, lower_scalar(c));
    }
  }
  return out;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    // Bytes of multi-byte UTF-8 characters lie outside A-Z, so they pass through intact.
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  }
  return out;
}

bool ascii_iequal(std::string_view a, std::string_view b) {
  // Folding A-Z keeps the length, so texts of different sizes can't match.
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    char x = a[k];
    char y = b[k];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace hm::engine
