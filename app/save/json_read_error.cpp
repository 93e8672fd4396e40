/*
 * Holds an error's description apart from its place, so that an error raised without a position
 * can be given one later by building it anew from the description.
 */
#include "app/save/json_read_error.hpp"

namespace hm::app {

namespace {

std::string placed_text(const std::string& description, TextPosition at) {
  return description + " at line " + std::to_string(at.line) + " column " +
         std::to_string(at.column);
}

}  // namespace

TextPosition text_position(std::string_view text, std::size_t consumed) {
  // A caller may count one byte past the end, as after_token does during the final flush.
  if (consumed > text.size()) consumed = text.size();
  TextPosition at;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < consumed; ++i) {
    if (text[i] == '\n') {
      ++at.line;
      line_start = i + 1;
    }
  }
  at.column = consumed - line_start;
  return at;
}

JsonReadError::JsonReadError(std::string description)
    : ArgTypeError(description), description_(std::move(description)) {}

JsonReadError::JsonReadError(std::string description, TextPosition at)
    : ArgTypeError(placed_text(description, at)),
      description_(std::move(description)),
      position_(at) {}

}  // namespace hm::app
