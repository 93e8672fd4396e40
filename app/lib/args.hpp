#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <boost/json/value.hpp>

namespace hm::app {

// A reader's description of why a value does not fit an argument's type. Typed readers of
// nested argument values throw it; ArgReader turns it into the full argument error.
class ArgTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An argument that cannot be read: its text is the whole error the page receives.
class ArgError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "invalid type: string \"x\", expected i64" and the like.
std::string invalid_type(const boost::json::value& got, std::string_view expected);
std::string invalid_value(const boost::json::value& got, std::string_view expected);

// Reads a command's arguments key by key, in the command's reading order. The first key
// that cannot be read throws ArgError with the exact text the page receives.
class ArgReader {
 public:
  // args is null when the call carried raw bytes instead of JSON.
  ArgReader(std::string_view command, const boost::json::value* args);

  std::string text(std::string_view key) const;
  std::int64_t i64(std::string_view key) const;
  std::int32_t i32(std::string_view key) const;
  std::uint32_t u32(std::string_view key) const;
  double number(std::string_view key) const;
  bool boolean(std::string_view key) const;
  // Any JSON value, null included, but the key must be present.
  const boost::json::value& value(std::string_view key) const;

  std::optional<std::string> optional_text(std::string_view key) const;
  std::optional<std::int64_t> optional_i64(std::string_view key) const;
  std::optional<std::int32_t> optional_i32(std::string_view key) const;
  // The value, or null when the key is missing.
  const boost::json::value& optional_value(std::string_view key) const;

  // Reads the key's value with parse(const json::value&), which may throw ArgTypeError.
  template <class Parse>
  auto read(std::string_view key, Parse parse) const -> decltype(parse(value(key))) {
    const boost::json::value& v = value(key);
    try {
      return parse(v);
    } catch (const ArgTypeError& e) {
      throw mismatch(key, e.what());
    }
  }

  std::string_view command() const { return command_; }

 private:
  const boost::json::value* find(std::string_view key) const;
  ArgError mismatch(std::string_view key, std::string_view reason) const;

  std::string command_;
  const boost::json::value* args_;
};

// Typed readers of single JSON values, throwing ArgTypeError (usable for nested values).
std::int64_t json_to_i64(const boost::json::value& v);
std::int32_t json_to_i32(const boost::json::value& v);
std::uint32_t json_to_u32(const boost::json::value& v);
std::string json_to_string(const boost::json::value& v);
bool json_to_bool(const boost::json::value& v);
double json_to_f64(const boost::json::value& v);

}  // namespace hm::app
