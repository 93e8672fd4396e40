// Reading stored JSON text into a value, with the reader's errors placed in the text.
#pragma once

#include <string_view>

#include <boost/json/value.hpp>

namespace hm::app {

// The one JSON value the text holds; blanks (space, tab, LF, CR) may surround it, nothing
// else may follow. Throws JsonReadError with the position: "EOF while parsing a value" for
// a blank text, "trailing characters", or the parser's own description.
boost::json::value parse_json_text(std::string_view text);
// The same, and a key given twice in one object is "duplicate field `key`".
boost::json::value parse_json_text_unique_keys(std::string_view text);

}  // namespace hm::app
