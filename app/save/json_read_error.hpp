// The error of a typed JSON reader: a description and, when the reader saw the text, the
// place in it. Derives from ArgTypeError so a reader can serve as an argument parser
// (ArgReader::read); code reading stored JSON turns it into AppError::damaged itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "app/lib/args.hpp"

namespace hm::app {

// A place in JSON text, counted as the JSON reader does: line from 1, column = bytes read
// on that line (0 before its first byte).
struct TextPosition {
  std::size_t line = 1;
  std::size_t column = 0;
  bool operator==(const TextPosition&) const = default;
};

// The position after the first `consumed` bytes of text.
TextPosition text_position(std::string_view text, std::size_t consumed);

class JsonReadError : public ArgTypeError {
 public:
  explicit JsonReadError(std::string description);
  JsonReadError(std::string description, TextPosition at);

  // what() is the description, followed by " at line {line} column {column}" when placed.
  const std::string& description() const noexcept { return description_; }
  const std::optional<TextPosition>& position() const noexcept { return position_; }

  JsonReadError placed(TextPosition at) const { return JsonReadError(description_, at); }

 private:
  std::string description_;
  std::optional<TextPosition> position_;
};

}  // namespace hm::app
