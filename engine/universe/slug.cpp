#include "engine/universe/slug.hpp"

namespace hm::engine {

std::optional<std::string> slugify(std::string_view text) {
  std::string out;
  // Bytes suffice: every non-ASCII scalar is a separator, and its UTF-8 bytes are all
  // non-ASCII, so a run of them still yields one "-".
  for (char ch : text) {
    if (ch >= 'A' && ch <= 'Z') {
      out += static_cast<char>(ch + 32);
    } else if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) {
      out += ch;
    } else if (!out.empty() && out.back() != '-') {
      out += '-';
    }
  }
  if (!out.empty() && out.back() == '-') out.pop_back();
  if (out.empty()) return std::nullopt;
  return out;
}

bool is_own_slug(std::string_view text) {
  const std::optional<std::string> slug = slugify(text);
  return slug && *slug == text;
}

}  // namespace hm::engine
