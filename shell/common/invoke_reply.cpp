/*
 * Reports malformed JSON as an empty result, and builds replies by plain concatenation, so the
 * text passed in must already be valid JSON.
 */
#include "shell/common/invoke_reply.hpp"

#include <boost/json.hpp>

namespace hm::shell {

std::optional<boost::json::value> parse_call_args(std::string_view body) {
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(body, ec);
  if (ec) return std::nullopt;
  return v;
}

std::string wrap_reply(bool ok, const std::string& json_text) {
  return std::string(ok ? "{\"ok\":" : "{\"err\":") + json_text + "}";
}

}  // namespace hm::shell
