/*
 * Turns the JSON arguments of one command call into typed C++ values, and words the error when a
 * value does not fit. The json_to_ functions judge a single value and throw ArgTypeError with the
 * reason; the typed readers of ArgReader pass them to read, which looks the key up through value
 * and find and wraps that reason in an ArgError with the key and command. A missing key fails in
 * value, before a parser runs, while the optional readers turn it into an empty result.
 */
#include "app/lib/args.hpp"

#include <charconv>
#include <limits>

#include <boost/json.hpp>

namespace hm::app {

namespace json = boost::json;

namespace {

std::string unexpected(const json::value& v) {
  switch (v.kind()) {
    case json::kind::null: return "null";
    case json::kind::bool_: return std::string("boolean `") + (v.get_bool() ? "true" : "false") + "`";
    case json::kind::int64: return "integer `" + std::to_string(v.get_int64()) + "`";
    case json::kind::uint64: return "integer `" + std::to_string(v.get_uint64()) + "`";
    case json::kind::double_: {
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, v.get_double());
      std::string s(buf, r.ptr);
      // The shortest form of a whole number has no point: 3.0 comes out as 3 and gets its .0 back,
      // so that it does not read as an integer. The n in the search leaves inf and nan alone.
      if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
      return "floating point `" + s + "`";
    }
    case json::kind::string: return "string " + json::serialize(v);
    case json::kind::array: return "sequence";
    case json::kind::object: return "map";
  }
  return "value";
}

template <class T>
T integer_of(const json::value& v, std::string_view expected) {
  if (v.is_int64()) {
    std::int64_t x = v.get_int64();
    // The lower bound is compared signed, which turns negatives away for u32. The upper bound is
    // compared unsigned, so x > 0 must come first: -1 would convert to a huge number and fail for
    // i32. 3000000000 passes as u32 but is an invalid value for i32, whose maximum is 2147483647.
    if (x < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (x > 0 && static_cast<std::uint64_t>(x) > std::numeric_limits<T>::max()))
      throw ArgTypeError(invalid_value(v, expected));
    return static_cast<T>(x);
  }
  if (v.is_uint64()) {
    if (v.get_uint64() > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
      throw ArgTypeError(invalid_value(v, expected));
    return static_cast<T>(v.get_uint64());
  }
  // A double ends here even when it is whole: 3.0 is an invalid type for an integer.
  throw ArgTypeError(invalid_type(v, expected));
}

}  // namespace

std::string invalid_type(const json::value& got, std::string_view expected) {
  return "invalid type: " + unexpected(got) + ", expected " + std::string(expected);
}

std::string invalid_value(const json::value& got, std::string_view expected) {
  return "invalid value: " + unexpected(got) + ", expected " + std::string(expected);
}

std::int64_t json_to_i64(const json::value& v) { return integer_of<std::int64_t>(v, "i64"); }
std::int32_t json_to_i32(const json::value& v) { return integer_of<std::int32_t>(v, "i32"); }
std::uint32_t json_to_u32(const json::value& v) { return integer_of<std::uint32_t>(v, "u32"); }

std::string json_to_string(const json::value& v) {
  if (!v.is_string()) throw ArgTypeError(invalid_type(v, "a string"));
  return std::string(v.get_string());
}

bool json_to_bool(const json::value& v) {
  if (!v.is_bool()) throw ArgTypeError(invalid_type(v, "a boolean"));
  return v.get_bool();
}

// Integers are taken too; beyond 2^53 the conversion may round.
double json_to_f64(const json::value& v) {
  if (v.is_double()) return v.get_double();
  if (v.is_int64()) return static_cast<double>(v.get_int64());
  if (v.is_uint64()) return static_cast<double>(v.get_uint64());
  throw ArgTypeError(invalid_type(v, "f64"));
}

ArgReader::ArgReader(std::string_view command, const json::value* args)
    : command_(command), args_(args) {}

const json::value* ArgReader::find(std::string_view key) const {
  if (args_ == nullptr) {
    throw ArgError("invalid args `" + std::string(key) + "` for command `" + command_ +
                   "`: command " + command_ + " expected a value for key " + std::string(key) +
                   " but the IPC call used a bytes payload");
  }
  // Arguments that are no object hold no keys, so a lookup in them counts as a missing key.
  if (!args_->is_object()) return nullptr;
  return args_->get_object().if_contains(key);
}

ArgError ArgReader::mismatch(std::string_view key, std::string_view reason) const {
  return ArgError("invalid args `" + std::string(key) + "` for command `" + command_ +
                  "`: " + std::string(reason));
}

const json::value& ArgReader::value(std::string_view key) const {
  const json::value* v = find(key);
  if (v == nullptr) {
    throw mismatch(key, "command " + command_ + " missing required key " + std::string(key));
  }
  return *v;
}

const json::value& ArgReader::optional_value(std::string_view key) const {
  // Static so that the returned reference outlives the call; missing keys share this one null.
  static const json::value null_value;
  const json::value* v = find(key);
  return v == nullptr ? null_value : *v;
}

std::string ArgReader::text(std::string_view key) const { return read(key, json_to_string); }
std::int64_t ArgReader::i64(std::string_view key) const { return read(key, json_to_i64); }
std::int32_t ArgReader::i32(std::string_view key) const { return read(key, json_to_i32); }
std::uint32_t ArgReader::u32(std::string_view key) const { return read(key, json_to_u32); }
double ArgReader::number(std::string_view key) const { return read(key, json_to_f64); }
bool ArgReader::boolean(std::string_view key) const { return read(key, json_to_bool); }

namespace {

// A missing key and an explicit null both give an empty result; a value of the wrong type still
// throws, and so does a bytes payload, through find.
template <class T, class Parse>
std::optional<T> optional_of(const ArgReader& r, std::string_view key, Parse parse) {
  const json::value& v = r.optional_value(key);
  if (v.is_null()) return std::nullopt;
  return r.read(key, parse);
}

}  // namespace

std::optional<std::string> ArgReader::optional_text(std::string_view key) const {
  return optional_of<std::string>(*this, key, json_to_string);
}
std::optional<std::int64_t> ArgReader::optional_i64(std::string_view key) const {
  return optional_of<std::int64_t>(*this, key, json_to_i64);
}
std::optional<std::int32_t> ArgReader::optional_i32(std::string_view key) const {
  return optional_of<std::int32_t>(*this, key, json_to_i32);
}

}  // namespace hm::app
