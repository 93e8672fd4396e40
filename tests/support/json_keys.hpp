// The keys of a JSON object in their order, to check a reply's key order.
#pragma once

#include <string>
#include <vector>

#include <boost/json/value.hpp>

namespace hm::test {

inline std::vector<std::string> json_keys(const boost::json::value& v) {
  std::vector<std::string> out;
  for (const auto& kv : v.as_object()) out.emplace_back(kv.key());
  return out;
}

}  // namespace hm::test
