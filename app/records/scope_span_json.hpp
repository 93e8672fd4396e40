// Readers of the scope and span arguments: {"kind": tag, "id"/"year": content} in any key
// order (other keys ignored), or the pair [tag, content]. A variant without content takes
// no content key or null. Failures throw ArgTypeError for the argument reader.
#pragma once

#include <boost/json/value.hpp>

#include "engine/history/scope_span.hpp"

namespace hm::app {

engine::Scope deserialize_scope(const boost::json::value& v);
engine::Span deserialize_span(const boost::json::value& v);

}  // namespace hm::app
