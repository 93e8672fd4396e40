#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <boost/json/value.hpp>

namespace hm::shell {

// A call's arguments from its body: JSON, or nothing when the body is not JSON (the
// raw-bytes payload that no command with arguments accepts).
std::optional<boost::json::value> parse_call_args(std::string_view body);

// The desktop page's reply envelope: {"ok":<reply>} or {"err":<error text>}.
std::string wrap_reply(bool ok, const std::string& json_text);

}  // namespace hm::shell
