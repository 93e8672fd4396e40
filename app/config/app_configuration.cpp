/*
 * Builds the application's configuration around the embedded web assets and serves them from it.
 * Building checks that the window's page is among the assets; decode_asset later finds an asset by
 * its exact path and decompresses it anew on each call, and content_type_for names its type from
 * the ending alone.
 */
#include "app/config/app_configuration.hpp"

#include <brotli/decode.h>

#include <stdexcept>

#include "app/lib/platform.hpp"
#include "engine/panic.hpp"

namespace hm::app {

AppConfiguration build_app_configuration(std::span<const EmbeddedFile> assets) {
  AppConfiguration c;
  c.identifier = kAppIdentifier;
  // Only a view is kept, so the asset table must outlive the configuration.
  c.assets = assets;
  bool has_page = false;
  // Asset paths start with a slash and the page name does not: "index.html" is looked for as
  // "/index.html".
  for (const auto& a : assets) has_page = has_page || a.path == "/" + c.window.page;
  HM_ASSERT(has_page, "the embedded assets have no " + c.window.page);
  return c;
}

std::optional<std::string> decode_asset(const AppConfiguration& config, std::string_view path) {
  for (const auto& a : config.assets) {
    if (a.path != path) continue;
    BrotliDecoderState* st = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    std::string out;
    const auto* in = reinterpret_cast<const uint8_t*>(a.bytes.data());
    size_t avail_in = a.bytes.size();
    // Starting from this value makes the loop run at least once.
    BrotliDecoderResult r = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    while (r == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
      uint8_t buf[65536];
      uint8_t* next_out = buf;
      size_t avail_out = sizeof buf;
      // Each pass fills at most one buffer. A truncated stream ends the loop by asking for more
      // input, which is not success and so throws below.
      r = BrotliDecoderDecompressStream(st, &avail_in, &in, &avail_out, &next_out, nullptr);
      out.append(reinterpret_cast<char*>(buf), sizeof buf - avail_out);
    }
    BrotliDecoderDestroyInstance(st);
    if (r != BROTLI_DECODER_RESULT_SUCCESS) throw std::runtime_error("asset stream is damaged");
    return out;
  }
  return std::nullopt;
}

std::string_view content_type_for(std::string_view path) {
  // The size test keeps the subtraction from wrapping on short paths. Case counts, so ".PNG" falls
  // through to the default type.
  auto ends = [&](std::string_view ext) {
    return path.size() >= ext.size() && path.substr(path.size() - ext.size()) == ext;
  };
  if (ends(".html")) return "text/html; charset=utf-8";
  if (ends(".js")) return "text/javascript; charset=utf-8";
  if (ends(".css")) return "text/css; charset=utf-8";
  if (ends(".woff2")) return "font/woff2";
  if (ends(".ico")) return "image/x-icon";
  if (ends(".png")) return "image/png";
  if (ends(".svg")) return "image/svg+xml";
  if (ends(".json")) return "application/json";
  return "application/octet-stream";
}

}  // namespace hm::app
