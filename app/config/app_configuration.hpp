#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/embedded_file.hpp"

namespace hm::app {

struct WindowConfig {
  std::string label = "main";
  std::string page = "index.html";
  std::string title = "Hallowmark: College Baseball";
  double width = 1400;
  double height = 900;
  double min_width = 1024;
  double min_height = 680;
};

// The fixed configuration the shells are built from: identity, the one window and the
// embedded, Brotli-compressed web assets.
struct AppConfiguration {
  std::string product_name = HM_PRODUCT_NAME;
  std::string version = HM_VERSION;
  std::string identifier;
  std::string package_name = HM_PACKAGE_NAME;
  std::string description = HM_PACKAGE_DESCRIPTION;
  WindowConfig window;
  std::span<const EmbeddedFile> assets;
};

AppConfiguration build_app_configuration(std::span<const EmbeddedFile> assets);

// The decoded bytes of the asset at a URL path ("/index.html"), or nothing when the table
// has no such path. Throws when the stored stream is not valid Brotli.
std::optional<std::string> decode_asset(const AppConfiguration& config, std::string_view path);

// The Content-Type for a path's extension.
std::string_view content_type_for(std::string_view path);

}  // namespace hm::app
