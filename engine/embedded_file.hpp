#pragma once
#include <string_view>

namespace hm {

// One file compiled into the program: its key (a relative path or URL path) and bytes.
struct EmbeddedFile {
  std::string_view path;
  std::string_view bytes;
};

}  // namespace hm
