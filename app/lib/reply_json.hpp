// Compact JSON text of a reply. Real numbers are written in their shortest form that reads
// back as the same double, always with a fraction or an exponent (60 is "60.0"); a value
// that is not finite is written null.
#pragma once

#include <string>

#include <boost/json/value.hpp>

namespace hm::app {

std::string write_reply(const boost::json::value& value);

}  // namespace hm::app
