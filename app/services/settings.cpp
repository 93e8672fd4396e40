#include "app/services/settings.hpp"

#include <boost/json.hpp>

#include "app/services/data_folder.hpp"
#include "app/services/files.hpp"

namespace hm::app {

Settings load_settings() {
  Settings s;
  auto root = data_folder();
  if (!root) return s;
  auto bytes = read_file_bytes(*root / "settings.json");
  if (!bytes) return s;
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(*bytes, ec);
  if (ec || !v.is_object()) return s;
  const auto& o = v.get_object();
  Settings read;
  for (auto [key, field] : {std::pair{"fullscreen", &read.fullscreen},
                            std::pair{"reduce_motion", &read.reduce_motion}}) {
    if (const auto* f = o.if_contains(key)) {
      if (!f->is_bool()) return s;
      *field = f->get_bool();
    }
  }
  return read;
}

}  // namespace hm::app
